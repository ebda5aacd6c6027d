// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "database/TDataMod.h"

#include <memory>

// The database changes of one actor dialog. With no transaction open, the
// dialog opens one, which stays open after OK for the profile edit's Save
// (commit) or Cancel (rollback). With one already open (a DVD being added
// by hand), the changes go into a savepoint inside it, so that the dialog's
// Cancel undoes only what the dialog did and not the rest of the edit.
//
// Storage errors propagate as MovaraError. Not finished by keep() or undo(),
// the savepoint is undone on destruction; an own transaction stays open.
class ActorChanges
{
public:
    explicit ActorChanges(TDataMod &dataMod);
    ~ActorChanges();
    ActorChanges(const ActorChanges &) = delete;
    ActorChanges &operator=(const ActorChanges &) = delete;

    bool ownTransaction() const { return m_ownTransaction; }
    // OK: the changes stay in the open transaction.
    void keep();
    // Cancel: every change since the dialog opened is undone.
    void undo();

private:
    TDataMod &m_dataMod;
    bool m_ownTransaction = false;
    bool m_finished = false;
    std::unique_ptr<TDataMod::Savepoint> m_savepoint;
};
