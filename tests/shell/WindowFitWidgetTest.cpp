// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CatalogueFixture.h"
#include "GTestQt.h"
#include "MainWindowOver.h"
#include "ScriptedSeam.h"
#include "TestSettings.h"
#include "WidgetFit.h"
#include "base/Seam.h"
#include "database/TDataMod.h"
#include "profile/TProfileEditor.h"
#include "profile/TProfileView.h"
#include "settings/SettingsStore.h"
#include "shell/TfrmMain.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QToolButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The main window over one profile with everything long: title, studios,
// director, actors and roles, an overdue loan to a long name.
class WindowFitTest : public ::testing::Test
{
protected:
    ScopedSeam seam;
    CatalogueFixture db;
    std::unique_ptr<TfrmMain> window;

    void SetUp() override
    {
        removeParentalControl(*SettingsStore::openIni(db.home().settingsFile()));
        const QString upc = QStringLiteral("7340000000");
        CollectionRow row = CatalogueFixture::title(upc, QStringLiteral("A Lighthouse Keeper's Long Winter Voyage"),
                                                    1998, 1);
        // Studios and director are inserted first, as the row refers to them by the ids returned
        // here.
        row.setInteger(Col::STUDIO_ID1, db.addStudio(QStringLiteral("Blue Harbor Entertainment")));
        row.setInteger(Col::STUDIO_ID2, db.addStudio(QStringLiteral("Société Lumière d'Été")));
        // Qt can take an ampersand in a control's text as a mnemonic mark, so one is included here
        // and in the borrower's name.
        row.setInteger(Col::STUDIO_ID3, db.addStudio(QStringLiteral("Kestrel & Finch Studios")));
        row.setInteger(Col::DIRECTOR_ID,
                       db.addDirector(QStringLiteral("Maximiliane"), QStringLiteral("von Ostrowski-Ferreira")));
        for (auto [c, code] : {std::pair{Col::GENRE_ID1, 7}, {Col::GENRE_ID2, 17}, {Col::GENRE_ID3, 16}})
            row.setInteger(c, code);
        row.setInteger(Col::MPAA_ID, 3);
        row.setInteger(Col::CASE_ID, 4);
        row.setInteger(Col::REGION, 2);
        row.setInteger(Col::REVIEW_ID, 7);
        row.setInteger(Col::RUNNING_TIME, 135);
        row.setDate(Col::DVD_RELEASE, QDate(2001, 12, 28));
        row.setDate(Col::PURCH_DATE, QDate(2002, 11, 30));
        row.setText(Col::FTR_OTHER, QStringLiteral("Photo gallery, isolated score"));
        row.setText(Col::LOANED_TO, QStringLiteral("Bob & Alice Montgomery-Smith"));
        // Counted back from the seam's clock, so the loan is nine days overdue whatever the date
        // is.
        row.setDate(Col::LOANED_DUE, Seam::now().date().addDays(-9));
        db.dataMod().insertCollection(row);
        const std::pair<const char *, const char *> cast[] = {
            {"Bartholomew Alexander|Fitzwilliam-Hargreaves", "Captain Elias Ward, the harbour pilot"},
            {"Anneliese|Müller-Lüdenscheidt", "The Harbour Master's Estranged Sister"},
            {"Theodora Grace|Worthington-Smythe", "Inspector Théodore Vasquez-Lindqvist"},
        };
        for (const auto &[name, role] : cast) {
            const QStringList parts = QString::fromUtf8(name).split(QLatin1Char('|'));
            // "Bartholomew Alexander" gives the first name "Bartholomew" and the middle name
            // "Alexander". "Anneliese" has no second part, so value(1) returns a null string,
            // which the fixture stores as empty text.
            const QStringList first = parts[0].split(QLatin1Char(' '));
            db.credit(upc, db.addActor(first.value(0), first.value(1), parts[1]), QString::fromUtf8(role));
        }
        window = openMainWindow(db);
        window->show();
        window->activateWindow();
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test measures a
        // window that is not active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->RunCollectionQuery(false);
    }

    void TearDown() override
    {
        // Leaves edit mode before the window is destroyed. The pointer is null if SetUp stopped
        // before opening the window.
        if (window && window->profileView().ProfileEditing)
            window->profileView().editor().bbtnInfoEditCancelClick();
    }

    void resizeTo(const QSize &size)
    {
        window->resize(size);
        // Handling the resize can post further layout events; the second round deals with those.
        QApplication::processEvents();
        QApplication::processEvents();
    }

    // Every page of the filter pages and of the right pane's tab sets, one
    // after the other.
    QStringList problemsOnEveryPage()
    {
        QStringList problems;
        const auto collect = [&] {
            // Lets the page just selected be laid out before it is measured.
            QApplication::processEvents();
            for (const QString &p : fitProblems(window.get()))
                if (!problems.contains(p))
                    problems << p;
        };
        auto *filters = window->findChild<QTabWidget *>(QStringLiteral("pcFilter"));
        // Remembered and put back after the loop, so that the right pane is checked with the
        // filter page the caller had.
        const int filterPage = filters->currentIndex();
        for (int i = 0; i < filters->count(); ++i) {
            filters->setCurrentIndex(i);
            collect();
        }
        filters->setCurrentIndex(filterPage);
        auto *features = window->findChild<QTabWidget *>(QStringLiteral("pcInfo1"));
        auto *images = window->findChild<QTabWidget *>(QStringLiteral("pcInfo"));
        for (int i = 0; i < images->count(); ++i) {
            // Hidden tabs are skipped in both sets, as a user cannot reach them.
            if (!images->isTabVisible(i))
                continue;
            images->setCurrentIndex(i);
            // Each visible page of the one set is combined with each visible page of the other:
            // three and two visible pages would make six checks.
            for (int j = 0; j < features->count(); ++j) {
                if (!features->isTabVisible(j))
                    continue;
                features->setCurrentIndex(j);
                collect();
            }
        }
        return problems;
    }
};

TEST_F(WindowFitTest, EveryControlFitsAtTheDesignSizeTheLeastSizeAndLarge)
{
    const QSize least = window->minimumSize();
    for (const QSize &size : {QSize(740, 580), least, QSize(1280, 1000)}) {
        resizeTo(size);
        // Comparing with an empty list, rather than asking whether it is empty, prints the
        // problems themselves on failure.
        EXPECT_EQ(problemsOnEveryPage(), QStringList()) << "view mode at " << size.width() << "x" << size.height();
        window->command(QStringLiteral("mnuDVDEdit"))->trigger();
        // Without edit mode the second check would merely repeat the first one.
        ASSERT_TRUE(window->profileView().ProfileEditing);
        QApplication::processEvents();
        EXPECT_EQ(problemsOnEveryPage(), QStringList()) << "edit mode at " << size.width() << "x" << size.height();
        // Back to view mode, so that the next size starts with the view-mode check.
        window->profileView().editor().bbtnInfoEditCancelClick();
    }
}

TEST_F(WindowFitTest, TheReviewAndLoanListsShowEveryEntryWhole)
{
    resizeTo(QSize(740, 580));
    for (const char *button : {"sbtnReview", "sbtnSetStatus"}) {
        QTest::mouseClick(window->findChild<QToolButton *>(QLatin1String(button)), Qt::LeftButton);
        QApplication::processEvents();
        // Gives the name of the first combo box whose list is open, or an empty string when none
        // is.
        const auto open = [this] {
            for (auto *list : window->findChildren<QComboBox *>())
                if (list->view()->isVisible())
                    return list->objectName();
            return QString();
        };
        // A list that stayed closed would have no entries to measure, and the fit check below
        // would pass without testing anything.
        EXPECT_FALSE(open().isEmpty()) << button << " opens its list";
        QStringList lists;
        // Only problems whose text starts with "cmb" count here; the test above checks the other
        // controls at this same size.
        for (const QString &p : fitProblems(window.get()))
            if (p.startsWith(QStringLiteral("cmb")))
                lists << p;
        EXPECT_EQ(lists, QStringList()) << button;
        // Closed before the next button is clicked, otherwise open() could find the earlier list
        // and take it for the new one.
        for (auto *list : window->findChildren<QComboBox *>())
            list->hidePopup();
        QApplication::processEvents();
    }
}

} // namespace
