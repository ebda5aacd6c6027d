// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "SafeFileName.h"

#include "base/MovaraError.h"

namespace SafeFileName {

bool isSafe(const QString &name)
{
    if (name.isEmpty() || name.contains(QStringLiteral("..")) || name == QStringLiteral("."))
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u == '/' || u == '\\' || u == ':')
            return false;
    }
    return true;
}

void requireSafeUpc(const QString &upc)
{
    if (isSafe(upc))
        return;
    QString printable;
    for (const QChar c : upc)
        printable += c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0)
            ? QStringLiteral("\\x%1").arg(int(c.unicode()), 2, 16, QLatin1Char('0'))
            : QString(c);
    throw MovaraError(QStringLiteral("The UPC \"%1\" cannot be used: a UPC may not be empty and may not "
                                     "hold a path separator, \"..\" or a control character.")
                          .arg(printable));
}

} // namespace SafeFileName
