// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QObject>

class TDataMod;
class TfrmMain;

// The "&Listing" menu's export and import of the collection listing. Owned
// by the main window, which connects the menu items to these slots. Errors
// of the files or the store propagate to the application's error handler
// after the clean-up has run.
class CollectionListingCommands : public QObject
{
    Q_OBJECT
public:
    explicit CollectionListingCommands(TfrmMain &window);

    static const QString DefaultExtension;
    static const QString Filter;

public Q_SLOTS:
    void mnuListingExportCollectionListingClick();
    void mnuListingImportCollectionListingClick();

private:
    // The refresh form's warning, No the default.
    static bool confirmRefresh();
    // The "and Refresh" form after the file was chosen; the transfer window
    // shows each retrieval.
    void importAndRefresh(const QString &path, TDataMod &dataMod);

    TfrmMain &m_window;
};
