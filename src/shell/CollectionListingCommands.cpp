// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CollectionListingCommands.h"

#include "BackupCommands.h"
#include "OnlineCommands.h"
#include "TfrmMain.h"
#include "base/Seam.h"
#include "database/TDataMod.h"
#include "formats/CollectionListingFile.h"
#include "formats/ExchangeFormat.h"
#include "online/OnlineProfiles.h"
#include "widgets/BusyCursor.h"

namespace {

FileDialogRequest listingDialog(bool forSaving)
{
    FileDialogRequest request;
    request.defaultExtension = CollectionListingCommands::DefaultExtension;
    request.filter = CollectionListingCommands::Filter;
    request.confirmOverwrite = forSaving;
    return request;
}

} // namespace

const QString CollectionListingCommands::DefaultExtension = QStringLiteral("DCL");
const QString CollectionListingCommands::Filter = QStringLiteral("Collection Listing File (*.dcl *.DCL)");

CollectionListingCommands::CollectionListingCommands(TfrmMain &window) : QObject(&window), m_window(window) {}

void CollectionListingCommands::mnuListingExportCollectionListingClick()
{
    TDataMod *dataMod = m_window.dataModule();
    if (!dataMod)
        return;
    const QString path = Seam::prompter().saveFileName(listingDialog(true));
    if (path.isEmpty())
        return;
    const BusyCursor busy;
    CollectionListingFile::ExportCollectionListing(path, *dataMod);
}

void CollectionListingCommands::mnuListingImportCollectionListingClick()
{
    using CollectionListingFile::ImportResult;
    TDataMod *dataMod = m_window.dataModule();
    if (!dataMod)
        return;
    const bool refreshForm = sender() && sender() == m_window.command(QStringLiteral("mnuListingImportCollectionListingRefresh"));
    if (refreshForm && !Seam::warnYesNo(CollectionListingFile::RefreshWarning))
        return;
    dataMod->ProfileDisplayEnabled = false;
    const auto finish = [&] {
        dataMod->ProfileDisplayEnabled = true;
        m_window.RunCollectionQuery(false);
    };
    try {
        const QString path = Seam::prompter().openFileName(listingDialog(false));
        if (!path.isEmpty())
            m_window.backupCommands().BackUpBefore(refreshForm ? BackupTrigger::ListingImportRefresh
                                                               : BackupTrigger::ListingImport);
        if (!path.isEmpty() && refreshForm) {
            importAndRefresh(path, *dataMod);
        } else if (!path.isEmpty()) {
            ImportResult result;
            {
                const BusyCursor busy;
                result = CollectionListingFile::ImportCollectionListing(path, *dataMod);
            }
            switch (result) {
            case ImportResult::NotServiceFile:
                Seam::showError(CollectionListingFile::CorruptMessage);
                break;
            case ImportResult::NewerFormat:
                Seam::showError(ExchangeFormat::NewerFormatMessage);
                break;
            case ImportResult::Complete:
                Seam::showInformation(CollectionListingFile::CompleteMessage);
                break;
            }
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void CollectionListingCommands::importAndRefresh(const QString &path, TDataMod &dataMod)
{
    using CollectionListingFile::RefreshResult;
    OnlineProfiles &profiles = m_window.online().profiles();
    const RefreshResult result = CollectionListingFile::ImportCollectionListingAndRefresh(
        path, dataMod, [&](const QString &upc) { return profiles.RetrieveProfile(upc, true); });
    switch (result) {
    case RefreshResult::NotServiceFile:
        Seam::showError(CollectionListingFile::CorruptMessage);
        break;
    case RefreshResult::NewerFormat:
        Seam::showError(ExchangeFormat::NewerFormatMessage);
        break;
    case RefreshResult::Complete:
        Seam::showInformation(CollectionListingFile::CompleteMessage);
        break;
    case RefreshResult::Ended:
        break;
    }
}
