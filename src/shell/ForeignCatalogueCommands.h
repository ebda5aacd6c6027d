// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QObject>

class TfrmMain;

// The "&Listing" menu's doors to other catalogues: "Import From Other
// Catalogue..." (CSV, Tellico, GCstar; a backup first, then one transaction,
// then the summary), "Export Collection as CSV..." and "Export Collection as
// Web Page...". Owned by the main window, which connects the menu items to
// these slots. Errors of the files or the store propagate to the
// application's error handler after the clean-up has run.
class ForeignCatalogueCommands : public QObject
{
    Q_OBJECT
public:
    explicit ForeignCatalogueCommands(TfrmMain &window);

    // Detail lines the summary box shows before "... and N more lines.".
    static constexpr int SummaryLines = 30;

public Q_SLOTS:
    void mnuListingImportForeignClick();
    void mnuListingExportCsvClick();
    void mnuListingExportWebPageClick();

private:
    TfrmMain &m_window;
};
