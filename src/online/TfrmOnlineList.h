// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "AddList.h"
#include "widgets/TActivatingDialog.h"

#include <functional>

class OnlineListModel;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;
class QToolButton;
class TDataMod;

// "Online DVD Profiles": browses onlinelist with a title filter (kept by the
// data module while the dialog lives), gathers DVDs on an add list, each
// optionally personalized, and fetches them into the collection when the
// owner closes it and agrees.
//
// runModal() shows it. Agreeing to add the DVDs closes the dialog, which
// then fetches them; when a retrieval ends early or fails (its error shown),
// the dialog opens again holding the rows not fetched, and the fetched ones
// stay in the collection. Storage errors of the handlers propagate
// (MovaraError) with the dialog usable again.
class TfrmOnlineList : public TActivatingDialog
{
    Q_OBJECT
public:
    // What the dialog needs of the program around it.
    struct Service
    {
        // False when the offered list refresh was accepted and failed.
        std::function<bool()> offerListRefresh;
        // False when the list could not be fetched; onlinelist is then as it was.
        std::function<bool()> refreshOnlineList;
        // Fetches one profile with its images; false when it ended early.
        std::function<bool(const QString &upc)> retrieveProfile;
        // DVDs came into the collection: rerun the collection query.
        std::function<void()> collectionChanged;
    };

    TfrmOnlineList(TDataMod &dataMod, Service service, QWidget *parent = nullptr);
    ~TfrmOnlineList() override;

    void runModal();

    static const QString RetrieveListQuestion;
    static const QString CloseAnywayQuestion;

public Q_SLOTS:
    void FormCreate();
    void FormActivate() override;
    void FormDestroy();
    void btnRefreshFromQMSClick();
    void sbtnClearMovieTitleFilterClick();
    void btnAddToCollectionClick();
    void btnRemoveFromCollectionClick();
    void btnClearAddListClick();
    void btnCloseClick();
    void ebxFilterNameChange();
    // Down (1) or Up (-1) in the filter box; Escape there empties it.
    void ebxFilterNameKeyDown(int step);
    // Escape and the window's close box act as btnClose.
    void reject() override;

private:
    void buildControls();
    void connectControls();
    void firstActivation();
    void refreshList();
    int currentOnlineRow() const;
    void setCurrentOnlineRow(int row);
    void onlineListReset();
    void addRow(const QString &title, const QString &year, const QString &upc, int suggested);
    void showAddList(int select);
    void setAddListButtons(bool enabled);

    TDataMod &m_dataMod;
    Service m_service;
    AddList m_addList;
    OnlineListModel *m_model = nullptr;
    bool m_activated = false;
    qint64 m_keyToKeep = -1;

    QTableView *m_dbgOnlineList = nullptr;
    QLineEdit *m_ebxFilterName = nullptr;
    QToolButton *m_sbtnClearMovieTitleFilter = nullptr;
    QTableWidget *m_sgAddToCollection = nullptr;
    QCheckBox *m_cbxPromptPersonalization = nullptr;
    QPushButton *m_btnAddToCollection = nullptr;
    QPushButton *m_btnRemoveFromCollection = nullptr;
    QPushButton *m_btnClearAddList = nullptr;
    QPushButton *m_btnRefreshFromQMS = nullptr;
    QPushButton *m_btnClose = nullptr;
};
