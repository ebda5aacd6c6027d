// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// Plain and accented titles (UPC, title), and the order a reader expects
// them in from A to Z: letters beside their base letters, accents and case
// folded, ties by UPC ("Léon" and "Leon" fold alike; 0000000004 comes first).
inline std::vector<std::pair<QString, QString>> accentedTitles()
{
    const char *const rows[][2] = {
        {"0000000001", "Zulu Dawn"}, {"0000000002", "Épée"},    {"0000000003", "Lock, Stock"},
        {"0000000004", "Léon"},      {"0000000005", "eagle"},   {"0000000006", "Edge"},
        {"0000000007", "Øresund"},   {"0000000008", "Oslo"},    {"0000000009", "Leon"},
        {"0000000010", "Ångström"},  {"0000000011", "Apple"},   {"0000000012", "Straße"},
        {"0000000013", "Strasse"},   {"0000000014", "Ça Ira"},  {"0000000015", "Casablanca"},
    };
    std::vector<std::pair<QString, QString>> titles;
    for (const auto &row : rows)
        titles.emplace_back(QString::fromUtf8(row[0]), QString::fromUtf8(row[1]));
    return titles;
}

inline QStringList accentedTitlesAToZ()
{
    return QStringList{QStringLiteral("Ångström"), QStringLiteral("Apple"),      QStringLiteral("Ça Ira"),
                       QStringLiteral("Casablanca"), QStringLiteral("eagle"),    QStringLiteral("Edge"),
                       QStringLiteral("Épée"),       QStringLiteral("Léon"),     QStringLiteral("Leon"),
                       QStringLiteral("Lock, Stock"), QStringLiteral("Øresund"), QStringLiteral("Oslo"),
                       QStringLiteral("Straße"),     QStringLiteral("Strasse"),  QStringLiteral("Zulu Dawn")};
}
