// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CatalogueFixture.h"
#include "GTestQt.h"
#include "browser/OverviewIndex.h"
#include "database/TDataMod.h"
#include "database/TextMatch.h"

#include <gtest/gtest.h>

namespace {

// Checks the search for a text inside the overviews. A scan takes the text with a to z raised to
// capitals and leaves its result in the data module: the UPCs of the matching titles and the flag
// that says whether the filter is on. One index lives through a whole test, so each scan follows
// on from earlier ones and must still give what a new index would.
class OverviewIndexTest : public ::testing::Test
{
protected:
    CatalogueFixture db;
    OverviewIndex index;

    void add(const char *upc, const char *overview)
    {
        CollectionRow row = CatalogueFixture::title(QString::fromLatin1(upc), QString::fromLatin1(upc));
        row.setText(Col::OVERVIEW, QString::fromUtf8(overview));
        db.dataMod().insertCollection(row);
    }

    QSet<QString> scan(const char *text)
    {
        index.ScanOverviews(db.dataMod(), TextMatch::upperAZ(QString::fromUtf8(text)));
        return db.dataMod().OverviewMatches;
    }

    static QSet<QString> set(std::initializer_list<const char *> upcs)
    {
        QSet<QString> s;
        for (const char *u : upcs)
            s.insert(QString::fromLatin1(u));
        return s;
    }
};

TEST_F(OverviewIndexTest, EmptyTextLeavesTheFilterOff)
{
    add("A", "space");
    // Stale values are planted first, so the test fails unless the scan itself resets both the
    // flag and the matches.
    db.dataMod().OverviewFilterActive = true;
    db.dataMod().OverviewMatches = set({"A"});
    EXPECT_TRUE(scan("").isEmpty());
    EXPECT_FALSE(db.dataMod().OverviewFilterActive);
}

TEST_F(OverviewIndexTest, EmptyCollectionLeavesTheFilterOff)
{
    EXPECT_TRUE(scan("x").isEmpty());
    EXPECT_FALSE(db.dataMod().OverviewFilterActive);
}

TEST_F(OverviewIndexTest, MatchesAnywhereIgnoringTheCaseOfAToZ)
{
    add("A", "Lost in Space.");
    add("B", "A SPACESHIP lands");
    add("C", "Down to earth");
    add("D", "\u00c9t\u00e9 space");
    EXPECT_EQ(scan("space"), set({"A", "B", "D"}));
    EXPECT_TRUE(db.dataMod().OverviewFilterActive);
    // Only a to z are folded, so the small accented letter misses the capital one in D. The filter
    // stays on with no match, unlike after an empty text.
    EXPECT_EQ(scan("\u00e9t\u00e9"), QSet<QString>());
    EXPECT_TRUE(db.dataMod().OverviewFilterActive);
    EXPECT_EQ(scan("\u00c9t\u00e9 s"), set({"D"}));
}

TEST_F(OverviewIndexTest, NarrowingAndWideningGiveTheSameAsAFreshScan)
{
    add("A", "spaceship");
    add("B", "space ace");
    add("C", "ace of spades");
    add("D", "paces");
    // "pa" to "paces" narrows step by step, "space" to "spa" widens, and "a" to "ship" is
    // unrelated.
    const char *sequence[] = {"pa", "pac", "pace", "paces", "space", "spa", "ace", "ace ", "a", "ship"};
    for (const char *text : sequence) {
        OverviewIndex fresh;
        fresh.ScanOverviews(db.dataMod(), TextMatch::upperAZ(QString::fromLatin1(text)));
        // Copied now, because scan(text) writes to the same OverviewMatches.
        const QSet<QString> expected = db.dataMod().OverviewMatches;
        EXPECT_EQ(scan(text), expected) << text;
    }
    EXPECT_EQ(scan("ace o"), set({"C"}));
    EXPECT_EQ(scan("ship"), set({"A"}));
}

TEST_F(OverviewIndexTest, AWriteToTheCollectionIsSeenByTheNextScan)
{
    add("A", "a western");
    EXPECT_EQ(scan("western"), set({"A"}));
    add("B", "another western");
    // The text is unchanged, so a result merely remembered from the scan before would miss B.
    EXPECT_EQ(scan("western"), set({"A", "B"}));
    std::optional<CollectionRow> row = db.dataMod().findCollection(QStringLiteral("A"));
    row->setText(Col::OVERVIEW, QStringLiteral("a drama"));
    db.dataMod().storeCollection(*row);
    EXPECT_EQ(scan("western"), set({"B"}));
}

} // namespace
