// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ForeignSource.h"

#include "GcstarFile.h"
#include "TellicoFile.h"

#include <QFile>
#include <QFileInfo>

namespace ForeignSource {

// Compares with the texts of formatName, so both directions share one spelling. A new format must
// be added to this list as well as to the switch below.
std::optional<ForeignFormat> formatNamed(const QString &name)
{
    for (const ForeignFormat f : {ForeignFormat::Csv, ForeignFormat::Tellico, ForeignFormat::Gcstar})
        if (name.compare(formatName(f), Qt::CaseInsensitive) == 0)
            return f;
    return std::nullopt;
}

QString formatName(ForeignFormat format)
{
    switch (format) {
    case ForeignFormat::Csv:
        return QStringLiteral("CSV");
    case ForeignFormat::Tellico:
        return QStringLiteral("Tellico");
    case ForeignFormat::Gcstar:
        return QStringLiteral("GCstar");
    }
    return QString();
}

ForeignFormat detect(const QString &path)
{
    // suffix() takes what follows the last dot, so "films.old.CSV" gives "csv".
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QStringLiteral("csv") || suffix == QStringLiteral("txt") || suffix == QStringLiteral("tsv"))
        return ForeignFormat::Csv;
    if (suffix == QStringLiteral("tc"))
        return ForeignFormat::Tellico;
    if (suffix == QStringLiteral("gcs"))
        return ForeignFormat::Gcstar;
    // Other endings, such as .xml, are decided by content.
    QFile file(path);
    // An unreadable file counts as CSV here, so detect itself reports no error.
    if (!file.open(QIODevice::ReadOnly))
        return ForeignFormat::Csv;
    const QByteArray start = file.read(4096);
    // The first four bytes are the signature of a zip archive. The tags are found only within the
    // 4096 bytes read.
    if (start.startsWith("PK\x03\x04") || start.contains("<tellico"))
        return ForeignFormat::Tellico;
    if (start.contains("<collection"))
        return ForeignFormat::Gcstar;
    return ForeignFormat::Csv;
}

} // namespace ForeignSource

ForeignFile ForeignFile::read(const QString &path, std::optional<ForeignFormat> format)
{
    ForeignFile file;
    file.path = path;
    file.format = format.value_or(ForeignSource::detect(path));
    // Exactly one of table and records is filled, depending on the format; count() and
    // recordsWith() choose by the same field.
    switch (file.format) {
    case ForeignFormat::Csv:
        file.table = Csv::readFile(path);
        break;
    case ForeignFormat::Tellico:
        file.records = TellicoFile::read(path);
        break;
    case ForeignFormat::Gcstar:
        file.records = GcstarFile::read(path);
        break;
    }
    return file;
}

// The mapping matters for CSV only; other formats return a copy of the records already read.
std::vector<Foreign::Record> ForeignFile::recordsWith(const CsvMapping &mapping) const
{
    return format == ForeignFormat::Csv ? Csv::records(table, mapping) : records;
}
