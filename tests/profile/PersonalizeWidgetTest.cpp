// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// The Personalize dialog from the menu, and the title list's double-click,
// which personalizes a locked profile and edits any other.
#include "ModalScript.h"
#include "ProfileWindowFixture.h"
#include "profile/ProfileLock.h"
#include "profile/TfrmPersonalizeDVD.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <optional>

namespace {

// Drives the real window and its modal dialogs. A test tells the script which dialog to expect and
// what to do in it, then triggers the command or the double-click, and afterwards compares the
// database and the window. The order matters, because the dialog is handled while the trigger is
// still running. Both suites start from openOnMid and share a TearDown that checks that exactly
// the expected dialogs appeared.
const QString Upc = QStringLiteral("0000000003");

struct PersonalizeCase
{
    const char *name;
    int storedNumber;              // 0: blank
    // No value leaves the box as it opened; an empty string clears it. The two are separate cases.
    std::optional<QString> typed;  // the number box, when the owner changes it
    int pickedReview;              // -1: the review list is left alone
    bool ok;
    // What the box holds on opening: the stored number, or a proposed one when none is stored.
    QString shownNumber;
    // Compared through integer(), which gives 0 for a blank column: cancelling on an unnumbered
    // profile stores nothing and still expects 0 here.
    int numberAfter;
    int reviewAfter;
};

class PersonalizeWindowTest : public ProfileWindowTest
{
protected:
    ModalScript script;

    void TearDown() override
    {
        // Fails a test in which a dialog came up that nobody announced. The next check covers the
        // reverse, where the callback and any checks in it would silently not run.
        EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(QStringLiteral(", ")).toStdString();
        EXPECT_EQ(script.pending(), 0) << "expected dialogs that never showed";
        // The window belongs to the base class and would outlive script, since a derived class's
        // members are destroyed first. Closing it here keeps script alive as long as the window.
        window.reset();
    }
    // Alpha 1, Bravo 2, the profile "Mid" and Zulu 4, in title order; the
    // window is on Mid.
    void openOnMid(int number, int review, const QVariant &crc = QVariant())
    {
        // The numbers leave a gap at 3, yet an unnumbered Mid gets 5 proposed, so the proposal
        // does not fill gaps.
        db.addTitle(QStringLiteral("0000000001"), QStringLiteral("Alpha"), 0, 1);
        db.addTitle(QStringLiteral("0000000002"), QStringLiteral("Bravo"), 0, 2);
        db.addTitle(QStringLiteral("0000000004"), QStringLiteral("Zulu"), 0, 4);
        CollectionRow mid = title(Upc, QStringLiteral("Mid & Late"));
        // For 0 the column is not set at all, which keeps it blank instead of holding a zero.
        if (number != 0)
            mid.setInteger(Col::COLLECTION_NUMBER, number);
        mid.setInteger(Col::REVIEW_ID, review);
        add(mid);
        // The default variant is invalid and skips this, leaving a local profile. Otherwise the
        // row must already be added, and the window not yet open.
        if (crc.isValid())
            db.sql(QStringLiteral("UPDATE collection SET CRC = ?, CONTRIBUTOR = 'Quillmark' WHERE UPC = ?"), {crc, Upc});
        open(true);
        dm().qryCollection().locate(Upc);
        // ASSERT works only in a function returning void, and on failure it leaves this helper,
        // not the calling test.
        ASSERT_EQ(view().currentUpc(), Upc);
    }
    CollectionRow stored() { return dm().findCollection(Upc).value(); }
    void doubleClickCurrentTitle()
    {
        QTableView *grid = child<QTableView>("dbgCollection");
        // Uses the current row, so the list must already stand on the wanted title. The rectangle
        // is in viewport coordinates, which is why the clicks go to the viewport.
        const QRect cell = grid->visualRect(grid->currentIndex());
        // The view takes a double-click only on the row it was pressed on.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }
    // Static, so the dialog callbacks can call it without capturing the fixture.
    static void click(const QWidget *dialog, const char *name)
    {
        QTest::mouseClick(dialog->findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
    }
};

// Adds the parameter through WithParamInterface because the fixture already derives from
// ::testing::Test; TestWithParam would bring in a second one.
class PersonalizeTest : public PersonalizeWindowTest, public ::testing::WithParamInterface<PersonalizeCase>
{
};

TEST_P(PersonalizeTest, StoresTheNumberAndReviewOnOkAndRedisplaysTheProfile)
{
    const PersonalizeCase &c = GetParam();
    openOnMid(c.storedNumber, 6);
    // Filled inside the callback, since the dialog may be gone once the trigger returns. The
    // review starts at -1, so a callback that never ran cannot match the 6 expected below.
    struct Shown
    {
        QString caption, title, number;
        int review = -1;
    } shown;
    script.expect<TfrmPersonalizeDVD>([&c, &shown](TfrmPersonalizeDVD *d) {
        auto *number = d->findChild<QLineEdit *>(QStringLiteral("ebxCollectionNumber"));
        auto *review = d->findChild<QComboBox *>(QStringLiteral("cbReview"));
        // Taken before anything is typed or picked, so these are the values the dialog opened
        // with.
        shown = {d->windowTitle(), d->findChild<QLabel *>(QStringLiteral("lblDVDTitle"))->text(), number->text(),
                 review->currentIndex()};
        if (c.typed)
            number->setText(*c.typed);
        if (c.pickedReview >= 0)
            review->setCurrentIndex(c.pickedReview);
        click(d, c.ok ? "btnOK" : "btnCancel");
    });
    window->command(QStringLiteral("mnuDVDPersonalize"))->trigger();

    EXPECT_EQ(shown.caption, QStringLiteral("Personalize DVD"));
    EXPECT_EQ(shown.title, QStringLiteral("Mid & Late"));
    EXPECT_EQ(shown.number, c.shownNumber);
    // 6 is the review given to openOnMid: the stored id and the position in the list are the same
    // number.
    EXPECT_EQ(shown.review, 6);
    EXPECT_EQ(stored().integer(Col::COLLECTION_NUMBER), c.numberAfter);
    EXPECT_EQ(stored().integer(Col::REVIEW_ID), c.reviewAfter);
    EXPECT_EQ(view().currentUpc(), Upc) << "the rerun keeps the profile";
    // An unnumbered profile shows "0" here, as the cancelled case expects.
    EXPECT_EQ(text("lblCollectionNumber"), QString::number(c.numberAfter));
    EXPECT_EQ(child<QComboBox>("cmbReview")->currentIndex(), c.reviewAfter);
    // Even "seven" as a number is taken without a message and stored as 0.
    EXPECT_TRUE(seam.prompter().texts().isEmpty()) << "the dialog checks nothing";
}

// Unnumbered, the profile is one of the rows the walk over 1, 2, 4 counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, PersonalizeTest,
    ::testing::Values(PersonalizeCase{"UnnumberedTakesTheProposalAndKeepsTheReview", 0, std::nullopt, -1, true,
                                      QStringLiteral("5"), 5, 6},
                      PersonalizeCase{"AnEmptyBoxKeepsTheNumber", 7, QString(), 2, true, QStringLiteral("7"), 7, 2},
                      PersonalizeCase{"ANumberThatIsNoneStoresZero", 7, QStringLiteral("seven"), -1, true,
                                      QStringLiteral("7"), 0, 6},
                      PersonalizeCase{"TypedNumberAndReview", 7, QStringLiteral(" 12 "), 9, true,
                                      QStringLiteral("7"), 12, 9},
                      PersonalizeCase{"CancelStoresNothing", 0, QStringLiteral("9"), 3, false, QStringLiteral("5"),
                                      0, 6}),
    [](const ::testing::TestParamInfo<PersonalizeCase> &info) { return std::string(info.param.name); });

struct DoubleClickCase
{
    const char *name;
    // An invalid variant makes openOnMid write neither CRC nor contributor.
    QVariant crc;  // with a contributor, unless invalid
    bool opensEditor;
};

class DoubleClickTest : public PersonalizeWindowTest, public ::testing::WithParamInterface<DoubleClickCase>
{
};

TEST_P(DoubleClickTest, PersonalizesALockedOrCorruptedTitleAndEditsAnyOther)
{
    const DoubleClickCase &c = GetParam();
    openOnMid(7, 6, c.crc);
    QString personalized;
    // Announced only where a dialog is due. If one showed for an editable profile, TearDown would
    // report it as unexpected.
    if (!c.opensEditor)
        script.expect<TfrmPersonalizeDVD>([&personalized](TfrmPersonalizeDVD *d) {
            personalized = d->findChild<QLabel *>(QStringLiteral("lblDVDTitle"))->text();
            click(d, "btnCancel");
        });
    doubleClickCurrentTitle();
    EXPECT_EQ(window->profileView().ProfileEditing, c.opensEditor);
    if (c.opensEditor) {
        EXPECT_EQ(child<QLineEdit>("ebxInfoEditName")->text(), QStringLiteral("Mid & Late"));
        // Leaves the editor again, so the window is not closed in the middle of an edit.
        QTest::mouseClick(child<QPushButton>("bbtnInfoEditCancel"), Qt::LeftButton);
    } else {
        EXPECT_EQ(personalized, QStringLiteral("Mid & Late"));
    }
    EXPECT_TRUE(seam.prompter().texts().isEmpty()) << "no locked message";
}

INSTANTIATE_TEST_SUITE_P(
    States, DoubleClickTest,
    ::testing::Values(DoubleClickCase{"Local", QVariant(), true},
                      DoubleClickCase{"Unlocked", ProfileLock::UnlockedMark, true},
                      DoubleClickCase{"Locked", ProfileLock::LockedMark, false},
                      DoubleClickCase{"Corrupted", 12345, false}),
    [](const ::testing::TestParamInfo<DoubleClickCase> &info) { return std::string(info.param.name); });

} // namespace
