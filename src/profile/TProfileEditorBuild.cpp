// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// TProfileEditor: the edit sheet, the Save/Cancel bar and the actors bar.
#include "TProfileEditor.h"

#include "ProfileEditRules.h"
#include "TProfileView.h"
#include "database/Columns.h"
#include "database/Vocabulary.h"
#include "widgets/NamedWidget.h"
#include "widgets/TElidingComboBox.h"
#include "widgets/TElidingLabel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Builds the widgets of the profile editor: the edit sheet on the hosts' page, the bar with Save
// and Cancel, and the bar for assigning actors. The helpers in the unnamed namespace make
// captions, lists and button bars, and buildEditSheet and buildBars keep the resulting widgets in
// the editor's members. No signal is connected and no profile value is filled in here. buildBars
// adds its bars to the layouts of the hosts' Save/Cancel panel and the view's credits panel, so
// both must already have a layout when it runs.
QLabel *captionFor(QWidget *parent, const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text, parent);
    // The ampersand in a caption works as a shortcut only through the buddy: with "&Title:", Alt+T
    // moves the focus to the title box. Without a buddy the ampersand would be shown as written.
    label->setBuddy(buddy);
    return label;
}

// The longest region name must not squeeze the boxes beside the lists: a
// list narrower than its entry shows it elided, whole in its tooltip.
QComboBox *pickList(QWidget *parent, const char *name, const QStringList &entries)
{
    auto *list = named(new TElidingComboBox(parent), name);
    list->addItems(entries);
    return list;
}

QLabel *namesLabel(QWidget *parent, const char *name) { return named(new TElidingLabel(parent), name); }

// A row of buttons pushed to the right, for a bar of the pane.
QWidget *buttonBar(const char *name, QWidget *parent, std::initializer_list<QPushButton *> buttons)
{
    auto *bar = named(new QWidget(parent), name);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(4);
    row->addStretch(1);
    for (QPushButton *button : buttons) {
        // The buttons arrive without a parent; from here on the bar owns them and deletes them
        // with itself. Their order in the braces is their order from left to right.
        button->setParent(bar);
        row->addWidget(button);
    }
    return bar;
}

} // namespace

void TProfileEditor::buildEditSheet()
{
    QWidget *page = m_hosts.tsGenInfoEdit;

    // A maxLength of 0 means no limit of our own, and the box keeps Qt's default.
    const auto edit = [page](const char *name, int maxLength = 0) {
        auto *box = named(new QLineEdit(page), name);
        if (maxLength > 0)
            box->setMaxLength(maxLength);
        return box;
    };
    // The limit comes from the column definition, so a change of the column's width carries over
    // to the box by itself.
    m_ebxInfoEditName = edit("ebxInfoEditName", Col::def(Col::NAME).width);
    m_ebxInfoEditProductionYear = edit("ebxInfoEditProductionYear");
    m_ebxInfoEditDVDRelease = edit("ebxInfoEditDVDRelease");
    m_ebxInfoEditPurchaseDate = edit("ebxInfoEditPurchaseDate");
    m_ebxInfoEditRunningTime = edit("ebxInfoEditRunningTime");
    m_ebxInfoEditCollectionNumber = edit("ebxInfoEditCollectionNumber");
    // mid(1, 7) leaves out the first name and takes up to seven after it, so entry 0 of the list
    // is name 1 of the vocabulary. Code that turns a list index into a vocabulary index has to add
    // one here and for the case types; the regions start at 0 and need no shift.
    m_cmbInfoEditMPAA = pickList(page, "cmbInfoEditMPAA", Vocabulary::MpaaNames().mid(1, 7));
    m_cmbInfoEditCaseType = pickList(page, "cmbInfoEditCaseType", Vocabulary::CaseTypeNames().mid(1, 6));
    m_cmbInfoEditRegion = pickList(page, "cmbInfoEditRegion", Vocabulary::RegionNames().mid(0, 7));
    m_bbtnInfoGenresEdit = named(new QPushButton(QStringLiteral("..."), page), "bbtnInfoGenresEdit");
    m_bbtnInfoGenresEdit->setToolTip(QStringLiteral("Assign Genres"));
    m_bbtnInfoStudioEdit = named(new QPushButton(QStringLiteral("..."), page), "bbtnInfoStudioEdit");
    m_bbtnInfoStudioEdit->setToolTip(QStringLiteral("Assign Stidios"));
    for (QPushButton *button : {m_bbtnInfoGenresEdit, m_bbtnInfoStudioEdit}) {
        button->setAutoDefault(false);
        // Measured from the button's own font, so the dots still fit when the font is larger.
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 14);
    }
    m_lblInfoEditGenres = namesLabel(page, "lblInfoEditGenres");
    m_lblInfoEditStudios = namesLabel(page, "lblInfoEditStudios");

    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(1);
    grid->addWidget(captionFor(page, QStringLiteral("&Title:"), m_ebxInfoEditName), 0, 0);
    grid->addWidget(m_ebxInfoEditName, 0, 1, 1, 4);
    const std::pair<const char *, QLineEdit *> left[] = {
        {"&Production Year:", m_ebxInfoEditProductionYear}, {"DVD &Release:", m_ebxInfoEditDVDRelease},
        {"Purchase &Date:", m_ebxInfoEditPurchaseDate},     {"Running &Time:", m_ebxInfoEditRunningTime},
        {"Co&llection #:", m_ebxInfoEditCollectionNumber}};
    // Wide enough for a date in the short form with the year in full.
    const QString widestDate = ProfileEditRules::dateBoxText(QDate(2000, 12, 28), QLocale::system());
    // A two-digit month and day make the sample date a long one; one more digit and 10 pixels
    // leave room for the frame. All five boxes on the left share this width.
    const int boxWidth = m_ebxInfoEditDVDRelease->fontMetrics().horizontalAdvance(widestDate + QStringLiteral("0")) + 10;
    int row = 1;
    for (const auto &[caption, box] : left) {
        box->setFixedWidth(boxWidth);
        grid->addWidget(captionFor(page, QString::fromLatin1(caption), box), row, 0);
        grid->addWidget(box, row++, 1);
    }
    const std::pair<const char *, QComboBox *> right[] = {
        {"&MPAA Rating:", m_cmbInfoEditMPAA}, {"&Case Type:", m_cmbInfoEditCaseType}, {"Re&gion:", m_cmbInfoEditRegion}};
    // The right side starts again beside the first box on the left. The three lists take rows 1 to
    // 3, the genres row 4 and the studios row 5, level with the five boxes.
    row = 1;
    for (const auto &[caption, list] : right) {
        grid->addWidget(captionFor(page, QString::fromLatin1(caption), list), row, 2);
        grid->addWidget(list, row++, 3, 1, 2);
    }
    grid->addWidget(new QLabel(QStringLiteral("Genre(s):"), page), row, 2);
    grid->addWidget(m_bbtnInfoGenresEdit, row, 3);
    grid->addWidget(m_lblInfoEditGenres, row++, 4);
    grid->addWidget(new QLabel(QStringLiteral("Studio(s):"), page), row, 2);
    grid->addWidget(m_bbtnInfoStudioEdit, row, 3);
    grid->addWidget(m_lblInfoEditStudios, row++, 4);
    // Room beyond the boxes' own goes to the lists and the names.
    grid->setColumnStretch(4, 1);
    // row is 6 by now, the first one below the controls. As the only row with a stretch it takes
    // the spare height, which keeps the others packed at the top.
    grid->setRowStretch(row, 1);
}

void TProfileEditor::buildBars()
{
    m_bbtnInfoEditOK = named(new QPushButton(QStringLiteral("&Save")), "bbtnInfoEditOK");
    m_bbtnInfoEditOK->setDefault(true);
    m_bbtnInfoEditCancel = named(new QPushButton(QStringLiteral("&Cancel")), "bbtnInfoEditCancel");
    m_bbtnInfoEditCancel->setAutoDefault(false);
    QWidget *saveBar =
        buttonBar("pnlEditOKCancelButtons", m_hosts.pnlEditOKCancel, {m_bbtnInfoEditOK, m_bbtnInfoEditCancel});
    m_hosts.pnlEditOKCancel->layout()->addWidget(saveBar);
    // The bar has not been laid out yet, so its current height means nothing; the size hint tells
    // what it will need.
    m_barHeight = saveBar->sizeHint().height();

    m_bbtnAssignActors = named(new QPushButton(QStringLiteral("Assign Actors...")), "bbtnAssignActors");
    m_bbtnAssignActors->setAutoDefault(false);
    m_pnlActorsEdit = buttonBar("pnlActorsEdit", m_view.m_pnlCredits, {m_bbtnAssignActors});
    // A hidden widget takes no room in a layout, so the credits keep the full height until the bar
    // is shown.
    m_pnlActorsEdit->hide();
    m_view.m_pnlCredits->layout()->addWidget(m_pnlActorsEdit);
}
