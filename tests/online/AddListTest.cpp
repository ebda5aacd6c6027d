// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "GTestQt.h"
#include "online/AddList.h"

#include <gtest/gtest.h>

namespace {

// Checks the add list on its own, without server or catalogue. The list has at least one row: when
// nothing is listed, that is a single empty row, which the first DVD takes over and which comes
// back after the last removal or a clear. The tests build rows with a helper that fills title and
// year from fixed text, then compare the UPCs in row order.
AddListRow dvd(const char *upc, const char *num = "")
{
    return AddListRow{QStringLiteral("Title ") + QLatin1String(upc), QStringLiteral("2001"), QLatin1String(num),
                      QLatin1String(upc), QString()};
}

QStringList upcs(const AddList &list)
{
    QStringList r;
    for (int i = 0; i < list.rowCount(); ++i)
        r << list.row(i).upc;
    return r;
}

TEST(AddListTest, StartsAsOneEmptyRowThatTheFirstDvdFills)
{
    AddList list;
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.rowCount(), 1);
    EXPECT_TRUE(list.row(0).allEmpty());

    // The result is the index of the row used: 0 because the empty row is filled, then 1 for a row
    // added after it.
    EXPECT_EQ(list.add(dvd("0000000001")), 0);
    EXPECT_FALSE(list.isEmpty());
    EXPECT_EQ(list.add(dvd("0000000002")), 1);
    EXPECT_EQ(upcs(list), (QStringList{"0000000001", "0000000002"}));
}

TEST(AddListTest, RemovingTheSecondOfFourKeepsTheOthersInOrder)
{
    AddList list;
    for (const char *upc : {"0000000001", "0000000002", "0000000003", "0000000004"})
        list.add(dvd(upc));

    // Rows count from 0, so 1 is the second.
    list.remove(1);

    EXPECT_EQ(upcs(list), (QStringList{"0000000001", "0000000003", "0000000004"}));
}

TEST(AddListTest, RemovingTheOnlyRowEmptiesItAndClearingLeavesOneEmptyRow)
{
    AddList list;
    list.add(dvd("0000000001", "7"));
    list.remove(0);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.rowCount(), 1);

    list.add(dvd("0000000001"));
    list.add(dvd("0000000002"));
    list.clear();
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.rowCount(), 1);
}

TEST(AddListTest, AListedDvdWithoutATitleStillCounts)
{
    AddList list;
    // Only the UPC is set. If emptiness went by the title, the next add would overwrite this row.
    list.add(AddListRow{QString(), QString(), QString(), QStringLiteral("0000000001"), QString()});
    EXPECT_FALSE(list.isEmpty());
    list.add(dvd("0000000002"));
    EXPECT_EQ(upcs(list), (QStringList{"0000000001", "0000000002"}));
}

TEST(AddListTest, UpcsCompareExactly)
{
    AddList list;
    EXPECT_FALSE(list.containsUpc(QString())) << "the empty row holds no UPC";
    list.add(dvd("abc0000001"));
    EXPECT_TRUE(list.containsUpc(QStringLiteral("abc0000001")));
    EXPECT_FALSE(list.containsUpc(QStringLiteral("ABC0000001")));
    // The first nine of the ten characters are no match.
    EXPECT_FALSE(list.containsUpc(QStringLiteral("abc000000")));
}

TEST(AddListTest, ChosenNumbersReadEmptyAndWrongCellsAsZero)
{
    AddList list;
    list.add(dvd("0000000001", "3"));
    list.add(dvd("0000000002"));
    list.add(dvd("0000000003", "x1"));
    // Spaces around a number are ignored, so " 12 " reads as 12, while "x1" reads as 0.
    list.setPersonal(1, QStringLiteral(" 12 "), QStringLiteral("4"));

    EXPECT_EQ(list.chosenNumbers(), (std::vector<int>{3, 12, 0}));
    EXPECT_EQ(list.row(1).review, QStringLiteral("4"));
}

} // namespace
