// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ParentalCheck.h"

#include <QMessageAuthenticationCode>

namespace ParentalCheck {

// Builds one message from the stored password text and both flags and returns its keyed digest as
// hex; changing the message layout would invalidate every value already saved.
QString value(const QString &storedPassword, bool hideInCollection, bool hideInOnlineList,
              const QByteArray &key)
{
    QByteArray message = storedPassword.toUtf8();
    // With text "abc" and only the first flag set, the message is "abc", byte 0x1f, "10".
    message += '\x1f';
    message += hideInCollection ? '1' : '0';
    message += hideInOnlineList ? '1' : '0';
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256).toHex());
}

} // namespace ParentalCheck
