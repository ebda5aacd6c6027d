// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "FormatsTestSupport.h"
#include "formats/SafeFileName.h"

namespace {

// Checks the screening a UPC passes before it goes into a path or a column. isSafe judges a plain
// name, upcFault adds the length limit and tells which rule failed, and the require functions turn
// a failure into an error text.
TEST(SafeFileNameTest, OnlyPlainNamesMayBecomePartOfAPath)
{
    for (const char *good : {"0123456789", "ABC-12 x", "a.b", "caf\xe9"})
        EXPECT_TRUE(SafeFileName::isSafe(QString::fromLatin1(good))) << good;
    // Two dots in a row are refused anywhere, even inside x..y, while the single dot of a.b above
    // is accepted.
    for (const char *bad : {"", ".", "..", "../up", "a/b", "a\\b", "C:x", "a\tb", "a\nb", "x..y"})
        EXPECT_FALSE(SafeFileName::isSafe(QString::fromLatin1(bad))) << bad;
    EXPECT_FALSE(SafeFileName::isSafe(QString(QChar(0x85))));  // a C1 control character
    // The carriage return must appear escaped as \x0d, so the message stays readable.
    EXPECT_EQ(errorOf([] { SafeFileName::requireSafeUpc(QStringLiteral("a\rb")); }),
              QStringLiteral("The UPC \"a\\x0db\" cannot be used: a UPC may not be empty and may not hold a path "
                             "separator, \"..\" or a control character."));
}

TEST(SafeFileNameTest, AUpcFromOutsideMustAlsoFitItsColumn)
{
    using SafeFileName::UpcFault;
    EXPECT_EQ(SafeFileName::upcFault(QStringLiteral("0123456789")), UpcFault::None);
    EXPECT_EQ(SafeFileName::upcFault(QStringLiteral("1")), UpcFault::None);
    EXPECT_EQ(SafeFileName::upcFault(QString()), UpcFault::Empty);
    EXPECT_EQ(SafeFileName::upcFault(QStringLiteral("../x")), UpcFault::NotAFileName);
    EXPECT_EQ(SafeFileName::upcFault(QStringLiteral("01234567890")), UpcFault::TooLong);
    // This text breaks two rules, having 13 characters and a separator; the name fault is reported
    // ahead of the length.
    EXPECT_EQ(SafeFileName::upcFault(QStringLiteral("0123456789/12")), UpcFault::NotAFileName);
    SafeFileName::requireUsableUpc(QStringLiteral("0123456789"));
    EXPECT_EQ(errorOf([] { SafeFileName::requireUsableUpc(QStringLiteral("0123456789012")); }),
              QStringLiteral("The UPC \"0123456789012\" cannot be used: a UPC may hold at most 10 characters."));
    EXPECT_TRUE(errorOf([] { SafeFileName::requireUsableUpc(QString()); }).contains(QStringLiteral("may not be empty")));
}

} // namespace
