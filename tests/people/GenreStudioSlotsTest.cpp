// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "GTestQt.h"
#include "people/ChosenSlots.h"
#include "people/PickList.h"

#include <gtest/gtest.h>

namespace {

// Checks the rules behind choosing genres and studios without opening a dialog. A ChosenSlots
// holds three codes, with 0 for an empty slot, and values() reads them back in slot order. The
// same object is passed to PickList, which leaves its codes out of the entries still on offer.
// texts() reduces such a list to its names, so one comparison covers both content and order.
QStringList texts(const std::vector<PickEntry> &entries)
{
    QStringList out;
    for (const PickEntry &e : entries)
        out << e.text;
    return out;
}

std::vector<int> values(const ChosenSlots &s) { return {s.value(1), s.value(2), s.value(3)}; }

TEST(ChosenSlotsTest, AssignFillsFromTheFrontAndRefusesAFourthAndZero)
{
    // 2 and 7 land in slots 1 and 2, 10 completes the set, and the later 5 is turned away with the
    // slots unchanged. 0 is refused because it stands for an empty slot.
    ChosenSlots s;
    EXPECT_FALSE(s.assign(0));
    EXPECT_TRUE(s.assign(2));
    EXPECT_TRUE(s.assign(7));
    // The parentheses around the braced list keep the macro from splitting it at its commas.
    EXPECT_EQ(values(s), (std::vector<int>{2, 7, 0}));
    EXPECT_FALSE(s.allFilled());
    EXPECT_TRUE(s.assign(10));
    EXPECT_TRUE(s.allFilled());
    EXPECT_FALSE(s.assign(5));
    EXPECT_EQ(values(s), (std::vector<int>{2, 7, 10}));
    EXPECT_TRUE(s.holds(7));
    EXPECT_FALSE(s.holds(0));
    EXPECT_FALSE(s.holds(5));
    // Slots are numbered from 1, so 0 and 4 lie just outside the range and read as 0, like an
    // empty slot.
    EXPECT_EQ(s.value(0), 0);
    EXPECT_EQ(s.value(4), 0);
}

struct RemoveCase
{
    int row;
    std::vector<int> expected;
};

class ChosenSlotsRemoveTest : public ::testing::TestWithParam<RemoveCase>
{
};

TEST_P(ChosenSlotsRemoveTest, RemovingClosesTheGap)
{
    ChosenSlots s(2, 7, 10);
    s.remove(GetParam().row);
    EXPECT_EQ(values(s), GetParam().expected);
}

// Removing row 1 from 2, 7, 10 moves 7 and 10 up and leaves 0 in slot 3. Rows 0 and 4 lie outside
// the slots and change nothing.
INSTANTIATE_TEST_SUITE_P(Rows, ChosenSlotsRemoveTest,
                         ::testing::Values(RemoveCase{1, {7, 10, 0}}, RemoveCase{2, {2, 10, 0}},
                                           RemoveCase{3, {2, 7, 0}}, RemoveCase{0, {2, 7, 10}},
                                           RemoveCase{4, {2, 7, 10}}));

TEST(ChosenSlotsTest, ButtonRules)
{
    ChosenSlots s(6, 0, 0);
    // The argument goes with the number of entries on offer: 19 genres less one chosen leave 18,
    // less three 16. With no entries there is nothing to assign, even though two slots are free.
    EXPECT_TRUE(s.assignEnabled(18));
    EXPECT_FALSE(s.assignEnabled(0));
    EXPECT_TRUE(s.removeEnabled(1));
    EXPECT_FALSE(s.removeEnabled(2));
    EXPECT_FALSE(s.removeEnabled(0));
    ChosenSlots full(1, 2, 3);
    EXPECT_FALSE(full.assignEnabled(16));
    EXPECT_TRUE(full.removeEnabled(3));
    // A row read with a gap keeps it: slot 3 decides.
    ChosenSlots gap(0, 0, 4);
    EXPECT_FALSE(gap.assignEnabled(18));
    // assign() takes the first empty slot even though assignEnabled() has just answered false, and
    // slot 2 stays empty.
    EXPECT_TRUE(gap.assign(9));
    EXPECT_EQ(values(gap), (std::vector<int>{9, 0, 4}));
}

TEST(PickListTest, GenresLeaveOutTheChosenAndSortAlphabetically)
{
    const std::vector<PickEntry> list = PickList::genres(ChosenSlots(6, 0, 0), QString());
    ASSERT_EQ(list.size(), 18u);
    EXPECT_EQ(list.front(), (PickEntry{QStringLiteral("Accessories"), 1}));
    EXPECT_EQ(texts(list),
              (QStringList{"Accessories", "Action", "Adult", "Adventure", "Animation", "Anime", "Classic", "Drama",
                           "Family", "Fantasy", "Foreign", "Horror", "Music", "Romance", "Science-Fiction",
                           "Special Interest", "Suspense/Thriller", "Western"}));
    // Each entry keeps its own code, not its place.
    const auto adventure = std::find_if(list.begin(), list.end(), [](const PickEntry &e) { return e.text == "Adventure"; });
    ASSERT_NE(adventure, list.end());
    // Adventure is fourth in the sorted list, yet its code is 16.
    EXPECT_EQ(adventure->value, 16);
    EXPECT_EQ(PickList::genres(ChosenSlots(), QString()).size(), 19u);
}

TEST(PickListTest, GenreFilterMatchesAnywhereWithoutCaseAndIsTrimmed)
{
    EXPECT_EQ(texts(PickList::genres(ChosenSlots(), QStringLiteral("ro"))), (QStringList{"Horror", "Romance"}));
    // The outer blanks have to go before matching, as no genre name contains them.
    EXPECT_EQ(texts(PickList::genres(ChosenSlots(), QStringLiteral("  RO "))), (QStringList{"Horror", "Romance"}));
    // 17 is Romance, so choosing it leaves Horror as the single match.
    EXPECT_EQ(texts(PickList::genres(ChosenSlots(17, 0, 0), QStringLiteral("ro"))), QStringList{"Horror"});
    EXPECT_TRUE(PickList::genres(ChosenSlots(), QStringLiteral("xyz")).empty());
    EXPECT_EQ(texts(PickList::genres(ChosenSlots(), QStringLiteral("-f"))), QStringList{"Science-Fiction"});
}

TEST(PickListTest, StudiosKeepTheirIdsWhateverTheOrder)
{
    const std::vector<StudioRow> passing{{4, QStringLiteral("Zephyr")},
                                         {9, QStringLiteral("alder")},
                                         {2, QStringLiteral("Beacon")},
                                         {7, QStringLiteral("Cobalt")}};
    const std::vector<PickEntry> list = PickList::studios(passing, ChosenSlots(7, 0, 0));
    // 7 is chosen, so Cobalt drops out. alder precedes Beacon because case is ignored; by
    // character code the capital B would come first.
    EXPECT_EQ(list, (std::vector<PickEntry>{{QStringLiteral("alder"), 9},
                                            {QStringLiteral("Beacon"), 2},
                                            {QStringLiteral("Zephyr"), 4}}));
}

TEST(PickListTest, TheSelectedAndALoneEntryAreHighlighted)
{
    // The arguments are whether the entry is selected and how many entries the list has.
    EXPECT_TRUE(PickList::drawnHighlighted(true, 5));
    EXPECT_FALSE(PickList::drawnHighlighted(false, 5));
    EXPECT_TRUE(PickList::drawnHighlighted(false, 1));
    EXPECT_FALSE(PickList::drawnHighlighted(false, 0));
}

} // namespace
