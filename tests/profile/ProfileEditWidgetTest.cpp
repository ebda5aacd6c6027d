// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// The profile pane as an editor: edit mode both ways, Save with its checks,
// Cancel, the track editor, the people dialogs and the close question.
#include "ModalScript.h"
#include "ProfileWindowFixture.h"
#include "browser/TTitleList.h"
#include "images/TCoverImagePane.h"
#include "people/TfrmAddActors.h"
#include "people/TfrmDirectProduce.h"
#include "people/TfrmGenreStudio.h"
#include "people/TfrmRolePlayed.h"
#include "profile/ProfileEditRules.h"
#include "profile/ProfileLock.h"
#include "profile/ProfileTexts.h"
#include "profile/TProfileEditor.h"
#include "profile/TfrmEditAudioTrack.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

namespace {

// Ten digits, which the group title in edit mode splits in the middle, so this value is expected
// there as 12345-67890.
const QString Upc = QStringLiteral("1234567890");
// Compared as a whole string, so the two blanks after the first full stop count.
const QString Locked = QStringLiteral("This DVD profile is locked.  To edit this profile, select DVD, Unlock.");

// Date boxes follow the system locale, so tests build the text through the same locale instead of
// writing a literal that fits one machine.
QString dateText(const QDate &date) { return ProfileEditRules::dateBoxText(date, QLocale::system()); }

// Drives the profile pane the way a user does and then compares what the pane shows with what is
// stored. A test usually builds a row with profile(), stores and shows it with openOn(), enters
// the editor with edit(), changes boxes, and ends with save() or cancel(). After that, stored()
// reads the row back by UPC while box(), text() and groupTitle() read the screen. Handlers for
// dialogs are queued in script before the click that opens them.
class ProfileEditTest : public ProfileWindowTest
{
protected:
    // Each handler is queued before the click that brings up its dialog, and its effects are
    // checked right after that click returns.
    ModalScript script;
    // Filled in by profile() and 0 until then, so a test that compares against it has to call
    // profile() first.
    int director = 0;

    // Fails a test whose dialogs did not match its script in either direction: one that came up
    // unasked, or one that was queued and never appeared. The window is destroyed here, while
    // script and the rest of the fixture still exist.
    void TearDown() override
    {
        EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(QStringLiteral(", ")).toStdString();
        EXPECT_EQ(script.pending(), 0) << "expected dialogs that never showed";
        window.reset();
    }

    // Returns a row that is not stored yet, but adds its director to the database at once because
    // the row needs the new id. Calling it twice in one test would add the director twice.
    CollectionRow profile()
    {
        director = db.addDirector(QStringLiteral("Maren"), QStringLiteral("Ostrova"));
        CollectionRow row = title(Upc, QStringLiteral("Harbor Lights"));
        row.setInteger(Col::PRODUCTION_YEAR, 1998);
        row.setInteger(Col::COLLECTION_NUMBER, 42);
        row.setInteger(Col::RUNNING_TIME, 135);
        // The region number is itself the combo index, so 2 selects entry 2. The MPAA and case ids
        // below count from one, so 3 and 4 select entries 2 and 3.
        row.setInteger(Col::REGION, 2);
        row.setInteger(Col::MPAA_ID, 3);
        row.setInteger(Col::CASE_ID, 4);
        row.setDate(Col::DVD_RELEASE, QDate(2001, 3, 15));
        row.setDate(Col::PURCH_DATE, QDate(2002, 7, 4));
        row.setInteger(Col::DIRECTOR_ID, director);
        row.setInteger(Col::REVIEW_ID, 6);
        row.setText(Col::FTR_OTHER, QStringLiteral("Storyboards"));
        row.setText(Col::OVERVIEW, QStringLiteral("A lighthouse keeper."));
        // Letterbox and 16x9 are both set so that the 16x9 box starts out enabled and ticked,
        // which the widescreen test relies on.
        row.setBoolean(Col::FRMT_LBX, true);
        row.setBoolean(Col::FRMT_16X9, true);
        // Content, format and channel codes of track 1. The track editor uses them directly as
        // combo indexes, so it opens at 1, 1 and 5.
        row.setInteger(Col::audioLang(1), 1);
        row.setInteger(Col::audioComp(1), 1);
        row.setInteger(Col::audioChannels(1), 5);
        return row;
    }
    // The window on one stored profile, shown.
    void openOn(const CollectionRow &row)
    {
        // The row is stored before the window opens, so that it is there to be listed and made
        // current. A failed ASSERT below ends this helper but not the test that called it.
        add(row);
        open(true);
        ASSERT_EQ(view().currentUpc(), row.upc());
    }

    QAction *item(const char *name) { return window->command(QLatin1String(name)); }
    TProfileEditor &editor() { return view().editor(); }
    QLineEdit *box(const char *name) { return child<QLineEdit>(name); }
    QCheckBox *check(const char *name) { return child<QCheckBox>(name); }
    // Sends real mouse events, so a disabled button stays silent here just as it would for a user,
    // which calling its slot directly would not show.
    void click(const char *name) { QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton); }
    void edit() { item("mnuDVDEdit")->trigger(); }
    void save() { click("bbtnInfoEditOK"); }
    void cancel() { click("bbtnInfoEditCancel"); }
    // Goes through the data module rather than the pane, so text that is still sitting in an edit
    // box cannot satisfy a check on the stored row.
    CollectionRow stored(const QString &upc = Upc) { return dm().findCollection(upc).value(); }
    // Texts pile up until the prompter is cleared, so a test that checks several messages in turn
    // clears it between the steps.
    QStringList messages() { return seam.prompter().texts(); }
    QString groupTitle() { return child<QGroupBox>("gbxInfo")->title(); }
    bool editSheetShown()
    {
        return child<QStackedWidget>("pcGenInfo")->currentWidget() == child<QWidget>("tsGenInfoEdit");
    }
    QStringList creditsShown()
    {
        QStringList names;
        const QAbstractItemModel *model = child<QTableView>("dbgCredits")->model();
        for (int r = 0; r < model->rowCount(); ++r)
            names << model->index(r, 0).data().toString();
        return names;
    }
    QString audioCell(int row, int column) { return child<QTableWidget>("sgAudioFormats")->item(row, column)->text(); }
    // Moves the current index and the row selection together, so the choice holds whichever of the
    // two a dialog reads when its button is clicked.
    static void selectRow(QAbstractItemView *grid, int row)
    {
        grid->selectionModel()->setCurrentIndex(grid->model()->index(row, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    static void clickIn(const QWidget *dialog, const char *button)
    {
        QTest::mouseClick(dialog->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
    }
};

TEST_F(ProfileEditTest, EditTurnsThePaneIntoTheEditorAndCancelTurnsItBack)
{
    openOn(profile());
    auto *memo = child<QPlainTextEdit>("mmoInfoOverview");
    // Taken before the edit begins. The group box has to shrink while Save and Cancel are shown
    // and return to exactly this height afterwards.
    const int fullHeight = child<QWidget>("gbxInfo")->height();
    EXPECT_FALSE(view().ProfileLocked);
    EXPECT_TRUE(item("mnuDVDAdd")->isEnabled());
    EXPECT_TRUE(item("mnuDVDEdit")->isEnabled());
    EXPECT_TRUE(item("mnuDVDRemove")->isEnabled());
    EXPECT_TRUE(item("mnuDVDPersonalize")->isEnabled());

    edit();

    EXPECT_TRUE(window->profileView().ProfileEditing);
    EXPECT_TRUE(editSheetShown());
    EXPECT_EQ(groupTitle(), QStringLiteral("General Information (Editing 12345-67890)"));
    EXPECT_LT(child<QWidget>("gbxInfo")->height(), fullHeight);
    auto *saveButton = child<QPushButton>("bbtnInfoEditOK");
    EXPECT_TRUE(saveButton->isVisible());
    EXPECT_EQ(saveButton->text(), QStringLiteral("&Save"));
    EXPECT_TRUE(saveButton->isDefault());
    EXPECT_EQ(child<QPushButton>("bbtnInfoEditCancel")->text(), QStringLiteral("&Cancel"));
    EXPECT_GT(child<QWidget>("pnlEditOKCancel")->height(), 0);
    EXPECT_TRUE(child<QWidget>("pnlActorsEdit")->isVisibleTo(window.get()));
    EXPECT_EQ(child<QPushButton>("bbtnAssignActors")->text(), QStringLiteral("Assign Actors..."));
    EXPECT_TRUE(child<QWidget>("bbtnDirectorEdit")->isVisibleTo(window.get()));
    EXPECT_EQ(child<QPushButton>("bbtnDirectorEdit")->text(), QStringLiteral("Assign..."));
    // Visibility is asked relative to the group box and not the window, because the audio panel
    // may sit on a tab page that is not in front. A hidden page would otherwise make every button
    // count as hidden.
    for (int n = 1; n <= 8; ++n)
        EXPECT_TRUE(child<QWidget>(QStringLiteral("sbtnAudio%1").arg(n).toLatin1().constData())
                        ->isVisibleTo(child<QWidget>("gbxAudioFormats")));
    EXPECT_TRUE(box("ebxFeaturesOtherFeatures")->isVisibleTo(window.get()));
    EXPECT_FALSE(child<QWidget>("lblFeaturesOtherFeatures")->isVisibleTo(window.get()));
    for (const char *group : {"gbxAudioFormats", "gbxVideoFormats", "gbxDiscExtras", "gbxDiscFormats", "gbxSubtitles"})
        EXPECT_TRUE(child<QWidget>(group)->isEnabled()) << group;
    EXPECT_FALSE(memo->isReadOnly());
    // The memo changes its look with the mode: black on white in normal weight while editing, bold
    // on a black base while reading.
    EXPECT_EQ(memo->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(memo->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_FALSE(memo->font().bold());
    EXPECT_FALSE(child<QWidget>("pnlLeft")->isEnabled());
    EXPECT_FALSE(child<QWidget>("dbgCollection")->isEnabled());
    EXPECT_TRUE(box("ebxInfoEditName")->hasFocus());
    // Track n sits in grid row n, so an edit starts with the row of track 1 selected across three
    // columns.
    const QList<QTableWidgetSelectionRange> tracks = child<QTableWidget>("sgAudioFormats")->selectedRanges();
    ASSERT_EQ(tracks.size(), 1);
    EXPECT_EQ(tracks.first().topRow(), 1);
    EXPECT_EQ(tracks.first().bottomRow(), 1);
    EXPECT_EQ(tracks.first().columnCount(), 3);
    // The profile is locked for the length of the edit; the commands that
    // change the collection wait.
    EXPECT_TRUE(view().ProfileLocked);
    EXPECT_TRUE(item("mnuDVDUnlock")->isEnabled());
    for (const char *name : {"mnuDVDAdd", "mnuDVDRemove", "mnuDVDPersonalize", "mnuOnlineRefreshDVD"})
        EXPECT_FALSE(item(name)->isEnabled()) << name;
    // Edit stays enabled during an edit. Triggering it again is answered with the locked message
    // instead, which a later test checks.
    EXPECT_TRUE(item("mnuDVDEdit")->isEnabled());

    // The boxes hold the row.
    EXPECT_EQ(box("ebxInfoEditName")->text(), QStringLiteral("Harbor Lights"));
    EXPECT_EQ(box("ebxInfoEditProductionYear")->text(), QStringLiteral("1998"));
    EXPECT_EQ(box("ebxInfoEditDVDRelease")->text(), dateText(QDate(2001, 3, 15)));
    EXPECT_EQ(box("ebxInfoEditPurchaseDate")->text(), dateText(QDate(2002, 7, 4)));
    EXPECT_EQ(box("ebxInfoEditRunningTime")->text(), QStringLiteral("135"));
    EXPECT_EQ(box("ebxInfoEditCollectionNumber")->text(), QStringLiteral("42"));
    EXPECT_EQ(child<QComboBox>("cmbInfoEditMPAA")->currentIndex(), 2);
    EXPECT_EQ(child<QComboBox>("cmbInfoEditMPAA")->count(), 7);
    EXPECT_EQ(child<QComboBox>("cmbInfoEditCaseType")->currentIndex(), 3);
    EXPECT_EQ(child<QComboBox>("cmbInfoEditCaseType")->count(), 6);
    EXPECT_EQ(child<QComboBox>("cmbInfoEditRegion")->currentIndex(), 2);
    EXPECT_EQ(child<QComboBox>("cmbInfoEditRegion")->count(), 7);
    EXPECT_FALSE(child<QComboBox>("cmbInfoEditRegion")->isEditable());
    EXPECT_EQ(child<QWidget>("bbtnInfoGenresEdit")->toolTip(), QStringLiteral("Assign Genres"));
    EXPECT_EQ(child<QWidget>("bbtnInfoStudioEdit")->toolTip(), QStringLiteral("Assign Stidios"));
    EXPECT_EQ(box("ebxFeaturesOtherFeatures")->text(), QStringLiteral("Storyboards"));
    EXPECT_TRUE(check("cbxFormatLetterbox")->isChecked());
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("A lighthouse keeper."));

    // Gives Cancel something to discard, so that the old title in the stored row and in the label
    // below means the typed text was dropped.
    box("ebxInfoEditName")->setText(QStringLiteral("Thrown away"));
    cancel();

    EXPECT_FALSE(window->profileView().ProfileEditing);
    EXPECT_FALSE(editSheetShown());
    EXPECT_EQ(groupTitle(), QStringLiteral("General Information"));
    EXPECT_EQ(child<QWidget>("gbxInfo")->height(), fullHeight);
    EXPECT_EQ(child<QWidget>("pnlEditOKCancel")->height(), 0);
    EXPECT_FALSE(child<QWidget>("pnlActorsEdit")->isVisibleTo(window.get()));
    EXPECT_FALSE(child<QWidget>("bbtnDirectorEdit")->isVisibleTo(window.get()));
    EXPECT_FALSE(child<QWidget>("sbtnAudio1")->isVisibleTo(child<QWidget>("gbxAudioFormats")));
    EXPECT_FALSE(box("ebxFeaturesOtherFeatures")->isVisibleTo(window.get()));
    EXPECT_TRUE(child<QWidget>("lblFeaturesOtherFeatures")->isVisibleTo(window.get()));
    for (const char *group : {"gbxAudioFormats", "gbxVideoFormats", "gbxDiscExtras", "gbxDiscFormats", "gbxSubtitles"})
        EXPECT_FALSE(child<QWidget>(group)->isEnabled()) << group;
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_TRUE(memo->font().bold());
    EXPECT_EQ(memo->palette().color(QPalette::Base), QColor(Qt::black));
    EXPECT_TRUE(child<QWidget>("pnlLeft")->isEnabled());
    EXPECT_TRUE(child<QTableWidget>("sgAudioFormats")->selectedRanges().isEmpty());
    // Leaving the editor hands the focus back to the list's filter box. Save does the same.
    EXPECT_TRUE(child<QWidget>("ebxCollectionMovieNameFilter")->hasFocus());
    EXPECT_FALSE(view().ProfileLocked);
    for (const char *name : {"mnuDVDAdd", "mnuDVDRemove", "mnuDVDPersonalize", "mnuOnlineRefreshDVD"})
        EXPECT_TRUE(item(name)->isEnabled()) << name;
    EXPECT_EQ(stored().name(), QStringLiteral("Harbor Lights"));
    EXPECT_EQ(text("lblMovieTitle"), QStringLiteral("Harbor Lights"));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ProfileEditTest, SaveStoresWhatWasTypedAndShowsTheStoredProfile)
{
    openOn(profile());
    edit();
    // Blanks in front of a title are stored as typed, although a title made of nothing but blanks
    // is refused by Save.
    box("ebxInfoEditName")->setText(QStringLiteral("  Harbor Lights Returns"));
    box("ebxInfoEditProductionYear")->setText(QStringLiteral("2003"));
    // Hours and minutes are stored as minutes: 2 * 60 + 5 = 125. The label later shows both forms,
    // 2:05 and 125 min.
    box("ebxInfoEditRunningTime")->setText(QStringLiteral("2:05"));
    box("ebxInfoEditCollectionNumber")->setText(QStringLiteral("7"));
    box("ebxInfoEditDVDRelease")->setText(dateText(QDate(2004, 1, 2)));
    // The reverse of loading: index 0 is stored as MPAA id 1 and index 5 as case id 6, while
    // region index 0 is stored as 0.
    child<QComboBox>("cmbInfoEditMPAA")->setCurrentIndex(0);
    child<QComboBox>("cmbInfoEditCaseType")->setCurrentIndex(5);
    child<QComboBox>("cmbInfoEditRegion")->setCurrentIndex(0);
    box("ebxFeaturesOtherFeatures")->setText(QStringLiteral("Outtakes"));
    box("ebxInfoRatio")->setText(QStringLiteral("2.35"));
    check("cbxFeatureGame")->setChecked(true);
    check("cbxFormatDualSided")->setChecked(true);
    check("cbxFormatFlipper")->setChecked(true);
    check("cbxSubtitleChinese")->setChecked(true);
    // Letterbox is already ticked from the row. Both flags are expected to be true after Save, so
    // ticking one does not clear the other.
    check("cbxFormatFullFrame")->setChecked(true);
    child<QPlainTextEdit>("mmoInfoOverview")->setPlainText(QStringLiteral("Two keepers."));

    save();

    const CollectionRow row = stored();
    EXPECT_EQ(row.name(), QStringLiteral("  Harbor Lights Returns")) << "leading blanks are kept";
    EXPECT_EQ(row.integer(Col::PRODUCTION_YEAR), 2003);
    EXPECT_EQ(row.integer(Col::RUNNING_TIME), 125);
    EXPECT_EQ(row.integer(Col::COLLECTION_NUMBER), 7);
    EXPECT_EQ(row.date(Col::DVD_RELEASE), QDate(2004, 1, 2));
    // This box was not touched, so its text has to turn back into the same date when Save reads
    // it.
    EXPECT_EQ(row.date(Col::PURCH_DATE), QDate(2002, 7, 4));
    EXPECT_EQ(row.integer(Col::MPAA_ID), 1);
    EXPECT_EQ(row.integer(Col::CASE_ID), 6);
    EXPECT_EQ(row.integer(Col::REGION), 0);
    EXPECT_EQ(row.text(Col::FTR_OTHER), QStringLiteral("Outtakes"));
    EXPECT_EQ(row.text(Col::ASPECT_RATIO), QStringLiteral("2.35"));
    EXPECT_TRUE(row.boolean(Col::FTR_GAME));
    EXPECT_TRUE(row.boolean(Col::FRMT_DUALSIDE));
    EXPECT_TRUE(row.boolean(Col::STL_CHINESE));
    EXPECT_TRUE(row.boolean(Col::FRMT_FULLFRM));
    EXPECT_TRUE(row.boolean(Col::FRMT_LBX));
    EXPECT_EQ(row.text(Col::OVERVIEW), QStringLiteral("Two keepers."));
    // With nothing picked the editor's chosen director is 0. Save has to take that as no change
    // and must not write 0 over the stored id.
    EXPECT_EQ(row.integer(Col::DIRECTOR_ID), director) << "no director was picked";
    // The test changes neither this column nor the audio codes of track 1, so Save has to carry
    // both through unaltered.
    EXPECT_EQ(row.integer(Col::REVIEW_ID), 6);
    EXPECT_EQ(row.integer(Col::audioChannels(1)), 5);
    // A column can be blank or hold 0, and the number alone would not tell the two apart.
    // profile() sets no genre, so Save has to write the zeros itself.
    for (Col::Index genre : {Col::GENRE_ID1, Col::GENRE_ID2, Col::GENRE_ID3}) {
        EXPECT_FALSE(row.isBlank(genre)) << "blank genres are stored as 0";
        EXPECT_EQ(row.integer(genre), 0);
    }

    EXPECT_FALSE(window->profileView().ProfileEditing);
    EXPECT_FALSE(editSheetShown());
    EXPECT_EQ(dm().qryCollection().currentUpc(), Upc);
    EXPECT_EQ(text("lblMovieTitle"), QStringLiteral("  Harbor Lights Returns"));
    EXPECT_EQ(text("lblRunningTime"), QStringLiteral("2:05 (125 min)"));
    EXPECT_TRUE(child<QWidget>("ebxCollectionMovieNameFilter")->hasFocus());
    EXPECT_FALSE(view().ProfileLocked);
    EXPECT_FALSE(dm().inTransaction());
    EXPECT_TRUE(messages().isEmpty());
}

// Dates pass through the boxes as text and are read back by Save, so saving without a change tests
// that round trip. An empty purchase date is valid input and clears the column, and it must leave
// the release date alone.
TEST_F(ProfileEditTest, SavingUntouchedKeepsBothDatesAndAnEmptyPurchaseDateStoresBlank)
{
    openOn(profile());
    edit();
    save();
    EXPECT_EQ(stored().date(Col::DVD_RELEASE), QDate(2001, 3, 15));
    EXPECT_EQ(stored().date(Col::PURCH_DATE), QDate(2002, 7, 4));

    edit();
    box("ebxInfoEditPurchaseDate")->clear();
    save();
    EXPECT_TRUE(stored().isBlank(Col::PURCH_DATE));
    EXPECT_EQ(stored().date(Col::DVD_RELEASE), QDate(2001, 3, 15));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ProfileEditTest, AllThreeErrorsAreListedReleaseFirstAndTheEditStaysOpen)
{
    openOn(profile());
    edit();
    box("ebxInfoEditName")->setText(QStringLiteral("    "));
    box("ebxInfoEditPurchaseDate")->setText(QStringLiteral("not a day"));
    // Neither 32 nor 13 can be a month, so the text is invalid whether the locale puts the day or
    // the month first.
    box("ebxInfoEditDVDRelease")->setText(QStringLiteral("32/13/2001"));
    // A valid entry among the bad ones. It has to stay in its box but must not reach the stored
    // row, which keeps 135.
    box("ebxInfoEditRunningTime")->setText(QStringLiteral("99"));
    // Parks the focus on a box without an error, so that finding it on the title afterwards shows
    // that Save moved it there.
    box("ebxInfoEditCollectionNumber")->setFocus();

    save();

    ASSERT_EQ(seam.prompter().shown().size(), 1u);
    EXPECT_EQ(seam.prompter().shown().front().kind, MessageKind::Error);
    // The errors come in one dialog, each line closed by a carriage return, the last one too.
    // Their order is fixed by the check and does not follow the order in which the boxes were
    // filled.
    EXPECT_EQ(messages().front(), QStringLiteral("The following errors were found:\r - DVD Release Date is invalid.\r"
                                                 " - Purchase Date is invalid.\r - Title is invalid.\r"));
    EXPECT_TRUE(window->profileView().ProfileEditing);
    EXPECT_TRUE(editSheetShown());
    EXPECT_TRUE(box("ebxInfoEditName")->hasFocus());
    EXPECT_EQ(box("ebxInfoEditRunningTime")->text(), QStringLiteral("99")) << "everything typed stays";
    EXPECT_EQ(stored().name(), QStringLiteral("Harbor Lights"));
    EXPECT_EQ(stored().integer(Col::RUNNING_TIME), 135);
}

// The year is a number, but 99999 lies beyond the upper limit of 32767 that the column accepts.
// The refusal names the field and the range in a message of its own and leaves the stored 1998 in
// place.
TEST_F(ProfileEditTest, ANumberTooLargeForTheCatalogueIsAnErrorAndTheEditStaysOpen)
{
    openOn(profile());
    edit();
    box("ebxInfoEditProductionYear")->setText(QStringLiteral("99999"));
    save();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("99999 is not a valid value for field 'PRODUCTION_YEAR'. The "
                                                     "allowed range is -32768 to 32767.")});
    EXPECT_TRUE(window->profileView().ProfileEditing);
    EXPECT_EQ(stored().integer(Col::PRODUCTION_YEAR), 1998);
    // Correcting the box and saving again shows that the failed attempt left the edit in a usable
    // state.
    box("ebxInfoEditProductionYear")->setText(QStringLiteral("1999"));
    save();
    EXPECT_EQ(stored().integer(Col::PRODUCTION_YEAR), 1999);
    EXPECT_FALSE(window->profileView().ProfileEditing);
}

TEST_F(ProfileEditTest, UncheckingWidescreenDisablesSixteenByNineWithoutUncheckingIt)
{
    openOn(profile());
    edit();
    // The letterbox tick decides whether this box is enabled but not whether it is ticked. The two
    // columns are therefore stored independently, here as false and true.
    QCheckBox *enhanced = check("cbxFormat16x9");
    EXPECT_TRUE(enhanced->isEnabled());
    EXPECT_TRUE(enhanced->isChecked());
    QTest::mouseClick(check("cbxFormatLetterbox"), Qt::LeftButton);
    EXPECT_FALSE(check("cbxFormatLetterbox")->isChecked());
    EXPECT_FALSE(enhanced->isEnabled());
    EXPECT_TRUE(enhanced->isChecked());
    save();
    EXPECT_FALSE(stored().boolean(Col::FRMT_LBX));
    EXPECT_TRUE(stored().boolean(Col::FRMT_16X9));
}

TEST_F(ProfileEditTest, EditIsRefusedWithTheLockedMessageOnAnEmptyListALockedProfileAndDuringAnEdit)
{
    // Opened without storing a row first, so there is no profile to edit.
    open(true);
    edit();
    EXPECT_EQ(messages(), QStringList{Locked});
    EXPECT_FALSE(window->profileView().ProfileEditing);
    seam.prompter().clear();

    CollectionRow service = title(QStringLiteral("0000000002"), QStringLiteral("From the service"));
    // The mark in this column, together with the contributor, makes the row a locked one. The
    // second row carries neither and can be edited.
    service.setInteger(Col::CRC, ProfileLock::LockedMark);
    service.setText(Col::CONTRIBUTOR, QStringLiteral("Quillmark"));
    add(service);
    add(title(Upc, QStringLiteral("Typed in")));
    // Both rows were added after the window opened, so the query has to run again before locate
    // can find them.
    window->RunCollectionQuery(false);
    ASSERT_TRUE(dm().qryCollection().locate(QStringLiteral("0000000002")));
    edit();
    EXPECT_EQ(messages(), QStringList{Locked});
    EXPECT_FALSE(window->profileView().ProfileEditing);
    seam.prompter().clear();

    ASSERT_TRUE(dm().qryCollection().locate(Upc));
    edit();
    EXPECT_TRUE(window->profileView().ProfileEditing);
    EXPECT_TRUE(messages().isEmpty());
    box("ebxInfoEditName")->setText(QStringLiteral("Typed over"));
    // Uses the toolbar button this time, where the steps above used the menu. An open edit locks
    // its own profile, so a second request meets the same refusal and must not reload the boxes
    // over typed text.
    QTest::mouseClick(window->findChild<QWidget *>(QStringLiteral("tbDVDEditDVD")), Qt::LeftButton);
    EXPECT_EQ(messages(), QStringList{Locked});
    EXPECT_EQ(box("ebxInfoEditName")->text(), QStringLiteral("Typed over")) << "the open edit is untouched";
}

TEST_F(ProfileEditTest, APickedDirectorIsStoredBySaveAndForgottenByCancel)
{
    openOn(profile());
    const int other = db.addDirector(QStringLiteral("Anton"), QStringLiteral("Berg"));
    // Looks the director up by the name shown in the grid, so the sort order of the list does not
    // matter. It serves both rounds of the test.
    const auto pickBerg = [this](TfrmDirectProduce *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Assign Director"));
        auto *grid = d->findChild<QTableView *>(QStringLiteral("dbgActors"));
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            if (grid->model()->index(r, 0).data().toString() == QStringLiteral("Anton Berg"))
                selectRow(grid, r);
        clickIn(d, "bbtnOK");
    };

    edit();
    script.expect<TfrmDirectProduce>(pickBerg);
    click("bbtnDirectorEdit");
    // The pick is held in the editor and previewed in the label. The row still has the old id
    // until Save, which is why Cancel can forget it.
    EXPECT_EQ(editor().chosenDirector(), other);
    EXPECT_EQ(text("lblDirector"), QStringLiteral("Anton Berg"));
    cancel();
    EXPECT_EQ(stored().integer(Col::DIRECTOR_ID), director);
    EXPECT_EQ(text("lblDirector"), QStringLiteral("Maren Ostrova"));

    edit();
    // Without this reset, a pick dropped by Cancel would be written by the next Save.
    EXPECT_EQ(editor().chosenDirector(), 0) << "each edit starts without a pick";
    script.expect<TfrmDirectProduce>(pickBerg);
    click("bbtnDirectorEdit");
    save();
    EXPECT_EQ(stored().integer(Col::DIRECTOR_ID), other);
    EXPECT_EQ(text("lblDirector"), QStringLiteral("Anton Berg"));
}

TEST_F(ProfileEditTest, CancelAfterAssignActorsRestoresTheActorListAndSaveKeepsIt)
{
    openOn(profile());
    const int anna = db.addActor(QStringLiteral("Anna"), QString(), QStringLiteral("Adams"));
    db.addActor(QStringLiteral("Bob"), QString(), QStringLiteral("Baker"));
    db.credit(Upc, anna, QStringLiteral("Keeper"));
    // The credit went straight into the database behind the open window, so the query runs again
    // to give the grid its starting state.
    window->RunCollectionQuery(true);
    ASSERT_EQ(creditsShown(), QStringList{QStringLiteral("Anna Adams")});
    const auto assignBob = [this](TfrmAddActors *d) {
        auto *actors = d->findChild<QTableView *>(QStringLiteral("dbgActors"));
        for (int r = 0; r < actors->model()->rowCount(); ++r)
            if (actors->model()->index(r, 0).data().toString() == QStringLiteral("Bob Baker"))
                selectRow(actors, r);
        clickIn(d, "bbtnAssign");
        clickIn(d, "bbtnOK");
    };
    const auto playsTheMate = [](TfrmRolePlayed *d) {
        d->findChild<QLineEdit *>(QStringLiteral("ebxRolePlayed"))->setText(QStringLiteral("Mate"));
        clickIn(d, "bbtnOK");
    };

    edit();
    // Assigning an actor brings up a second dialog that asks for the role. Both handlers are
    // queued before the click, in the order in which the dialogs appear.
    script.expect<TfrmAddActors>(assignBob);
    script.expect<TfrmRolePlayed>(playsTheMate);
    click("bbtnAssignActors");
    EXPECT_EQ(creditsShown(), (QStringList{QStringLiteral("Anna Adams"), QStringLiteral("Bob Baker")}))
        << "the credits grid follows the dialog";
    // Credits differ from a picked director in that they are written at once, inside a transaction
    // that stays open after the dialog closes. Cancel rolls it back and Save commits it.
    EXPECT_TRUE(dm().inTransaction());
    cancel();
    EXPECT_FALSE(dm().inTransaction());
    EXPECT_EQ(dm().creditsOf(Upc).size(), 1u);
    EXPECT_EQ(creditsShown(), QStringList{QStringLiteral("Anna Adams")});

    edit();
    script.expect<TfrmAddActors>(assignBob);
    script.expect<TfrmRolePlayed>(playsTheMate);
    click("bbtnAssignActors");
    save();
    EXPECT_FALSE(dm().inTransaction());
    // Reopening the database makes the count come from what was really committed, not from the
    // state of the session that wrote it.
    db.reopen();
    EXPECT_EQ(db.dataMod().creditsOf(Upc).size(), 2u);
}

TEST_F(ProfileEditTest, TheTrackEditorStartsAtTheTracksCodesAndOkWritesTheBuffer)
{
    openOn(profile());
    edit();
    // The handler copies what the dialog shows into this struct, and the comparisons run after the
    // dialog has closed. The start value -1 matches none of the expected indexes, so a handler
    // that never ran would fail them.
    struct Shown
    {
        QString caption;
        int content = -1, format = -1, channels = -1;
        QStringList formats;
    } shown;
    script.expect<TfrmEditAudioTrack>([&shown](TfrmEditAudioTrack *d) {
        shown.caption = d->windowTitle();
        auto *contents = d->findChild<QComboBox *>(QStringLiteral("cmbAudioContents"));
        auto *types = d->findChild<QComboBox *>(QStringLiteral("cmbAudioTypes"));
        auto *channels = d->findChild<QComboBox *>(QStringLiteral("cmbAudioChannels"));
        shown.content = contents->currentIndex();
        shown.format = types->currentIndex();
        shown.channels = channels->currentIndex();
        for (int i = 0; i < types->count(); ++i)
            shown.formats << types->itemText(i);
        // The three new indexes differ from each other and from the opening values 1, 1 and 5, so
        // swapped fields or a lost change would show.
        contents->setCurrentIndex(2);
        types->setCurrentIndex(3);
        channels->setCurrentIndex(1);
        EXPECT_TRUE(d->findChild<QPushButton *>(QStringLiteral("btnOK"))->isDefault());
        clickIn(d, "btnOK");
    });
    click("sbtnAudio1");
    EXPECT_EQ(shown.caption, QStringLiteral("Audio Track Information"));
    EXPECT_EQ(shown.content, 1);
    EXPECT_EQ(shown.format, 1);
    EXPECT_EQ(shown.channels, 5);
    EXPECT_EQ(shown.formats, (QStringList{QString(), QStringLiteral("DD (Dolby Digital)"),
                                          QStringLiteral("PCM (Pulse Code Modulation)"),
                                          QStringLiteral("DTS (Digital Theater Systems)")}));
    // The buffer counts from zero while buttons, grid rows and columns count tracks from one, so
    // track 1 is element 0. The values stand in the order content, format, channels.
    EXPECT_EQ(view().AudioTracks[0], (AudioTrack{2, 3, 1}));
    // The grid shows the short form of the format, where the dialog's entry 3 spells it out in
    // brackets.
    EXPECT_EQ(audioCell(1, 1), QStringLiteral("DTS"));

    // Cancel changes nothing; a double-click on the grid edits the row selected.
    script.expect<TfrmEditAudioTrack>([](TfrmEditAudioTrack *d) {
        d->findChild<QComboBox *>(QStringLiteral("cmbAudioContents"))->setCurrentIndex(4);
        clickIn(d, "btnCancel");
    });
    // Track 8 was empty, so after Cancel its element still has to equal a default one.
    click("sbtnAudio8");
    EXPECT_EQ(view().AudioTracks[7], AudioTrack{});
    auto *grid = child<QTableWidget>("sgAudioFormats");
    grid->selectRow(3);
    script.expect<TfrmEditAudioTrack>([](TfrmEditAudioTrack *d) {
        d->findChild<QComboBox *>(QStringLiteral("cmbAudioContents"))->setCurrentIndex(4);
        clickIn(d, "btnOK");
    });
    // The signal is emitted directly, with the row that was selected just before. Row 3 is track 3
    // and so element 2 of the buffer.
    Q_EMIT grid->cellDoubleClicked(3, 1);
    EXPECT_EQ(view().AudioTracks[2].content, 4);

    save();
    EXPECT_EQ(stored().integer(Col::audioLang(1)), 2);
    EXPECT_EQ(stored().integer(Col::audioComp(1)), 3);
    EXPECT_EQ(stored().integer(Col::audioChannels(1)), 1);
    EXPECT_EQ(stored().integer(Col::audioLang(3)), 4);
    EXPECT_EQ(stored().integer(Col::audioLang(8)), 0);
}

TEST_F(ProfileEditTest, EveryTrackRowShowsInTheGridBesideItsButton)
{
    openOn(profile());
    edit();
    auto *grid = child<QTableWidget>("sgAudioFormats");
    const QWidget *group = child<QWidget>("gbxAudioFormats");
    // On a small window the audio panel lives on a sheet of its own.
    child<QTabWidget>("pcInfo1")->setCurrentWidget(child<QWidget>("tsAudioVideo"));
    // Switching the tab only posts its layout requests. They have to be delivered before positions
    // are read, or the test would measure old geometry.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (int n = 1; n <= 8; ++n) {
        const QRect row = grid->visualRect(grid->model()->index(n, 0));
        EXPECT_TRUE(grid->viewport()->rect().contains(row)) << "track " << n << " is cut off";
        // The grid's viewport and the buttons have different origins, so both are mapped into the
        // group box before they are compared.
        const QRect rowInGroup(grid->viewport()->mapTo(group, row.topLeft()), row.size());
        const auto *button = child<QWidget>(QStringLiteral("sbtnAudio%1").arg(n).toLatin1().constData());
        // The middle of the button has to fall within the height of its row. The two need not line
        // up exactly.
        const int middle = button->mapTo(group, button->rect().center()).y();
        EXPECT_GE(middle, rowInGroup.top()) << "track " << n;
        EXPECT_LE(middle, rowInGroup.bottom()) << "track " << n;
    }
    cancel();
}

TEST_F(ProfileEditTest, GenresAndStudiosPickedInTheirDialogsAreStoredBySave)
{
    openOn(profile());
    const int studio = db.addStudio(QStringLiteral("Lantern Pictures"));
    edit();
    // Builds a handler for one list entry. The entry is captured by copy because the handler runs
    // later, when the dialog opens.
    const auto assign = [](const QString &entry) {
        return [entry](TfrmGenreStudio *d) {
            auto *list = d->findChild<QListWidget *>(QStringLiteral("lbxGenresStudios"));
            const QList<QListWidgetItem *> found = list->findItems(entry, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << entry.toStdString();
            list->setCurrentItem(found.first());
            clickIn(d, "bbtnAssign");
            clickIn(d, "bbtnOK");
        };
    };
    script.expect<TfrmGenreStudio>(assign(QStringLiteral("Drama")));
    click("bbtnInfoGenresEdit");
    script.expect<TfrmGenreStudio>(assign(QStringLiteral("Lantern Pictures")));
    click("bbtnInfoStudioEdit");
    EXPECT_EQ(child<QLabel>("lblInfoEditGenres")->text(), QStringLiteral("Drama"));
    EXPECT_EQ(child<QLabel>("lblInfoEditStudios")->text(), QStringLiteral("Lantern Pictures"));
    EXPECT_EQ(stored().integer(Col::STUDIO_ID1), 0) << "nothing is stored before Save";
    save();
    // The test does not know the number behind the genre and translates it back to its text. The
    // studio's id is known from addStudio and is compared directly.
    EXPECT_EQ(ProfileTexts::genre(stored().integer(Col::GENRE_ID1)), QStringLiteral("Drama"));
    EXPECT_EQ(stored().integer(Col::GENRE_ID2), 0);
    EXPECT_EQ(stored().integer(Col::STUDIO_ID1), studio);
    EXPECT_EQ(text("lblGenre"), QStringLiteral("Drama"));
    EXPECT_EQ(text("lblStudio"), QStringLiteral("Lantern Pictures"));
}

TEST_F(ProfileEditTest, EnterInABoxSavesAndEscapeCancels)
{
    openOn(profile());
    edit();
    // One hour thirty is stored as 90. Return reaches Save because that is the default button
    // during an edit.
    box("ebxInfoEditRunningTime")->setText(QStringLiteral("1:30"));
    QTest::keyClick(box("ebxInfoEditRunningTime"), Qt::Key_Return);
    EXPECT_FALSE(window->profileView().ProfileEditing);
    EXPECT_EQ(stored().integer(Col::RUNNING_TIME), 90);

    edit();
    box("ebxInfoEditName")->setText(QStringLiteral("Escaped"));
    QTest::keyClick(box("ebxInfoEditName"), Qt::Key_Escape);
    EXPECT_FALSE(window->profileView().ProfileEditing);
    EXPECT_EQ(stored().name(), QStringLiteral("Harbor Lights"));
}

// The large cover view can be opened over the editor. Escape closes it, with
// the focus in the right pane as anywhere else, and cancels only an edit whose
// editor is on screen.
TEST_F(ProfileEditTest, EscapeClosesTheLargeCoverAndCancelsOnlyAnEditorOnScreen)
{
    openOn(profile());
    auto *pages = child<QStackedWidget>("pcInfoBigPic");
    auto &covers = *child<TCoverImagePane>("CoverImages");
    // Sends the key to whichever widget has the focus, as a keyboard would, and waits up to two
    // seconds for the information page to return. The result is false if it does not.
    const auto escape = [&] {
        QTest::keyClick(window->focusWidget(), Qt::Key_Escape);
        // The close button answers its shortcut with an animated click.
        return QTest::qWaitFor([&] { return pages->currentWidget() == child("tsInfo"); }, 2000);
    };

    covers.qmimgFrontSmallClick();
    child("bbtnCloseImage")->setFocus();
    EXPECT_TRUE(escape()) << "outside an edit";

    edit();
    covers.qmimgFrontSmallClick();
    // Makes sure the cover really hides the editor. Otherwise the next Escape would be testing the
    // wrong case.
    ASSERT_EQ(pages->currentWidget(), child("tsBigPic"));
    EXPECT_TRUE(escape()) << "during an edit";
    EXPECT_TRUE(window->profileView().ProfileEditing) << "the editor was not on screen";

    // The editor is on screen again, so the same key now cancels the edit that it left alone a
    // moment ago.
    QTest::keyClick(box("ebxInfoEditName"), Qt::Key_Escape);
    EXPECT_FALSE(window->profileView().ProfileEditing);
}

TEST_F(ProfileEditTest, NoToTheCloseQuestionKeepsTheEditAndYesRollsItsTransactionBack)
{
    openOn(profile());
    edit();
    box("ebxInfoEditName")->setText(QStringLiteral("Half typed"));
    // The answer is set before close() because the question is asked and answered inside that
    // call. After No, close() returns false and the typed text is still in its box.
    seam.prompter().answerNo();
    EXPECT_FALSE(window->close());
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Abandon changes to this profile?")});
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->profileView().ProfileEditing);
    EXPECT_TRUE(editSheetShown());
    EXPECT_EQ(box("ebxInfoEditName")->text(), QStringLiteral("Half typed"));

    // The actor is added before the transaction begins, and the credit inside it. This stands for
    // an Assign Actors round that is still waiting for Save, so answering Yes has to remove the
    // credit and end the transaction.
    const int anna = db.addActor(QStringLiteral("Anna"), QString(), QStringLiteral("Adams"));
    dm().startTransaction();
    dm().insertCredit(Upc, anna, QStringLiteral("Keeper"));
    seam.prompter().answerYes();
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(dm().inTransaction());
    EXPECT_TRUE(dm().creditsOf(Upc).empty());
    EXPECT_EQ(stored().name(), QStringLiteral("Harbor Lights"));
}

} // namespace
