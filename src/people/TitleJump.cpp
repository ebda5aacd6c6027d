// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TitleJump.h"

#include "database/TCollectionQuery.h"

bool TitleJump::jump(TCollectionQuery &query, const QString &upc, bool titleFilterWasSet)
{
    if (!titleFilterWasSet)
        return query.locate(upc);
    m_pending = upc;
    // The list and the profile pane follow once, at the end. Following
    // redisplays the profile, which may fail, so it is never left to a destructor.
    query.disableControls();
    bool found = false;
    try {
        query.refilter();
        found = query.locate(upc);
    } catch (...) {
        query.enableControls();
        throw;
    }
    query.enableControls();
    return found;
}

void TitleJump::applyPending(TCollectionQuery &query)
{
    if (m_pending.isEmpty())
        return;
    const QString upc = m_pending;
    m_pending.clear();
    query.locate(upc);
}
