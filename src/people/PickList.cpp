// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "PickList.h"

#include "database/TextMatch.h"
#include "database/Vocabulary.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace {

// Builds the genre or studio candidates in two steps: one pass drops those held in the chosen
// slots (and genres that miss the filter), then sorted() orders the rest by text. Each value is
// stored before sorting, as positions no longer match codes afterwards.
std::vector<PickEntry> sorted(std::vector<PickEntry> entries)
{
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Texts that differ only in case compare equal, and the stable sort keeps their incoming
    // order.
    std::stable_sort(entries.begin(), entries.end(), [&collator](const PickEntry &a, const PickEntry &b) {
        return collator.compare(a.text, b.text) < 0;
    });
    return entries;
}

} // namespace

namespace PickList {

std::vector<PickEntry> genres(const ChosenSlots &chosen, const QString &filterText)
{
    const QString filter = TextMatch::upperAZ(filterText.trimmed());
    const QStringList &names = Vocabulary::GenreNames();
    std::vector<PickEntry> entries;
    // Code 0 is skipped, as 0 means an empty slot in ChosenSlots.
    for (int code = 1; code < names.size(); ++code) {
        if (!TextMatch::containsUpper(names.at(code), filter) || chosen.holds(code))
            continue;
        entries.push_back(PickEntry{names.at(code), code});
    }
    return sorted(std::move(entries));
}

std::vector<PickEntry> studios(const std::vector<StudioRow> &passing, const ChosenSlots &chosen)
{
    std::vector<PickEntry> entries;
    for (const StudioRow &studio : passing)
        if (!chosen.holds(studio.id))
            entries.push_back(PickEntry{studio.name, studio.id});
    return sorted(std::move(entries));
}

} // namespace PickList
