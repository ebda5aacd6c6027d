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
#include "online/ListingRefresh.h"
#include "online/OnlineProfiles.h"
#include "widgets/BusyCursor.h"

namespace {

// Exports the collection to a listing file and imports one, either plainly or through
// ListingRefresh, which also works with the online profiles. One slot serves both import forms and
// tells them apart by the action that sent the signal. An import switches the profile display off,
// takes a backup once a file is chosen and then reads the file. Success, failure and a cancelled
// file dialog all end in the same clean-up, which switches the display on and runs the collection
// query.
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
// The pattern names both cases because file name matching can be case-sensitive.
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
    // A direct call has no sender and counts as the plain import. The null test keeps such a call
    // from matching if the lookup yields no action.
    const bool refreshForm = sender() && sender() == m_window.command(QStringLiteral("mnuListingImportCollectionListingRefresh"));
    if (refreshForm && !confirmRefresh())
        return;
    dataMod->ProfileDisplayEnabled = false;
    // Shared by the normal and the exception path. Without it, an error or a cancelled file dialog
    // would leave the profile display switched off.
    const auto finish = [&] {
        dataMod->ProfileDisplayEnabled = true;
        // The current DVD's covers may have come anew under the same UPC.
        if (refreshForm)
            dataMod->ForceImageReload = true;
        m_window.RunCollectionQuery(false);
    };
    try {
        const QString path = Seam::prompter().openFileName(listingDialog(false));
        // Taken after the file is chosen, so that Cancel makes no backup, and before the first
        // change to the collection. If it throws, no import starts and the catch below still runs
        // the clean-up.
        if (!path.isEmpty())
            m_window.backupCommands().BackUpBefore(refreshForm ? BackupTrigger::ListingImportRefresh
                                                               : BackupTrigger::ListingImport);
        if (!path.isEmpty() && refreshForm) {
            importAndRefresh(path, *dataMod);
        } else if (!path.isEmpty()) {
            ImportResult result;
            {
                // The inner block ends the busy cursor before one of the message boxes below
                // opens.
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

bool CollectionListingCommands::confirmRefresh()
{
    // The collection is emptied: No is what Return gives.
    MessageRequest warning =
        MessageRequest::plain(MessageKind::Warning, CollectionListingFile::RefreshWarning, MessageButtons::YesNo);
    warning.defaultAnswer = MessageAnswer::No;
    return Seam::show(warning) == MessageAnswer::Yes;
}

void CollectionListingCommands::importAndRefresh(const QString &path, TDataMod &dataMod)
{
    // The command took a backup before it started.
    Seam::show(ListingRefresh::endMessage(ListingRefresh::Run(path, m_window.online().profiles(), dataMod), true));
}
