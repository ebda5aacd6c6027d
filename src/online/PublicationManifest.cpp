// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "PublicationManifest.h"

#include "base/WholeFile.h"

#include <QFile>
#include <QTextStream>

namespace {

// read() compares the first line with this text exactly. Changing it makes manifests already on
// disk read as empty, and everything is then published anew.
const QString FirstLine = QStringLiteral("movara-publication 1");

} // namespace

// The pointer refers into the hash, so use it before the next set(), which may move or replace
// entries.
const PublicationManifest::Entry *PublicationManifest::find(const QString &upc) const
{
    const auto found = m_entries.constFind(upc);
    return found == m_entries.constEnd() ? nullptr : &*found;
}

// Lines follow the hash's own order, which is not sorted. Values are not escaped, so none may
// contain a tab or a line break.
void PublicationManifest::write(const QString &path) const
{
    QByteArray text = FirstLine.toUtf8() + '\n';
    for (auto it = m_entries.constBegin(); it != m_entries.constEnd(); ++it)
        text += (it.key() + QLatin1Char('\t') + it->stamp + QLatin1Char('\t') + it->covers).toUtf8() + '\n';
    writeWholeFile(path, text);
}

PublicationManifest PublicationManifest::read(const QString &path)
{
    PublicationManifest manifest;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return manifest;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    if (in.readLine() != FirstLine)
        return manifest;
    for (QString line = in.readLine(); !line.isNull(); line = in.readLine()) {
        // Empty parts are kept, so an entry without covers, "UPC, tab, stamp, tab", still splits
        // into three fields. Lines with any other number of fields are skipped.
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() == 3)
            manifest.set(fields[0], Entry{fields[1], fields[2]});
    }
    return manifest;
}
