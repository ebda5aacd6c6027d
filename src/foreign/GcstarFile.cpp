// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "GcstarFile.h"

#include "CsvMapping.h"
#include "XmlNode.h"
#include "base/MovaraError.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace GcstarFile {

using namespace Foreign;

namespace {

// A value of the item: its attribute, or the text of its child element.
QString valueOf(const XmlNode &item, const QString &name)
{
    // An attribute of blanks alone counts as missing, so the child element is read instead.
    const QString attribute = item.attributes.value(name).trimmed();
    return attribute.isEmpty() ? item.childText(name) : attribute;
}

// The rows of a table value, each a list of its columns.
std::vector<QStringList> rowsOf(const XmlNode &item, const QString &name)
{
    std::vector<QStringList> rows;
    const XmlNode *table = item.child(name);
    if (!table)
        return rows;
    for (const XmlNode &line : table->children) {
        QStringList columns;
        for (const XmlNode &col : line.children)
            columns << col.text.trimmed();
        // A line without cols, or with a blank first column, is dropped, so callers can rely on
        // column 0 of every row being filled.
        if (!columns.value(0).isEmpty())
            rows.push_back(columns);
    }
    return rows;
}

// A list value: the first column of each row, or the attribute's text cut at commas.
QStringList listOf(const XmlNode &item, const QString &name)
{
    QStringList values;
    for (const QStringList &row : rowsOf(item, name))
        values << row.value(0);
    // The attribute is read only when the table gave no row; the two forms are not merged.
    if (values.isEmpty())
        values = Csv::splitList(item.attributes.value(name));
    return values;
}

// "18/03/2008" as "2008-03-18"; other texts as they are.
QString dayFirst(const QString &text)
{
    // ForeignValues::date takes a slashed date month first, so "5/3/2008" left as it is would read
    // as 3 May; here it becomes "2008-03-05". A text that does not fit the whole pattern, an ISO
    // date for one, passes unchanged.
    const QDate d = QDate::fromString(text, QStringLiteral("d/M/yyyy"));
    return d.isValid() ? d.toString(Qt::ISODate) : text;
}

// "English" with "Dolby Digital 5.1" as "English, DD, 5.1".
QString trackOf(const QStringList &row)
{
    const QString kind = row.value(1);
    QString format;
    // DTS is tried first, so a kind that names both DTS and Dolby becomes DTS. A kind with none of
    // these words leaves the format empty.
    if (kind.contains(QStringLiteral("DTS"), Qt::CaseInsensitive))
        format = QStringLiteral("DTS");
    else if (kind.contains(QStringLiteral("Dolby"), Qt::CaseInsensitive) || kind.contains(QStringLiteral("AC3"), Qt::CaseInsensitive)
             || kind.contains(QStringLiteral("AC-3"), Qt::CaseInsensitive))
        format = QStringLiteral("DD");
    else if (kind.contains(QStringLiteral("PCM"), Qt::CaseInsensitive))
        format = QStringLiteral("PCM");
    static const QRegularExpression channelsIn(QStringLiteral("(\\d)\\.(\\d)"));
    const QRegularExpressionMatch m = channelsIn.match(kind);
    QString channels;
    // "5.1" stays whole, while "2.0" is cut to "2".
    if (m.hasMatch())
        channels = m.captured(2) == QStringLiteral("0") ? m.captured(1) : m.captured(0);
    QStringList parts{row.value(0)};
    // An empty format still takes its place when the channels are known, which keeps the channels
    // third: "English" with "5.1" gives "English, , 5.1". A kind that tells neither leaves just
    // "English".
    if (!format.isEmpty() || !channels.isEmpty())
        parts << format;
    if (!channels.isEmpty())
        parts << channels;
    return parts.join(QStringLiteral(", "));
}

Record recordOf(const XmlNode &item, const QString &folder)
{
    Record r;
    r.line = item.line;
    const auto put = [&](Field f, const QString &value) {
        if (!value.isEmpty())
            r.setText(f, value);
    };
    // The first of these names with a value wins; once the field is filled the others are not
    // looked at.
    for (const char *name : {"identifier", "upc", "ean", "barcode"})
        if (r.text(Field::Upc).isEmpty())
            put(Field::Upc, valueOf(item, QLatin1String(name)));
    put(Field::Title, valueOf(item, QStringLiteral("title")));
    put(Field::Year, valueOf(item, QStringLiteral("date")));
    put(Field::RunningTime, valueOf(item, QStringLiteral("time")));
    put(Field::Overview, valueOf(item, QStringLiteral("synopsis")));
    const QString rating = valueOf(item, QStringLiteral("rating"));
    // "0" stands for no rating here and sets nothing. "8" becomes "8/10", the "n/m" form that
    // ForeignValues::review scales to its own levels.
    if (!rating.isEmpty() && rating != QStringLiteral("0"))
        put(Field::Review, rating + QStringLiteral("/10"));
    put(Field::Purchased, dayFirst(valueOf(item, QStringLiteral("added"))));
    const QString borrower = valueOf(item, QStringLiteral("borrower"));
    if (borrower.compare(QStringLiteral("none"), Qt::CaseInsensitive) != 0)
        put(Field::LoanedTo, borrower);
    r.setList(Field::Director, Csv::splitPeople(valueOf(item, QStringLiteral("director"))));
    r.setList(Field::Genres, listOf(item, QStringLiteral("genre")));
    r.setList(Field::Subtitles, listOf(item, QStringLiteral("subt")));
    QStringList tracks;
    for (const QStringList &row : rowsOf(item, QStringLiteral("audio")))
        tracks << trackOf(row);
    r.setList(Field::AudioTracks, tracks);
    const std::vector<QStringList> actors = rowsOf(item, QStringLiteral("actors"));
    for (const QStringList &row : actors)
        r.cast.push_back({row.value(0), row.value(1)});
    // Only without any table row is the attribute's text cut into a cast.
    if (actors.empty())
        r.cast = Csv::splitCast(item.attributes.value(QStringLiteral("actors")));
    const auto coverFile = [&](const QString &name) {
        const QString file = valueOf(item, name);
        // A relative name is resolved against the collection file's folder and an absolute one is
        // kept. The empty case is split off because it would otherwise resolve to the folder
        // itself.
        return file.isEmpty() ? QString() : QDir(folder).absoluteFilePath(file);
    };
    r.front.file = coverFile(QStringLiteral("image"));
    r.back.file = coverFile(QStringLiteral("backpic"));
    return r;
}

} // namespace

// Reads all items into nodes first and maps them only after the error check, so a file damaged
// near its end gives an exception and no partial list. The type is read right after requireRoot,
// while the reader still stands on the root's start element.
std::vector<Record> readXml(const QByteArray &xml, const QString &name, const QString &folder)
{
    QXmlStreamReader reader(xml);
    requireRoot(reader, QStringLiteral("collection"), name, QStringLiteral("GCstar"));
    if (reader.attributes().value(QStringLiteral("type")) != QStringLiteral("GCfilms"))
        throw MovaraError(cannotImport(name, QStringLiteral("its collection is not a collection of films.")));
    std::vector<XmlNode> items;
    while (reader.readNextStartElement()) {
        if (reader.name() == QStringLiteral("item"))
            items.push_back(readXmlNode(reader));
        else
            reader.skipCurrentElement();
    }
    // The loop ends in the same way at the end of the collection and at an XML error; only this
    // check tells them apart.
    if (reader.hasError())
        throw xmlDamaged(reader, name);
    std::vector<Record> records;
    records.reserve(items.size());
    for (const XmlNode &item : items)
        records.push_back(recordOf(item, folder));
    return records;
}

std::vector<Record> read(const QString &path)
{
    return readXml(readWholeFile(path, MaxFileSize), shownName(path), QFileInfo(path).absolutePath());
}

} // namespace GcstarFile
