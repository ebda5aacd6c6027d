// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CatalogueFixture.h"
#include "MainWindowOver.h"
#include "ScriptedSeam.h"
#include "TestPictures.h"
#include "TestSettings.h"
#include "database/TDataMod.h"
#include "images/TCoverImagePane.h"
#include "images/TImageLoadThread.h"
#include "images/TQMImage.h"
#include "settings/SettingsStore.h"
#include "shell/TfrmMain.h"
#include "widgets/TLinkLabel.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Step = TImageLoadThread::Step;
using TestPictures::near;

// Hues lie 36 degrees apart, so titles 0 to 9 get ten different fronts (title 9 has hue 324).
// Title 10 would wrap round to hue 0 and look like title 0.
QColor frontColour(int i) { return QColor::fromHsv((i * 36) % 360, 200, 220); }
// The 18 degree offset puts a back's hue midway between two front hues, so a front shown in place
// of a back, or a neighbour's cover, fails the colour check.
QColor backColour(int i) { return QColor::fromHsv((i * 36 + 18) % 360, 255, 120); }

struct StepRun
{
    Step step;
    QString prefix;
};

// Runs the real main window over a test catalogue and records the loader's steps as they happen. A
// test adds titles, requests one through RunCollectionQuery or moveTo, waits until the loader is
// idle, then compares the widgets and the recorded steps.
class CoverImagesTest : public ::testing::Test
{
protected:
    ScopedSeam seam;
    CatalogueFixture db;
    std::unique_ptr<TfrmMain> window;
    // Declared after db, because the window works on that catalogue and must not outlive it.
    std::vector<StepRun> steps;

    void SetUp() override
    {
        // The titles here carry no rating, which parental control would hide.
        removeParentalControl(*SettingsStore::openIni(db.home().settingsFile()));
        window = openMainWindow(db);
        // Connected without a receiver object, so the lambda runs directly at the emit and the
        // steps are recorded in the order they ran. Steps run before this line are not in the
        // list.
        QObject::connect(&loader(), &TImageLoadThread::stepRun, [this](Step step, const QString &prefix) {
            steps.push_back({step, prefix});
        });
    }

    // The window goes first, while steps still exists: the lambda from SetUp writes to that
    // vector, which as the later member would otherwise be destroyed before the window.
    void TearDown() override { window.reset(); }

    // Eight zeros and a two-digit number: upc(7) is "0000000007". The length stays at ten up to
    // title 99.
    static QString upc(int i) { return QStringLiteral("00000000%1").arg(i, 2, 10, QLatin1Char('0')); }
    // Folder and UPC are joined with no separator between them. The result must equal the prefix
    // that stepRun carries, since stepsOf compares the two as strings.
    QString prefix(int i) const { return window->folders().images + upc(i); }

    // Titles sort by name, so row i is title i.
    void addTitles(int count, bool fronts = true, bool backs = true)
    {
        for (int i = 0; i < count; ++i) {
            // The number is padded to two digits so that name order is number order; without it
            // "Title 10" would sort before "Title 2".
            db.addTitle(upc(i), QStringLiteral("Title %1").arg(i, 2, 10, QLatin1Char('0')));
            if (fronts)
                writeCover(TImageLoadThread::frontFile(prefix(i)), frontColour(i));
            if (backs)
                writeCover(TImageLoadThread::backFile(prefix(i)), backColour(i));
        }
    }

    // JPEG does not keep colours exactly, which is why the tests compare them with near() and not
    // with equality.
    void writeCover(const QString &path, const QColor &colour)
    {
        TestPictures::writeJpeg(path, TestPictures::cover(300, 420, colour));
    }

    TImageLoadThread &loader() { return window->imageThread(); }
    TCollectionQuery &query() { return db.dataMod().qryCollection(); }

    // The default type serves lookups where only the widget's identity or geometry matters.
    // ASSERT_NE cannot be used in a function that returns a value, so a wrong name is reported
    // here and null is still returned.
    template<typename T = QWidget>
    T *child(const char *name)
    {
        T *w = window->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Reads one pixel from the middle, (150, 210) in a 300 x 420 picture. An empty picture gives
    // an invalid QColor and no pixel is read.
    QColor centreColour(const char *view)
    {
        const TQMPicture &picture = child<TQMImage>(view)->Picture();
        return picture.isEmpty() ? QColor() : picture.image().pixelColor(picture.width() / 2, picture.height() / 2);
    }

    // qWaitFor keeps processing events while it waits. A timeout after 10 seconds fails the test,
    // but the ASSERT leaves only this helper, so the caller's next lines still run.
    void waitIdle() { ASSERT_TRUE(QTest::qWaitFor([this] { return loader().isIdle(); }, 10000)); }

    // Shows the title list from its first row and waits for its covers.
    void showFirst()
    {
        window->RunCollectionQuery(false);
        waitIdle();
    }

    // Picks one title's steps out of the common record, in order. Passing an earlier steps.size()
    // as from leaves out what had already run by then.
    std::vector<Step> stepsOf(const QString &p, size_t from = 0) const
    {
        std::vector<Step> out;
        for (size_t i = from; i < steps.size(); ++i)
            if (steps[i].prefix == p)
                out.push_back(steps[i].step);
        return out;
    }
};

// The steps of a load that runs to its end. Comparing with the whole vector also catches a step
// that is repeated, missing or out of order.
const std::vector<Step> AllSteps{Step::Clearing, Step::Front, Step::Back, Step::LargeView};

// The parameter is the number of event rounds between two moves, which decides how far a load can
// get before the next title replaces it.
class QuickMovesTest : public CoverImagesTest, public ::testing::WithParamInterface<int>
{};

TEST_P(QuickMovesTest, TenQuickMovesShowTheLastTitleAndAbandonTheOthersAfterOneStep)
{
    const int eventRoundsBetween = GetParam();
    addTitles(10);
    // Entry i is the number of steps recorded just before title i is requested. If title 0 ran two
    // steps before the move to title 1, entry 1 is 2, and title 0's later steps are looked for
    // from index 2 on.
    std::vector<size_t> handedOverAt;
    handedOverAt.push_back(steps.size());
    window->RunCollectionQuery(false);
    for (int i = 1; i < 10; ++i) {
        for (int r = 0; r < eventRoundsBetween; ++r)
            QCoreApplication::processEvents();
        handedOverAt.push_back(steps.size());
        query().moveTo(i);
    }
    waitIdle();

    // One step is allowed after the next request, since it may already have been handed over when
    // the request came. Title 8 uses entry 9, the last one.
    for (int i = 0; i < 9; ++i)
        EXPECT_LE(stepsOf(prefix(i), handedOverAt[i + 1]).size(), 1u) << "title " << i;
    // With no events processed between the moves, an abandoned title gets no time for earlier
    // steps, so the limit of one holds for its whole record.
    if (eventRoundsBetween == 0) {
        for (int i = 0; i < 9; ++i)
            EXPECT_LE(stepsOf(prefix(i)).size(), 1u) << "title " << i;
    }
    EXPECT_EQ(stepsOf(prefix(9), handedOverAt[9]), AllSteps);
    EXPECT_TRUE(near(centreColour("qmimgFrontSmall"), frontColour(9)));
    EXPECT_TRUE(near(centreColour("qmimgBackSmall"), backColour(9)));
    EXPECT_EQ(child<QLabel>("lblImageFrontSmall")->text(), QString());
    EXPECT_TRUE(child<TLinkLabel>("lblImageFrontToBig")->isEnabled());
    // The priority falls back to idle once the load is done;
    // TheClearingStepShowsLoadingAndEmptiesEveryView checks that a request raises it.
    EXPECT_EQ(loader().loaderPriority(), QThread::IdlePriority);
}

INSTANTIATE_TEST_SUITE_P(EventRounds, QuickMovesTest, ::testing::Values(0, 1, 3));

// The first flags say which files exist, the remaining fields what the pane must show for them.
struct Availability
{
    const char *what;
    bool front;
    bool back;
    // Writes a front file that is no picture. The row using it sets front to false, so no real
    // cover is written first.
    bool garbageFront;
    const char *frontLabel;
    bool frontLink;
    // Kept apart from frontLink because the two differ for an undecodable file: its presence
    // clears the label and enables the link, yet the view stays empty.
    bool frontShown;
    const char *backLabel;
    bool backLink;
};

class AvailabilityTest : public CoverImagesTest, public ::testing::WithParamInterface<Availability>
{};

TEST_P(AvailabilityTest, ViewsLabelsAndLinksFollowTheFiles)
{
    const Availability &c = GetParam();
    addTitles(1, c.front, c.back);
    if (c.garbageFront) {
        // The file object is closed at the end of this block, so the bytes are on disk before
        // showFirst starts the load.
        QFile f(TImageLoadThread::frontFile(prefix(0)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(3000, 'z'));
    }
    // The state before any title is shown. The checks after showFirst therefore see a change in
    // the rows that expect an empty label.
    EXPECT_EQ(child<QLabel>("lblImageFrontSmall")->text(), QStringLiteral("Image Not Available"));
    showFirst();
    EXPECT_EQ(child<QLabel>("lblImageFrontSmall")->text(), QString::fromLatin1(c.frontLabel)) << c.what;
    EXPECT_EQ(child<TLinkLabel>("lblImageFrontToBig")->isEnabled(), c.frontLink) << c.what;
    EXPECT_EQ(!child<TQMImage>("qmimgFrontSmall")->Picture().isEmpty(), c.frontShown) << c.what;
    EXPECT_EQ(child<QLabel>("lblImageBackSmall")->text(), QString::fromLatin1(c.backLabel)) << c.what;
    EXPECT_EQ(child<TLinkLabel>("lblImageBackToBig")->isEnabled(), c.backLink) << c.what;
    if (c.back) {
        EXPECT_TRUE(near(centreColour("qmimgBackSmall"), backColour(0))) << c.what;
    }
    EXPECT_EQ(child<TLinkLabel>("lblImageFrontToBig")->text(), QStringLiteral("Front"));
    EXPECT_EQ(child<TLinkLabel>("lblImageBackToBig")->text(), QStringLiteral("Back"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, AvailabilityTest,
    ::testing::Values(Availability{"both", true, true, false, "", true, true, "", true},
                      Availability{"back without front", false, true, false, "Image Not Available", false, false, "", true},
                      Availability{"undecodable front", false, false, true, "", true, false, "Image Not Available", false}));

TEST_F(CoverImagesTest, TheClearingStepShowsLoadingAndEmptiesEveryView)
{
    addTitles(2);
    // The first title must be fully loaded and its large view opened, or the views would be empty
    // anyway and the check would prove nothing.
    showFirst();
    child<TCoverImagePane>("CoverImages")->qmimgFrontSmallClick();
    QStringList seen;
    // Reads the widgets while the step is being reported, before Front and Back replace what
    // Clearing left. Each Clearing step adds five entries, so the five expected ones also show
    // that it ran once.
    QObject::connect(&loader(), &TImageLoadThread::stepRun, [&](Step step, const QString &) {
        if (step == Step::Clearing)
            seen << child<QLabel>("lblImageFrontSmall")->text() << child<QLabel>("lblImageBackSmall")->text()
                 << QString::number(child<TQMImage>("qmimgFrontSmall")->Picture().isEmpty())
                 << QString::number(child<TQMImage>("qmimgBackSmall")->Picture().isEmpty())
                 << QString::number(child<TQMImage>("qmimgBigPic")->Picture().isEmpty());
    });
    query().moveTo(1);
    // Checked before any events are processed: the request itself raises the priority, not the
    // first step.
    EXPECT_EQ(loader().loaderPriority(), QThread::NormalPriority);
    waitIdle();
    EXPECT_EQ(seen, (QStringList{"Loading...", "Loading...", "1", "1", "1"}));
}

TEST_F(CoverImagesTest, TheLargeViewFollowsTheTitleList)
{
    addTitles(3);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    showFirst();
    auto *pages = child<QStackedWidget>("pcInfoBigPic");
    QTest::mouseClick(child<TLinkLabel>("lblImageBackToBig"), Qt::LeftButton);
    EXPECT_EQ(pages->currentWidget(), child("tsBigPic"));
    auto &pane = *child<TCoverImagePane>("CoverImages");
    // The state is 2 for the back cover, 1 for the front and 0 when the large view is closed.
    EXPECT_EQ(pane.bigPictureState(), 2);
    EXPECT_TRUE(near(centreColour("qmimgBigPic"), backColour(0)));

    // Moving on keeps the page open and the chosen side: title 2 also appears with its back.
    query().moveTo(2);
    waitIdle();
    EXPECT_EQ(pages->currentWidget(), child("tsBigPic"));
    EXPECT_TRUE(near(centreColour("qmimgBigPic"), backColour(2)));

    // A click on the other small cover switches sides without closing the large view first.
    QTest::mouseClick(child<TQMImage>("qmimgFrontSmall"), Qt::LeftButton);
    EXPECT_EQ(pane.bigPictureState(), 1);
    EXPECT_TRUE(near(centreColour("qmimgBigPic"), frontColour(2)));
    query().moveTo(1);
    waitIdle();
    EXPECT_TRUE(near(centreColour("qmimgBigPic"), frontColour(1)));

    EXPECT_EQ(child<QPushButton>("bbtnCloseImage")->text(), QStringLiteral("Close Image"));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    // The button answers its shortcut with an animated click.
    EXPECT_TRUE(QTest::qWaitFor([&] { return pages->currentWidget() == child("tsInfo"); }, 5000));
    EXPECT_EQ(pane.bigPictureState(), 0);

    // Back on the profile sheet, moving on leaves the large view empty.
    query().moveTo(0);
    waitIdle();
    EXPECT_TRUE(child<TQMImage>("qmimgBigPic")->Picture().isEmpty());

    QTest::mouseClick(child<TLinkLabel>("lblImageFrontToBig"), Qt::LeftButton);
    ASSERT_EQ(pages->currentWidget(), child("tsBigPic"));
    // The large picture closes itself on a click. It is then opened again so that the button's own
    // click can be tested too.
    QTest::mouseClick(child<TQMImage>("qmimgBigPic"), Qt::LeftButton);
    EXPECT_EQ(pages->currentWidget(), child("tsInfo"));
    QTest::mouseClick(child<TLinkLabel>("lblImageFrontToBig"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>("bbtnCloseImage"), Qt::LeftButton);
    EXPECT_EQ(pages->currentWidget(), child("tsInfo"));
}

TEST_F(CoverImagesTest, ADisabledLinkDoesNotOpenTheLargeView)
{
    // Only the front is missing, so the title does load a cover and just the front link stays
    // disabled.
    addTitles(1, false, true);
    window->show();
    showFirst();
    QTest::mouseClick(child<TLinkLabel>("lblImageFrontToBig"), Qt::LeftButton);
    EXPECT_EQ(child<QStackedWidget>("pcInfoBigPic")->currentWidget(), child("tsInfo"));
}

TEST_F(CoverImagesTest, AForcedReloadAfterARefreshReloadsTheSameTitle)
{
    addTitles(2);
    showFirst();
    EXPECT_FALSE(db.dataMod().ForceImageReload);  // the start-up request is used up
    ASSERT_TRUE(near(centreColour("qmimgFrontSmall"), frontColour(0)));

    // The refresh brought a new front cover.
    writeCover(TImageLoadThread::frontFile(prefix(0)), QColor(10, 10, 10));
    // Without this flag, running the query again on the same title loads nothing, as
    // ShowingTheSameProfileAgainLoadsNothing checks. The load uses the flag up.
    db.dataMod().ForceImageReload = true;
    // The first load has already recorded these four steps under the same prefix, so only those
    // from here on count.
    const size_t before = steps.size();
    window->RunCollectionQuery(true);
    waitIdle();
    EXPECT_EQ(stepsOf(prefix(0), before), AllSteps);
    EXPECT_TRUE(near(centreColour("qmimgFrontSmall"), QColor(10, 10, 10)));
    EXPECT_FALSE(db.dataMod().ForceImageReload);
}

TEST_F(CoverImagesTest, ShowingTheSameProfileAgainLoadsNothing)
{
    addTitles(2);
    showFirst();
    const size_t before = steps.size();
    window->RunCollectionQuery(true);
    EXPECT_FALSE(loader().requestPending());
    // Gives a step that was queued by mistake time to run and be recorded before the count is
    // compared.
    QTest::qWait(50);
    EXPECT_EQ(steps.size(), before);

    // Nor does a move while the profile display is switched off.
    db.dataMod().ProfileDisplayEnabled = false;
    query().moveTo(1);
    EXPECT_FALSE(loader().requestPending());
    QTest::qWait(50);
    EXPECT_EQ(steps.size(), before);
    EXPECT_TRUE(near(centreColour("qmimgFrontSmall"), frontColour(0)));
}

TEST_F(CoverImagesTest, ClosingDuringALoadEndsAfterTheCurrentStep)
{
    addTitles(1);
    window->show();
    // The window is the context object, so close() runs in the window's own thread. Closing from
    // within the Clearing step leaves the other three steps still to come.
    QObject::connect(&loader(), &TImageLoadThread::stepRun, window.get(), [this](Step step, const QString &) {
        if (step == Step::Clearing)
            window->close();
    });
    window->RunCollectionQuery(false);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !steps.empty(); }, 10000));
    loader().Stop();
    EXPECT_TRUE(loader().loopFinished());
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].step, Step::Clearing);
    // "Loading..." stays because no later step ran to replace it.
    EXPECT_EQ(child<QLabel>("lblImageFrontSmall")->text(), QStringLiteral("Loading..."));
    EXPECT_TRUE(child<TQMImage>("qmimgFrontSmall")->Picture().isEmpty());
}

TEST_F(CoverImagesTest, StoppingRightAfterARequestRunsAtMostTheStepHandedOver)
{
    addTitles(1);
    window->RunCollectionQuery(false);
    loader().Stop();
    EXPECT_TRUE(loader().loopFinished());
    // Either result is right: the step may or may not have run by the time Stop is called, but no
    // second one may follow.
    EXPECT_LE(steps.size(), 1u);
}

TEST_F(CoverImagesTest, TheCreditsGridLeavesItsDataFromTheClearingStepToTheFrontStep)
{
    addTitles(2);
    const int actor = db.addActor(QStringLiteral("Ada"), QString(), QStringLiteral("Corrigan"));
    // Two credits for title 1 make its row count 2, so a count of 0 during Clearing can only mean
    // that the grid has let go of its data.
    db.credit(upc(1), actor, QStringLiteral("Nora"));
    db.credit(upc(1), actor, QStringLiteral("Nora again"));
    showFirst();
    auto *grid = child<QTableView>("dbgCredits");
    std::vector<std::pair<Step, int>> rows;
    QObject::connect(&loader(), &TImageLoadThread::stepRun, [&](Step step, const QString &) {
        rows.emplace_back(step, grid->model()->rowCount());
    });
    query().moveTo(1);
    waitIdle();
    const std::vector<std::pair<Step, int>> expected{
        {Step::Clearing, 0}, {Step::Front, 2}, {Step::Back, 2}, {Step::LargeView, 2}};
    EXPECT_EQ(rows, expected);
}

// The name labels the test, since GoogleTest does not accept characters such as "/" or ":" there.
struct OutsideName
{
    const char *name;
    const char *upc;
};

class UnusableUpcTest : public CoverImagesTest, public ::testing::WithParamInterface<OutsideName>
{};

// A UPC that would lead out of the images folder names no cover: the views of
// the title before it do not stay, and no file outside the folder is read.
TEST_P(UnusableUpcTest, ShowsNoCover)
{
    addTitles(1);
    const QString odd = QString::fromLatin1(GetParam().upc);
    // "Z odd" sorts after "Title 00", which makes it row 1 for the moveTo below.
    db.addTitle(odd, QStringLiteral("Z odd"));
    const QString outside = window->folders().images + odd;
    // Covers are put exactly where simply joining folder and UPC would lead, so a loader that
    // followed the UPC would find and show them.
    writeCover(TImageLoadThread::frontFile(outside), QColor(200, 10, 10));
    writeCover(TImageLoadThread::backFile(outside), QColor(10, 200, 10));
    showFirst();
    // Title 0 must be visible first, so that the empty views below show its covers were removed.
    ASSERT_TRUE(near(centreColour("qmimgFrontSmall"), frontColour(0)));

    query().moveTo(1);
    ASSERT_EQ(query().currentUpc(), odd);
    waitIdle();
    EXPECT_TRUE(child<TQMImage>("qmimgFrontSmall")->Picture().isEmpty());
    EXPECT_TRUE(child<TQMImage>("qmimgBackSmall")->Picture().isEmpty());
    EXPECT_EQ(child<QLabel>("lblImageFrontSmall")->text(), QStringLiteral("Image Not Available"));
    EXPECT_EQ(child<QLabel>("lblImageBackSmall")->text(), QStringLiteral("Image Not Available"));
    EXPECT_FALSE(child<TLinkLabel>("lblImageFrontToBig")->isEnabled());
    EXPECT_FALSE(child<TLinkLabel>("lblImageBackToBig")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Upcs, UnusableUpcTest,
                         ::testing::Values(OutsideName{"ParentFolder", "../outside"},
                                           OutsideName{"DriveMark", "ab:cd"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(CoverImagesTest, TheFrontPanelGetsHalfTheSmallImagesHeight)
{
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto *panel = child("pnlSmallImages");
    // Different heights exercise the rounding: a panel 301 high gives the front 150, and the back
    // starts at 150 and takes the remaining 151.
    for (int height : {580, 601, 733}) {
        window->resize(740, height);
        // The resize reaches the panels through events, so their geometry is read only after these
        // are processed.
        QCoreApplication::processEvents();
        ASSERT_GT(panel->height(), 0);
        EXPECT_EQ(child("pnlImageFront")->height(), panel->height() / 2) << height;
        EXPECT_EQ(child("pnlImageBack")->y(), panel->height() / 2) << height;
        EXPECT_EQ(child("pnlImageBack")->height(), panel->height() - panel->height() / 2) << height;
        EXPECT_EQ(child("pnlImageFront")->width(), panel->width());
    }
}

} // namespace
