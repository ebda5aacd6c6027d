// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QMultiHash>
#include <QString>
#include <QStringList>
#include <vector>

// Names matched "ignoring case" (studios, directors and actors) are compared
// by their full Unicode case fold: "PATHÉ" is "Pathé", "STRASSE" is "Straße".
// The filters keep their own a-to-z rule (TextMatch).
namespace FoldedNames {
QString fold(const QString &text);
// True when the two lists hold as many names and each pair folds alike.
bool equal(const QStringList &a, const QStringList &b);
}

// The rows of one name table by the case fold of their names, so that a row
// is found without reading the whole table each time. It keeps only a hash of
// each row's folded names and the row's ID: a caller confirms a candidate
// against the row itself. Plain value; the data module keeps it current.
class FoldedNameIndex
{
public:
    bool isBuilt() const { return m_built; }
    void markBuilt() { m_built = true; }
    void clear();
    void add(const QStringList &names, int id);
    // The IDs of rows whose names may fold like these, ascending.
    std::vector<int> candidates(const QStringList &names) const;

private:
    static size_t keyOf(const QStringList &names);

    QMultiHash<size_t, int> m_ids;
    bool m_built = false;
};
