// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>

class TCollectionQuery;

// The jump from a filmography to a title of the title list. The caller has
// just emptied the title filter; when it was set, the rows it hid are let
// through again before the title is looked for, and the refilter step that
// the emptied filter box requested (which puts the list on its first row)
// keeps the jump through applyPending. Main thread only.
class TitleJump
{
public:
    // Exact match on the UPC among the rows shown; false (the cursor where
    // the refilter left it) when no row matches.
    bool jump(TCollectionQuery &query, const QString &upc, bool titleFilterWasSet);
    // Called by the refilter step after it re-evaluated the record filter.
    void applyPending(TCollectionQuery &query);

private:
    QString m_pending;
};
