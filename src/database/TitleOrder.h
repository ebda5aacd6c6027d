// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>
#include <algorithm>
#include <vector>

// Titles in the order a reader expects: letters beside their base letters,
// accents and case folded ("Léon" between "Leon" and "Lock", "Épée" among
// the E's), ties by UPC.
//
// The store orders titles by NAME with its NOCASE collation, which folds only
// the letters a to z and puts every other character by its code, after "z".
// The catalogue keeps that plain collation (any SQLite program can read and
// write it), and most titles hold nothing else, so their order from the store
// is already right. Only titles with a character outside ASCII get a folded
// key and are merged into the store's order: the cost is a scan of the titles
// plus the sort of the few that need a key.
namespace TitleOrder {

enum class Direction { Unordered, Ascending, Descending };

// The title order an order line asks for ("ORDER BY COLLECTION.NAME", with
// "DESC" descending, any case); Unordered for any other order line.
Direction ofOrderLine(const QString &orderLine);

// Holds a character the store's collation does not fold (outside ASCII).
bool needsKey(const QString &name);
// The name as compared: each character as its base letters in lower case
// (decomposed, marks dropped; ß as "ss", Æ as "ae", Ø as "o", ...).
QString foldedKey(const QString &name);
// <0, 0, >0 as `plain` (ASCII only) orders before, with, after `key`.
int comparePlainToKey(const QString &plain, const QString &key);

// The order rows that came in the store's title order (ascending or
// descending as `direction` says) are to be shown in, so that every title
// sorts by its folded key, ties by UPC in the same direction: the row
// indexes in that order, or nothing when the store's order stands (Unordered,
// or no accented row). `accented` lists, ascending, the rows whose names need
// a key (needsKey); the other rows keep their order among themselves and are
// compared only around where an accented title falls, so the cost beyond one
// index per row grows with the accented titles, not with all of them.
template<typename Row, typename NameOf, typename UpcOf>
std::vector<int> titleOrder(const std::vector<Row> &rows, const std::vector<std::size_t> &accented,
                            Direction direction, NameOf nameOf, UpcOf upcOf)
{
    if (direction == Direction::Unordered || accented.empty())
        return {};
    const bool ascending = direction == Direction::Ascending;
    struct Keyed
    {
        std::size_t index;
        QString key;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(accented.size());
    for (std::size_t i : accented)
        keyed.push_back(Keyed{i, foldedKey(nameOf(rows[i]))});
    // <0 when row a comes first from A to Z.
    const auto upcOrder = [&](std::size_t a, std::size_t b) { return QString::compare(upcOf(rows[a]), upcOf(rows[b])); };
    std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed &a, const Keyed &b) {
        int c = QString::compare(a.key, b.key);
        if (c == 0)
            c = upcOrder(a.index, b.index);
        return ascending ? c < 0 : c > 0;
    });

    std::vector<int> plain;
    plain.reserve(rows.size() - accented.size());
    for (std::size_t i = 0, next = 0; i < rows.size(); ++i) {
        if (next < accented.size() && accented[next] == i)
            ++next;
        else
            plain.push_back(int(i));
    }
    // Plain row p comes before the keyed row k in the order asked for.
    const auto before = [&](std::size_t p, const Keyed &k) {
        int c = comparePlainToKey(nameOf(rows[std::size_t(plain[p])]), k.key);
        if (c == 0)
            c = upcOrder(std::size_t(plain[p]), k.index);
        return ascending ? c < 0 : c > 0;
    };
    // The first plain row from `start` on that comes after k: galloping
    // from where the previous keyed row went, then halving.
    const auto place = [&](std::size_t start, const Keyed &k) {
        std::size_t lo = start, hi = start, step = 1;
        while (hi < plain.size() && before(hi, k)) {
            lo = hi + 1;
            hi = lo + step;
            step *= 2;
        }
        hi = std::min(hi, plain.size());
        while (lo < hi) {
            const std::size_t mid = lo + (hi - lo) / 2;
            if (before(mid, k))
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    };
    std::vector<int> order;
    order.reserve(rows.size());
    std::size_t p = 0;
    for (const Keyed &k : keyed) {
        const std::size_t at = place(p, k);
        order.insert(order.end(), plain.begin() + std::ptrdiff_t(p), plain.begin() + std::ptrdiff_t(at));
        p = at;
        order.push_back(int(k.index));
    }
    order.insert(order.end(), plain.begin() + std::ptrdiff_t(p), plain.end());
    return order;
}

// Rows that came in the store's title order, in the order a reader expects.
template<typename Row, typename NameOf, typename UpcOf>
void placeAccentedTitles(std::vector<Row> &rows, Direction direction, NameOf nameOf, UpcOf upcOf)
{
    std::vector<std::size_t> accented;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (needsKey(nameOf(rows[i])))
            accented.push_back(i);
    const std::vector<int> order = titleOrder(rows, accented, direction, nameOf, upcOf);
    if (order.empty())
        return;
    std::vector<Row> ordered;
    ordered.reserve(rows.size());
    for (int i : order)
        ordered.push_back(std::move(rows[std::size_t(i)]));
    rows = std::move(ordered);
}

} // namespace TitleOrder
