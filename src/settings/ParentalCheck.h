// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QByteArray>
#include <QString>

// The parental check value kept in PCCRC: a keyed digest (HMAC-SHA256 with the
// installation's 34-byte check key) over the stored password text and the two
// hide flags, as 64 hex digits. Never empty; any change of the password text
// or of either flag changes it. PCADMPAA and PCADGenre are not covered.
namespace ParentalCheck {
QString value(const QString &storedPassword, bool hideInCollection, bool hideInOnlineList,
              const QByteArray &key);
}
