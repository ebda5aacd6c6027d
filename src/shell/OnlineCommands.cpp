// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "OnlineCommands.h"

#include "BackupCommands.h"
#include "MainWindowOnlineHost.h"
#include "TfrmMain.h"
#include "base/Seam.h"
#include "database/TDataMod.h"
#include "online/ChangedProfiles.h"
#include "online/Contribution.h"
#include "online/ContributionRules.h"
#include "online/OnlineProfiles.h"
#include "online/RefreshUpdated.h"
#include "online/ServiceLocations.h"
#include "online/TableUpdate.h"
#include "online/TfrmContribute.h"
#include "online/TfrmDVDRefreshUpdated.h"
#include "online/TfrmOnlineList.h"
#include "online/TfrmTransport.h"
#include "online/WebPages.h"

namespace {

// Carries out the online menu's commands by joining the main window's data module to the online
// helpers. The constructor builds the host, the service locations and the profile operations in
// that order, each resting on the ones before. Commands that work on the collection first fetch
// the data module and leave quietly when none is attached. Those that change profiles or tables
// then call the helpers and, for profiles, run the collection query again, while the web commands
// only build an address from the installation settings and open it.
const InstallationSettings &installation(const TfrmMain &window) { return window.settings().installation; }

} // namespace

OnlineCommands::OnlineCommands(TfrmMain &window)
    : QObject(&window), m_window(window), m_host(std::make_unique<MainWindowOnlineHost>(window)),
      m_locations(std::make_unique<ServiceLocations>(*m_host)),
      m_profiles(std::make_unique<OnlineProfiles>(*m_host, *m_locations))
{
}

// Defined here because the unique_ptr members need their complete types for deletion, and the
// header only declares those types.
OnlineCommands::~OnlineCommands() = default;

void OnlineCommands::attachTransport(TfrmTransport &transport)
{
    // The transport gets a function rather than an address, so it asks m_locations at each call.
    // The function captures this object, so the transport must be released first, as runMovara
    // does.
    transport.setServiceBaseSource([this] { return m_locations->knownServiceBase(); });
}

void OnlineCommands::mnuOnlineDVDProfilesClick()
{
    TDataMod *dataMod = m_window.dataModule();
    if (!dataMod)
        return;
    {
        // The dialog reaches the profile operations only through these four functions. They
        // capture this object, which outlives the dialog because the dialog ends with this block.
        TfrmOnlineList::Service service;
        service.offerListRefresh = [this] { return m_profiles->OfferListRefresh(); };
        service.refreshOnlineList = [this] { return m_profiles->RefreshOnlineList(); };
        service.retrieveProfile = [this](const QString &upc) { return m_profiles->RetrieveProfile(upc, true); };
        service.collectionChanged = [this] { m_window.RunCollectionQuery(false); };
        TfrmOnlineList dialog(*dataMod, std::move(service), &m_window);
        dialog.runModal();
    }
    // Runs after the block has destroyed the dialog, so the focus goes to a window that is no
    // longer covered by it.
    m_window.focusTitleFilter();
}

void OnlineCommands::mnuOnlineRefreshDVDClick()
{
    TDataMod *dataMod = m_window.dataModule();
    if (!dataMod || !m_profiles->OfferListRefresh())
        return;
    dataMod->ProfileDisplayEnabled = false;
    // The UPC is taken from the row that is current now, before the refresh and the new query can
    // move it.
    const QString upc = dataMod->qryCollection().currentUpc();
    if (!m_profiles->RefreshProfile(upc, true))
        return;
    dataMod->ProfileDisplayEnabled = true;
    dataMod->ForceImageReload = true;
    // Passing true keeps the title list on the same UPC if that row is still in the result.
    m_window.RunCollectionQuery(true);
}

void OnlineCommands::mnuOnlineRefreshUpdatedProfilesClick()
{
    TDataMod *dataMod = m_window.dataModule();
    if (!dataMod || !m_profiles->OfferListRefresh())
        return;
    dataMod->ProfileDisplayEnabled = false;
    // Shared by the normal and the failing path: the query runs while the profile display is still
    // off, and the display comes back afterwards.
    const auto restore = [&] {
        m_window.RunCollectionQuery(true);
        dataMod->ProfileDisplayEnabled = true;
    };
    RefreshUpdated::Outcome outcome;
    try {
        // The callback answers with three cases: an empty optional when the user declines,
        // otherwise true or false for refreshing the images too. The backup is taken only after
        // the user accepts, and before the answer is returned.
        outcome = RefreshUpdated::Run(*m_profiles, *dataMod, [this](const std::vector<ChangedProfiles::Changed> &changed) {
            QStringList titles;
            for (const ChangedProfiles::Changed &c : changed)
                titles << c.name;
            TfrmDVDRefreshUpdated dialog(titles, &m_window);
            if (dialog.exec() != QDialog::Accepted)
                return std::optional<bool>();
            m_window.backupCommands().BackUpBefore(BackupTrigger::RefreshUpdated);
            return std::optional<bool>(dialog.refreshImages());
        });
    } catch (...) {
        // Set ahead of restore(), which sets it only after its query; if that query throws as
        // well, the display is already on again.
        dataMod->ProfileDisplayEnabled = true;
        restore();
        throw;
    }
    restore();
    if (const std::optional<MessageRequest> end = RefreshUpdated::endMessage(outcome))
        Seam::show(*end);
}

void OnlineCommands::mnuOnlineUpdateTablesClick()
{
    // The backup comes first, so an exception from it keeps the table update from starting.
    m_window.backupCommands().BackUpBefore(BackupTrigger::UpdateTables);
    TableUpdate::UpdateTables(*m_host, *m_locations);
}

void OnlineCommands::mnuOnlineContributeDVDClick()
{
    TDataMod *dataMod = m_window.dataModule();
    if (!dataMod)
        return;
    if (!ContributionRules::optionsComplete(m_window.settings())) {
        Seam::showError(ContributionRules::OptionsIncompleteMessage);
        return;
    }
    // The row is looked up afresh by UPC. An empty result, or a row that fails validation, ends
    // the command before the dialog opens.
    const std::optional<CollectionRow> row = dataMod->findCollection(dataMod->qryCollection().currentUpc());
    if (!row || !Contribution::ValidateContribution(*row))
        return;
    TfrmContribute dialog(*m_host, *row, &m_window);
    dialog.exec();
}

void OnlineCommands::mnuOnlineQMSWebMainSiteClick()
{
    Seam::urlOpener().open(WebPages::makerMainSite(installation(m_window).makerSiteAddress));
}

void OnlineCommands::mnuOnlineQMSWebMovaraPageClick()
{
    Seam::urlOpener().open(WebPages::movaraPage(installation(m_window).makerSiteAddress));
}

void OnlineCommands::mnuOnlineQMSWebSubmitBugEnhClick()
{
    Seam::urlOpener().open(WebPages::bugOrEnhancementPage(installation(m_window).makerSiteAddress));
}

void OnlineCommands::mnuOnlineOtherIMDBThisClick()
{
    TDataMod *dataMod = m_window.dataModule();
    if (!dataMod)
        return;
    // The search address needs the title and the production year, so the command does nothing
    // without a current row.
    const std::optional<CollectionRow> row = dataMod->findCollection(dataMod->qryCollection().currentUpc());
    if (!row)
        return;
    Seam::urlOpener().open(WebPages::movieSearchAddress(installation(m_window).movieSearchAddress, row->name(),
                                                        row->integer(Col::PRODUCTION_YEAR)));
}
