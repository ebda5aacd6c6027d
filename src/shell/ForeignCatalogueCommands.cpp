// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ForeignCatalogueCommands.h"

#include "BackupCommands.h"
#include "TfrmMain.h"
#include "base/Seam.h"
#include "database/TDataMod.h"
#include "foreign/CollectionCsv.h"
#include "foreign/CollectionWebPage.h"
#include "foreign/ForeignImport.h"
#include "foreign/ForeignSource.h"
#include "foreign/TfrmImportForeign.h"
#include "widgets/BusyCursor.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Imports records from another program's catalogue file and exports the collection as CSV or as a
// web page. An import reads the file first, since its format, record count and columns feed the
// options dialog. Once the user accepts, it takes a backup, switches the profile display off and
// stores the records, then restores the display and runs the collection query. The three commands
// build their file dialogs with the helper below.
FileDialogRequest dialog(const QString &extension, const QString &filter, bool forSaving)
{
    FileDialogRequest request;
    request.defaultExtension = extension;
    request.filter = filter;
    request.confirmOverwrite = forSaving;
    return request;
}

} // namespace

ForeignCatalogueCommands::ForeignCatalogueCommands(TfrmMain &window) : QObject(&window), m_window(window) {}

void ForeignCatalogueCommands::mnuListingImportForeignClick()
{
    TDataMod *dataMod = m_window.dataModule();
    if (!dataMod)
        return;
    const QString path = Seam::prompter().openFileName(dialog(QStringLiteral("csv"), ForeignSource::DialogFilter, false));
    if (path.isEmpty())
        return;
    ForeignFile file;
    {
        const BusyCursor busy;
        file = ForeignFile::read(path);
    }
    // Only CSV has columns to assign, so the other formats get an empty header and a default
    // mapping.
    const bool csv = file.format == ForeignFormat::Csv;
    TfrmImportForeign choice(QDir::toNativeSeparators(QFileInfo(path).fileName()),
                             ForeignSource::formatName(file.format), file.count(), csv ? file.table.header : QStringList(),
                             csv ? Csv::guessMapping(file.table.header) : CsvMapping(), &m_window);
    if (choice.exec() != QDialog::Accepted)
        return;
    // Comes after the last chance to cancel and before the first change. The profile display is
    // still on here, so a backup that throws leaves nothing to put back.
    m_window.backupCommands().BackUpBefore(BackupTrigger::ForeignImport);
    ForeignImportOptions options;
    options.update = choice.update();
    options.defaultRegion = m_window.settings().defaultRegion;
    options.imagesFolder = m_window.folders().images;
    dataMod->ProfileDisplayEnabled = false;
    ForeignImportSummary summary;
    try {
        const BusyCursor busy;
        // The mapping is read from the dialog only now, so it holds the user's corrections and not
        // just the first guess.
        summary = importForeignRecords(file.recordsWith(choice.mapping()), *dataMod, options);
    } catch (...) {
        // The same two steps as on success, because the display must not stay off and the list has
        // to match the store whatever the import left there.
        dataMod->ProfileDisplayEnabled = true;
        m_window.RunCollectionQuery(false);
        throw;
    }
    dataMod->ProfileDisplayEnabled = true;
    m_window.RunCollectionQuery(false);
    // The busy cursor ended with the try block, so the summary appears under the normal one.
    Seam::showInformation(summary.text(SummaryLines));
}

void ForeignCatalogueCommands::mnuListingExportCsvClick()
{
    TDataMod *dataMod = m_window.dataModule();
    if (!dataMod)
        return;
    const QString path = Seam::prompter().saveFileName(
        dialog(QStringLiteral("csv"), QStringLiteral("CSV File (*.csv)"), true));
    if (path.isEmpty())
        return;
    // Created only after the file dialog has closed, and kept until the export returns or throws.
    const BusyCursor busy;
    CollectionCsv::exportCollection(path, *dataMod);
}

void ForeignCatalogueCommands::mnuListingExportWebPageClick()
{
    TDataMod *dataMod = m_window.dataModule();
    if (!dataMod)
        return;
    const QString path = Seam::prompter().saveFileName(
        dialog(QStringLiteral("html"), QStringLiteral("Web Page (*.html *.htm)"), true));
    if (path.isEmpty())
        return;
    const BusyCursor busy;
    CollectionWebPage::exportCollection(path, *dataMod, m_window.folders().images);
}
