// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// TProfileView: the display of the current profile, the credits, the lock.
#include "TProfileView.h"

#include "ContributorLine.h"
#include "CreditsTableModel.h"
#include "LoanStatus.h"
#include "ProfilePictures.h"
#include "ProfileSummary.h"
#include "ProfileTexts.h"
#include "TProfileEditor.h"
#include "TReviewLoanLists.h"
#include "TReviewStars.h"
#include "base/AppFolders.h"
#include "base/Seam.h"
#include "database/TDataMod.h"
#include "formats/SafeFileName.h"
#include "images/TCoverImagePane.h"
#include "widgets/BusyCursor.h"
#include "widgets/IMainWindow.h"
#include "widgets/MainLayoutRules.h"
#include "widgets/TLinkLabel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

namespace {

// Shows the current row of the collection query in the profile pane and carries out the pane's
// commands, such as unlocking a profile or jumping to a filmography. A row change arrives in
// followCurrentRow and goes on to dsCollectionDataChange, which reads the row by its UPC, has it
// summarized and fills the parts of the pane one after another. It also sets m_currentUpc,
// m_hasProfile and m_row, on which the later commands and the lock state rely. While
// ProfileEditing is set, the pane belongs to the editor: row changes are not displayed, and
// unlocking, filmography jumps and hiding the pane do nothing. Profiles appear only once a data
// module is attached.
const QString CorruptedMessage = QStringLiteral(
    "This DVD profile is corrupted and cannot be unlocked.\rTo correct this problem, refresh this profile from QMS.");
const QString UnlockQuestion = QStringLiteral(
    "This DVD was not entered manually.  Unlocking this profile will allow\rchanges to the profile in your "
    "database. However, it will also disable\rautomatic refresh if changes are made to the online version of the "
    "profile.\r\rUnlock this DVD profile?");

// Sets a box without sending toggled. The three picture format boxes have handlers that write all
// the format boxes back, so a signal from here would run those rules on boxes that are only half
// updated.
void setChecked(QCheckBox *box, bool on)
{
    const QSignalBlocker quiet(box);
    box->setChecked(on);
}

} // namespace

// The order matters: the build methods create the controls, connectControls needs them and the
// unlock command, and the calls after that write into them.
TProfileView::TProfileView(IMainWindow &main, const ProfilePaneHosts &hosts, TCoverImagePane &covers)
    : QObject(nullptr), m_main(main), m_hosts(hosts), m_covers(covers)
{
    setObjectName(QStringLiteral("profileView"));
    QFont small = m_hosts.tsInfo->font();
    small.setPointSize(8);
    m_hosts.tsInfo->setFont(small);
    m_tsGenInfoView = m_hosts.tsGenInfoView;

    buildGenInfoView();
    buildFeatures();
    buildAudioVideo();
    buildOverview();
    buildCredits();
    m_mnuDVDUnlock = m_main.command(QStringLiteral("mnuDVDUnlock"));
    connectControls();

    // View mode: the groups read only, the audio grid without a selection.
    for (QGroupBox *group : {m_gbxAudioFormats, m_gbxVideoFormats, m_gbxDiscExtras, m_gbxDiscFormats, m_gbxSubtitles}) {
        // Read only, yet dark enough to read.
        QPalette p = group->palette();
        // Only the colours of the disabled state change, so a group that is enabled for editing
        // shows its normal ones.
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(QPalette::Disabled, role, QColor(96, 96, 96));
        group->setPalette(p);
        // Disabling a group disables every box inside it, while each box keeps its own enabled
        // setting for the time the group is enabled again.
        group->setEnabled(false);
    }
    ShowAudioTracks();
    ShowReview(0);
    SetContributionAllowed(false);
    // No resize has been handled yet, so the layout rule is run once by hand.
    applyGenInfoViewRule();
    // The editor comes last because it is handed this view and uses its controls, which must all
    // exist by then.
    m_editor = std::make_unique<TProfileEditor>(m_main, m_hosts, m_covers, *this);
}

// Defined here, where TProfileEditor is a complete type, as the unique_ptr needs that to delete
// the editor.
TProfileView::~TProfileView() = default;

void TProfileView::connectControls()
{
    connect(m_mnuDVDUnlock, &QAction::triggered, this, &TProfileView::mnuDVDUnlockClick);
    connect(m_lblContributor, &TLinkLabel::clicked, this, &TProfileView::lblContributorClick);
    connect(m_lblDirector, &TLinkLabel::clicked, this, &TProfileView::lblDirectorClick);
    connect(m_dbgCredits, &QTableView::clicked, this, &TProfileView::dbgCreditsCellClick);
    // A scroll area reports the position in the coordinates of its viewport, so it is the viewport
    // that maps it to the screen.
    connect(m_dbgCredits, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_pmActors->popup(m_dbgCredits->viewport()->mapToGlobal(at)); });
    connect(m_pmActorsFormatFML, &QAction::triggered, this, &TProfileView::pmActorsFormatFMLClick);
    connect(m_pmActorsFormatLFM, &QAction::triggered, this, &TProfileView::pmActorsFormatLFMClick);
    connect(m_hosts.pcInfo, &QTabWidget::currentChanged, this, &TProfileView::pcInfoChange);
    connect(m_hosts.pcInfoBigPic, &QStackedWidget::currentChanged, this, &TProfileView::showProfileSheet);
    connect(&m_covers, &TCoverImagePane::creditsDetachRequested, this, [this] {
        m_credits->setAttached(false);
        m_dbgCredits->repaint();
    });
    connect(&m_covers, &TCoverImagePane::creditsAttachRequested, this, [this] { m_credits->setAttached(true); });
    connect(m_cbxFormatFullFrame, &QCheckBox::toggled, this, &TProfileView::cbxFormatFullFrameClick);
    connect(m_cbxFormatPanScan, &QCheckBox::toggled, this, &TProfileView::cbxFormatPanScanClick);
    connect(m_cbxFormatLetterbox, &QCheckBox::toggled, this, &TProfileView::cbxFormatLetterboxClick);
}

// Moves the view from one collection query to another; null leaves it without data. The old
// connection goes first, since otherwise a row change in the former query would still redraw the
// pane, and attaching the same module twice would redraw it twice. Nothing is drawn here: that
// waits for the next currentChanged.
void TProfileView::attachDataModule(TDataMod *dataModule)
{
    if (m_dataMod)
        disconnect(&m_dataMod->qryCollection(), nullptr, this, nullptr);
    m_dataMod = dataModule;
    if (m_dataMod)
        connect(&m_dataMod->qryCollection(), &TCollectionQuery::currentChanged, this,
                &TProfileView::followCurrentRow);
}

// Drops a signal about the row already on screen, which saves reading the row, its credits and its
// covers again. A fetch of 0 in m_shownRow means that no row counts as shown, and ForceImageReload
// gets the same row through once more.
void TProfileView::followCurrentRow()
{
    if (m_dataMod && m_shownRow.fetch != 0 && m_dataMod->qryCollection().currentRowKey() == m_shownRow
        && !m_dataMod->ForceImageReload)
        return;
    dsCollectionDataChange();
}

ProfileLockState TProfileView::GetLockState() const { return ProfileLock::stateOf(m_row); }

bool TProfileView::currentProfileOpensEditor() const
{
    return ProfileLock::opensEditorOnDoubleClick(GetLockState());
}

// --- the display ----------------------------------------------------------

void TProfileView::dsCollectionDataChange()
{
    // While editing, the pane belongs to the row being edited.
    if (!m_dataMod || !m_dataMod->ProfileDisplayEnabled || ProfileEditing)
        return;
    TDataMod &dm = *m_dataMod;

    // The key is noted only after the checks above. A new row that was skipped during an edit
    // therefore does not count as shown, and the next signal for it draws it.
    m_shownRow = dm.qryCollection().currentRowKey();
    m_currentUpc = dm.qryCollection().currentUpc();
    std::optional<CollectionRow> found;
    if (!m_currentUpc.isEmpty())
        found = dm.findCollection(m_currentUpc);
    // With no UPC, or a UPC that finds no row, the display goes on with an empty row, so nothing
    // of the previous profile stays on screen. m_hasProfile must be set before showContributor,
    // which decides with it whether the unlock command is enabled.
    m_hasProfile = found.has_value();
    m_row = found ? std::move(*found) : CollectionRow();

    QString director;
    if (const auto d = dm.findDirector(m_row.integer(Col::DIRECTOR_ID)))
        director = d->fullName;
    const ProfileSummary summary = summarizeProfile(
        m_row, [&dm](int id) { return dm.LookupStudioName(id); }, director, Seam::now());

    showGeneralInformation(summary);
    ShowReview(summary.review);
    m_lblStudio->setText(summary.studios);
    m_lblGenre->setText(summary.genres);
    showLoanStatus(summary);
    showContributor(summary);
    // OpenCredits has to come first, because showCredits takes whatever credits the data module
    // holds at that moment.
    dm.OpenCredits(m_currentUpc);
    showCredits();
    ShowDiscDetails(m_row);
    handOverCoverImages();
}

void TProfileView::showGeneralInformation(const ProfileSummary &s)
{
    // Labels without a buddy show "&" as written, so the title goes in as stored.
    m_lblMovieTitle->setText(s.title);
    m_lblUPC->setText(s.upc);
    m_lblProductionYear->setText(s.productionYear);
    m_lblCollectionNumber->setText(s.collectionNumber);
    m_lblRunningTime->setText(s.runningTime);
    m_lblRegion->setText(s.region);
    m_lblMPAA->setText(s.mpaa);
    m_lblDVDReleaseDate->setText(s.dvdRelease);
    m_lblPurchaseDate->setText(s.purchased);
    m_lblCaseType->setText(s.caseType);
    m_lblDirector->setText(s.director);
}

void TProfileView::showLoanStatus(const ProfileSummary &s)
{
    // Both texts are kept because the choice between them is made again whenever the label's width
    // changes.
    m_statusShort = s.loan.shortText;
    m_statusLong = s.loan.longText;
    m_imgDVDStatus->setPixmap(QPixmap::fromImage(ProfilePictures::loanIcon(s.loan.icon)));
    QPalette p = m_lblStatus->palette();
    p.setColor(QPalette::WindowText, s.loan.colour);
    m_lblStatus->setPalette(p);
    FitStatusText();
}

// Hands fitStatusText the width of the long text in the label's font and the width of the label,
// and shows the text and tooltip it answers with. It has to run after either side changes:
// showLoanStatus calls it for new texts, applyGenInfoViewRule for a new width.
void TProfileView::FitStatusText()
{
    LoanStatus status;
    status.shortText = m_statusShort;
    status.longText = m_statusLong;
    const StatusFit fit =
        fitStatusText(status, m_lblStatus->fontMetrics().horizontalAdvance(m_statusLong), m_lblStatus->width());
    m_lblStatus->setText(fit.text);
    m_lblStatus->setToolTip(fit.hint);
}

void TProfileView::showContributor(const ProfileSummary &s)
{
    SetContributionAllowed(s.contributor.contributionAllowed);
    m_lblContributor->setText(s.contributor.text);
    // The tooltip is more than a hint: lblContributorClick reads it back as the link to open, and
    // an empty one makes the click do nothing. Any other text put here would be opened as an
    // address.
    m_lblContributor->setToolTip(s.contributor.hint);
    m_lblContributor->setLinkLook(s.contributor.linkLook());
}

void TProfileView::ShowReview(int level)
{
    m_stars->showLevel(level);
    m_lists->setReviewPosition(level);
}

void TProfileView::showCredits()
{
    // Without a data module the list is emptied rather than left as it was.
    m_credits->setCredits(m_dataMod ? m_dataMod->credits() : std::vector<CreditRow>());
    pnlCreditsResize();
}

// Works from the row it is given and not from m_row, so it can also show a row that is not the
// current profile.
void TProfileView::ShowDiscDetails(const CollectionRow &row)
{
    // Boxes that simply mirror one column are listed here. The picture formats go through
    // VideoFormats instead, because their boxes depend on one another.
    const std::pair<QCheckBox *, Col::Index> boxes[] = {
        {m_cbxFeatureSceneAccess, Col::FTR_SCENEACC}, {m_cbxFeatureCommentary, Col::FTR_COMMENTARY},
        {m_cbxFeatureProdNotes, Col::FTR_PRODNOTES},   {m_cbxFeatureTrailer, Col::FTR_TRAILER},
        {m_cbxFeatureDeleted, Col::FTR_DELETED},       {m_cbxFeatureMakingOf, Col::FTR_MAKINGOF},
        {m_cbxFeatureGame, Col::FTR_GAME},             {m_cbxFormatDualSided, Col::FRMT_DUALSIDE},
        {m_cbxFormatDualLayer, Col::FRMT_DUALLYR},     {m_cbxSubtitles[0], Col::STL_ENGLISH},
        {m_cbxSubtitles[1], Col::STL_FRENCH},          {m_cbxSubtitles[2], Col::STL_SPANISH},
        {m_cbxSubtitles[3], Col::STL_JAPANESE},        {m_cbxSubtitles[4], Col::STL_CHINESE},
        {m_cbxSubtitles[5], Col::STL_OTHER},
    };
    for (const auto &[box, column] : boxes)
        setChecked(box, row.boolean(column));
    setVideoBoxes(VideoFormats::displayed(row.boolean(Col::FRMT_LBX), row.boolean(Col::FRMT_PNS),
                                          row.boolean(Col::FRMT_FULLFRM), row.boolean(Col::FRMT_16X9)));
    m_ebxInfoRatio->setText(row.text(Col::ASPECT_RATIO));
    m_lblFeaturesOtherFeatures->setText(row.text(Col::FTR_OTHER));
    m_mmoInfoOverview->setPlainText(row.text(Col::OVERVIEW));
    // This replaces the whole track buffer, so calling it during an edit would discard the track
    // changes made so far.
    AudioTracks = audioTracksOf(row);
    ShowAudioTracks();
}

// Tracks count from 1 in the table and from 0 in the vector: track 1 is AudioTracks[0] and goes
// into table row 1, while row 0 is left alone. The table needs an item in the first three cells of
// each track's row, since item() gives null for a cell without one.
void TProfileView::ShowAudioTracks()
{
    for (int n = 1; n <= int(AudioTracks.size()); ++n) {
        const auto cells = audioTrackCells(AudioTracks[std::size_t(n - 1)]);
        for (int c = 0; c < 3; ++c)
            m_sgAudioFormats->item(n, c)->setText(cells[std::size_t(c)]);
    }
}

void TProfileView::handOverCoverImages()
{
    // A UPC that would lead out of the images folder names no cover.
    const QString prefix = SafeFileName::isSafe(m_currentUpc) ? m_main.folders().images + m_currentUpc : QString();
    // m_dataMod is used unchecked, so this may only be called once a data module is known to be
    // there, as in dsCollectionDataChange.
    const bool newRequest = m_coverHandOver.handOver(prefix, m_dataMod->ForceImageReload);
    m_main.HandOverCoverImages(prefix, newRequest);
}

// --- video format rules ----------------------------------------------------

VideoFormats TProfileView::videoBoxes() const
{
    VideoFormats v;
    v.widescreen = m_cbxFormatLetterbox->isChecked();
    v.panScan = m_cbxFormatPanScan->isChecked();
    v.fullFrame = m_cbxFormatFullFrame->isChecked();
    v.enhanced16x9 = m_cbxFormat16x9->isChecked();
    return v;
}

void TProfileView::setVideoBoxes(const VideoFormats &v)
{
    setChecked(m_cbxFormatLetterbox, v.widescreen);
    setChecked(m_cbxFormatPanScan, v.panScan);
    setChecked(m_cbxFormatFullFrame, v.fullFrame);
    setChecked(m_cbxFormat16x9, v.enhanced16x9);
    // Whether 16x9 can be chosen depends on the other formats, so it is worked out again each time
    // the boxes are written.
    m_cbxFormat16x9->setEnabled(v.enhanced16x9Enabled());
}

// Reads all four boxes, lets VideoFormats apply the rule for full frame and writes the outcome
// back. The box has already changed when this runs, so v holds the new value before setFullFrame;
// the call is there for its effect on the other formats. The two handlers below work the same way.
void TProfileView::cbxFormatFullFrameClick()
{
    VideoFormats v = videoBoxes();
    v.setFullFrame(m_cbxFormatFullFrame->isChecked());
    setVideoBoxes(v);
}

void TProfileView::cbxFormatPanScanClick()
{
    VideoFormats v = videoBoxes();
    v.setPanScan(m_cbxFormatPanScan->isChecked());
    setVideoBoxes(v);
}

void TProfileView::cbxFormatLetterboxClick()
{
    VideoFormats v = videoBoxes();
    v.setWidescreen(m_cbxFormatLetterbox->isChecked());
    setVideoBoxes(v);
}

// --- contribution, pane, lock -----------------------------------------------

void TProfileView::SetContributionAllowed(bool allowed)
{
    // The menu item and tbOnlineContributeDVD share one action.
    if (QAction *contribute = m_main.command(QStringLiteral("mnuOnlineContributeDVD")))
        contribute->setEnabled(allowed);
    // Locked is simply the opposite of open to contribution, so the two must be changed together,
    // through this method.
    ProfileLocked = !allowed;
    // Without a profile on screen there is nothing to unlock.
    m_mnuDVDUnlock->setEnabled(!allowed && m_hasProfile);
}

void TProfileView::ShowProfilePane(bool visible)
{
    // The editor stays on screen until Save or Cancel, whatever the list shows.
    if (ProfileEditing)
        return;
    // A call that comes during an edit is dropped, not remembered: m_paneShown keeps its old
    // value, and the caller has to ask again after the edit.
    m_paneShown = visible;
    showProfileSheet();
    m_covers.setSmallImagesVisible(visible);
    // The menu item and tbRefreshDVD share one action.
    if (QAction *refresh = m_main.command(QStringLiteral("mnuOnlineRefreshDVD")))
        refresh->setEnabled(visible);
    // Only hiding touches the contribution state. When the pane is shown, showContributor sets it
    // from the profile itself.
    if (!visible)
        SetContributionAllowed(false);
}

// The sheet is a page of pcInfoBigPic: it shows only while it is the page on
// top, so the large cover view is never drawn over it.
void TProfileView::showProfileSheet()
{
    m_hosts.tsInfo->setVisible(m_paneShown && m_hosts.pcInfoBigPic->currentWidget() == m_hosts.tsInfo);
}

void TProfileView::mnuDVDUnlockClick()
{
    // While editing, the profile on screen is the row being edited (one that
    // may be edited, or a new one), not the row behind it; and a change made
    // now would go into the edit's transaction and vanish with its Cancel.
    if (!m_hasProfile || ProfileEditing)
        return;
    // The menu item is enabled by the contribution rule and not by the lock state, so the state is
    // checked here again. A corrupted profile gets an explanation, any other that cannot be
    // unlocked is passed over silently, and only then is the user asked.
    const ProfileLockState state = GetLockState();
    if (state == ProfileLockState::Corrupted) {
        Seam::showError(CorruptedMessage);
        return;
    }
    if (!ProfileLock::unlockEnabled(state))
        return;
    if (!Seam::confirm(UnlockQuestion))
        return;
    UnlockCurrentProfile();
}

void TProfileView::UnlockCurrentProfile()
{
    if (!m_dataMod)
        return;
    // The row is read afresh, so what goes back is the table's present content with one column
    // changed, not the copy made for the display. If the row is gone by now, nothing is written.
    std::optional<CollectionRow> row = m_dataMod->findCollection(m_currentUpc);
    if (!row)
        return;
    // The mark goes into the CRC column itself and replaces the value there.
    row->setInteger(Col::CRC, ProfileLock::UnlockedMark);
    m_dataMod->storeCollection(*row);
    // m_row still holds the old CRC at this point; the lock state follows only when the row is
    // displayed again.
    m_main.RunCollectionQuery(true);
}

// --- links and the credits ---------------------------------------------------

void TProfileView::lblContributorClick()
{
    const QString link = m_lblContributor->toolTip();
    if (link.isEmpty())
        return;
    const BusyCursor busy;
    Seam::urlOpener().open(contributorAddress(link));
}

// The jump is a callback that may be unset, in which case the click does nothing.
void TProfileView::lblDirectorClick()
{
    // A filmography's jump would move the title list under the editor.
    if (directorFilmography && m_hasProfile && !ProfileEditing)
        directorFilmography(m_row.integer(Col::DIRECTOR_ID), m_lblDirector->text());
}

void TProfileView::dbgCreditsCellClick(const QModelIndex &index)
{
    // credit() can give null for a row, so the pointer is tested before its ID and name are passed
    // on.
    const CreditRow *credit = m_credits->credit(index.row());
    if (credit && actorFilmography && !ProfileEditing)
        actorFilmography(credit->id, credit->fullName);
}

void TProfileView::pcInfoChange() { pnlCreditsResize(); }

void TProfileView::pnlCreditsResize()
{
    // The table's width includes the scroll bar, so the bar's extent goes into the sum along with
    // it.
    const int scrollBar = m_dbgCredits->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_dbgCredits);
    const auto columns = MainLayoutRules::creditsColumns(m_dbgCredits->width(), scrollBar);
    // In a very narrow table the computed widths could fall below zero, and a column width must
    // not be negative.
    m_dbgCredits->setColumnWidth(CreditsTableModel::ActorColumn, std::max(0, columns.first));
    m_dbgCredits->setColumnWidth(CreditsTableModel::RoleColumn, std::max(0, columns.second));
}

void TProfileView::pmActorsFormatFMLClick() { setActorNameFormat(0); }

void TProfileView::pmActorsFormatLFMClick() { setActorNameFormat(1); }

// Format 0 ticks the FML entry and 1 the LFM entry. The main window gets the format before the
// credits are opened again, so that the reload can already use it; without a data module only the
// setting changes.
void TProfileView::setActorNameFormat(int format)
{
    m_pmActorsFormatFML->setChecked(format == 0);
    m_pmActorsFormatLFM->setChecked(format == 1);
    m_main.setActorNameFormat(format);
    if (m_dataMod) {
        m_dataMod->OpenCredits(m_currentUpc);
        showCredits();
    }
}

// --- the information block's layout rule ------------------------------------

bool TProfileView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == m_tsGenInfoView)
            applyGenInfoViewRule();
        else if (watched == m_pnlCredits)
            pnlCreditsResize();
    }
    // The base class answers false, so the resize still reaches the widget after the rule has run.
    return QObject::eventFilter(watched, event);
}

// Places the information block by hand for the page's present width. The label and button
// measurements it starts from are ones it does not change, so running it twice at the same width
// gives the same result.
void TProfileView::applyGenInfoViewRule()
{
    const int pageWidth = m_tsGenInfoView->width();
    const auto g = MainLayoutRules::genInfoView(pageWidth, m_genInfoBlockWidth, m_lblStatus->x(),
                                                m_sbtnSetStatus->width(), m_main.designSizes());
    m_pnlGenInfoRight->setGeometry(g.blockLeft, m_pnlGenInfoRight->y(), g.blockWidth, m_pnlGenInfoRight->height());
    m_bvlInfo->move(g.bevelLeft, m_bvlInfo->y());
    m_sbtnSetStatus->move(g.statusButtonLeft, m_sbtnSetStatus->y());
    m_lblStatus->resize(g.statusLabelWidth, m_lblStatus->height());
    // The list sits over the status label with 2 pixels to spare above and below: a label at y 100
    // with height 13 gives a list at y 98 with height 17.
    m_lists->setLoanListGeometry(
        QRect(g.loanListLeft, m_lblStatus->y() - 2, g.loanListWidth, m_lblStatus->height() + 4));
    // These labels end 2 pixels before the page's right edge. On a page 300 wide, a label at x 80
    // gets 218; on one 60 wide the sum is -22, which becomes 0.
    for (QLabel *label : m_fullWidthValues)
        label->resize(std::max(0, pageWidth - label->x() - 2), label->height());
    for (QLabel *label : m_leftValues)
        label->resize(std::max(0, g.bevelLeft - 2 - label->x()), label->height());
    // These widths are counted from the left edge of the right-hand block and not of the page, so
    // blockLeft does not enter into them.
    for (QLabel *label : m_rightValues)
        label->resize(std::max(0, g.blockWidth - label->x()), label->height());
    // This comes last because the status label has just been given a new width, and the long text
    // may fit now or no longer fit.
    FitStatusText();
}
