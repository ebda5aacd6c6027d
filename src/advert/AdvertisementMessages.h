// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>

// The texts the advertisement reader fails with.
namespace AdvertisementMessages {

inline QString versionNotCompatible()
{
    return QStringLiteral("This advertisement file version is not compatible with the current program.");
}

// reason: the decompressor's own message, or what did not fit the file.
inline QString damaged(const QString &reason)
{
    return QStringLiteral("The advertisement file is damaged: %1.").arg(reason);
}

inline QString endsTooSoon() { return damaged(QStringLiteral("it ends too soon")); }

} // namespace AdvertisementMessages
