// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QShowEvent;
class TDataMod;

// "Add DVD to Collection": asks for a UPC and checks it. On the service path
// it fetches the profile itself (through `Service`) and closes with Cancel;
// on the typed-in path it closes with OK and upc() is the UPC to enter.
// Storage and transfer errors propagate (MovaraError) with the dialog
// usable again.
class TfrmAddDVD : public QDialog
{
    Q_OBJECT
public:
    // What the service path needs of the program around the dialog.
    struct Service
    {
        // False when the offered list refresh was accepted and failed.
        std::function<bool()> offerListRefresh;
        // Fetches the profile with its images; false when it ended early.
        std::function<bool(const QString &upc)> retrieveProfile;
        // The owner's data of the fetched profile.
        std::function<void(const QString &upc)> personalize;
        // Reruns the collection query and moves the title list to the UPC.
        std::function<void(const QString &upc)> showTitle;
    };

    TfrmAddDVD(TDataMod &dataMod, Service service, QWidget *parent = nullptr);

    // The checked UPC, once the dialog closed with OK.
    QString upc() const { return m_upc; }

public Q_SLOTS:
    void bbtnOKClick();
    void ebxNewUPCChange();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void lookUpOnService(const QString &upc);

    TDataMod &m_dataMod;
    Service m_service;
    QString m_upc;

    QLineEdit *m_ebxNewUPC = nullptr;
    QPushButton *m_bbtnSearch = nullptr;
    QRadioButton *m_rbObtainFromInternet = nullptr;
    QRadioButton *m_rbInputManually = nullptr;
    QPushButton *m_bbtnCancel = nullptr;
    QPushButton *m_bbtnOK = nullptr;
};
