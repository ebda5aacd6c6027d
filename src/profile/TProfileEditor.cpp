// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// TProfileEditor: edit mode, Save and Cancel, the track editor and the
// people dialogs opened from the editor.
#include "TProfileEditor.h"

#include "CreditsTableModel.h"
#include "ProfileTexts.h"
#include "TProfileView.h"
#include "TfrmEditAudioTrack.h"
#include "base/MovaraError.h"
#include "base/Seam.h"
#include "database/TDataMod.h"
#include "images/TCoverImagePane.h"
#include "people/TfrmAddActors.h"
#include "people/TfrmDirectProduce.h"
#include "people/TfrmGenreStudio.h"
#include "widgets/BusyCursor.h"
#include "widgets/IMainWindow.h"
#include "widgets/TLinkLabel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

namespace {

// Runs the editing of one profile, from opening it to saving or cancelling. EditCurrentProfile and
// EditNewProfile put a row into m_editRow and call SetEditMode, which switches the panes, holds
// back conflicting commands and fills the controls. Save reads the controls into a
// ProfileEditForm, validates it, writes it into a copy of the row, then stores and commits; Cancel
// rolls back. Many controls, the audio buffer and the editing flag belong to the view, so both
// classes share that state. The genre and studio dialogs are handed m_editRow itself, while a
// picked director waits in m_chosenDirector until Save.
const QString GroupCaption = QStringLiteral("General Information");

// Commands that change the collection or its name tables behind the editor's
// back; they wait until the edit is saved or cancelled.
const char *const HeldCommands[] = {
    "mnuDVDAdd",
    "mnuDVDRemove",
    "mnuDVDPersonalize",
    "mnuListingImportCollectionListing",
    "mnuListingImportCollectionListingRefresh",
    "mnuOnlineDVDProfiles",
    "mnuOnlineRefreshDVD",
    "mnuOnlineRefreshUpdatedProfiles",
    "mnuOnlineUpdateTables",
    "mnuToolsOptions",
    "mnuToolsPCEnableDisable",
};

} // namespace

const QString TProfileEditor::LockedMessage =
    QStringLiteral("This DVD profile is locked.  To edit this profile, select DVD, Unlock.");

// The sheet and bars are built before connectControls, which needs their boxes and buttons to
// exist.
TProfileEditor::TProfileEditor(IMainWindow &main, const ProfilePaneHosts &hosts, TCoverImagePane &covers,
                               TProfileView &view)
    : QObject(nullptr), m_main(main), m_hosts(hosts), m_covers(covers), m_view(view)
{
    setObjectName(QStringLiteral("profileEditor"));
    buildEditSheet();
    buildBars();
    connectControls();
}

TProfileEditor::~TProfileEditor() = default;

void TProfileEditor::connectControls()
{
    connect(m_bbtnInfoEditOK, &QPushButton::clicked, this, &TProfileEditor::bbtnInfoEditOKClick);
    connect(m_bbtnInfoEditCancel, &QPushButton::clicked, this, &TProfileEditor::bbtnInfoEditCancelClick);
    // Enter in a box saves, as the pane's default button; Escape cancels.
    for (QLineEdit *box : {m_ebxInfoEditName, m_ebxInfoEditProductionYear, m_ebxInfoEditDVDRelease,
                           m_ebxInfoEditPurchaseDate, m_ebxInfoEditRunningTime, m_ebxInfoEditCollectionNumber,
                           m_view.m_ebxFeaturesOtherFeatures, m_view.m_ebxInfoRatio})
        connect(box, &QLineEdit::returnPressed, m_bbtnInfoEditOK, &QPushButton::click);
    // The shortcut works while the focus is inside pnlRight, so Escape elsewhere in the window
    // doesn't cancel the edit.
    m_escape = new QShortcut(QKeySequence(Qt::Key_Escape), m_hosts.pnlRight);
    m_escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(m_escape, &QShortcut::activated, this, [this] {
        if (editing())
            m_bbtnInfoEditCancel->click();
    });
    connect(m_hosts.pcInfoBigPic, &QStackedWidget::currentChanged, this, &TProfileEditor::enableEscape);
    // currentChanged reports later page changes only, so the starting state is set by hand.
    enableEscape();

    // The track buttons and the grid's double click share one slot, which tells them apart by
    // sender().
    for (QToolButton *button : m_view.m_sbtnAudio)
        connect(button, &QToolButton::clicked, this, &TProfileEditor::sbtnAudioClick);
    connect(m_view.m_sgAudioFormats, &QTableWidget::cellDoubleClicked, this, &TProfileEditor::sbtnAudioClick);
    connect(m_bbtnAssignActors, &QPushButton::clicked, this, &TProfileEditor::bbtnAssignActorsClick);
    connect(m_view.m_bbtnDirectorEdit, &QPushButton::clicked, this, &TProfileEditor::bbtnDirectorEditClick);
    connect(m_bbtnInfoGenresEdit, &QPushButton::clicked, this, &TProfileEditor::bbtnInfoGenresEditClick);
    connect(m_bbtnInfoStudioEdit, &QPushButton::clicked, this, &TProfileEditor::bbtnInfoStudioEditClick);
}

// The flag lives in the view and SetEditMode sets it; the handlers below use it to ignore clicks
// outside an edit.
bool TProfileEditor::editing() const { return m_view.ProfileEditing; }

// Throws when no catalogue is open, so callers can use the reference without a null test.
// showGenresAndStudios asks the main window directly because it can do without one.
TDataMod &TProfileEditor::dataMod()
{
    if (!m_main.dataModule())
        throw MovaraError(QStringLiteral("The catalogue is not open."));
    return *m_main.dataModule();
}

// --- entering and leaving edit mode -----------------------------------------

void TProfileEditor::EditCurrentProfile()
{
    // An open edit holds the profile locked too: a second Edit must not
    // replace the row being edited.
    if (m_view.ProfileLocked || editing()) {
        // The same message answers a second Edit during an open edit, since that too finds the
        // profile held.
        Seam::showInformation(LockedMessage);
        return;
    }
    m_view.SetContributionAllowed(false);
    m_covers.bbtnCloseImageClick();
    m_main.showGeneralFilterPage();
    // The row is read afresh by its UPC, and when it is no longer found, edit mode is not entered.
    std::optional<CollectionRow> row = dataMod().findCollection(m_view.currentUpc());
    if (!row)
        return;
    m_editRow = std::move(*row);
    m_newRow = false;
    SetEditMode(true);
}

// Opens the editor on a row that isn't stored yet; m_newRow makes Save insert it. The view is
// first cleared of the previous profile's director, small images and audio tracks.
void TProfileEditor::EditNewProfile(const CollectionRow &row, int proposedNumber)
{
    m_view.m_lblDirector->clear();
    m_editRow = row;
    m_newRow = true;
    m_covers.clearSmallImages();
    m_view.AudioTracks.fill(AudioTrack{});
    m_view.ShowAudioTracks();
    SetEditMode(true);
    dataMod().OpenCredits(m_editRow.upc());
    m_view.showCredits();
    // Has to follow SetEditMode, whose fillEditControls puts the row's own collection number into
    // this box.
    m_ebxInfoEditCollectionNumber->setText(QString::number(proposedNumber));
}

// Switches the panes both ways. The layout and locks change first, and on entry the controls are
// then filled from m_editRow, so the callers must set that row beforehand.
void TProfileEditor::SetEditMode(bool on)
{
    // Set before the rest because enableEscape, called further down, reads it through editing().
    m_view.ProfileEditing = on;
    QTableWidget *grid = m_view.m_sgAudioFormats;
    if (on) {
        // Forgets the pick of an earlier edit, which Save would otherwise write into this row.
        m_chosenDirector = 0;
        QTabWidget *pcInfo = m_hosts.pcInfo;
        if (pcInfo->isTabVisible(pcInfo->indexOf(m_hosts.tsCredits)))
            pcInfo->setCurrentWidget(m_hosts.tsCredits);
        m_hosts.pnlEditOKCancel->setFixedHeight(m_barHeight);
        m_pnlActorsEdit->show();
        // The group gives up exactly the height that the Save/Cancel bar takes; leaving edit mode
        // gives it back.
        m_hosts.gbxInfo->setFixedHeight(m_main.designSizes().infoGroupHeight - m_barHeight);
        m_hosts.pcGenInfo->setCurrentWidget(m_hosts.tsGenInfoEdit);
        m_hosts.gbxInfo->setTitle(GroupCaption + QStringLiteral(" (Editing ") + ProfileTexts::upc(m_editRow.upc())
                       + QLatin1Char(')'));
    } else {
        m_hosts.pnlEditOKCancel->setFixedHeight(0);
        m_pnlActorsEdit->hide();
        m_hosts.gbxInfo->setFixedHeight(m_main.designSizes().infoGroupHeight);
        m_hosts.pcGenInfo->setCurrentWidget(m_hosts.tsGenInfoView);
        m_hosts.gbxInfo->setTitle(GroupCaption);
        grid->clearSelection();
    }
    setDiscDetailsEditable(on);
    m_hosts.pnlLeft->setEnabled(!on);
    m_view.m_bbtnDirectorEdit->setVisible(on);
    holdCommands(on);
    enableEscape();
    if (on) {
        fillEditControls();
        m_view.ShowDiscDetails(m_editRow);
        m_ebxInfoEditName->setFocus();
        // Grid row 1 is track 1: sbtnAudioClick uses the grid row as the track number and treats 0
        // as none.
        grid->setCurrentCell(1, 0);
        grid->selectRow(1);
    }
}

void TProfileEditor::setDiscDetailsEditable(bool on)
{
    QPlainTextEdit *memo = m_view.m_mmoInfoOverview;
    QPalette p = memo->palette();
    // Black on white marks the overview as editable; viewing shows bold white on black.
    p.setColor(QPalette::Base, on ? Qt::white : Qt::black);
    p.setColor(QPalette::Text, on ? Qt::black : Qt::white);
    memo->setPalette(p);
    QFont font = memo->font();
    font.setBold(!on);
    memo->setFont(font);
    memo->setReadOnly(!on);

    for (QGroupBox *group : {m_view.m_gbxAudioFormats, m_view.m_gbxVideoFormats, m_view.m_gbxDiscExtras,
                             m_view.m_gbxDiscFormats, m_view.m_gbxSubtitles})
        group->setEnabled(on);
    m_view.m_pnlAudioButtons->setVisible(on);
    // The edit box and the label for the other features take turns, so one of the two is visible
    // in either mode.
    m_view.m_ebxFeaturesOtherFeatures->setVisible(on);
    m_view.m_lblFeaturesOtherFeatures->setVisible(!on);
}

// Escape is live only during an edit with the profile sheet in front. It is worked out again when
// the mode or the page changes, so on other pages the key is left to whatever else uses it.
void TProfileEditor::enableEscape()
{
    m_escape->setEnabled(editing() && m_hosts.pcInfoBigPic->currentWidget() == m_hosts.tsInfo);
}

void TProfileEditor::holdCommands(bool hold)
{
    // Holding twice must not record again: the commands are disabled by then, and their saved
    // states would all become false.
    if (hold && m_heldCommands.empty()) {
        for (const char *name : HeldCommands)
            if (QAction *action = m_main.command(QLatin1String(name))) {
                // The state is saved with the command, so one that was already disabled stays so
                // after the edit.
                m_heldCommands.emplace_back(action, action->isEnabled());
                action->setEnabled(false);
            }
    } else if (!hold) {
        for (const auto &[action, enabled] : m_heldCommands)
            if (action)
                action->setEnabled(enabled);
        m_heldCommands.clear();
    }
}

// Fills the boxes of the edit sheet and the other-features box. The form's remaining values are
// not used here; SetEditMode hands the row to the view's ShowDiscDetails for those controls.
void TProfileEditor::fillEditControls()
{
    const ProfileEditForm form = editFormOf(m_editRow, QLocale::system());
    m_ebxInfoEditName->setText(form.title);
    m_ebxInfoEditProductionYear->setText(form.productionYear);
    m_ebxInfoEditDVDRelease->setText(form.dvdRelease);
    m_ebxInfoEditPurchaseDate->setText(form.purchaseDate);
    m_ebxInfoEditRunningTime->setText(form.runningTime);
    m_cmbInfoEditMPAA->setCurrentIndex(form.mpaaPosition);
    m_cmbInfoEditCaseType->setCurrentIndex(form.caseTypePosition);
    m_ebxInfoEditCollectionNumber->setText(form.collectionNumber);
    m_cmbInfoEditRegion->setCurrentIndex(form.regionPosition);
    m_view.m_ebxFeaturesOtherFeatures->setText(form.otherFeatures);
    showGenresAndStudios();
}

// Collects the controls as they stand, without checks or conversion; validateEditForm and
// writeEditForm interpret the texts.
ProfileEditForm TProfileEditor::readForm() const
{
    const TProfileView &v = m_view;
    ProfileEditForm f;
    f.title = m_ebxInfoEditName->text();
    f.productionYear = m_ebxInfoEditProductionYear->text();
    f.dvdRelease = m_ebxInfoEditDVDRelease->text();
    f.purchaseDate = m_ebxInfoEditPurchaseDate->text();
    f.runningTime = m_ebxInfoEditRunningTime->text();
    f.collectionNumber = m_ebxInfoEditCollectionNumber->text();
    f.mpaaPosition = m_cmbInfoEditMPAA->currentIndex();
    f.caseTypePosition = m_cmbInfoEditCaseType->currentIndex();
    f.regionPosition = m_cmbInfoEditRegion->currentIndex();
    f.video = v.videoBoxes();
    f.aspectRatio = v.m_ebxInfoRatio->text();
    f.dualSided = v.m_cbxFormatDualSided->isChecked();
    f.dualLayer = v.m_cbxFormatDualLayer->isChecked();
    // Tracks come from the view's buffer and not from the grid, because editAudioTrack puts
    // accepted changes there.
    f.tracks = v.AudioTracks;
    f.sceneAccess = v.m_cbxFeatureSceneAccess->isChecked();
    f.commentary = v.m_cbxFeatureCommentary->isChecked();
    f.trailer = v.m_cbxFeatureTrailer->isChecked();
    f.deleted = v.m_cbxFeatureDeleted->isChecked();
    f.makingOf = v.m_cbxFeatureMakingOf->isChecked();
    f.prodNotes = v.m_cbxFeatureProdNotes->isChecked();
    f.game = v.m_cbxFeatureGame->isChecked();
    f.otherFeatures = v.m_ebxFeaturesOtherFeatures->text();
    f.overview = v.m_mmoInfoOverview->toPlainText();
    for (std::size_t i = 0; i < f.subtitles.size(); ++i)
        f.subtitles[i] = v.m_cbxSubtitles[i]->isChecked();
    f.chosenDirector = m_chosenDirector;
    return f;
}

// Reads m_editRow and not the form, since genres and studios are chosen in dialogs that work from
// that row. Without an open catalogue the studio names stay empty.
void TProfileEditor::showGenresAndStudios()
{
    const CollectionRow &r = m_editRow;
    m_lblInfoEditGenres->setText(ProfileTexts::nestedList(
        {r.integer(Col::GENRE_ID1), r.integer(Col::GENRE_ID2), r.integer(Col::GENRE_ID3)}, ProfileTexts::genre));
    TDataMod *dm = m_main.dataModule();
    m_lblInfoEditStudios->setText(
        dm ? ProfileTexts::nestedList(
                 {r.integer(Col::STUDIO_ID1), r.integer(Col::STUDIO_ID2), r.integer(Col::STUDIO_ID3)},
                 [dm](int id) { return dm->LookupStudioName(id); })
           : QString());
}

// --- Save and Cancel ----------------------------------------------------------

void TProfileEditor::bbtnInfoEditOKClick()
{
    // Enter in a box also arrives here, by way of the button's click, so the mode is tested first.
    if (!editing())
        return;
    const ProfileEditForm form = readForm();
    const QLocale locale = QLocale::system();
    // One date serves both checking and writing, so a two-digit year gets the same century in both
    // even if midnight passes between them.
    const QDate today = Seam::now().date();
    const ProfileEditErrors errors = validateEditForm(form, locale, today);
    if (!errors.message.isEmpty()) {
        // The focus is moved before the message, so the user is back in the title box once it
        // closes.
        if (errors.titleInvalid)
            m_ebxInfoEditName->setFocus();
        Seam::showError(errors.message);
        return;
    }

    QString upc;
    {
        // The block ends the busy cursor before the focus and lock state are dealt with below.
        const BusyCursor busy;
        // Changes go into a separate row, so if a number doesn't fit or storing fails, m_editRow
        // is as before and the edit stays open.
        CollectionRow row = m_editRow;
        writeEditForm(form, row, locale, today);
        TDataMod &dm = dataMod();
        if (m_newRow)
            dm.insertCollection(row);
        else
            dm.storeCollection(row);
        // Stored: a second Save after a failed commit stores it again.
        m_newRow = false;
        // Taken over before the commit, so a retry starts from the row as it was stored.
        m_editRow = row;
        dm.commit();
        upc = row.upc();
        // Edit mode ends first, so that the reopened query shows the stored row.
        SetEditMode(false);
        reopenOn(upc);
    }
    m_main.focusTitleList();
    // A saved row that the filters now hide leaves another profile on screen,
    // whose own lock state stands.
    if (m_view.currentUpc() == upc)
        m_view.SetContributionAllowed(true);
    m_main.focusTitleFilter();
}

// Reopens the collection query and returns to the given profile, with the attached controls
// switched off meanwhile so they don't follow the steps in between.
void TProfileEditor::reopenOn(const QString &upc)
{
    TDataMod &dm = dataMod();
    TCollectionQuery &query = dm.qryCollection();
    query.disableControls();
    try {
        dm.reopenCollectionQuery();
        query.locate(upc);
    } catch (...) {
        // Controls are switched on again before the error travels on; otherwise the list would
        // stay cut off from the query.
        query.enableControls();
        throw;
    }
    query.enableControls();
    // The counts above the list follow the row added.
    m_main.setCounts(dm.collectionCount(), query.rowCount());
    // The filters may leave no rows at all, and then there is no profile to show.
    m_main.ShowProfilePane(query.rowCount() > 0);
}

void TProfileEditor::bbtnInfoEditCancelClick()
{
    if (!editing())
        return;
    const BusyCursor busy;
    // A rollback that fails leaves the edit open on its row.
    TDataMod &dm = dataMod();
    // A transaction need not be open, so the rollback depends on one. It comes before the row is
    // dropped and edit mode ends.
    if (dm.inTransaction())
        dm.rollback();
    m_editRow = CollectionRow();
    m_newRow = false;
    SetEditMode(false);
    m_main.focusTitleList();
    // Runs the query after edit mode has ended, so the pane goes back to stored data in view mode.
    m_main.RunCollectionQuery(true);
    m_main.focusTitleFilter();
}

// --- the track editor and the people dialogs ----------------------------------

void TProfileEditor::sbtnAudioClick()
{
    if (!editing())
        return;
    int track = 0;
    QObject *source = sender();
    if (source == m_view.m_sgAudioFormats) {
        // A selected row yields one index per cell, and several rows may be selected; the lowest
        // row number wins, and 0 stands for nothing found yet.
        const QModelIndexList selected = m_view.m_sgAudioFormats->selectionModel()->selectedIndexes();
        for (const QModelIndex &index : selected)
            if (track == 0 || index.row() < track)
                track = index.row();
    } else {
        for (std::size_t i = 0; i < m_view.m_sbtnAudio.size(); ++i)
            if (source == m_view.m_sbtnAudio[i])
                track = int(i) + 1;
    }
    // Drops the 0 of an empty selection or unknown sender, and rows beyond the buffer, before
    // editAudioTrack uses the number as an index.
    if (track >= 1 && track <= int(m_view.AudioTracks.size()))
        editAudioTrack(track);
}

void TProfileEditor::editAudioTrack(int track)
{
    // A reference into the view's buffer: accepting the dialog changes the buffer, while the row
    // changes only when Save writes the form.
    AudioTrack &entry = m_view.AudioTracks[std::size_t(track - 1)];
    TfrmEditAudioTrack dialog(entry, m_main.widget());
    if (dialog.exec() != QDialog::Accepted)
        return;
    entry = dialog.track();
    m_view.ShowAudioTracks();
}

void TProfileEditor::bbtnAssignActorsClick()
{
    if (!editing())
        return;
    TDataMod &dm = dataMod();
    const QString upc = m_editRow.upc();
    {
        // The dialog gets the title from the box, which may differ from the row's while the edit
        // is open.
        TfrmAddActors dialog(dm, upc, m_ebxInfoEditName->text(), m_main.widget());
        dialog.exec();
    }
    // Credits are reopened whatever the dialog returned, so the list shows the changes made in it.
    dm.OpenCredits(upc);
    m_view.showCredits();
}

void TProfileEditor::bbtnDirectorEditClick()
{
    if (!editing())
        return;
    TfrmDirectProduce dialog(dataMod(), QStringLiteral("Director"), m_main.widget());
    if (dialog.exec() != QDialog::Accepted || dialog.resultId() == 0)
        return;
    // Remembered here and written to the row at Save; an ID of 0 was turned away above because it
    // means no pick.
    m_chosenDirector = dialog.resultId();
    m_view.m_lblDirector->setText(dialog.resultName());
}

void TProfileEditor::bbtnInfoGenresEditClick()
{
    if (!editing())
        return;
    TfrmGenreStudio dialog(dataMod(), TfrmGenreStudio::Mode::Genre, m_editRow, m_main.widget());
    dialog.exec();
    // The names are rebuilt without asking how the dialog ended; an unchanged row just gives the
    // same text.
    showGenresAndStudios();
}

void TProfileEditor::bbtnInfoStudioEditClick()
{
    if (!editing())
        return;
    TfrmGenreStudio dialog(dataMod(), TfrmGenreStudio::Mode::Studio, m_editRow, m_main.widget());
    dialog.exec();
    showGenresAndStudios();
}
