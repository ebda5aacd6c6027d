// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// TfrmMain: the collection browser's parts, the collection query run, the
// refilter step handed over by the query thread, and the profile pane switch.
#include "TfrmMain.h"

#include "DvdCommands.h"
#include "browser/AdultClause.h"
#include "browser/CollectionQueryBuilder.h"
#include "browser/ParentalSessionSwitch.h"
#include "browser/TCollectionQueryThread.h"
#include "browser/TFilterPanel.h"
#include "browser/TTitleList.h"
#include "database/TDataMod.h"
#include "people/TfrmCreditsInfo.h"
#include "people/TitleJump.h"
#include "widgets/ErrorDisplay.h"

#include <QApplication>
#include <QLabel>
#include <QTableView>

void TfrmMain::buildBrowser()
{
    m_filterPanel = new TFilterPanel(*this, m_pnlMovieFilters);
    m_titleList = new TTitleList(*this, m_pnlCollectionView);
    m_parentalSession = new ParentalSessionSwitch(*this, command(QStringLiteral("mnuToolsPCEnableDisable")));
    m_titleJump = std::make_unique<TitleJump>();
}

void TfrmMain::RunCollectionQuery(bool keepPosition)
{
    // A catalogue that never opened was reported at start-up; there is nothing to query.
    if (m_filterPanel->FilterResetInProgress || !m_dataMod || m_dataMod->stage() == TDataMod::Stage::Closed)
        return;
    TCollectionQuery &query = m_dataMod->qryCollection();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString upc;
    if (keepPosition) {
        query.disableControls();
        upc = query.currentUpc();
    }
    // Letting the controls follow again redisplays the profile, which reads the
    // store and may fail on its own; so it is never left to a destructor.
    try {
        m_dataMod->OrderLine = CollectionQueryBuilder::orderLine(m_titleList->sortMode(), m_dataMod->OrderLine);
        CollectionQueryBuilder::Inputs inputs;
        inputs.orderLine = m_dataMod->OrderLine;
        inputs.collectionHiding = m_parentalSession->collectionHiding();
        inputs.pcADMPAA = m_values.pcADMPAA;
        inputs.pcADGenre = m_values.pcADGenre;
        inputs.clauses = m_dataMod->Clauses;
        inputs.actorMatchCount = m_dataMod->ActorMatchCount;
        // The overview match list is brought up to date before the rows are read,
        // so added or changed titles are judged against the current overviews.
        m_filterPanel->ScanOverviews();
        const QStringList lines = CollectionQueryBuilder::build(inputs);
        // At start-up the data module opened with this statement already.
        if (!m_dataMod->keepOpeningRowsFor(lines))
            m_dataMod->openCollectionQuery(lines);

        const int shown = query.rowCount();
        setCounts(m_dataMod->collectionCount(), shown);
        ShowProfilePane(shown > 0);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        if (keepPosition)
            query.enableControls();
        throw;
    }
    QApplication::restoreOverrideCursor();
    if (keepPosition) {
        query.locate(upc);
        query.enableControls();
    }
}

void TfrmMain::RequestRefilter() { m_queryThread->RequestRefilter(); }

void TfrmMain::StopQueryThread() { m_queryThread->StopQueryThread(); }

void TfrmMain::RefilterStep()
{
    if (!m_dataMod)
        return;
    TCollectionQuery &query = m_dataMod->qryCollection();
    // The query thread is waiting for this step, so every error is shown here.
    try {
        query.disableControls();
        try {
            m_filterPanel->ScanOverviews();
            query.refilter();
            m_titleJump->applyPending(query);
            const int shown = query.rowCount();
            m_lblFilteredDVDs->setText(QString::number(shown));
            ShowProfilePane(shown > 0);
        } catch (...) {
            query.enableControls();
            throw;
        }
        query.enableControls();
    } catch (...) {
        showCurrentException();
    }
}

void TfrmMain::EditOrPersonalizeCurrentProfile() { m_dvdCommands->EditOrPersonalizeCurrentProfile(); }

void TfrmMain::ShowActorCredits(int actorId, const QString &name)
{
    TfrmCreditsInfo::ShowActorCredits(*this, actorId, name);
}

void TfrmMain::ShowDirectorCredits(int directorId, const QString &name)
{
    TfrmCreditsInfo::ShowDirectorCredits(*this, directorId, name);
}

void TfrmMain::JumpToTitle(const QString &upc)
{
    const bool narrowed = !m_filterPanel->titleFilterText().isEmpty();
    m_filterPanel->clearTitleFilter();
    if (m_dataMod && !upc.isEmpty())
        m_titleJump->jump(m_dataMod->qryCollection(), upc, narrowed);
}

void TfrmMain::setCounts(int total, int filtered)
{
    m_lblTotalDVDs->setText(QString::number(total));
    m_lblFilteredDVDs->setText(QString::number(filtered));
}

void TfrmMain::clearTitleFilter() { m_filterPanel->clearTitleFilter(); }

void TfrmMain::focusTitleFilter() { m_filterPanel->focusTitleFilter(); }

void TfrmMain::focusTitleList() { m_titleList->grid()->setFocus(); }

void TfrmMain::showGeneralFilterPage() { m_filterPanel->showGeneralPage(); }

QString TfrmMain::hiddenTitlesCondition() const
{
    if (!m_parentalSession->collectionHiding())
        return QString();
    QStringList lines;
    AdultClause(lines, m_values.pcADMPAA, m_values.pcADGenre);
    return lines.join(QLatin1Char('\n'));
}
