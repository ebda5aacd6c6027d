// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QHash>
#include <QString>

// What one publication of a service tree holds, by UPC, so that the next one
// writes again only what changed: the profile's stamp and a signature of its
// cover scans (empty without covers). A plain text file, one line per UPC.
class PublicationManifest
{
public:
    struct Entry
    {
        QString stamp;
        QString covers;
    };

    void set(const QString &upc, const Entry &entry) { m_entries.insert(upc, entry); }
    // Null when the manifest has no entry for the UPC.
    const Entry *find(const QString &upc) const;
    qsizetype size() const { return m_entries.size(); }

    // Throws MovaraError with the file system's reason; the file is put in
    // place whole or not at all.
    void write(const QString &path) const;
    // A missing or unreadable manifest is empty: everything is written anew.
    static PublicationManifest read(const QString &path);

private:
    QHash<QString, Entry> m_entries;
};
