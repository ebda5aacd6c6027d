// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "DvdCommands.h"

#include "OnlineCommands.h"
#include "TfrmMain.h"
#include "base/Seam.h"
#include "database/TDataMod.h"
#include "images/TCoverImagePane.h"
#include "online/OnlineProfiles.h"
#include "profile/AddDvdRules.h"
#include "profile/ProfileEditRules.h"
#include "profile/ProfileLock.h"
#include "profile/TProfileEditor.h"
#include "profile/TProfileView.h"
#include "profile/TfrmAddDVD.h"
#include "profile/TfrmPersonalizeDVD.h"

// Carries out adding, removing, editing and personalizing DVDs. The add dialog reaches the online
// service, the personalize dialog and the collection query through callbacks set up here. A UPC it
// returns on acceptance opens a new profile in the editor, inside a transaction. The other
// commands start from the current profile, and removing or personalizing ends with a new run of
// the collection query, so that the window shows what is stored.
DvdCommands::DvdCommands(TfrmMain &window) : QObject(&window), m_window(window)
{
    setObjectName(QStringLiteral("dvdCommands"));
}

int DvdCommands::NextCollectionNumber()
{
    TDataMod *dm = m_window.dataModule();
    // Without a data module there are no numbers to walk over, and the answer is 1.
    return dm ? AddDvdRules::NextCollectionNumber(dm->collectionNumbersAscending()) : 1;
}

void DvdCommands::mnuDVDAddClick()
{
    TDataMod *dm = m_window.dataModule();
    if (!dm)
        return;
    OnlineProfiles &online = m_window.online().profiles();
    TfrmAddDVD::Service service;
    // The callbacks hold references and pointers to objects used by this method. They are called
    // by the dialog, which is destroyed before the method goes on.
    service.offerListRefresh = [&online] { return online.OfferListRefresh(); };
    service.retrieveProfile = [&online](const QString &upc) { return online.RetrieveProfile(upc, true); };
    service.personalize = [this](const QString &upc) { PersonalizeProfile(upc); };
    service.showTitle = [this, dm](const QString &upc) {
        m_window.RunCollectionQuery(false);
        dm->qryCollection().locate(upc);
    };
    QString upc;
    {
        TfrmAddDVD dialog(*dm, std::move(service), &m_window);
        if (dialog.exec() == QDialog::Accepted)
            upc = dialog.upc();
    }
    m_window.coverImages().bbtnCloseImageClick();
    // Cancel leaves upc empty, so there is no profile to type in and only the title filter gets
    // the focus.
    if (upc.isEmpty()) {
        m_window.focusTitleFilter();
        return;
    }
    m_window.ShowProfilePane(true);
    // This method does not end the transaction: the new profile is edited inside it. While it is
    // open, BackupCommands refuses to restore the catalogue.
    dm->startTransaction();
    m_window.clearTitleFilter();
    const int proposed = NextCollectionNumber();
    m_window.profileView().editor().EditNewProfile(AddDvdRules::typedInRow(upc, m_window.settings().defaultRegion),
                                                   proposed);
}

void DvdCommands::mnuDVDRemoveClick()
{
    TDataMod *dm = m_window.dataModule();
    const CollectionQueryRow *current = dm ? dm->qryCollection().current() : nullptr;
    if (!current)
        return;
    // A copy, so that the deletion after the confirmation box does not depend on the query's
    // current row.
    const QString upc = current->upc;
    if (!Seam::confirm(QStringLiteral("Remove ") + current->name + QStringLiteral(" from your collection?")))
        return;
    // The profile may be gone from the store although the query still lists it. The query runs
    // again in both cases and drops the row.
    if (dm->findCollection(upc))
        dm->deleteCollection(upc);
    m_window.RunCollectionQuery(false);
}

void DvdCommands::mnuDVDEditClick() { m_window.profileView().editor().EditCurrentProfile(); }

void DvdCommands::mnuDVDPersonalizeClick() { PersonalizeCurrentProfile(); }

void DvdCommands::EditOrPersonalizeCurrentProfile()
{
    if (m_window.profileView().currentProfileOpensEditor())
        m_window.profileView().editor().EditCurrentProfile();
    else
        PersonalizeCurrentProfile();
}

void DvdCommands::PersonalizeCurrentProfile()
{
    TDataMod *dm = m_window.dataModule();
    if (!dm || !dm->qryCollection().current())
        return;
    PersonalizeProfile(dm->qryCollection().currentUpc());
}

void DvdCommands::PersonalizeProfile(const QString &upc)
{
    TDataMod *dm = m_window.dataModule();
    if (!dm)
        return;
    std::optional<CollectionRow> row = dm->findCollection(upc);
    if (!row)
        return;
    const int stored = row->integer(Col::COLLECTION_NUMBER);
    // A stored number below 1 counts as not assigned: 0 is replaced by the next proposed number,
    // while 7 is offered again as 7.
    const int number = stored < 1 ? NextCollectionNumber() : stored;
    bool accepted = false;
    QString numberText;
    int review = -1;
    {
        TfrmPersonalizeDVD dialog(row->name(), number, row->integer(Col::REVIEW_ID), &m_window);
        accepted = dialog.exec() == QDialog::Accepted;
        numberText = dialog.collectionNumberText();
        review = dialog.reviewPosition();
    }
    if (accepted) {
        // An emptied field keeps the stored number, not the proposal: with 0 stored and 12
        // proposed, clearing the field leaves 0.
        if (!numberText.isEmpty())
            row->setInteger(Col::COLLECTION_NUMBER,
                           ProfileEditRules::fittedToInt16(ProfileEditRules::decimalOrZero(numberText),
                                                           Col::name(Col::COLLECTION_NUMBER)));
        // A review the list could not show stays as it was.
        if (review >= 0)
            row->setInteger(Col::REVIEW_ID, review);
        dm->storePersonalFields(*row);
    }
    // Runs after Cancel as well; only a missing module or profile returns earlier.
    m_window.RunCollectionQuery(true);
}
