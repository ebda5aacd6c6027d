// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "GTestQt.h"
#include "database/TCollectionQuery.h"
#include "people/TitleJump.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class TitleJumpTest : public ::testing::Test
{
protected:
    TCollectionQuery query;
    QString filter;  // the title filter, upper-cased: rows whose name holds it

    void SetUp() override
    {
        query.setRecordFilter([this] { return CollectionRecordFilter{filter, {}, 0}; });
        std::vector<CollectionQueryRow> rows;
        for (const auto &[upc, name] : {std::pair{"U1", "Alien"}, {"U2", "Aliens"}, {"U3", "Brazil"}, {"U4", "Dune"}})
            rows.push_back(CollectionQueryRow{QString::fromLatin1(upc), QString::fromLatin1(name), 0, 0, 0});
        filter = QStringLiteral("ALIEN");
        query.open(rows);
    }
};

TEST_F(TitleJumpTest, AnEmptiedFilterLetsTheTitleBackBeforeTheJump)
{
    TitleJump jump;
    QSignalSpy follows(&query, &TCollectionQuery::currentChanged);
    filter.clear();
    EXPECT_TRUE(jump.jump(query, QStringLiteral("U3"), true));
    EXPECT_EQ(query.currentUpc(), QStringLiteral("U3"));
    EXPECT_EQ(query.rowCount(), 4);
    // The list and the profile follow once.
    EXPECT_EQ(follows.count(), 1);

    // The refilter step the emptied box asked for keeps the jump, once.
    query.refilter();
    jump.applyPending(query);
    EXPECT_EQ(query.currentUpc(), QStringLiteral("U3"));
    query.refilter();
    jump.applyPending(query);
    EXPECT_EQ(query.currentUpc(), QStringLiteral("U1"));
}

TEST_F(TitleJumpTest, WithoutAFilterOnlyTheCursorMoves)
{
    filter.clear();
    query.refilter();
    query.moveTo(1);
    TitleJump jump;
    EXPECT_TRUE(jump.jump(query, QStringLiteral("U4"), false));
    EXPECT_EQ(query.currentUpc(), QStringLiteral("U4"));
    query.refilter();
    jump.applyPending(query);
    EXPECT_EQ(query.currentUpc(), QStringLiteral("U1"));
}

TEST_F(TitleJumpTest, AHiddenOrUnknownTitleLeavesTheCursorWhereItIs)
{
    TitleJump jump;
    query.moveTo(1);
    // Other filters still hide Brazil: the cursor stays.
    EXPECT_FALSE(jump.jump(query, QStringLiteral("U3"), false));
    EXPECT_EQ(query.currentUpc(), QStringLiteral("U2"));
    // Exact match only.
    EXPECT_FALSE(jump.jump(query, QStringLiteral("u1"), false));
    EXPECT_EQ(query.currentUpc(), QStringLiteral("U2"));
}

} // namespace
