// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// The listing as a reader of the PDF sees it: movara-tool writes the file with
// the report's renderer and pdftotext (poppler) tells where every word landed.
#include "CatalogueFixture.h"
#include "GTestQt.h"

#include <QFile>
#include <QProcess>
#include <QXmlStreamReader>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace {

// Prints a small catalogue through movara-tool as a child process and checks the finished PDF by
// the text and position of its words. Titles are stored through the catalogue fixture, the tool
// writes listing.pdf in the fixture's home folder, readPdf turns the pdftotext output into pages
// of words, and linesOf sorts those into bands and fields for the tests to compare. The constants
// are the expected layout in points, the unit pdftotext reports, and have to follow the report
// when its layout changes. Titles have to be stored before the tool runs, since it lists what it
// finds at that moment.
constexpr double PointsPerMm = 72.0 / 25.4;
constexpr double Margin = 12.7 * PointsPerMm;        // 36 pt
// Height of one printed line, about 12.9 pt. A Letter page leaves 792 - 2 * 36 = 720 pt between
// the margins, which is room for 55 whole bands.
constexpr double Band = 4.55 * PointsPerMm;
// Left edges of the three fields, measured from the margin: about 41.9, 93.4 and 176.6 pt. linesOf
// tells the fields apart by these values alone.
constexpr double NumberLeft = Margin + 2.07 * PointsPerMm;
constexpr double UpcLeft = Margin + 20.26 * PointsPerMm;
constexpr double TitleLeft = Margin + 49.61 * PointsPerMm;
// Right edge of the title box, about 562.2 pt; a title that is too long has to end before it.
constexpr double TitleRight = TitleLeft + 136.01 * PointsPerMm;

// Coordinates are in points, with y growing downwards from the top of the page, so a smaller yMin
// is a higher word.
struct Word
{
    double xMin, yMin, xMax, yMax;
    QString text;
};

struct Page
{
    double width = 0;
    double height = 0;
    std::vector<Word> words;
};

struct ProcessRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

ProcessRun run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    // EXPECT rather than ASSERT, because ASSERT can only stand in a function that returns void.
    // The limit is two minutes.
    EXPECT_TRUE(p.waitForFinished(120000)) << program.toStdString();
    return ProcessRun{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

ProcessRun reportPdf(const QString &path)
{
    return run(QStringLiteral(MOVARA_BIN_DIR "/movara-tool"), {QStringLiteral("report-pdf"), path});
}

std::vector<Page> readPdf(const QString &path)
{
    // The final dash sends the result to standard output, so there is no second file to read and
    // remove.
    const ProcessRun text = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    EXPECT_EQ(text.exitCode, 0) << text.err.toStdString();
    std::vector<Page> pages;
    QXmlStreamReader xml(text.out);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Reads the attributes of the element the reader stands on, so it has to be called before
        // readElementText moves past that element.
        const auto number = [&](const char *name) { return xml.attributes().value(QLatin1String(name)).toDouble(); };
        if (xml.name() == QLatin1String("page")) {
            pages.push_back(Page{number("width"), number("height"), {}});
        } else if (xml.name() == QLatin1String("word") && !pages.empty()) {
            Word w{number("xMin"), number("yMin"), number("xMax"), number("yMax"), {}};
            w.text = xml.readElementText();
            pages.back().words.push_back(w);
        }
    }
    // The loop also ends on malformed input, as atEnd is true after an error, so it takes this
    // check to tell a broken document from a complete one.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return pages;
}

// One printed band: its top and the words of each of its three fields.
struct Line
{
    double top = 0;
    QStringList number, upc, title;
    double titleRight = 0;
};

// Groups a page's words into bands by their top and each band's words into
// the three fields by where they start; a field's first word starts at its
// box's left edge.
std::vector<Line> linesOf(const Page &page)
{
    // Keyed by yMin in hundredths of a point: 36.004 and 36.0 both round to 3600 and share a band.
    // The ordered map then yields the bands from top to bottom.
    std::map<long, std::vector<Word>> byTop;
    for (const Word &w : page.words)
        byTop[std::lround(w.yMin * 100)].push_back(w);
    std::vector<Line> lines;
    for (auto &[key, words] : byTop) {
        std::sort(words.begin(), words.end(), [](const Word &a, const Word &b) { return a.xMin < b.xMin; });
        Line line;
        line.top = words.front().yMin;
        for (const Word &w : words) {
            // Tested from the rightmost field leftwards, because a title word also lies to the
            // right of the UPC edge. The 0.05 pt allows for rounding: a word at 93.40 still counts
            // as UPC, whose edge is at 93.43.
            const bool inTitle = w.xMin >= TitleLeft - 0.05;
            const bool inUpc = !inTitle && w.xMin >= UpcLeft - 0.05;
            QStringList &field = inTitle ? line.title : inUpc ? line.upc : line.number;
            if (field.isEmpty()) {
                EXPECT_NEAR(w.xMin, inTitle ? TitleLeft : inUpc ? UpcLeft : NumberLeft, 0.05) << w.text.toStdString();
            }
            field << w.text;
            if (inTitle)
                line.titleRight = std::max(line.titleRight, w.xMax);
        }
        lines.push_back(line);
    }
    return lines;
}

// Ten digits that differ for each i: upcOf(7) is 7000000007.
QString upcOf(int i) { return QStringLiteral("%1").arg(7000000000LL + i, 10, 10, QLatin1Char('0')); }

const QString LongTitle = QStringLiteral(
    "A Remarkably Long Title Written By Another Program That Never Cut It To Forty Characters, "
    "Which Runs Well Past The Box Of Its Field And Wraps Into Lines Nobody Sees");

// gtest builds a new fixture object for each test, so titles stored by one test do not show up in
// the listing of another.
class DvdListingPdfTest : public ::testing::Test
{
protected:
    CatalogueFixture db;
    QString pdf() { return db.home().file(QStringLiteral("listing.pdf")); }
};

TEST_F(DvdListingPdfTest, HundredAndTwentyTitlesOnThreeLetterPages)
{
    // Inserted out of title order; "Movie 000" has no collection number.
    for (int i = 0; i < 119; ++i) {
        // 37 and 119 share no factor, so k takes each value from 0 to 118 once, in the order 0,
        // 37, 74, 111, 29 and so on.
        const int k = (i * 37) % 119;
        db.addTitle(upcOf(k), QStringLiteral("Movie %1").arg(k, 3, 10, QLatin1Char('0')), 2000, k == 0 ? 0 : 500 + k);
    }
    // Titles are cut to 40 characters on every write of the program, so the
    // long one comes from outside it.
    db.sql(QStringLiteral("INSERT INTO collection (UPC, NAME, COLLECTION_NUMBER) VALUES (?, ?, ?)"),
           {upcOf(999), LongTitle, 12345});
    ASSERT_GT(LongTitle.size(), 40);

    const ProcessRun r = reportPdf(pdf());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("written: ") + pdf() + QStringLiteral(" (120 DVDs, 3 pages)\n"));

    const std::vector<Page> pages = readPdf(pdf());
    ASSERT_EQ(pages.size(), 3u);
    std::vector<Line> all;
    // 120 lines at 55 to a page make two full pages with 10 left over.
    const size_t perPage[] = {55, 55, 10};
    for (size_t p = 0; p < pages.size(); ++p) {
        EXPECT_NEAR(pages[p].width, 612.0, 0.01);
        EXPECT_NEAR(pages[p].height, 792.0, 0.01);
        const std::vector<Line> lines = linesOf(pages[p]);
        ASSERT_EQ(lines.size(), perPage[p]) << "page " << p + 1;
        // The first band sits on the top margin; the others follow 4.55 mm apart.
        EXPECT_NEAR(lines.front().top, Margin, 0.3) << "page " << p + 1;
        for (size_t i = 1; i < lines.size(); ++i)
            EXPECT_NEAR(lines[i].top - lines[i - 1].top, Band, 0.01) << "page " << p + 1 << " line " << i;
        // A band's top plus its height is its bottom edge, which may not reach into the lower
        // margin.
        EXPECT_LE(lines.back().top + Band, 792.0 - Margin + 0.3);
        all.insert(all.end(), lines.begin(), lines.end());
    }

    // Title order: the long title ("A ...") first, then Movie 000 to Movie 118.
    ASSERT_EQ(all.size(), 120u);
    EXPECT_EQ(all[0].upc, QStringList{upcOf(999)});
    EXPECT_EQ(all[0].number, QStringList{QStringLiteral("12345")});
    for (int k = 0; k < 119; ++k) {
        // Index 0 holds the long title, so Movie k stands one place further on.
        const Line &line = all[size_t(k) + 1];
        EXPECT_EQ(line.upc, QStringList{upcOf(k)}) << k;
        EXPECT_EQ(line.title.join(QLatin1Char(' ')), QStringLiteral("Movie %1").arg(k, 3, 10, QLatin1Char('0')));
        if (k == 0)
            EXPECT_TRUE(line.number.isEmpty()) << line.number.join(QLatin1Char(' ')).toStdString();
        else
            EXPECT_EQ(line.number, QStringList{QString::number(500 + k)});
    }

    // Only the first line of the long title prints, and it stays inside its box.
    const QStringList words = LongTitle.split(QLatin1Char(' '));
    const QStringList shown = all[0].title;
    // At least five words, so that the prefix comparison below cannot pass on an empty field, and
    // fewer than all of them, so that the title really was cut.
    ASSERT_GE(shown.size(), 5);
    ASSERT_LT(shown.size(), words.size());
    EXPECT_EQ(shown, words.mid(0, shown.size()));
    EXPECT_LE(all[0].titleRight, TitleRight + 0.01);
    for (const Word &w : pages[0].words)
        EXPECT_NE(w.text, QStringLiteral("Nobody")) << "a wrapped line was printed";
}

TEST_F(DvdListingPdfTest, AWordWiderThanItsBoxIsCutInsideIt)
{
    // 34 letters four times make 136 with no space to break at. SQL stores them uncut, so a
    // printed word of more than 40 letters shows that the box made the cut and not the title
    // limit.
    const QString word = QStringLiteral("Supercalifragilisticexpialidocious").repeated(4);
    db.sql(QStringLiteral("INSERT INTO collection (UPC, NAME) VALUES (?, ?)"), {upcOf(1), word});
    db.addTitle(upcOf(2), QStringLiteral("Zed"));
    ASSERT_EQ(reportPdf(pdf()).exitCode, 0);
    const std::vector<Page> pages = readPdf(pdf());
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<Line> lines = linesOf(pages[0]);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].title.size(), 1);
    const QString printed = lines[0].title.first();
    EXPECT_TRUE(word.startsWith(printed));
    EXPECT_GT(printed.size(), 40);
    EXPECT_LT(printed.size(), word.size());
    EXPECT_LE(lines[0].titleRight, TitleRight + 0.01);
    // The overlong word takes no extra height, so the next title follows one band below.
    EXPECT_NEAR(lines[1].top - lines[0].top, Band, 0.01);
    EXPECT_EQ(lines[1].title, QStringList{QStringLiteral("Zed")});
}

TEST_F(DvdListingPdfTest, AnEmptyCollectionGivesOneEmptyPage)
{
    const ProcessRun r = reportPdf(pdf());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // No titles still make one page, and the message keeps its plural for it.
    EXPECT_EQ(r.out, QStringLiteral("written: ") + pdf() + QStringLiteral(" (0 DVDs, 1 pages)\n"));
    const std::vector<Page> pages = readPdf(pdf());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].width, 612.0, 0.01);
    EXPECT_NEAR(pages[0].height, 792.0, 0.01);
    EXPECT_TRUE(pages[0].words.empty());
}

TEST_F(DvdListingPdfTest, EachRunListsTheCollectionAsItIsThen)
{
    db.addTitle(upcOf(1), QStringLiteral("First"), 0, 1);
    ASSERT_EQ(reportPdf(pdf()).exitCode, 0);
    // One title gives three words: its number, its UPC and its name.
    ASSERT_EQ(readPdf(pdf())[0].words.size(), 3u);
    db.addTitle(upcOf(2), QStringLiteral("Second"), 0, 2);
    ASSERT_EQ(reportPdf(pdf()).exitCode, 0);
    const std::vector<Line> lines = linesOf(readPdf(pdf())[0]);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].title, QStringList{QStringLiteral("Second")});
}

TEST_F(DvdListingPdfTest, FailuresLeaveNoFileAndSayWhy)
{
    // The tool does not create the missing folder; it exits with 1 and names the path it could not
    // write.
    const QString missing = db.home().file(QStringLiteral("no-such-folder/listing.pdf"));
    ProcessRun r = reportPdf(missing);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Cannot write the file ") + missing + QLatin1Char('.'))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(missing));

    // A file that is there already is replaced whole.
    QFile old(pdf());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("not a pdf");
    // Closing flushes the old bytes before the tool runs, so there is something to replace.
    old.close();
    ASSERT_EQ(reportPdf(pdf()).exitCode, 0);
    EXPECT_EQ(readPdf(pdf()).size(), 1u);

    // A wrong number of arguments exits with 2, apart from the 1 of a failed write. Here the path
    // is absent; the next call has one argument too many.
    EXPECT_EQ(run(QStringLiteral(MOVARA_BIN_DIR "/movara-tool"), {QStringLiteral("report-pdf")}).exitCode, 2);
    EXPECT_EQ(run(QStringLiteral(MOVARA_BIN_DIR "/movara-tool"),
                  {QStringLiteral("report-pdf"), pdf(), QStringLiteral("extra")}).exitCode, 2);
}

} // namespace
