// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ProfileWindowFixture.h"
#include "images/TCoverImagePane.h"
#include "profile/ProfilePictures.h"
#include "profile/ProfileTexts.h"
#include "settings/SettingNames.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

namespace {

// Runs the profile page inside the main window: rows go into a test database, the window opens,
// and labels, boxes, grids and icons are found by object name and read back. Rows, settings and
// the clock are prepared before the window first loads its list. Later changes reach the page
// through dsCollectionDataChange, a new query or a move of the current row. Tests that need real
// geometry, clicks or visibility call open(true). The database, window and seams come from the
// base fixture, and the credits and list tests build on the class here.
const QString Upc = QStringLiteral("0123456789");

class ProfileViewTest : public ProfileWindowTest
{
protected:
    // A profile with something in every line of the information block.
    CollectionRow fullProfile()
    {
        // The studios and the director are added first, because the row holds just the ids that
        // these calls return.
        const int s1 = db.addStudio(QStringLiteral("Lantern Pictures"));
        const int s2 = db.addStudio(QStringLiteral("Northgate Films"));
        const int s3 = db.addStudio(QStringLiteral("Blue Harbor"));
        const int director = db.addDirector(QStringLiteral("Maren"), QStringLiteral("Ostrova"));
        CollectionRow row = title(Upc, QStringLiteral("Tom & Jerry"));
        row.setInteger(Col::PRODUCTION_YEAR, 1998);
        row.setInteger(Col::COLLECTION_NUMBER, 42);
        row.setInteger(Col::RUNNING_TIME, 135);
        row.setInteger(Col::REGION, 2);
        row.setInteger(Col::MPAA_ID, 3);
        row.setInteger(Col::CASE_ID, 4);
        row.setDate(Col::DVD_RELEASE, QDate(2001, 3, 15));
        row.setDate(Col::PURCH_DATE, QDate(2002, 7, 4));
        row.setInteger(Col::STUDIO_ID1, s1);
        row.setInteger(Col::STUDIO_ID2, s2);
        row.setInteger(Col::STUDIO_ID3, s3);
        // The third genre is left unset, so the list ends after two names: "Drama, Romance".
        row.setInteger(Col::GENRE_ID1, 7);
        row.setInteger(Col::GENRE_ID2, 17);
        row.setInteger(Col::DIRECTOR_ID, director);
        row.setInteger(Col::REVIEW_ID, 7);
        return row;
    }
};

TEST_F(ProfileViewTest, ShowsEveryLineOfTheInformationBlock)
{
    add(fullProfile());
    open();
    EXPECT_EQ(view().currentUpc(), Upc);
    // A label without a buddy shows "&" itself, not an accelerator.
    EXPECT_EQ(text("lblMovieTitle"), QStringLiteral("Tom & Jerry"));
    EXPECT_EQ(child<QLabel>("lblMovieTitle")->buddy(), nullptr);
    EXPECT_TRUE(child<QLabel>("lblMovieTitle")->font().bold());
    EXPECT_EQ(child<QLabel>("lblMovieTitle")->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    EXPECT_EQ(text("lblGenre"), QStringLiteral("Drama, Romance"));
    EXPECT_EQ(text("lblStudio"), QStringLiteral("Lantern Pictures, Northgate Films, Blue Harbor"));
    EXPECT_EQ(text("lblUPC"), QStringLiteral("01234-56789"));
    EXPECT_EQ(text("lblProductionYear"), QStringLiteral("1998"));
    EXPECT_EQ(text("lblCollectionNumber"), QStringLiteral("42"));
    EXPECT_EQ(text("lblRunningTime"), QStringLiteral("2:15 (135 min)"));
    EXPECT_EQ(text("lblRegion"), QStringLiteral("2 - Europe, Japan, South Africa, Middle East"));
    EXPECT_EQ(text("lblMPAA"), QStringLiteral("PG-13"));
    EXPECT_EQ(text("lblCaseType"), QStringLiteral("Clamshell"));
    EXPECT_EQ(text("lblDVDReleaseDate"), ProfileTexts::shortDate(QDate(2001, 3, 15)));
    // Expected dates are made with shortDate, so they follow the system locale just as the labels
    // do.
    EXPECT_EQ(text("lblPurchaseDate"), ProfileTexts::shortDate(QDate(2002, 7, 4)));
    EXPECT_EQ(text("lblDirector"), QStringLiteral("Maren Ostrova"));
    // fullProfile sets no contributor, link or CRC, and that combination is shown as "Local".
    EXPECT_EQ(text("lblContributor"), QStringLiteral("Local"));
}

// Blank values do not share one form. A blank year or date shows nothing, a blank collection
// number shows 0, and blank running time and region show the text of code 0.
TEST_F(ProfileViewTest, BlankValuesShowTheirBlankForms)
{
    add(title(Upc, QStringLiteral("Bare")));
    open();
    EXPECT_EQ(text("lblProductionYear"), QString());
    EXPECT_EQ(text("lblCollectionNumber"), QStringLiteral("0"));
    EXPECT_EQ(text("lblRunningTime"), QStringLiteral("0:00 (0 min)"));
    EXPECT_EQ(text("lblRegion"), QStringLiteral("0 - No region code"));
    EXPECT_EQ(text("lblMPAA"), QString());
    EXPECT_EQ(text("lblCaseType"), QString());
    EXPECT_EQ(text("lblDVDReleaseDate"), QString());
    EXPECT_EQ(text("lblDirector"), QString());
    EXPECT_EQ(text("lblStudio"), QString());
    EXPECT_EQ(text("lblGenre"), QString());
    EXPECT_EQ(view().statusLongText(), QStringLiteral("Never loaned"));
}

// One case for both lists. The studio numbers are looked up in the test's ids array, while the
// genre numbers are the codes themselves.
struct NestingCase
{
    const char *name;
    std::array<int, 3> studios;  // indexes into the three studios made, 0 = none, 9 = not in the table
    std::array<int, 3> genres;
    const char *studioText;
    const char *genreText;
};

class StudioAndGenreLists : public ProfileViewTest, public ::testing::WithParamInterface<NestingCase> {};
TEST_P(StudioAndGenreLists, NestAgainstTheRealStudioTable)
{
    const NestingCase &c = GetParam();
    // Maps the small numbers of the cases to database ids, which are known only once the studios
    // are added. Ten places let the numbers 0 to 9 be used as indexes: {5, 9, 7} becomes the id of
    // Five, 99 and the id of Seven.
    int ids[10] = {};
    ids[5] = db.addStudio(QStringLiteral("Five"));
    ids[7] = db.addStudio(QStringLiteral("Seven"));
    ids[9] = 99;
    // The studio filter of the filter page does not hide names from the display.
    dm().setStudioFilter(QStringLiteral("nothing like it"));
    CollectionRow row = title(Upc, QStringLiteral("Nested"));
    const Col::Index studioCols[] = {Col::STUDIO_ID1, Col::STUDIO_ID2, Col::STUDIO_ID3};
    const Col::Index genreCols[] = {Col::GENRE_ID1, Col::GENRE_ID2, Col::GENRE_ID3};
    for (int i = 0; i < 3; ++i) {
        // A 0 in the case is stored as 0, which ends the list at that place. Genre codes need no
        // mapping.
        row.setInteger(studioCols[i], c.studios[std::size_t(i)] ? ids[c.studios[std::size_t(i)]] : 0);
        row.setInteger(genreCols[i], c.genres[std::size_t(i)]);
    }
    add(row);
    open();
    EXPECT_EQ(text("lblStudio"), QString::fromLatin1(c.studioText));
    EXPECT_EQ(text("lblGenre"), QString::fromLatin1(c.genreText));
}
// A leading 0 empties the list even when ids follow it. In MissingStudio neither studio 99 nor
// genre 25 has a name, so both lists keep an empty place between two separators.
INSTANTIATE_TEST_SUITE_P(
    Cases, StudioAndGenreLists,
    ::testing::Values(NestingCase{"FirstZero", {0, 5, 7}, {0, 5, 0}, "", ""},
                      NestingCase{"FirstOnly", {5, 0, 7}, {5, 0, 7}, "Five", "Classic"},
                      NestingCase{"All", {5, 7, 5}, {7, 17, 16}, "Five, Seven, Five", "Drama, Romance, Adventure"},
                      NestingCase{"MissingStudio", {5, 9, 7}, {5, 25, 2}, "Five, , Seven", "Classic, , Action"}),
    [](const auto &info) { return std::string(info.param.name); });

// The due day itself still counts as on loan. One second before midnight the status is blue and
// "Loaned to"; two seconds later, on the next day, it is red and "Overdue from".
TEST_F(ProfileViewTest, ALoanDueTodayTurnsOverdueOnlyAfterMidnight)
{
    CollectionRow row = title(Upc, QStringLiteral("Lent"));
    row.setText(Col::LOANED_TO, QStringLiteral("Pat"));
    row.setDate(Col::LOANED_DUE, QDate(2026, 12, 21));
    add(row);
    // The clock is set before opening, because the status is worked out against it when the row is
    // shown.
    seam.clock().set(QDateTime(QDate(2026, 12, 21), QTime(23, 59, 59)));
    open();
    EXPECT_EQ(view().statusShortText(), QStringLiteral("Loaned to Pat"));
    EXPECT_EQ(view().statusLongText(), QStringLiteral("Loaned to Pat, due ") + ProfileTexts::shortDate(QDate(2026, 12, 21)));
    EXPECT_EQ(child<QLabel>("lblStatus")->palette().color(QPalette::WindowText), QColor(Qt::blue));
    // The expected icon takes the same way through QPixmap, because that step can change the pixel
    // format and QImage comparison would then fail.
    EXPECT_EQ(child<QLabel>("imgDVDStatus")->pixmap().toImage(),
              QPixmap::fromImage(ProfilePictures::loanIcon(LoanIcon::Out)).toImage());

    seam.clock().set(QDateTime(QDate(2026, 12, 22), QTime(0, 0, 1)));
    // Refreshing the same row makes the page work out the status again with the new time.
    view().dsCollectionDataChange();
    EXPECT_EQ(view().statusShortText(), QStringLiteral("Overdue from Pat"));
    EXPECT_EQ(child<QLabel>("lblStatus")->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(child<QLabel>("imgDVDStatus")->pixmap().toImage(),
              QPixmap::fromImage(ProfilePictures::loanIcon(LoanIcon::Overdue)).toImage());
}

// Without a current borrower but with a last one, LOANED_DUE is read as the day the disc came
// back, and no overdue check colours the text.
TEST_F(ProfileViewTest, AReturnedDvdShowsTheLastBorrowerAndTheDayOfReturn)
{
    CollectionRow row = title(Upc, QStringLiteral("Back"));
    row.setText(Col::LOANED_TO_LAST, QStringLiteral("Sam"));
    row.setDate(Col::LOANED_DUE, QDate(2026, 11, 2));
    add(row);
    open();
    EXPECT_EQ(view().statusLongText(),
              QStringLiteral("Last loaned to Sam, back ") + ProfileTexts::shortDate(QDate(2026, 11, 2)));
    EXPECT_EQ(child<QLabel>("lblStatus")->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(child<QLabel>("imgDVDStatus")->pixmap().toImage(),
              QPixmap::fromImage(ProfilePictures::loanIcon(LoanIcon::In)).toImage());
}

TEST_F(ProfileViewTest, ANarrowWindowShowsTheShortStatusWithTheLongOneAsHint)
{
    CollectionRow row = title(Upc, QStringLiteral("Lent"));
    row.setText(Col::LOANED_TO, QStringLiteral("Pat"));
    row.setDate(Col::LOANED_DUE, QDate(2026, 12, 24));
    add(row);
    open(true);
    auto *status = child<QLabel>("lblStatus");
    // Stops the test if the long text would fit, since the short form is expected only when the
    // label is too narrow for it.
    ASSERT_GT(status->fontMetrics().horizontalAdvance(view().statusLongText()), status->width());
    EXPECT_EQ(status->text(), view().statusShortText());
    EXPECT_EQ(status->toolTip(), view().statusLongText());

    window->resize(1600, 700);
    // Lets the event loop handle the resize, so that the layout and the choice of text are up to
    // date.
    QTest::qWait(50);
    ASSERT_LE(status->fontMetrics().horizontalAdvance(view().statusLongText()), status->width());
    EXPECT_EQ(status->text(), view().statusLongText());
    // The hint is cleared once the label itself shows the long text; otherwise it would repeat it.
    EXPECT_TRUE(status->toolTip().isEmpty());
}

TEST_F(ProfileViewTest, TheInformationBlockFollowsThePageWidth)
{
    add(title(Upc, QStringLiteral("Wide")));
    open(true);
    auto *page = child("tsGenInfoView");
    auto *block = child("pnlGenInfoRight");
    // The positions that must hold at any width tested here: the panel reaches the right edge of
    // the page, the bevel starts 4 pixels and the status button 24 pixels left of the panel, and
    // the status label ends one pixel before the button. QRect::right() is x + width - 1, hence
    // the + 1.
    const auto expectRule = [&] {
        EXPECT_EQ(block->x() + block->width(), page->width());
        EXPECT_EQ(child("bvlInfo")->x(), block->x() - 4);
        EXPECT_EQ(child("sbtnSetStatus")->x(), block->x() - 24);
        EXPECT_EQ(child("lblStatus")->geometry().right() + 1, child("sbtnSetStatus")->x() - 1);
    };
    const int narrowLeft = block->x();
    // At the first-start size the page is only a little wider than the block
    // and its design left: half that spare room goes left of the block.
    const int design = window->designSizes().genInfoRightLeft;
    // With a design left of 300, a block width of 400 and a page of 720, the spare room is 20 and
    // the block starts at 300 + 10 = 310. The max keeps it at its design left when the page is too
    // narrow.
    EXPECT_EQ(narrowLeft, design + std::max(0, page->width() - view().genInfoBlockWidth() - design) / 2);
    EXPECT_LT(narrowLeft - design, 20);
    expectRule();
    window->resize(1600, 700);
    QTest::qWait(50);
    // Centred in the room right of its design left.
    EXPECT_GT(block->x(), narrowLeft);
    expectRule();
}

TEST_F(ProfileViewTest, ReviewStarsShowTheLevel)
{
    add(fullProfile());
    open();
    EXPECT_EQ(child<QLabel>("imgStarsOn")->width(), 84);
    // The window is not shown here, so isVisible would be false in any case. isVisibleTo asks
    // whether the label would show together with its panel.
    EXPECT_TRUE(child<QLabel>("imgStarsOn")->isVisibleTo(child("pnlGenInfoRight")));
    EXPECT_EQ(child("imgStarHint")->toolTip(), QStringLiteral("Really liked it"));
    EXPECT_EQ(child<QComboBox>("cmbReview")->currentIndex(), 7);
    // The nine stars stand 12 pixels apart, the first at 0 and the ninth at 96, in step with the
    // width of the lit strip.
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(child(QStringLiteral("imgStar%1").arg(i).toLatin1().constData())->x(), (i - 1) * 12);

    view().ShowReview(12);  // out of range: the hint stays
    EXPECT_EQ(child("imgStarHint")->toolTip(), QStringLiteral("Really liked it"));
    view().ShowReview(0);
    // At level 0 the lit strip is hidden altogether.
    EXPECT_FALSE(child<QLabel>("imgStarsOn")->isVisibleTo(child("pnlGenInfoRight")));
    EXPECT_EQ(child("imgStarHint")->toolTip(), QStringLiteral("Not reviewed"));
}

TEST_F(ProfileViewTest, AContributorWithALinkLooksLikeOneAndOpensIt)
{
    CollectionRow row = title(Upc, QStringLiteral("Service"));
    row.setText(Col::CONTRIBUTOR, QStringLiteral("Quillmark Demo"));
    row.setText(Col::CONTRIBUTOR_LINK, QStringLiteral("www.example.com/demo"));
    // The mark makes this a consistent Locked profile. A contributor or link with CRC 0 would
    // count as Corrupted.
    row.setInteger(Col::CRC, ProfileLock::LockedMark);
    add(row);
    open(true);
    auto *label = child<QLabel>("lblContributor");
    EXPECT_EQ(label->text(), QStringLiteral("Quillmark Demo"));
    EXPECT_EQ(label->toolTip(), QStringLiteral("www.example.com/demo"));
    EXPECT_TRUE(label->font().underline());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(label, Qt::LeftButton);
    // Must be an ASSERT: the next line reads the first entry, which does not exist if the click
    // opened nothing.
    ASSERT_EQ(seam.opener().opened.size(), 1u);
    EXPECT_EQ(seam.opener().opened[0], QUrl(QStringLiteral("http://www.example.com/demo")));
}

TEST_F(ProfileViewTest, TheHourglassShowsWhileTheContributorLinkIsOpened)
{
    // Records the cursor during the call itself, because the hourglass is gone again by the time
    // the click returns.
    struct CursorOpener final : IUrlOpener
    {
        bool open(const QUrl &) override
        {
            const QCursor *c = QGuiApplication::overrideCursor();
            // -1 means that open ran without an override cursor. It differs from the starting
            // value -2, which means that open was not called, so a failure tells which of the two
            // happened.
            shape = c ? int(c->shape()) : -1;
            return true;
        }
        int shape = -2;
    };
    // Held here as well as by the seam, so the test can read the recorded shape after the click.
    auto opener = std::make_shared<CursorOpener>();
    Seam::installUrlOpener(opener);
    CollectionRow row = title(Upc, QStringLiteral("Service"));
    row.setText(Col::CONTRIBUTOR, QStringLiteral("Quillmark Demo"));
    row.setText(Col::CONTRIBUTOR_LINK, QStringLiteral("http://www.example.com/demo"));
    row.setInteger(Col::CRC, ProfileLock::LockedMark);
    add(row);
    open(true);
    QTest::mouseClick(child<QLabel>("lblContributor"), Qt::LeftButton);
    EXPECT_EQ(opener->shape, int(Qt::WaitCursor));
    // Qt returns null when no override cursor is left, so this proves that the hourglass was taken
    // back.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The counterpart of the link test: without a contributor the label has no hint, underline or hand
// cursor, a click reaches no opener, and the profile is not locked.
TEST_F(ProfileViewTest, ALocalProfileShowsLocalAndOpensNothing)
{
    add(title(Upc, QStringLiteral("Mine")));
    open(true);
    auto *label = child<QLabel>("lblContributor");
    EXPECT_EQ(label->text(), QStringLiteral("Local"));
    EXPECT_TRUE(label->toolTip().isEmpty());
    EXPECT_FALSE(label->font().underline());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_NE(label->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_TRUE(seam.opener().opened.empty());
    EXPECT_FALSE(view().ProfileLocked);
}

TEST_F(ProfileViewTest, DiscDetailsFollowTheRowAndTheVideoRules)
{
    CollectionRow row = title(Upc, QStringLiteral("Formats"));
    // Sets a few boxes in each group, including the clash of Pan & Scan with Full Frame and 16 x 9
    // without Widescreen, so that loading the row has to apply the video rules.
    for (Col::Index c : {Col::FRMT_PNS, Col::FRMT_FULLFRM, Col::FRMT_16X9, Col::FTR_COMMENTARY, Col::FTR_GAME,
                         Col::FRMT_DUALLYR, Col::STL_FRENCH, Col::STL_OTHER})
        row.setBoolean(c, true);
    row.setText(Col::ASPECT_RATIO, QStringLiteral("2.35"));
    row.setText(Col::FTR_OTHER, QStringLiteral("Photo gallery"));
    row.setText(Col::OVERVIEW, QStringLiteral("A pilot returns."));
    add(row);
    open();
    // Pan & Scan with Full Frame shows Full Frame only; 16 x 9 without Widescreen is kept but disabled.
    EXPECT_FALSE(child<QCheckBox>("cbxFormatPanScan")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("cbxFormatFullFrame")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("cbxFormatLetterbox")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("cbxFormat16x9")->isChecked());
    // Asked relative to the group box, because the group is itself disabled and plain isEnabled
    // would be false whatever the rule did.
    EXPECT_FALSE(child<QCheckBox>("cbxFormat16x9")->isEnabledTo(child("gbxVideoFormats")));
    // A check box takes a single "&" as a shortcut mark, so the doubled one is what shows "Pan &
    // Scan".
    EXPECT_EQ(child<QCheckBox>("cbxFormatPanScan")->text(), QStringLiteral("Pan && Scan"));
    EXPECT_TRUE(child<QCheckBox>("cbxFeatureCommentary")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("cbxFeatureGame")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("cbxFeatureSceneAccess")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("cbxFormatDualLayer")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("cbxFormatFlipper")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("cbxSubtitleFrench")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("cbxSubtitleOther")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("cbxSubtitleEnglish")->isChecked());
    EXPECT_EQ(child<QLineEdit>("ebxInfoRatio")->text(), QStringLiteral("2.35"));
    EXPECT_EQ(text("lblFeaturesOtherFeatures"), QStringLiteral("Photo gallery"));
    auto *overview = child<QPlainTextEdit>("mmoInfoOverview");
    EXPECT_EQ(overview->toPlainText(), QStringLiteral("A pilot returns."));
    EXPECT_TRUE(overview->isReadOnly());
    EXPECT_TRUE(overview->font().bold());
    EXPECT_EQ(overview->palette().color(QPalette::Base), QColor(Qt::black));
    EXPECT_EQ(overview->palette().color(QPalette::Text), QColor(Qt::white));
    // Disabling the groups makes their boxes display-only on this page.
    for (const char *group : {"gbxAudioFormats", "gbxVideoFormats", "gbxDiscExtras", "gbxDiscFormats", "gbxSubtitles"})
        EXPECT_FALSE(child(group)->isEnabled()) << group;
}

// Pan & Scan and Full Frame exclude each other, and the box ticked last wins. That differs from
// loading a row with both set, where Full Frame stays. Unticking Letterbox disables 16 x 9 but
// keeps its tick.
TEST_F(ProfileViewTest, VideoRulesFireOnEveryChangeOfTheBoxes)
{
    add(title(Upc, QStringLiteral("Formats")));
    open();
    auto *pns = child<QCheckBox>("cbxFormatPanScan");
    auto *full = child<QCheckBox>("cbxFormatFullFrame");
    auto *lbx = child<QCheckBox>("cbxFormatLetterbox");
    auto *e169 = child<QCheckBox>("cbxFormat16x9");
    full->setChecked(true);
    pns->setChecked(true);
    EXPECT_FALSE(full->isChecked());
    full->setChecked(true);
    EXPECT_FALSE(pns->isChecked());
    lbx->setChecked(true);
    EXPECT_TRUE(e169->isEnabledTo(child("gbxVideoFormats")));
    e169->setChecked(true);
    lbx->setChecked(false);
    EXPECT_FALSE(e169->isEnabledTo(child("gbxVideoFormats")));
    EXPECT_TRUE(e169->isChecked());
}

TEST_F(ProfileViewTest, AudioGridIsDrawnFromTheTrackBuffer)
{
    CollectionRow row = title(Upc, QStringLiteral("Sound"));
    // Columns count tracks from 1, AudioTracks from 0, and grid row 0 holds the headings. Track 3
    // is therefore AudioTracks[2] and is drawn in grid row 3.
    row.setInteger(Col::audioLang(1), 1);
    row.setInteger(Col::audioComp(1), 1);
    row.setInteger(Col::audioChannels(1), 1);
    row.setInteger(Col::audioLang(2), 6);
    row.setInteger(Col::audioComp(2), 2);
    row.setInteger(Col::audioChannels(2), 2);
    row.setInteger(Col::audioComp(3), 3);  // no language: an empty track
    add(row);
    open();
    auto *grid = child<QTableWidget>("sgAudioFormats");
    // One row of headings and eight tracks.
    ASSERT_EQ(grid->rowCount(), 9);
    ASSERT_EQ(grid->columnCount(), 3);
    // Calls text() on the item directly, so each cell needs an item even when its track is empty.
    const auto cell = [grid](int r, int c) { return grid->item(r, c)->text(); };
    EXPECT_EQ(cell(0, 0), QStringLiteral("Content"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("Type"));
    EXPECT_EQ(cell(0, 2), QStringLiteral("Chnls"));
    EXPECT_EQ(cell(1, 0), QStringLiteral("English"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("DD"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("5.1"));
    EXPECT_EQ(cell(2, 0), QStringLiteral("Commentary"));
    EXPECT_EQ(cell(2, 1), QStringLiteral("PCM"));
    EXPECT_EQ(cell(2, 2), QStringLiteral("2"));
    for (int r = 3; r <= 8; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_TRUE(cell(r, c).isEmpty()) << r << "," << c;
    // A track without a language is cleared as a whole: the compression 3 stored for it does not
    // reach the buffer.
    EXPECT_EQ(view().AudioTracks[2], (AudioTrack{0, 0, 0}));

    // The editor changes the buffer and redraws.
    view().AudioTracks[7] = AudioTrack{4, 3, 5};
    // A change to the buffer is drawn by this call. Index 7 is the eighth track, in the last grid
    // row.
    view().ShowAudioTracks();
    EXPECT_EQ(cell(8, 0), QStringLiteral("Japanese"));
    EXPECT_EQ(cell(8, 1), QStringLiteral("DTS"));
    EXPECT_EQ(cell(8, 2), QStringLiteral("1"));
}

// Adds one title with three credited actors. The ids stay 0 until addCredits has run, and the
// tests call it before open() so that the first query finds the credits.
class CreditsTest : public ProfileViewTest
{
protected:
    int jonah = 0, ada = 0, felix = 0;
    void addCredits()
    {
        // The title goes in first, because the credits refer to it by UPC.
        add(title(Upc, QStringLiteral("Cast")));
        jonah = db.addActor(QStringLiteral("Jonah"), QString(), QStringLiteral("Whitlock"));
        ada = db.addActor(QStringLiteral("Ada"), QStringLiteral("May"), QStringLiteral("Corrigan"));
        felix = db.addActor(QStringLiteral("Felix"), QString(), QStringLiteral("Barros"));
        // Assignment order, not name order.
        db.credit(Upc, jonah, QStringLiteral("Captain"));
        db.credit(Upc, ada, QStringLiteral("Nora"));
        db.credit(Upc, felix, QStringLiteral("Harbour Master"));
    }
    // Reads the model instead of the painted grid, so it also works while the window is not shown.
    // The texts come in row order, which lets the tests check the order as well as the names.
    QStringList column(int c)
    {
        auto *grid = child<QTableView>("dbgCredits");
        QStringList texts;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            texts << grid->model()->index(r, c).data().toString();
        return texts;
    }
};

TEST_F(CreditsTest, GridListsTheActorsInAssignmentOrderDrawnAsLinks)
{
    addCredits();
    open();
    auto *grid = child<QTableView>("dbgCredits");
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Actors"));
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Role"));
    EXPECT_EQ(column(0), (QStringList{QStringLiteral("Jonah Whitlock"), QStringLiteral("Ada May Corrigan"),
                                      QStringLiteral("Felix Barros")}));
    EXPECT_EQ(column(1), (QStringList{QStringLiteral("Captain"), QStringLiteral("Nora"), QStringLiteral("Harbour Master")}));
    const QModelIndex name = grid->model()->index(0, 0);
    // The link look comes from the model's roles for the name cell, while the hand cursor belongs
    // to the grid's viewport and so covers the role column too.
    EXPECT_EQ(name.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::blue));
    EXPECT_TRUE(name.data(Qt::FontRole).value<QFont>().underline());
    EXPECT_EQ(grid->viewport()->cursor().shape(), Qt::PointingHandCursor);
}

// The two menu entries act as a pair: triggering one unticks the other, rewrites the names in
// place, and passes the new format to the data module and out through a signal. The order stays
// that of assignment even when last names come first.
TEST_F(CreditsTest, NameFormatRewritesEveryNameAndKeepsTheOrder)
{
    addCredits();
    open();
    auto *fml = child<QAction>("pmActorsFormatFML");
    auto *lfm = child<QAction>("pmActorsFormatLFM");
    EXPECT_TRUE(fml->isChecked());
    EXPECT_FALSE(lfm->isChecked());
    EXPECT_EQ(child<QMenu>("pmActors")->actions().value(0)->text(), QStringLiteral("&Format"));
    EXPECT_EQ(fml->text(), QStringLiteral("First Middle Last"));
    EXPECT_EQ(lfm->text(), QStringLiteral("Last, First Middle"));
    // Attached after opening, so the count covers only the changes made from the menu.
    QSignalSpy rebuilt(window.get(), &TfrmMain::actorNameFormatChanged);

    lfm->trigger();
    EXPECT_TRUE(lfm->isChecked());
    EXPECT_FALSE(fml->isChecked());
    EXPECT_EQ(window->actorNameFormat(), 1);
    EXPECT_EQ(dm().actorNameFormat(), CalculatedNames::ActorNameFormat::LastFirstMiddle);
    // The last-name form puts a space between first and middle name even when there is no middle
    // name, so "Whitlock, Jonah " ends in one. "Jonah Whitlock" in the other form has no such
    // extra space.
    EXPECT_EQ(column(0), (QStringList{QStringLiteral("Whitlock, Jonah "), QStringLiteral("Corrigan, Ada May"),
                                      QStringLiteral("Barros, Felix ")}));
    ASSERT_EQ(rebuilt.size(), 1);
    EXPECT_EQ(rebuilt.at(0).at(0).toInt(), 1);

    fml->trigger();
    EXPECT_TRUE(fml->isChecked());
    EXPECT_FALSE(lfm->isChecked());
    EXPECT_EQ(column(0).value(1), QStringLiteral("Ada May Corrigan"));
}

TEST_F(CreditsTest, TheDefaultFormatIsCheckedAtStart)
{
    // Written before open(), because the window takes its starting format from the settings. Value
    // 1 is Last, First Middle.
    settings->writeInteger(SettingNames::DefaultANF, 1);
    addCredits();
    open();
    EXPECT_TRUE(child<QAction>("pmActorsFormatLFM")->isChecked());
    EXPECT_FALSE(child<QAction>("pmActorsFormatFML")->isChecked());
    EXPECT_EQ(column(0).value(0), QStringLiteral("Whitlock, Jonah "));
}

TEST_F(CreditsTest, ColumnsAreRefittedToTheGrid)
{
    addCredits();
    open(true);
    auto *grid = child<QTableView>("dbgCredits");
    const auto check = [&] {
        const int s = grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
        // The scroll bar and 5 more pixels are taken off, and the rest is halved. A grid 401 wide
        // with a bar of 15 gives (401 - 15 - 5) / 2 = 190 for the first column and 191 for the
        // second, which takes the odd pixel.
        const int first = (grid->width() - s - 5) / 2;
        EXPECT_EQ(grid->columnWidth(0), first);
        EXPECT_EQ(grid->columnWidth(1), grid->width() - s - first - 5);
    };
    // The credits are on the second tab, so it is brought to the front before the widths are
    // measured.
    child<QTabWidget>("pcInfo")->setCurrentIndex(1);
    QTest::qWait(20);
    check();
    window->resize(1500, 760);  // the credits move beside the profile
    QTest::qWait(50);
    // Makes sure that the wide layout really took over, so the second check measures the grid in
    // its new place.
    ASSERT_EQ(child("pnlCredits")->parentWidget()->objectName(), QStringLiteral("pnlSecondRight"));
    check();
}

TEST_F(CreditsTest, ClicksOpenTheFilmographies)
{
    addCredits();
    const int director = db.addDirector(QStringLiteral("Maren"), QStringLiteral("Ostrova"));
    // addCredits has already stored the title, so the director is added to the row by SQL. This
    // happens before open(), so the first query reads it.
    db.sql(QStringLiteral("UPDATE collection SET DIRECTOR_ID = ? WHERE UPC = ?"), {director, Upc});
    open(true);
    std::vector<std::pair<int, QString>> actors, directors;
    // The hooks are replaced after opening and only record their arguments, so the test sees which
    // person was asked for.
    view().actorFilmography = [&](int id, const QString &name) { actors.emplace_back(id, name); };
    view().directorFilmography = [&](int id, const QString &name) { directors.emplace_back(id, name); };
    child<QTabWidget>("pcInfo")->setCurrentIndex(1);
    waitForCovers();
    auto *grid = child<QTableView>("dbgCredits");
    // Clicks the role column of the second row and still expects that row's actor, so both columns
    // act as links. visualRect is in viewport coordinates, which is why the click goes to the
    // viewport and not to the grid.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 1)).center());
    ASSERT_EQ(actors.size(), 1u);
    // The name is passed as the grid shows it, along with the id that identifies the actor.
    EXPECT_EQ(actors[0], std::make_pair(ada, QStringLiteral("Ada May Corrigan")));
    QTest::mouseClick(child<QLabel>("lblDirector"), Qt::LeftButton);
    ASSERT_EQ(directors.size(), 1u);
    EXPECT_EQ(directors[0], std::make_pair(director, QStringLiteral("Maren Ostrova")));
}

TEST_F(ProfileViewTest, PaneHidesWithAnEmptyListAndComesBack)
{
    add(title(Upc, QStringLiteral("Only")));
    open(true);
    EXPECT_TRUE(child("tsInfo")->isVisible());
    EXPECT_EQ(text("lblFilteredDVDs"), QStringLiteral("1"));
    dm().TitleFilterText = QStringLiteral("NOTHING MATCHES");
    // The filter text takes effect with the query that follows it.
    window->RunCollectionQuery(false);
    EXPECT_EQ(text("lblFilteredDVDs"), QStringLiteral("0"));
    EXPECT_FALSE(child("tsInfo")->isVisible());
    // With no current title the page counts as locked, yet unlocking is not offered, because there
    // is nothing to unlock. Both are put right when the list has a title again.
    EXPECT_TRUE(view().ProfileLocked);
    EXPECT_FALSE(window->command(QStringLiteral("mnuDVDUnlock"))->isEnabled());
    dm().TitleFilterText.clear();
    window->RunCollectionQuery(false);
    EXPECT_TRUE(child("tsInfo")->isVisible());
    EXPECT_FALSE(view().ProfileLocked);
}

// The profile sheet shares its place with the large cover view: hiding and
// showing the pane must not put it over the large view, nor closing the
// large view bring back a hidden pane.
TEST_F(ProfileViewTest, ThePaneComesBackUnderTheLargeViewAndStaysHiddenWhenItCloses)
{
    add(title(Upc, QStringLiteral("Only")));
    open(true);
    auto *pages = child<QStackedWidget>("pcInfoBigPic");
    auto *sheet = child("tsInfo");
    auto &covers = *child<TCoverImagePane>("CoverImages");
    // Sets the filter and runs the query again: a text that matches nothing empties the list and
    // an empty text brings the title back.
    const auto showMatching = [&](const QString &filter) {
        dm().TitleFilterText = filter;
        window->RunCollectionQuery(false);
    };

    covers.qmimgFrontSmallClick();
    ASSERT_EQ(pages->currentWidget(), child("tsBigPic"));
    // Empties and refills the list while the large view is open, so the pane is hidden and shown
    // again behind it.
    showMatching(QStringLiteral("NOTHING MATCHES"));
    showMatching(QString());
    EXPECT_EQ(pages->currentWidget(), child("tsBigPic"));
    // The title is back, but the sheet has to wait: the stack still shows the large view.
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_TRUE(child("tsBigPic")->isVisible());
    covers.bbtnCloseImageClick();
    EXPECT_TRUE(sheet->isVisible());

    // Second half: the list becomes empty under the large view and stays empty when the view
    // closes. The stack goes back to the sheet's page, but the sheet stays hidden until a title
    // matches.
    covers.qmimgFrontSmallClick();
    showMatching(QStringLiteral("NOTHING MATCHES"));
    covers.bbtnCloseImageClick();
    EXPECT_EQ(pages->currentWidget(), sheet);
    EXPECT_FALSE(sheet->isVisible());
    showMatching(QString());
    EXPECT_TRUE(sheet->isVisible());
}

TEST_F(ProfileViewTest, NothingIsShownWhileTheDisplayIsSwitchedOff)
{
    add(title(QStringLiteral("0000000001"), QStringLiteral("Alpha")));
    add(title(QStringLiteral("0000000002"), QStringLiteral("Beta")));
    open();
    ASSERT_EQ(text("lblMovieTitle"), QStringLiteral("Alpha"));
    dm().ProfileDisplayEnabled = false;
    // The query moves on to Beta, but the pane and its current UPC both stay with Alpha while the
    // display is off.
    dm().qryCollection().next();
    EXPECT_EQ(text("lblMovieTitle"), QStringLiteral("Alpha"));
    EXPECT_EQ(view().currentUpc(), QStringLiteral("0000000001"));
    dm().ProfileDisplayEnabled = true;
    // With the display on again, moving to the first title and then to the next makes the pane
    // follow and end on Beta.
    dm().qryCollection().first();
    dm().qryCollection().next();
    EXPECT_EQ(text("lblMovieTitle"), QStringLiteral("Beta"));
}

TEST_F(ProfileViewTest, CoverImagesAreHandedOverOnANewUpcOrAForcedReload)
{
    add(title(QStringLiteral("0000000001"), QStringLiteral("Alpha")));
    add(title(QStringLiteral("0000000002"), QStringLiteral("Beta")));
    // The window is built by hand instead of through open(), so that the spy is in place before
    // the first query hands over any images.
    window = std::make_unique<TfrmMain>(db.home().folders(), SettingsStore::openIni(db.home().settingsFile()));
    QSignalSpy handed(window.get(), &TfrmMain::coverImagesHandedOver);
    window->attachDataModule(&dm());
    const QString images = window->folders().images;
    window->RunCollectionQuery(false);
    ASSERT_EQ(handed.size(), 1);
    // The first argument is the images folder with the UPC appended and no separator added. The
    // second says whether the pictures have to be loaded.
    EXPECT_EQ(handed.at(0).at(0).toString(), images + QStringLiteral("0000000001"));
    EXPECT_TRUE(handed.at(0).at(1).toBool());
    // The request is used up by the handover, so it counts for one reload.
    EXPECT_FALSE(dm().ForceImageReload);

    view().dsCollectionDataChange();  // the same profile again
    // The same profile is still handed over, but with false, so pictures already on show need not
    // be loaded again.
    EXPECT_FALSE(handed.last().at(1).toBool());
    dm().ForceImageReload = true;
    view().dsCollectionDataChange();
    EXPECT_TRUE(handed.last().at(1).toBool());
    EXPECT_FALSE(dm().ForceImageReload);
    dm().qryCollection().next();
    EXPECT_EQ(handed.last().at(0).toString(), images + QStringLiteral("0000000002"));
    EXPECT_TRUE(handed.last().at(1).toBool());
}

// A refilter re-reads nothing from the store, so a title that stays current
// keeps what the pane shows; another title, a forced reload or a rerun of the
// query shows it again.
TEST_F(ProfileViewTest, ARefilterThatKeepsTheTitleCurrentLeavesThePaneAsItIs)
{
    add(title(QStringLiteral("0000000001"), QStringLiteral("Alpha")));
    add(title(QStringLiteral("0000000002"), QStringLiteral("Beta")));
    window = std::make_unique<TfrmMain>(db.home().folders(), SettingsStore::openIni(db.home().settingsFile()));
    // The handover signal serves as a counter here: one more signal means that the pane showed a
    // title once more.
    QSignalSpy shown(window.get(), &TfrmMain::coverImagesHandedOver);
    window->attachDataModule(&dm());
    window->RunCollectionQuery(false);
    ASSERT_EQ(shown.size(), 1);

    dm().TitleFilterText = QStringLiteral("AL");
    // "AL" still matches Alpha, so the current title does not change and no signal comes.
    dm().qryCollection().refilter();
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(text("lblMovieTitle"), QStringLiteral("Alpha"));

    dm().TitleFilterText = QStringLiteral("BE");
    // "BE" drops Alpha, so Beta becomes current and has to be shown.
    dm().qryCollection().refilter();
    EXPECT_EQ(shown.size(), 2);
    EXPECT_EQ(text("lblMovieTitle"), QStringLiteral("Beta"));

    dm().ForceImageReload = true;
    // Beta stays current, yet the pending reload request is enough to show it again.
    dm().qryCollection().refilter();
    EXPECT_EQ(shown.size(), 3);
    // A rerun of the query reads the rows anew, so the count goes up although Beta stays the
    // current title.
    window->RunCollectionQuery(true);
    EXPECT_EQ(shown.size(), 4);
    EXPECT_EQ(text("lblMovieTitle"), QStringLiteral("Beta"));
}

} // namespace
