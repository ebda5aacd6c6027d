// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "database/CatalogueRows.h"

#include "widgets/TActivatingDialog.h"

#include <memory>
#include <vector>

class ActorChanges;
class QLineEdit;
class QPushButton;
class QToolButton;
class RecordGrid;
class TDataMod;

// "Assign Actors": credits actors, with their roles, to the DVD being edited,
// and adds or renames actors. Every change is written at once: into a
// transaction the dialog opens when none is open (left open after OK for the
// profile edit's Save or Cancel), or into a savepoint of the one already open.
// Cancel, Esc and the close box undo everything the dialog did (ActorChanges).
//
// The profile edit creates it with the UPC and title of the row it edits and
// shows it modally; the result is not needed, the state of the transaction
// is. The data module's credits query is left on this UPC. Storage errors
// propagate (MovaraError) to the application's error handler.
class TfrmAddActors : public TActivatingDialog
{
    Q_OBJECT
public:
    TfrmAddActors(TDataMod &dataMod, const QString &upc, const QString &title, QWidget *parent = nullptr);
    ~TfrmAddActors() override;

public Q_SLOTS:
    void FormActivate() override;
    void FormDeactivate() override;
    void ebxActorFilterChange();
    void sbtnClearFilterClick();
    void bbtnAssignClick();
    void bbtnRemoveClick();
    void bbtnRolePlayedClick();
    void bbtnAddActorClick();
    void bbtnEditActorClick();
    void bbtnOKClick();
    void bbtnCancelClick();
    void done(int result) override;
    void reject() override;

private:
    void build();
    void connectControls();
    void fillActors(int selectId);
    void fillCredits(int selectRow);
    void updateCreditButtons();
    void filterOff();
    int selectedActorId() const;
    const CreditRow *selectedCredit() const;
    // Credits actor `id` unless it is credited already; then empties the filter.
    void assignActor(int id, const QString &fullName);
    // Shows "Enter Role Played"; false when it is not closed with OK.
    bool askRole(const QString &actorName, const QString &currentRole, QString &role);

    TDataMod &m_dataMod;
    QString m_upc;
    QString m_title;
    std::unique_ptr<ActorChanges> m_changes;
    std::vector<ActorRow> m_actors;

    RecordGrid *m_dbgActors = nullptr;
    QLineEdit *m_ebxActorFilter = nullptr;
    QToolButton *m_sbtnClearFilter = nullptr;
    QPushButton *m_bbtnAssign = nullptr;
    QPushButton *m_bbtnRemove = nullptr;
    QPushButton *m_bbtnRolePlayed = nullptr;
    QPushButton *m_bbtnAddActor = nullptr;
    QPushButton *m_bbtnEditActor = nullptr;
    QPushButton *m_bbtnDeleteActor = nullptr;
    RecordGrid *m_dbgSelected = nullptr;
    QPushButton *m_bbtnOK = nullptr;
    QPushButton *m_bbtnCancel = nullptr;
};
