// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TfrmCreditsInfo.h"

#include "RecordGrid.h"
#include "database/TDataMod.h"
#include "widgets/IMainWindow.h"
#include "widgets/ScreenCentre.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

// `titles` and `jumpToTitle` are moved into the members, so the body must read m_titles and not
// the emptied parameter.
TfrmCreditsInfo::TfrmCreditsInfo(Person person, const QString &name, std::vector<TitleCreditRow> titles,
                                 std::function<void(const QString &)> jumpToTitle, QWidget *parent)
    : QDialog(parent), m_titles(std::move(titles)), m_jumpToTitle(std::move(jumpToTitle)),
      m_lblName(new QLabel(name, this)), m_lblJob(new QLabel(this)),
      m_dbgTitles(new RecordGrid({QStringLiteral("Title"), QStringLiteral("Role")}, this)),
      m_btnJumpToTitle(new QPushButton(QStringLiteral("&Jump to Title"), this)),
      m_btnClose(new QPushButton(QStringLiteral("Close"), this))
{
    const bool actor = person == Person::Actor;
    setObjectName(QStringLiteral("frmCreditsInfo"));
    setWindowTitle(actor ? QStringLiteral("Actor Information") : QStringLiteral("Director Information"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    m_lblName->setObjectName(QStringLiteral("lblName"));
    // Without this QLabel guesses the format, and a name that looks like markup would be rendered
    // as rich text.
    m_lblName->setTextFormat(Qt::PlainText);
    QFont bold = m_lblName->font();
    bold.setBold(true);
    m_lblName->setFont(bold);
    m_lblJob->setObjectName(QStringLiteral("lblJob"));
    m_lblJob->setText(actor ? QStringLiteral("Stars In") : QStringLiteral("Directs"));
    m_dbgTitles->setObjectName(QStringLiteral("dbgTitles"));
    m_dbgTitles->setMinimumSize(420, 240);
    m_dbgTitles->setColumnWidth(0, 260);
    m_btnJumpToTitle->setObjectName(QStringLiteral("btnJumpToTitle"));
    m_btnJumpToTitle->setDefault(true);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    // An auto-default button takes over Enter when it has the focus. With that off, Enter still
    // means Jump to Title while Close is focused.
    m_btnClose->setAutoDefault(false);

    // Grid row i shows m_titles[i]; btnJumpToTitleClick relies on this match to turn the current
    // row back into a UPC. Directors get an empty Role cell, which keeps the two columns filled
    // for both kinds.
    std::vector<QStringList> rows;
    rows.reserve(m_titles.size());
    for (const TitleCreditRow &title : m_titles)
        rows.push_back({title.name, actor ? title.part : QString()});
    m_dbgTitles->setRows(std::move(rows));

    auto *head = new QGridLayout;
    head->addWidget(new QLabel(QStringLiteral("Name:"), this), 0, 0);
    head->addWidget(m_lblName, 0, 1);
    head->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnJumpToTitle);
    buttons->addWidget(m_btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(m_lblJob);
    layout->addWidget(m_dbgTitles, 1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_btnJumpToTitle, &QPushButton::clicked, this, &TfrmCreditsInfo::btnJumpToTitleClick);
    connect(m_dbgTitles, &QTableView::doubleClicked, this, &TfrmCreditsInfo::btnJumpToTitleClick);
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

// QDialog positions itself relative to its parent while handling the show event, so centring has
// to follow it or would be overridden.
bool TfrmCreditsInfo::event(QEvent *event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::Show)
        centreOnScreen(*this);
    return handled;
}

// Serves the button and a double click on the grid. Any row outside m_titles, such as -1 for no
// current row, yields an empty UPC, which is still passed on. The callback runs before accept(),
// while the dialog is still open.
void TfrmCreditsInfo::btnJumpToTitleClick()
{
    const int row = m_dbgTitles->currentRow();
    const QString upc = row >= 0 && row < int(m_titles.size()) ? m_titles[row].upc : QString();
    // Calling an empty std::function would throw, so a dialog made without a callback just closes.
    if (m_jumpToTitle)
        m_jumpToTitle(upc);
    accept();
}

namespace {

// Shared by both entry points, which differ only in the query they pass as `read`. Without a data
// module it returns and shows nothing.
template<typename Read>
void showCredits(IMainWindow &main, TfrmCreditsInfo::Person person, const QString &name, Read read)
{
    TDataMod *dataMod = main.dataModule();
    if (!dataMod)
        return;
    // The inner block ends before exec(), so the guard restores the cursor before the dialog
    // appears, and also when `read` throws.
    std::vector<TitleCreditRow> titles;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        titles = read(*dataMod);
    }
    // Capturing `main` by reference works because exec() blocks and the dialog is gone before this
    // function returns.
    TfrmCreditsInfo dialog(person, name, std::move(titles),
                           [&main](const QString &upc) { main.JumpToTitle(upc); }, main.widget());
    dialog.exec();
}

} // namespace

void TfrmCreditsInfo::ShowActorCredits(IMainWindow &main, int actorId, const QString &name)
{
    // The hidden-titles condition is captured by value here, before the query runs.
    showCredits(main, Person::Actor, name, [actorId, hidden = main.hiddenTitlesCondition()](TDataMod &dm) {
        return dm.OpenStarsIn(actorId, hidden);
    });
}

void TfrmCreditsInfo::ShowDirectorCredits(IMainWindow &main, int directorId, const QString &name)
{
    showCredits(main, Person::Director, name, [directorId, hidden = main.hiddenTitlesCondition()](TDataMod &dm) {
        return dm.OpenDirects(directorId, hidden);
    });
}
