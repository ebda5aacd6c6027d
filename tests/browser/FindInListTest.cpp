// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "GTestQt.h"
#include "browser/FindInList.h"

#include <gtest/gtest.h>

namespace {

using namespace FindInList;

// Checks two searches over a fixed list of names, one table row per rule. findFirst looks from the
// top; findNext looks from behind a selected position and goes round to the top. Both give the
// position of a name that contains the text, or -1.
const QStringList Names{QStringLiteral("Abbott, Bud"), QStringLiteral("Costello, Lou"),
                        QStringLiteral("Garbo, Greta"), QStringLiteral("Crosby, Bing"),
                        QStringLiteral("\u00e9lodie \u00c9tienne")};

struct FindCase
{
    const char *name;
    int selected;  // -2: find first
    const char *text;
    int expected;
};

// gtest finds this overload by argument-dependent lookup and prints the case's name on a failure
// instead of the struct's raw bytes.
void PrintTo(const FindCase &c, std::ostream *os) { *os << c.name; }

class FindTest : public ::testing::TestWithParam<FindCase>
{
};

TEST_P(FindTest, FindsThePosition)
{
    const FindCase &c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    // The marker is -2 because -1 is taken: it tells findNext that nothing is selected.
    const int found = c.selected == -2 ? findFirst(Names, text) : findNext(Names, c.selected, text);
    EXPECT_EQ(found, c.expected);
}

// Positions count from 0. Costello, at 1, holds an "o" too, yet searching from 1 gives 2, Garbo.
INSTANTIATE_TEST_SUITE_P(
    Rules, FindTest,
    ::testing::Values(FindCase{"first from the top, any case of a to z", -2, "cOs", 1},
                      FindCase{"first: the empty text matches nothing", -2, "", -1},
                      FindCase{"first: nothing matches", -2, "zz", -1},
                      FindCase{"first: accented letters only in the same case", -2, "\u00c9LODIE", -1},
                      FindCase{"first: accented letters in the same case", -2, "\u00e9LODIE", 4},
                      FindCase{"next: from after the selected one", 1, "o", 2},
                      FindCase{"next: wraps to the top", 3, "bud", 0},
                      FindCase{"next: the selected item is not tested", 2, "garbo", -1},
                      FindCase{"next: nothing selected tests every item", -1, "crosby", 3},
                      FindCase{"next: nothing selected and no match", -1, "zz", -1},
                      FindCase{"next: the empty text matches nothing", 0, "", -1}));

TEST(FindNextTest, EmptyListFindsNothing) { EXPECT_EQ(findNext({}, -1, QStringLiteral("a")), -1); }

} // namespace
