// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "OverviewIndex.h"

#include "database/TDataMod.h"

#include <string_view>

namespace {

// Substring search on UTF-8 is exact on code points: UTF-8 is self-synchronising.
bool contains(const QByteArray &haystack, const QByteArray &needle)
{
    // The views take pointer and length, so the search copies no bytes.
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

namespace {
constexpr size_t KeptResults = 8;
}

// The kept results go too, as their matches are positions in m_entries.
void OverviewIndex::clear()
{
    m_entries.clear();
    m_loaded = false;
    m_results.clear();
}

void OverviewIndex::load(TDataMod &dataMod)
{
    // Filled apart from m_entries, so a failure while reading leaves the old entries and results
    // as they were.
    std::vector<Entry> entries;
    dataMod.forEachOverview([&entries](const QString &upc, const QString &overview) {
        entries.push_back(Entry{upc, upperAZUtf8(overview)});
    });
    m_entries = std::move(entries);
    m_generation = dataMod.collectionGeneration();
    m_loaded = true;
    // The old results hold positions in the entries just replaced.
    m_results.clear();
}

// Gives the kept result for the same text or builds a new one and keeps it. The reference holds
// only until m_results next changes, so the caller should copy what it needs at once.
const OverviewIndex::Result &OverviewIndex::resultFor(const QByteArray &needle)
{
    // The narrowest kept result whose text the new one contains.
    const Result *base = nullptr;
    for (auto it = m_results.begin(); it != m_results.end(); ++it) {
        if (it->needle == needle) {
            // A hit moves to the end, which keeps the least recently used result at the front. The
            // return has to follow directly, as erase invalidates the iterator and base.
            Result again = std::move(*it);
            m_results.erase(it);
            m_results.push_back(std::move(again));
            return m_results.back();
        }
        // An overview that contains the new text also contains each part of it: after "STAR", a
        // search for "STAR W" needs to look only at the matches of "STAR".
        if (contains(needle, it->needle) && (!base || it->matches.size() < base->matches.size()))
            base = &*it;
    }

    Result result;
    result.needle = needle;
    if (base) {
        for (int i : base->matches)
            if (contains(m_entries[i].overviewUpper, needle))
                result.matches.push_back(i);
    } else {
        for (int i = 0; i < int(m_entries.size()); ++i)
            if (contains(m_entries[i].overviewUpper, needle))
                result.matches.push_back(i);
    }
    result.upcs.reserve(qsizetype(result.matches.size()));
    for (int i : result.matches)
        result.upcs.insert(m_entries[i].upc);
    // Must come after the scan, because base points into m_results and erasing would invalidate
    // it.
    if (m_results.size() >= KeptResults)
        m_results.erase(m_results.begin());
    m_results.push_back(std::move(result));
    return m_results.back();
}

void OverviewIndex::ScanOverviews(TDataMod &dataMod, const QString &filterUpper)
{
    // Switched off first, so an early return or a failed load leaves no old matches active.
    dataMod.OverviewFilterActive = false;
    dataMod.OverviewMatches.clear();
    if (filterUpper.isEmpty())
        return;
    if (!m_loaded || m_generation != dataMod.collectionGeneration())
        load(dataMod);
    if (m_entries.empty())
        return;
    dataMod.OverviewFilterActive = true;
    // The text must arrive upper-cased a to z, since it is compared with upper-cased bytes. The
    // set is copied, so the data module does not depend on how long the result is kept.
    dataMod.OverviewMatches = resultFor(filterUpper.toUtf8()).upcs;
}
