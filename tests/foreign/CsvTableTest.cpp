// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ForeignTestFiles.h"
#include "GTestQt.h"
#include "base/MovaraError.h"
#include "foreign/CsvMapping.h"
#include "foreign/CsvTable.h"

#include <gtest/gtest.h>

namespace {

TEST(CsvTableTest, ASpreadsheetsFileWithItsMarkAndAwkwardQuotingReadsCellByCell)
{
    const CsvTable t = Csv::readFile(foreignFixture(QStringLiteral("spreadsheet.csv")));
    EXPECT_EQ(t.encoding, QStringLiteral("UTF-8"));
    EXPECT_EQ(t.separator, QLatin1Char(','));
    // An assertion rather than an expectation, because cells up to index 13 are read below and a
    // shorter record must end the test first.
    ASSERT_EQ(t.header.size(), 14);
    EXPECT_EQ(t.header.first(), QStringLiteral("Title"));  // the mark is not part of it
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0].line, 2);
    EXPECT_EQ(t.rows[0].cells[0], QStringLiteral("Dr. Strangelove, or: How I Learned to Stop Worrying"));
    // Inside quotes the CR LF pair stays as it is, and a doubled quote reads back as one.
    EXPECT_EQ(t.rows[0].cells[4], QStringLiteral("Peter Sellers as \"Group Capt.\" Mandrake\r\nGeorge C. Scott as Gen. "
                                                 "\"Buck\" Turgidson"));
    EXPECT_EQ(t.rows[0].cells[9], QStringLiteral("A general goes mad.\r\nHe orders the attack."));
    // The quoted line breaks count; the empty line after the record is skipped.
    EXPECT_EQ(t.rows[1].line, 6);
    EXPECT_EQ(t.rows[1].cells[2], QStringLiteral("0 25192 04532 5"));
    EXPECT_EQ(t.rows[1].cells[6], QStringLiteral("Gramercy Pictures, Inc."));
    EXPECT_EQ(t.rows[1].cells[9], QStringLiteral("\"Obviously you're not a golfer.\""));
    EXPECT_EQ(t.rows[2].line, 7);
    // An empty last field is still a cell, so a record keeps as many cells as the header has.
    // QString compares null and empty as equal, so this does not tell which of the two it is.
    EXPECT_EQ(t.rows[2].cells[13], QString());
}

TEST(CsvTableTest, BytesThatAreNotUtf8ReadAsWindows1252WithTheSeparatorOfTheHeader)
{
    const CsvTable t = Csv::readFile(foreignFixture(QStringLiteral("windows-1252.csv")));
    EXPECT_EQ(t.encoding, QStringLiteral("Windows-1252"));
    EXPECT_EQ(t.separator, QLatin1Char(';'));
    ASSERT_EQ(t.rows.size(), 2u);
    // The curly apostrophe here, and the dash and euro sign below, sit in the byte range where
    // Windows-1252 differs from Latin-1, so reading the file as Latin-1 would fail these checks.
    EXPECT_EQ(t.rows[0].cells[0], QStringLiteral("Le Fabuleux Destin d\u2019Am\u00e9lie Poulain"));
    EXPECT_EQ(t.rows[0].cells[4], QStringLiteral("Soci\u00e9t\u00e9 G\u00e9n\u00e9rale"));
    // This cell holds the separator itself, so it also shows that a quoted semicolon does not cut
    // a field.
    EXPECT_EQ(t.rows[0].cells[5], QStringLiteral("Paris \u2013 Montmartre; \u20ac5 caf\u00e9s"));
    EXPECT_EQ(t.rows[1].cells[0], QStringLiteral("Les Mis\u00e9rables"));
}

TEST(CsvTableTest, Utf16WithItsMarkAndLinesEndingInCrAloneRead)
{
    // The mark is the little-endian one, while utf16() gives units in the byte order of the
    // machine; the two agree on a little-endian host.
    QByteArray bytes("\xFF\xFE");
    const QString text = QStringLiteral("Title\tYear\rZo\u00eb\t2001\r");
    // The size counts 16-bit units, hence two bytes for each.
    bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    const CsvTable t = Csv::parse(bytes, QStringLiteral("u.txt"));
    EXPECT_EQ(t.encoding, QStringLiteral("UTF-16"));
    EXPECT_EQ(t.separator, QLatin1Char('\t'));
    // The CR at the very end closes the last record and does not open an empty one.
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0].cells, (QStringList{QStringLiteral("Zo\u00eb"), QStringLiteral("2001")}));
}

// The name becomes part of the test's name, so it holds letters only. The message is just the part
// after the prefix that the test itself puts in front.
struct Damaged
{
    const char *name;
    QByteArray bytes;
    const char *message;
};

class DamagedCsvTest : public ::testing::TestWithParam<Damaged>
{
};

TEST_P(DamagedCsvTest, SaysWhatAndWhere)
{
    try {
        Csv::parse(GetParam().bytes, QStringLiteral("list.csv"));
        // FAIL records the failure and returns from the test; it throws nothing that the handler
        // below would catch.
        FAIL() << "no error";
    } catch (const MovaraError &e) {
        EXPECT_EQ(e.text(), QStringLiteral("The file \"list.csv\" cannot be imported: ") + QString::fromUtf8(GetParam().message));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedCsvTest,
    ::testing::Values(
        Damaged{"RaggedRow", "Title,Year\r\nA,1\r\nB,2,extra\r\nC,3\r\n",
                "line 3 has 3 fields, but the header line has 2."},
        Damaged{"ShortRowAfterAQuotedLineBreak", "Title,Plot\n\"A\",\"one\ntwo\"\nB\n",
                "line 4 has 1 fields, but the header line has 2."},
        Damaged{"QuoteThatNeverEnds", "Title,Plot\nA,\"begins here\nand goes on\n",
                "the quoted field that begins on line 2 does not end."},
        Damaged{"TextAfterTheClosingQuote", "Title,Plot\nA,\"quoted\" and more\n",
                "on line 2 a quoted field is followed by other text before the next separator."},
        Damaged{"NoHeader", "\r\n\r\n", "it holds no header line."}),
    [](const ::testing::TestParamInfo<Damaged> &i) { return std::string(i.param.name); });

TEST(CsvTableTest, QuotingWritesWhatReadsBack)
{
    // One cell for each reason to quote: the separator, a quote, a line break and spaces at the
    // ends, along with a plain and an empty cell that bound them.
    const QStringList cells{QStringLiteral("plain"), QStringLiteral("a, b"), QStringLiteral("say \"hi\""),
                            QStringLiteral("two\nlines"), QStringLiteral(" padded "), QString()};
    QStringList quoted;
    for (const QString &c : cells)
        quoted << Csv::quoted(c);
    // The six quoted cells form a single record under a header of six names; a cell left open or
    // cut in two would change the field count and throw.
    const CsvTable t = Csv::parse((QStringLiteral("a,b,c,d,e,f\r\n") + quoted.join(QLatin1Char(','))).toUtf8(), QStringLiteral("q"));
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0].cells, cells);
    // A cell that needs no quotes gets none, which the round trip alone would not show.
    EXPECT_EQ(quoted[0], QStringLiteral("plain"));
}

TEST(CsvMappingTest, ColumnHeadsAreGuessedAndTheCommandLineOverridesThem)
{
    const QStringList header{QStringLiteral("Name"), QStringLiteral("Released"), QStringLiteral("EAN"),
                             QStringLiteral("Running time (min)"), QStringLiteral("Starring"), QStringLiteral("Title")};
    CsvMapping m = Csv::guessMapping(header);
    // Two heads could serve as the title, "Name" at 0 and "Title" at 5; the guess settles on 0,
    // which the override below then changes.
    EXPECT_EQ(m.column(Foreign::Field::Title), 0);
    EXPECT_EQ(m.column(Foreign::Field::Year), 1);
    EXPECT_EQ(m.column(Foreign::Field::Upc), 2);
    EXPECT_EQ(m.column(Foreign::Field::RunningTime), 3);
    EXPECT_EQ(m.column(Foreign::Field::Cast), 4);
    EXPECT_EQ(m.column(Foreign::Field::Overview), -1);

    // Three forms in one text: "title=title" finds the head "Title" whatever its case, "year="
    // with nothing after it unmaps the field to -1, and "overview=Name" takes the column that the
    // title has just given up.
    Csv::applyMapText(m, QStringLiteral("title=title, year=, overview=Name"), header);
    EXPECT_EQ(m.column(Foreign::Field::Title), 5);
    EXPECT_EQ(m.column(Foreign::Field::Year), -1);
    EXPECT_EQ(m.column(Foreign::Field::Overview), 0);
    // A field name that is not known is an error, not an entry to skip.
    EXPECT_THROW(Csv::applyMapText(m, QStringLiteral("tittle=Name"), header), MovaraError);
    try {
        Csv::applyMapText(m, QStringLiteral("title=Titel"), header);
        FAIL();
    } catch (const MovaraError &e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("The file has no column \"Titel\"; its columns are: Name, "))) << e.text().toStdString();
    }
}

TEST(CsvMappingTest, ListCellsAreCutIntoNamesAndPeopleAreKeptWhole)
{
    EXPECT_EQ(Csv::splitList(QStringLiteral("Drama; Comedy")), (QStringList{QStringLiteral("Drama"), QStringLiteral("Comedy")}));
    EXPECT_EQ(Csv::splitList(QStringLiteral("Drama, Comedy")), (QStringList{QStringLiteral("Drama"), QStringLiteral("Comedy")}));
    // The comma here belongs to one person written surname first, while in the next text it
    // divides two full names; both must come out right from the same function.
    EXPECT_EQ(Csv::splitPeople(QStringLiteral("Coen, Joel")), QStringList{QStringLiteral("Coen, Joel")});
    EXPECT_EQ(Csv::splitPeople(QStringLiteral("Joel Coen, Ethan Coen")),
              (QStringList{QStringLiteral("Joel Coen"), QStringLiteral("Ethan Coen")}));
    // Commas stay inside a track, and the empty place between two semicolons is kept so that
    // French remains the third track.
    EXPECT_EQ(Csv::splitTracks(QStringLiteral("English, DD, 5.1; ; French")),
              (QStringList{QStringLiteral("English, DD, 5.1"), QString(), QStringLiteral("French")}));
    // A role may stand in brackets or after "as", and both forms may occur in one list.
    const std::vector<Foreign::Credit> cast = Csv::splitCast(QStringLiteral("Jeff Bridges (The Dude), John Goodman as Walter"));
    ASSERT_EQ(cast.size(), 2u);
    EXPECT_EQ(cast[0], (Foreign::Credit{QStringLiteral("Jeff Bridges"), QStringLiteral("The Dude")}));
    EXPECT_EQ(cast[1], (Foreign::Credit{QStringLiteral("John Goodman"), QStringLiteral("Walter")}));
}

} // namespace
