// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CollectionListingCommands.h"

#include "CollectionListingFile.h"
#include "ExchangeFormat.h"
#include "database/TDataMod.h"
#include "shell/BusyCursor.h"
#include "shell/Seam.h"
#include "shell/TfrmMain.h"

namespace {

// Carries out the two menu actions that export and import a collection listing. Both do nothing
// without a data module, ask Seam::prompter for a path, take an empty one as a cancel, and leave
// the file work to CollectionListingFile. The import also keeps ProfileDisplayEnabled off while it
// runs and turns its result into a message. Exceptions pass on to the caller.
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

// The window is also the QObject parent, so this object is deleted with it.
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
    dataMod->ProfileDisplayEnabled = false;
    // Needed on each way out from here, whether import, refusal, cancel or exception; without it
    // the profile display would stay off.
    const auto finish = [&] {
        dataMod->ProfileDisplayEnabled = true;
        m_window.RunCollectionQuery(false);
    };
    try {
        const QString path = Seam::prompter().openFileName(listingDialog(false));
        if (!path.isEmpty()) {
            ImportResult result;
            {
                // The inner block ends the life of busy before a message is shown below.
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
        // Restores the display before the error travels on; the call after the try block is not
        // reached then.
        finish();
        throw;
    }
    finish();
}
