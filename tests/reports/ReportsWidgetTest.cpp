// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "AccentedTitles.h"
#include "CatalogueFixture.h"
#include "MainWindowOver.h"
#include "ScriptedSeam.h"
#include "database/TDataMod.h"
#include "reports/DvdAcronym.h"
#include "reports/TfrmReports.h"
#include "settings/SettingsStore.h"
#include "shell/TfrmMain.h"
#include "shell/TfrmSplash.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs `step` on the next modal window to come up other than `current`, from
// inside its own event loop. Fails the test when none comes up.
void onNextModal(std::function<void(QWidget *)> step, QWidget *current = nullptr)
{
    // On the heap because the function returns before the window opens: callers arm it first and
    // then trigger the command that blocks in the window's event loop, where the timer still
    // fires.
    auto *timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, current, step = std::move(step)] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal != current && modal->isVisible()) {
            // Stopped before the step runs, since a step may itself open a window, and a timer
            // still ticking in that nested loop would run the step a second time.
            timer->stop();
            // deleteLater and not delete: this lambda and the step it holds belong to the timer's
            // connection and have to outlive the call.
            timer->deleteLater();
            step(modal);
        } else if (++*tries > 500) {
            // Reached on the 501st tick without a window, about five seconds at 10 ms each.
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal window came up";
        }
    });
    timer->start(10);
}

// Members are built in this order and destroyed in reverse, so the main window goes first, while
// the database and the seam still exist.
class ReportsTest : public ::testing::Test
{
protected:
    ScopedSeam seam;
    CatalogueFixture db;
    std::unique_ptr<TfrmMain> frmMain = [this] {
        auto w = openMainWindow(db);
        return w;
    }();

    QAction *command(const char *name) { return frmMain->command(QString::fromLatin1(name)); }

    // Opens the DVD listing window, hands it to `look`, then closes it.
    void withReportWindow(const std::function<void(TfrmReports &)> &look)
    {
        // Captured by reference below, which relies on trigger() returning only after the window
        // has closed.
        bool seen = false;
        onNextModal([&](QWidget *modal) {
            auto *frm = qobject_cast<TfrmReports *>(modal);
            if (frm) {
                seen = true;
                // A failed ASSERT inside look leaves only look, so the close below still happens
                // and the test does not hang.
                look(*frm);
            }
            // Closes an unexpected window as well; otherwise trigger() would not return and the
            // failure could not be reported.
            modal->close();
        });
        command("mnuReportsDVDListing")->trigger();
        EXPECT_TRUE(seen) << "the report window did not come up";
    }

    // Keeps the order of the report's lines, so comparing the result checks the sorting too.
    static QStringList titles(const TfrmReports &frm)
    {
        QStringList t;
        for (const DvdListingLine &line : frm.qrMain().lines())
            t << line.title;
        return t;
    }
};

TEST_F(ReportsTest, ReportWindowRunsTheReportQueryAnewEachTime)
{
    // Stored in reverse of the expected order and in mixed case. By character code B comes before
    // a, so it takes a sort that ignores case to put alpine Heist first.
    db.addTitle(QStringLiteral("0000000002"), QStringLiteral("Blade Dancer"), 1999, 2);
    db.addTitle(QStringLiteral("0000000001"), QStringLiteral("alpine Heist"), 2001);
    ASSERT_TRUE(command("mnuReportsDVDListing")->isEnabled());
    // The title list's filters do not narrow the report.
    db.dataMod().TitleFilterText = QStringLiteral("BLADE");
    frmMain->RunCollectionQuery(false);
    // Shows that the filter is in force, so that two titles in the report below prove it is
    // ignored there.
    ASSERT_EQ(db.dataMod().qryCollection().rowCount(), 1);

    withReportWindow([&](TfrmReports &frm) {
        EXPECT_EQ(frm.objectName(), QStringLiteral("frmReports"));
        EXPECT_EQ(frm.windowTitle(), QStringLiteral("frmReports"));
        auto *preview = frm.findChild<QPushButton *>(QStringLiteral("BitBtn1"));
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->text(), QStringLiteral("Preview"));
        EXPECT_EQ(titles(frm), (QStringList{QStringLiteral("alpine Heist"), QStringLiteral("Blade Dancer")}));
        // A title stored without a collection number has an empty text here, not 0.
        EXPECT_EQ(frm.qrMain().lines()[0].collectionNumber, QString());
        EXPECT_EQ(frm.qrMain().lines()[1].collectionNumber, QStringLiteral("2"));
        EXPECT_EQ(frm.qrMain().lines()[1].upc, QStringLiteral("0000000002"));
    });

    // Added after the first report, listed in the next one of the same run.
    db.addTitle(QStringLiteral("0000000003"), QStringLiteral("Crimson Tide Pool"), 2003, 3);
    withReportWindow([&](TfrmReports &frm) {
        EXPECT_EQ(titles(frm), (QStringList{QStringLiteral("alpine Heist"), QStringLiteral("Blade Dancer"),
                                            QStringLiteral("Crimson Tide Pool")}));
    });
}

TEST_F(ReportsTest, TheListingSortsAccentedTitlesBesideTheirBaseLetters)
{
    // accentedTitles and accentedTitlesAToZ have to name the same titles, since the comparison
    // covers the entire list.
    for (const auto &[upc, name] : accentedTitles())
        db.addTitle(upc, name);
    withReportWindow([&](TfrmReports &frm) { EXPECT_EQ(titles(frm), accentedTitlesAToZ()); });
}

// One size of collection and the page count its preview has to show.
struct PreviewCase
{
    int rows;
    int pages;
};

// WithParamInterface adds the parameter to a fixture that already derives from testing::Test;
// TestWithParam would bring that base in a second time.
class ReportPreviewTest : public ReportsTest, public ::testing::WithParamInterface<PreviewCase>
{
};

TEST_P(ReportPreviewTest, PreviewShowsThePagesOfTheListing)
{
    // The index makes each UPC unique, and i + 1 keeps the collection number from being 0, which
    // the listing leaves blank.
    for (int i = 0; i < GetParam().rows; ++i)
        db.addTitle(QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0')), QStringLiteral("Title %1").arg(i), 0, i + 1);
    // Starts at a count no preview can have, so a dialog that did not come up fails the
    // comparison.
    int pages = -1;
    bool letter = false;
    withReportWindow([&](TfrmReports &frm) {
        // Armed before the click, because the click blocks until the preview closes. Passing the
        // report window as current keeps the step off it, as it is still the active modal window
        // when the timer starts.
        onNextModal(
            [&](QWidget *modal) {
                auto *dialog = qobject_cast<QPrintPreviewDialog *>(modal);
                if (dialog) {
                    if (auto *view = dialog->findChild<QPrintPreviewWidget *>())
                        pages = view->pageCount();
                    const QPageLayout layout = dialog->printer()->pageLayout();
                    letter = layout.pageSize().id() == QPageSize::Letter
                        && layout.orientation() == QPageLayout::Portrait;
                }
                modal->close();
            },
            &frm);
        QTest::mouseClick(frm.findChild<QPushButton *>(QStringLiteral("BitBtn1")), Qt::LeftButton);
    });
    EXPECT_EQ(pages, GetParam().pages);
    EXPECT_TRUE(letter);
    // No message went through the prompter, not even for the empty listing.
    EXPECT_TRUE(seam.prompter().shown().empty());
}

// The edges of paging: no rows still give one page, and with 55 lines to a page the 56th is the
// first to need a second.
INSTANTIATE_TEST_SUITE_P(Rows, ReportPreviewTest, ::testing::Values(PreviewCase{0, 1}, PreviewCase{56, 2}));

TEST_F(ReportsTest, DvdStandsForShowsOneDrawOfTheSeamGenerator)
{
    ASSERT_TRUE(command("mnuSpecialDVDDef")->isEnabled());
    // The two boxes take the first two results of seed 77, and after the second seeding the loop
    // draws them again in the same order. An extra draw by the command would put the second
    // comparison out of step.
    Seam::random().seed(77);
    command("mnuSpecialDVDDef")->trigger();
    command("mnuSpecialDVDDef")->trigger();
    ASSERT_EQ(seam.prompter().shown().size(), 2u);
    Seam::random().seed(77);
    for (const ScriptedPrompter::Shown &shown : seam.prompter().shown()) {
        EXPECT_EQ(shown.kind, MessageKind::Information);
        EXPECT_EQ(shown.buttons, MessageButtons::Ok);
        EXPECT_EQ(shown.text, DvdAcronym::message());
        EXPECT_TRUE(shown.text.contains(QStringLiteral(" DVD stands for \"")));
    }
}

// The About box: the splash window with its click-to-close surface on.
class AboutBoxTest : public ReportsTest
{
protected:
    // Opens the About box, runs `act` on it and reports whether it closed.
    bool closesOn(const std::function<void(TfrmSplash &)> &act)
    {
        bool closed = false;
        bool seen = false;
        onNextModal([&](QWidget *modal) {
            auto *about = qobject_cast<TfrmSplash *>(modal);
            // Another window is closed and not counted, so seen stays false and the check after
            // trigger() fails.
            if (!about) {
                modal->close();
                return;
            }
            seen = true;
            EXPECT_TRUE(about->clickToClose());
            // The points of AboutBoxClickTest depend on this size: (352, 222) is the last pixel of
            // 353 by 223.
            EXPECT_EQ(about->size(), QSize(353, 223));
            EXPECT_EQ(about->findChild<QLabel *>(QStringLiteral("lblVersion"))->text(), QStringLiteral("0.9.0"));
            EXPECT_EQ(about->findChild<QLabel *>(QStringLiteral("lblBuild"))->text(), QStringLiteral("1"));
            act(*about);
            // Handles what act left in the event queue, so that a close still pending takes effect
            // before visibility is read.
            QApplication::processEvents();
            closed = !about->isVisible();
            if (!closed)
                about->done(QDialog::Rejected);   // so that the test goes on
        });
        command("mnuHelpAbout")->trigger();
        EXPECT_TRUE(seen) << "the About box did not come up";
        return closed;
    }
};

TEST_F(AboutBoxTest, NoKeyButEscCloses)
{
    ASSERT_TRUE(command("mnuHelpAbout")->isEnabled());
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_A, Qt::Key_Tab, Qt::Key_F4,
                        Qt::Key_Backspace}) {
        // Each key gets a newly opened box. The event goes to the window and not to a chosen
        // widget, so Qt decides who receives it, as with real input.
        EXPECT_FALSE(closesOn([key](TfrmSplash &about) { QTest::keyClick(about.windowHandle(), key); }))
            << "closed on key " << key;
    }
    EXPECT_FALSE(closesOn([](TfrmSplash &about) { QTest::keyClick(about.windowHandle(), Qt::Key_F4, Qt::AltModifier); }));
    // Also proves that keys do reach the box; without it the refusals above could pass because
    // nothing arrived.
    EXPECT_TRUE(closesOn([](TfrmSplash &about) { QTest::keyClick(about.windowHandle(), Qt::Key_Escape); }));
}

class AboutBoxClickTest : public AboutBoxTest, public ::testing::WithParamInterface<QPoint>
{
};

TEST_P(AboutBoxClickTest, AClickAnywhereCloses)
{
    const QPoint at = GetParam();
    EXPECT_TRUE(closesOn([at](TfrmSplash &about) {
        // Through the window, so that the click lands on whatever lies at that point.
        QTest::mouseClick(about.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    })) << at.x() << "," << at.y();
}

// Corners, the middle, the version and build labels, the connecting notice's place.
INSTANTIATE_TEST_SUITE_P(Points, AboutBoxClickTest,
                         ::testing::Values(QPoint(0, 0), QPoint(352, 222), QPoint(176, 111), QPoint(300, 18),
                                           QPoint(330, 36), QPoint(60, 190), QPoint(1, 220)));

TEST(SplashAtStartUp, NeitherClickNorEscCloses)
{
    TfrmSplash splash;
    splash.show();
    // Input is sent through the window handle, so the window has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    // The same middle point that closes the About box; here the click-to-close surface was not
    // turned on.
    QTest::mouseClick(splash.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(176, 111));
    QTest::keyClick(splash.windowHandle(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(splash.isVisible());
}

} // namespace
