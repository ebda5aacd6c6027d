// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "SafeFileName.h"

#include "base/MovaraError.h"
#include "database/Columns.h"

namespace SafeFileName {

namespace {

// Decides whether a UPC from outside can serve as a file name and as a column value, and words the
// error when it cannot. isSafe() holds the character rules, upcFault() adds the length limit and
// gives a reason, and the two require functions throw. This helper only shapes the text shown in
// those errors.
QString printable(const QString &text)
{
    QString shown;
    // Control characters are spelled out, so a tab shows as \x09 in the message.
    for (const QChar c : text)
        shown += c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0)
            ? QStringLiteral("\\x%1").arg(int(c.unicode()), 2, 16, QLatin1Char('0'))
            : QString(c);
    return shown;
}

} // namespace

bool isSafe(const QString &name)
{
    // Two dots are refused anywhere in the name, so "a..b" fails as well.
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
    throw MovaraError(QStringLiteral("The UPC \"%1\" cannot be used: a UPC may not be empty and may not "
                                     "hold a path separator, \"..\" or a control character.")
                          .arg(printable(upc)));
}

UpcFault upcFault(const QString &upc)
{
    // The order sets the reason given. isSafe() would also refuse an empty UPC, so that is tested
    // first, and a UPC that is both unsafe and too long counts as NotAFileName.
    if (upc.isEmpty())
        return UpcFault::Empty;
    if (!isSafe(upc))
        return UpcFault::NotAFileName;
    if (upc.size() > Width::Upc)
        return UpcFault::TooLong;
    return UpcFault::None;
}

void requireUsableUpc(const QString &upc)
{
    requireSafeUpc(upc);
    if (upcFault(upc) == UpcFault::TooLong)
        throw MovaraError(QStringLiteral("The UPC \"%1\" cannot be used: a UPC may hold at most %2 characters.")
                              .arg(printable(upc))
                              .arg(Width::Upc));
}

} // namespace SafeFileName
