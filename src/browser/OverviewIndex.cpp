// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "OverviewIndex.h"

#include "database/TDataMod.h"

#include <string_view>

namespace {

// Substring search on UTF-8 is exact on code points: UTF-8 is self-synchronising.
bool contains(const QByteArray &haystack, const QByteArray &needle)
{
    return std::string_view(haystack.constData(), size_t(haystack.size()))
               .find(std::string_view(needle.constData(), size_t(needle.size())))
        != std::string_view::npos;
}

// upperAZ on UTF-8: bytes of multi-byte sequences are never a to z.
QByteArray upperAZUtf8(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    for (char *c = bytes.data(), *end = c + bytes.size(); c != end; ++c)
        if (*c >= 'a' && *c <= 'z')
            *c = char(*c - ('a' - 'A'));
    return bytes;
}

} // namespace

void OverviewIndex::clear()
{
    m_entries.clear();
    m_loaded = false;
    m_lastNeedle.clear();
    m_lastMatches.clear();
    m_lastSet.clear();
}

void OverviewIndex::load(TDataMod &dataMod)
{
    std::vector<Entry> entries;
    dataMod.forEachOverview([&entries](const QString &upc, const QString &overview) {
        entries.push_back(Entry{upc, upperAZUtf8(overview)});
    });
    m_entries = std::move(entries);
    m_generation = dataMod.collectionGeneration();
    m_loaded = true;
    m_lastNeedle.clear();
    m_lastMatches.clear();
    m_lastSet.clear();
}

void OverviewIndex::ScanOverviews(TDataMod &dataMod, const QString &filterUpper)
{
    dataMod.OverviewFilterActive = false;
    dataMod.OverviewMatches.clear();
    if (filterUpper.isEmpty())
        return;
    if (!m_loaded || m_generation != dataMod.collectionGeneration())
        load(dataMod);
    if (m_entries.empty())
        return;

    const QByteArray needle = filterUpper.toUtf8();
    if (needle != m_lastNeedle) {
        std::vector<int> matches;
        const bool narrowing = !m_lastNeedle.isEmpty() && contains(needle, m_lastNeedle);
        if (narrowing) {
            for (int i : m_lastMatches)
                if (contains(m_entries[i].overviewUpper, needle))
                    matches.push_back(i);
        } else {
            for (int i = 0; i < int(m_entries.size()); ++i)
                if (contains(m_entries[i].overviewUpper, needle))
                    matches.push_back(i);
        }
        QSet<QString> set;
        set.reserve(qsizetype(matches.size()));
        for (int i : matches)
            set.insert(m_entries[i].upc);
        m_lastNeedle = needle;
        m_lastMatches = std::move(matches);
        m_lastSet = std::move(set);
    }
    dataMod.OverviewFilterActive = true;
    dataMod.OverviewMatches = m_lastSet;
}
