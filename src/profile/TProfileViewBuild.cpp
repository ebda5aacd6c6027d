// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// TProfileView: the controls of the profile sheet and the credits panel.
#include "TProfileView.h"

#include "CreditsTableModel.h"
#include "ProfilePictures.h"
#include "ProfileTexts.h"
#include "TReviewLoanLists.h"
#include "TReviewStars.h"
#include "database/Columns.h"
#include "database/Vocabulary.h"
#include "widgets/IMainWindow.h"
#include "widgets/TElidingLabel.h"
#include "widgets/TLinkLabel.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Rows of the information block, top to bottom. The rows from BlockFirstRow
// on have the right-hand block beside them; the others span the page.
enum InfoRow { RowTitle, RowGenre, RowStudio, RowUpc, RowYear, RowNumber, RowRunningTime, RowDvdRelease,
               // RowCount is no row but their number, 11; the page's height is worked out from it,
               // so a new row belongs before it.
               RowPurchased, RowStatus, RowRegion, RowCount };
constexpr int BlockFirstRow = RowUpc;
// Counts both ends: RowStatus 9 - RowUpc 3 + 1 = 7 rows. RowRegion lies below the block and so has
// the page's whole width again.
constexpr int BlockRows = RowStatus - RowUpc + 1;
constexpr int Margin = 2;
constexpr int SmallButtonWidth = 16;

// Hands the widget back with its own type, so that creating, naming and storing it fit in one
// expression. The name is read as Latin-1.
template<typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// At least 14 pixels, however small the font: the 13 pixel loan icon and the 11 pixel stars are
// centred in a row, and a lower row would give them a negative offset. A font height of 11 gives
// 14, one of 16 gives 18.
int rowHeight(const QFontMetrics &fm) { return std::max(14, fm.height() + 2); }

// Width of the longest text in pixels, 0 for an empty list. It holds only for the font behind
// `fm`; text drawn in bold has to be measured with metrics of its own.
int widest(const QFontMetrics &fm, const QStringList &texts)
{
    int w = 0;
    for (const QString &t : texts)
        w = std::max(w, fm.horizontalAdvance(t));
    return w;
}

// The format is fixed to plain text because QLabel otherwise guesses, and would render a text that
// looks like markup. The parent owns the label, so callers may drop the pointer.
QLabel *plainLabel(QWidget *parent, const QString &text = QString())
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// A value of any length: elided, with the whole text as tooltip, where it
// does not fit.
QLabel *valueLabel(QWidget *parent)
{
    auto *label = new TElidingLabel(parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// The caption goes to QCheckBox as it is, which takes a single "&" for an accelerator mark; a
// literal one has to be written "&&".
QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption)
{
    return named(new QCheckBox(caption, parent), name);
}

// Giving the group to the constructor installs the layout on it, and a widget can have only one,
// so this is called once for each group. The callers end the column with a stretch, which keeps
// the boxes together at the top.
QVBoxLayout *groupColumn(QGroupBox *group)
{
    auto *l = new QVBoxLayout(group);
    l->setContentsMargins(4, 2, 4, 2);
    l->setSpacing(0);
    return l;
}

} // namespace

// Places everything by hand from the font's metrics instead of through a layout. m_tsGenInfoView
// must be set before the call. The values start with a provisional width of 10 pixels and are
// collected in three lists according to the edge they have to reach, so that they can be widened
// once the page's size is known.
void TProfileView::buildGenInfoView()
{
    QWidget *page = m_tsGenInfoView;
    const QFontMetrics fm(page->font());
    const int rowH = rowHeight(fm);
    // Top edge of a row. With rowH 18, RowUpc (3) starts at 2 + 3 * 18 = 56.
    const auto rowY = [rowH](int row) { return Margin + row * rowH; };
    const auto caption = [&](QWidget *parent, const QString &text, int x, int y, int width) {
        plainLabel(parent, text)->setGeometry(x, y, width, rowH);
    };

    // Rows across the page have short captions and long values; the rows
    // beside the block the reverse, so each group has its own value column.
    const QStringList wideCaptions{QStringLiteral("Title:"), QStringLiteral("Genre(s):"),
                                   QStringLiteral("Studio(s):"), QStringLiteral("Region:")};
    // The value column starts 6 pixels after the longest caption: with a longest caption of 50
    // pixels at 2 + 50 + 6 = 58.
    const int wideX = Margin + widest(fm, wideCaptions) + 6;
    const QStringList leftCaptions{QStringLiteral("UPC:"),           QStringLiteral("Production Year:"),
                                   QStringLiteral("Collection Num:"), QStringLiteral("Running Time:"),
                                   QStringLiteral("DVD Release:"),   QStringLiteral("Purchased:")};
    const int leftX = Margin + widest(fm, leftCaptions) + 6;
    // Matched with wideCaptions by index, so both must keep the same order and length. A table is
    // needed because Region is far from the other three rows.
    const int rows[] = {RowTitle, RowGenre, RowStudio, RowRegion};
    for (int i = 0; i < wideCaptions.size(); ++i)
        caption(page, wideCaptions.at(i), Margin, rowY(rows[i]), wideX - Margin);
    // Here the row is simply RowUpc + i, which works only while leftCaptions follows the enum from
    // RowUpc to RowPurchased without a gap.
    for (int i = 0; i < leftCaptions.size(); ++i)
        caption(page, leftCaptions.at(i), Margin, rowY(RowUpc + i), leftX - Margin);

    // Creates one value label and enters it in the list for its right edge. The lists are only
    // appended to, so building the page twice would leave the labels of the first run in them.
    const auto value = [&](const char *name, int row, int x, std::vector<QLabel *> &stretch) {
        QLabel *label = named(valueLabel(page), name);
        label->setGeometry(x, rowY(row), 10, rowH);
        stretch.push_back(label);
        return label;
    };
    m_lblMovieTitle = value("lblMovieTitle", RowTitle, wideX, m_fullWidthValues);
    QFont bold = m_lblMovieTitle->font();
    bold.setBold(true);
    m_lblMovieTitle->setFont(bold);
    // QLabel draws its text in the WindowText colour. Changing a copy of the label's palette
    // leaves its other colours as they were.
    QPalette navy = m_lblMovieTitle->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    m_lblMovieTitle->setPalette(navy);
    m_lblGenre = value("lblGenre", RowGenre, wideX, m_fullWidthValues);
    m_lblStudio = value("lblStudio", RowStudio, wideX, m_fullWidthValues);
    m_lblRegion = value("lblRegion", RowRegion, wideX, m_fullWidthValues);
    m_lblUPC = value("lblUPC", RowUpc, leftX, m_leftValues);
    m_lblProductionYear = value("lblProductionYear", RowYear, leftX, m_leftValues);
    m_lblCollectionNumber = value("lblCollectionNumber", RowNumber, leftX, m_leftValues);
    m_lblRunningTime = value("lblRunningTime", RowRunningTime, leftX, m_leftValues);
    m_lblDVDReleaseDate = value("lblDVDReleaseDate", RowDvdRelease, leftX, m_leftValues);
    m_lblPurchaseDate = value("lblPurchaseDate", RowPurchased, leftX, m_leftValues);

    // The status line: its icon right after the caption, so the text gets
    // all the room up to the status button.
    const QString statusCaption = QStringLiteral("Status:");
    // This row does not use leftX: the icon follows its own caption after 4 pixels, even where the
    // values above start further right.
    const int iconX = Margin + fm.horizontalAdvance(statusCaption) + 4;
    caption(page, statusCaption, Margin, rowY(RowStatus), iconX - Margin);
    m_imgDVDStatus = named(new QLabel(page), "imgDVDStatus");
    // Centres the 13 pixel high icon in the row: with rowH 18 it starts (18 - 13) / 2 = 2 pixels
    // down.
    m_imgDVDStatus->setGeometry(iconX, rowY(RowStatus) + (rowH - 13) / 2, 14, 13);
    m_lblStatus = named(valueLabel(page), "lblStatus");
    // 17 is the icon's width of 14 and a gap of 3. The label is in none of the three value lists,
    // because it ends at the status button and not at one of their edges; its width here and the
    // button's x of 0 are provisional.
    m_lblStatus->setGeometry(iconX + 17, rowY(RowStatus), 10, rowH);
    m_sbtnSetStatus = named(new QToolButton(page), "sbtnSetStatus");
    m_sbtnSetStatus->setArrowType(Qt::DownArrow);
    m_sbtnSetStatus->setToolTip(QStringLiteral("Set Movie Status"));
    m_sbtnSetStatus->setGeometry(0, rowY(RowStatus), SmallButtonWidth, rowH);

    // The right-hand block: review stars, rating, case type and contributor.
    m_pnlGenInfoRight = named(new QWidget(page), "pnlGenInfoRight");
    // A child of the page and not of the block: it stands to the left of the block, where a child
    // of the block would be clipped away.
    m_bvlInfo = named(new QFrame(page), "bvlInfo");
    m_bvlInfo->setFrameShape(QFrame::VLine);
    m_bvlInfo->setFrameShadow(QFrame::Sunken);
    m_stars = new TReviewStars(m_pnlGenInfoRight);
    m_stars->move(0, (rowH - ProfilePictures::StarSize) / 2);
    m_sbtnReview = named(new QToolButton(m_pnlGenInfoRight), "sbtnReview");
    m_sbtnReview->setArrowType(Qt::DownArrow);
    m_sbtnReview->setToolTip(QStringLiteral("Review Movie"));
    // Reads the width of the stars straight after their construction, so TReviewStars must have
    // its final size by then; no layout corrects the button's place later.
    m_sbtnReview->setGeometry(m_stars->width() + 4, 0, SmallButtonWidth, rowH);

    // Rating and case type, each value right after its caption.
    const auto rightRow = [&](const QString &text, const char *name, int row, const QStringList &names) {
        // Coordinates are relative to the block, so row 1 is the block's second line. `names`
        // holds the values the label can show.
        const int x = fm.horizontalAdvance(text) + 4;
        caption(m_pnlGenInfoRight, text, 0, row * rowH, x);
        QLabel *label = named(valueLabel(m_pnlGenInfoRight), name);
        label->setGeometry(x, row * rowH, 10, rowH);
        // Widens the block for the longest name in the vocabulary, not for the current value, so
        // its width does not change from one profile to the next.
        m_genInfoBlockWidth = std::max(m_genInfoBlockWidth, x + widest(fm, names));
        return label;
    };
    // The stars and their button set the least width. This has to come before the rightRow calls,
    // which only ever raise the value. QRect::right() is the last pixel inside, hence the + 1: a
    // button at 112 that is 16 wide has right() 127 and ends at 128.
    m_genInfoBlockWidth = m_sbtnReview->geometry().right() + 1;
    m_lblMPAA = rightRow(QStringLiteral("MPAA Rating:"), "lblMPAA", 1, Vocabulary::MpaaNames());
    m_lblCaseType = rightRow(QStringLiteral("Case Type:"), "lblCaseType", 2, Vocabulary::CaseTypeNames());
    const QString contributorCaption = QStringLiteral("Contributor:");
    caption(m_pnlGenInfoRight, contributorCaption, 0, 3 * rowH, fm.horizontalAdvance(contributorCaption) + 4);
    // The contributor stands on a line below its caption and so has the block's whole width. Its
    // text is not known in advance and adds nothing to that width.
    m_lblContributor = named(new TLinkLabel(m_pnlGenInfoRight), "lblContributor");
    m_lblContributor->setTextFormat(Qt::PlainText);
    m_lblContributor->setGeometry(0, 4 * rowH, 10, rowH);
    m_rightValues = {m_lblMPAA, m_lblCaseType, m_lblContributor};

    // A starting position only; the width was completed by the two rightRow calls above, so this
    // must stay below them.
    const int designLeft = m_main.designSizes().genInfoRightLeft;
    m_pnlGenInfoRight->setGeometry(designLeft, rowY(BlockFirstRow), m_genInfoBlockWidth, BlockRows * rowH);
    // The line is 2 pixels wide and starts 4 before the block, which leaves 2 pixels between them:
    // for a block at 200 it covers 196 and 197.
    m_bvlInfo->setGeometry(designLeft - 4, rowY(BlockFirstRow), 2, BlockRows * rowH);

    // The frame gives the information block the height of all its rows.
    page->setMinimumHeight(rowY(RowCount) + Margin);

    // Takes the buttons and the stars as pointers, so it can only be made once they exist.
    m_lists = std::make_unique<TReviewLoanLists>(m_main, *this, m_sbtnReview, m_stars, m_sbtnSetStatus, page);
    // The page gets no layout here, so nothing adapts its controls to a new size by itself; the
    // filter brings the page's events, resizing among them, to eventFilter.
    page->installEventFilter(this);
}

// Puts both groups into a content widget of their own and adds that to the sheet. The sheet must
// already have a layout, because the last line uses it without a check.
void TProfileView::buildFeatures()
{
    QWidget *sheet = m_hosts.tsFeatures;
    auto *content = new QWidget(sheet);
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(4);

    m_gbxDiscExtras = named(new QGroupBox(QStringLiteral("Disc Extras"), content), "gbxDiscExtras");
    QVBoxLayout *extras = groupColumn(m_gbxDiscExtras);
    m_cbxFeatureSceneAccess = checkBox(m_gbxDiscExtras, "cbxFeatureSceneAccess", QStringLiteral("Scene Access"));
    m_cbxFeatureCommentary = checkBox(m_gbxDiscExtras, "cbxFeatureCommentary", QStringLiteral("Commentary"));
    m_cbxFeatureProdNotes =
        checkBox(m_gbxDiscExtras, "cbxFeatureProdNotes", QStringLiteral("Production Notes/Cast Bios"));
    m_cbxFeatureTrailer = checkBox(m_gbxDiscExtras, "cbxFeatureTrailer", QStringLiteral("Theatrical Trailer(s)"));
    m_cbxFeatureDeleted = checkBox(m_gbxDiscExtras, "cbxFeatureDeleted", QStringLiteral("Deleted Scenes"));
    m_cbxFeatureMakingOf =
        checkBox(m_gbxDiscExtras, "cbxFeatureMakingOf", QStringLiteral("\"Making Of\" Feature/Documentary"));
    m_cbxFeatureGame = checkBox(m_gbxDiscExtras, "cbxFeatureGame", QStringLiteral("Interactive Game"));
    // The order in this list is the order on screen, whatever the order of creation above.
    for (QCheckBox *box : {m_cbxFeatureSceneAccess, m_cbxFeatureCommentary, m_cbxFeatureProdNotes,
                           m_cbxFeatureTrailer, m_cbxFeatureDeleted, m_cbxFeatureMakingOf, m_cbxFeatureGame})
        extras->addWidget(box);
    auto *other = new QHBoxLayout;
    other->setSpacing(4);
    other->addWidget(plainLabel(m_gbxDiscExtras, QStringLiteral("Other:")));
    m_lblFeaturesOtherFeatures = named(valueLabel(m_gbxDiscExtras), "lblFeaturesOtherFeatures");
    other->addWidget(m_lblFeaturesOtherFeatures, 1);
    // The editor's box takes the label's place.
    m_ebxFeaturesOtherFeatures = named(new QLineEdit(m_gbxDiscExtras), "ebxFeaturesOtherFeatures");
    // Typing stops at the width of the FTR_OTHER column, so the box cannot yield a text longer
    // than the column takes.
    m_ebxFeaturesOtherFeatures->setMaxLength(Col::def(Col::FTR_OTHER).width);
    // A hidden widget takes no room in a box layout. Label and box have the same stretch, so
    // whichever of the two is shown fills the line; showing both would split it.
    m_ebxFeaturesOtherFeatures->hide();
    other->addWidget(m_ebxFeaturesOtherFeatures, 1);
    extras->addLayout(other);
    extras->addStretch(1);

    m_gbxDiscFormats = named(new QGroupBox(QStringLiteral("Disc Formats"), content), "gbxDiscFormats");
    QVBoxLayout *formats = groupColumn(m_gbxDiscFormats);
    m_cbxFormatDualSided = checkBox(m_gbxDiscFormats, "cbxFormatDualSided", QStringLiteral("Dual-Sided"));
    m_cbxFormatDualLayer = checkBox(m_gbxDiscFormats, "cbxFormatDualLayer", QStringLiteral("Dual-Layer"));
    m_cbxFormatFlipper = checkBox(m_gbxDiscFormats, "cbxFormatFlipper", QStringLiteral("\"Flipper\""));
    for (QCheckBox *box : {m_cbxFormatDualSided, m_cbxFormatDualLayer, m_cbxFormatFlipper})
        formats->addWidget(box);
    formats->addStretch(1);

    // The extras take all the spare width. The formats keep their natural width and, through
    // AlignTop, their natural height.
    row->addWidget(m_gbxDiscExtras, 1);
    row->addWidget(m_gbxDiscFormats, 0, Qt::AlignTop);
    sheet->layout()->addWidget(content);
}

// Builds the audio grid with its track buttons on the left and the video and subtitle groups on
// the right. The panel must already have a layout. The grid and the buttons share rowH, which is
// what keeps them in line.
void TProfileView::buildAudioVideo()
{
    QWidget *panel = m_hosts.pnlAudioVideo;
    auto *content = new QWidget(panel);
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(4);

    m_gbxAudioFormats = named(new QGroupBox(QStringLiteral("Audio Formats"), content), "gbxAudioFormats");
    QVBoxLayout *audio = groupColumn(m_gbxAudioFormats);
    // Row 0 holds the headings as ordinary cells, the real headers being hidden, so track n is
    // simply row n, for 1 to 8.
    m_sgAudioFormats = named(new QTableWidget(9, 3, m_gbxAudioFormats), "sgAudioFormats");
    m_sgAudioFormats->horizontalHeader()->hide();
    m_sgAudioFormats->verticalHeader()->hide();
    m_sgAudioFormats->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_sgAudioFormats->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_sgAudioFormats->setSelectionMode(QAbstractItemView::SingleSelection);
    m_sgAudioFormats->setFocusPolicy(Qt::NoFocus);
    m_sgAudioFormats->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_sgAudioFormats->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QFontMetrics fm(m_sgAudioFormats->font());
    const int rowH = rowHeight(fm);
    const QStringList headings{QStringLiteral("Content"), QStringLiteral("Type"), QStringLiteral("Chnls")};
    // One list of possible values per column, in the order of the headings above; the loop below
    // uses the same index for both.
    const QStringList *names[] = {&Vocabulary::AudioContentNames(), &Vocabulary::AudioFormatNames(),
                                  &Vocabulary::AudioChannelNames()};
    int width = 2 * m_sgAudioFormats->frameWidth();
    for (int c = 0; c < 3; ++c) {
        auto *head = new QTableWidgetItem(headings.at(c));
        QFont f = m_sgAudioFormats->font();
        f.setBold(true);
        head->setFont(f);
        // Without ItemIsSelectable a click cannot select the heading row as if it were a track.
        head->setFlags(Qt::ItemIsEnabled);
        m_sgAudioFormats->setItem(0, c, head);
        // Wide enough for every name in the vocabulary and for the heading, which is bold and
        // therefore measured with its own font. Names of up to 60 pixels under a heading of 48
        // give 60 + 10 = 70.
        const int w = std::max(widest(fm, *names[c]), QFontMetrics(f).horizontalAdvance(headings.at(c))) + 10;
        m_sgAudioFormats->setColumnWidth(c, w);
        width += w;
        // Each track cell gets its item now. QTableWidget::item() returns null for a cell without
        // one, so code that fills the grid can rely on these.
        for (int r = 1; r < 9; ++r) {
            auto *cell = new QTableWidgetItem;
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            m_sgAudioFormats->setItem(r, c, cell);
        }
    }
    // The style's least row height would push track 8 out of the fixed grid
    // and the track buttons out of line with their rows.
    m_sgAudioFormats->verticalHeader()->setMinimumSectionSize(rowH);
    for (int r = 0; r < 9; ++r)
        m_sgAudioFormats->setRowHeight(r, rowH);
    // Exactly nine rows and the frame, since the scroll bars are off and anything beyond the edge
    // could not be reached. With rowH 18 and a frame of 1 the height is 9 * 18 + 2 = 164.
    m_sgAudioFormats->setFixedSize(width, 9 * rowH + 2 * m_sgAudioFormats->frameWidth());
    // The editor's track buttons, one beside each track row.
    auto *gridRow = new QHBoxLayout;
    gridRow->setSpacing(1);
    gridRow->addWidget(m_sgAudioFormats);
    m_pnlAudioButtons = named(new QWidget(m_gbxAudioFormats), "pnlAudioButtons");
    auto *trackButtons = new QVBoxLayout(m_pnlAudioButtons);
    // The top margin skips the grid's frame and its heading row. With no spacing, button n then
    // starts at frame + n * rowH, level with the row of track n.
    trackButtons->setContentsMargins(0, m_sgAudioFormats->frameWidth() + rowH, 0, 0);
    trackButtons->setSpacing(0);
    // Tracks count from 1 in the object names and tooltips, the array from 0: sbtnAudio1 is
    // m_sbtnAudio[0].
    for (int n = 1; n <= int(m_sbtnAudio.size()); ++n) {
        auto *button = new QToolButton(m_pnlAudioButtons);
        button->setObjectName(QStringLiteral("sbtnAudio%1").arg(n));
        button->setText(QStringLiteral("..."));
        button->setToolTip(QStringLiteral("Edit audio track %1").arg(n));
        button->setFixedSize(SmallButtonWidth, rowH);
        trackButtons->addWidget(button);
        m_sbtnAudio[std::size_t(n - 1)] = button;
    }
    trackButtons->addStretch(1);
    // Their room is kept in view mode, so the audio group is as wide for the
    // editor as the frame was sized for.
    QSizePolicy keepRoom = m_pnlAudioButtons->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    m_pnlAudioButtons->setSizePolicy(keepRoom);
    m_pnlAudioButtons->hide();
    gridRow->addWidget(m_pnlAudioButtons);
    gridRow->addStretch(1);
    audio->addLayout(gridRow);
    audio->addStretch(1);

    auto *right = new QVBoxLayout;
    right->setSpacing(2);
    m_gbxVideoFormats = named(new QGroupBox(QStringLiteral("Video Formats"), content), "gbxVideoFormats");
    QVBoxLayout *video = groupColumn(m_gbxVideoFormats);
    // The doubled "&" shows as a single one.
    m_cbxFormatPanScan = checkBox(m_gbxVideoFormats, "cbxFormatPanScan", QStringLiteral("Pan && Scan"));
    m_cbxFormatFullFrame = checkBox(m_gbxVideoFormats, "cbxFormatFullFrame", QStringLiteral("Full Frame"));
    m_cbxFormatLetterbox = checkBox(m_gbxVideoFormats, "cbxFormatLetterbox", QStringLiteral("Widescreen"));
    m_cbxFormat16x9 = checkBox(m_gbxVideoFormats, "cbxFormat16x9", QStringLiteral("16 x 9 Enhanced"));
    for (QCheckBox *box : {m_cbxFormatPanScan, m_cbxFormatFullFrame, m_cbxFormatLetterbox, m_cbxFormat16x9})
        video->addWidget(box);
    auto *ratio = new QHBoxLayout;
    ratio->setSpacing(4);
    ratio->addWidget(plainLabel(m_gbxVideoFormats, QStringLiteral("Ratio:")));
    m_ebxInfoRatio = named(new QLineEdit(m_gbxVideoFormats), "ebxInfoRatio");
    // Four characters hold a ratio such as "2.35". The width below is measured on a five character
    // sample, with 10 pixels added for the frame and margins.
    m_ebxInfoRatio->setMaxLength(4);
    m_ebxInfoRatio->setFixedWidth(fm.horizontalAdvance(QStringLiteral("00.00")) + 10);
    ratio->addWidget(m_ebxInfoRatio);
    ratio->addWidget(plainLabel(m_gbxVideoFormats, QStringLiteral(": 1")));
    ratio->addStretch(1);
    video->addLayout(ratio);
    right->addWidget(m_gbxVideoFormats);

    m_gbxSubtitles = named(new QGroupBox(QStringLiteral("Subtitles"), content), "gbxSubtitles");
    auto *subtitles = new QGridLayout(m_gbxSubtitles);
    subtitles->setContentsMargins(4, 2, 4, 2);
    subtitles->setSpacing(0);
    // Names, captions and m_cbxSubtitles go by one index, and ProfileEditForm::subtitles lists the
    // languages in the same order. A change of order here has to be made there too.
    const char *subtitleNames[] = {"cbxSubtitleEnglish",  "cbxSubtitleFrench",  "cbxSubtitleSpanish",
                                   "cbxSubtitleJapanese", "cbxSubtitleChinese", "cbxSubtitleOther"};
    const QStringList subtitleCaptions{QStringLiteral("English"),  QStringLiteral("French"),
                                       QStringLiteral("Spanish"),  QStringLiteral("Japanese"),
                                       QStringLiteral("Chinese"),  QStringLiteral("Other")};
    for (int i = 0; i < 6; ++i) {
        m_cbxSubtitles[std::size_t(i)] = checkBox(m_gbxSubtitles, subtitleNames[i], subtitleCaptions.at(i));
        // Fills two columns of three from the top down: index 4, Chinese, comes to row 4 % 3 = 1
        // and column 4 / 3 = 1, beside French.
        subtitles->addWidget(m_cbxSubtitles[std::size_t(i)], i % 3, i / 3);
    }
    right->addWidget(m_gbxSubtitles);
    right->addStretch(1);

    row->addWidget(m_gbxAudioFormats, 0);
    row->addLayout(right, 1);
    panel->layout()->addWidget(content);
}

// Creates no control: the text box comes from the frame, and only its look and its read-only state
// are set here.
void TProfileView::buildOverview()
{
    m_mmoInfoOverview = m_hosts.mmoInfoOverview;
    // Text edits paint their background in Base and their text in Text, so these two roles must be
    // changed together to stay readable.
    QPalette p = m_mmoInfoOverview->palette();
    p.setColor(QPalette::Base, Qt::black);
    p.setColor(QPalette::Text, Qt::white);
    m_mmoInfoOverview->setPalette(p);
    QFont bold = m_mmoInfoOverview->font();
    bold.setBold(true);
    m_mmoInfoOverview->setFont(bold);
    m_mmoInfoOverview->setReadOnly(true);
}

// Fills the credits panel: the director's line on top, the actors' table with its menu below. The
// panel must come with a vertical layout, which is used here and not created.
void TProfileView::buildCredits()
{
    m_pnlCredits = m_hosts.pnlCredits;
    QFont small = m_pnlCredits->font();
    // Child widgets inherit the panel's font. The same `small` gives the table's row height
    // further down, so the two must go on matching.
    small.setPointSize(8);
    m_pnlCredits->setFont(small);

    // The director's name gets the whole line; the editor's "Assign..." sits
    // on a line of its own below it, so the narrow credits tab keeps both.
    auto *directorRow = new QWidget(m_pnlCredits);
    auto *directorLines = new QVBoxLayout(directorRow);
    directorLines->setContentsMargins(4, 2, 4, 2);
    directorLines->setSpacing(2);
    auto *director = new QHBoxLayout;
    director->setSpacing(4);
    director->addWidget(plainLabel(directorRow, QStringLiteral("Director:")));
    m_lblDirector = named(new TLinkLabel(directorRow), "lblDirector");
    // The name is data and is shown literally, even if it contains characters that look like
    // markup.
    m_lblDirector->setTextFormat(Qt::PlainText);
    m_lblDirector->setCursor(Qt::PointingHandCursor);
    director->addWidget(m_lblDirector, 1);
    directorLines->addLayout(director);
    auto *assign = new QHBoxLayout;
    assign->addStretch(1);
    m_bbtnDirectorEdit = named(new QPushButton(QStringLiteral("Assign..."), directorRow), "bbtnDirectorEdit");
    m_bbtnDirectorEdit->hide();
    assign->addWidget(m_bbtnDirectorEdit);
    directorLines->addLayout(assign);
    m_pnlCredits->layout()->addWidget(directorRow);

    // setModel does not take ownership of the model, so it gets this object as its parent, while
    // the table itself belongs to the panel.
    m_credits = new CreditsTableModel(this);
    m_dbgCredits = named(new QTableView(m_pnlCredits), "dbgCredits");
    m_dbgCredits->setModel(m_credits);
    m_dbgCredits->verticalHeader()->hide();
    m_dbgCredits->verticalHeader()->setDefaultSectionSize(rowHeight(QFontMetrics(small)));
    m_dbgCredits->horizontalHeader()->setHighlightSections(false);
    m_dbgCredits->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_dbgCredits->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_dbgCredits->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_dbgCredits->setSelectionMode(QAbstractItemView::SingleSelection);
    m_dbgCredits->setWordWrap(false);
    // The cells lie on the viewport, so the hand appears over them and not over the heading.
    m_dbgCredits->viewport()->setCursor(Qt::PointingHandCursor);
    // With this policy a right click only emits customContextMenuRequested; m_pmActors opens only
    // if something connected to that signal shows it.
    m_dbgCredits->setContextMenuPolicy(Qt::CustomContextMenu);
    m_pnlCredits->layout()->addWidget(m_dbgCredits);
    // The cast is unchecked and relies on the panel's layout being a QVBoxLayout. As the
    // director's part has no stretch, the table gets all the spare height.
    static_cast<QVBoxLayout *>(m_pnlCredits->layout())->setStretchFactor(m_dbgCredits, 1);

    m_pmActors = named(new QMenu(m_dbgCredits), "pmActors");
    QMenu *format = m_pmActors->addMenu(QStringLiteral("&Format"));
    format->setObjectName(QStringLiteral("pmActorsFormat"));
    m_pmActorsFormatFML = named(format->addAction(QStringLiteral("First Middle Last")), "pmActorsFormatFML");
    m_pmActorsFormatLFM = named(format->addAction(QStringLiteral("Last, First Middle")), "pmActorsFormatLFM");
    m_pmActorsFormatFML->setCheckable(true);
    m_pmActorsFormatLFM->setCheckable(true);
    // Format 0 is first name first, 1 is last name first; any other value ticks neither. The two
    // actions are in no action group, so Qt does not untick one when the other is ticked, and code
    // that changes the format has to set both.
    m_pmActorsFormatFML->setChecked(m_main.actorNameFormat() == 0);
    m_pmActorsFormatLFM->setChecked(m_main.actorNameFormat() == 1);

    // Lets eventFilter see the panel's events, its resizing included. Installed last, when the
    // table and its model exist.
    m_pnlCredits->installEventFilter(this);
}
