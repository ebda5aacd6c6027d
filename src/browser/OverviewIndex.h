// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <vector>

class TDataMod;

// The overview scan behind the overview filter. The overviews are read from
// the data module once and kept upper-cased (a to z) until the collection
// changes (TDataMod::collectionGeneration), so a keystroke scans memory, not
// the store. The results of the last few texts are kept: going back to one of
// them scans nothing, and a text containing one of them only scans its
// matches. Main thread only.
class OverviewIndex
{
public:
    // Sets OverviewFilterActive and OverviewMatches of the data module:
    // active exactly when `filterUpper` is not empty and the collection has
    // rows; the matches are the UPCs whose overview contains the text.
    // Throws MovaraError when the overviews cannot be read.
    void ScanOverviews(TDataMod &dataMod, const QString &filterUpper);

    // Forgets what was read (the next scan reads the store again).
    void clear();

private:
    struct Entry
    {
        QString upc;
        QByteArray overviewUpper;  // UTF-8
    };
    struct Result
    {
        QByteArray needle;
        std::vector<int> matches;  // positions in m_entries
        QSet<QString> upcs;
    };
    void load(TDataMod &dataMod);
    const Result &resultFor(const QByteArray &needle);

    std::vector<Entry> m_entries;
    quint64 m_generation = 0;
    bool m_loaded = false;
    std::vector<Result> m_results;  // most recent last
};
