// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ActorChanges.h"

// Routes one dialog's edits through a savepoint or a transaction begun here, chosen once at
// construction; m_finished makes the first completed keep() or undo() final.
ActorChanges::ActorChanges(TDataMod &dataMod) : m_dataMod(dataMod)
{
    if (m_dataMod.inTransaction()) {
        m_savepoint = std::make_unique<TDataMod::Savepoint>(m_dataMod);
    } else {
        m_dataMod.startTransaction();
        m_ownTransaction = true;
    }
}

ActorChanges::~ActorChanges() = default;

void ActorChanges::keep()
{
    if (m_finished)
        return;
    if (m_savepoint)
        m_savepoint->keep();
    m_finished = true;
}

void ActorChanges::undo()
{
    if (m_finished)
        return;
    if (m_savepoint)
        m_savepoint->undo();
    else
        m_dataMod.rollback();
    // Set last, so a throw above leaves undo() free to run again.
    m_finished = true;
}
