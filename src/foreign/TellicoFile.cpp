// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TellicoFile.h"

#include "XmlNode.h"
#include "ZipArchive.h"
#include "base/MovaraError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>
#include <memory>

namespace TellicoFile {

using namespace Foreign;

namespace {

// Turns a Tellico collection, zipped or as plain XML, into records. read() looks at the first
// bytes to tell the two forms apart and hands the XML to readXml() with a function that fetches
// cover images from the archive, or finds none for plain XML. readXml() gathers entries, embedded
// images and loans in one pass. Only then does recordOf() build each record, because images and
// loans are looked up by id and may stand after the entries that need them. Failures leave as
// MovaraError with the shown file name.
constexpr char VideoCollection[] = "3";

// The values of one entry by field name: a plain field holds its text, a
// field of several values a list ("genres" holding "genre" elements), a
// table field one row of columns per value, a date field "year-month-day".
struct EntryValues
{
    // Texts keep their document order and may include empty ones, which nonEmpty() drops when they
    // are read.
    QHash<QString, QStringList> texts;
    // The key is the name of the row element, not of the field around it: rows "cast" inside a
    // field "casts" are found under "cast".
    QHash<QString, std::vector<QStringList>> rows;
};

// A missing or non-numeric part reads as 0, which makes the date invalid, so a date without its
// month or day gives an empty text and not a guessed day.
QString dateOf(const XmlNode &node)
{
    const int y = node.childText(QStringLiteral("year")).toInt();
    const int m = node.childText(QStringLiteral("month")).toInt();
    const int d = node.childText(QStringLiteral("day")).toInt();
    const QDate date(y, m, d);
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

void collect(const XmlNode &field, EntryValues &values)
{
    if (!field.hasChildren()) {
        values.texts[field.name] << field.text.trimmed();
        return;
    }
    // This must come before the loop below, which would file the parts of a date as values of
    // their own: the year of a "pur_date" would land under "year", among the texts for the film's
    // year.
    if (field.child(QStringLiteral("year"))) {
        values.texts[field.name] << dateOf(field);
        return;
    }
    for (const XmlNode &value : field.children) {
        // The shape of each value decides where it goes: with "column" children it is a table row,
        // with a "year" child a date, else plain text.
        if (value.child(QStringLiteral("column"))) {
            QStringList columns;
            for (const XmlNode &c : value.children)
                columns << c.text.trimmed();
            values.rows[value.name].push_back(columns);
        } else if (value.hasChildren() && value.child(QStringLiteral("year"))) {
            values.texts[value.name] << dateOf(value);
        } else {
            values.texts[value.name] << value.text.trimmed();
        }
    }
}

QStringList nonEmpty(const QStringList &list)
{
    QStringList kept;
    for (const QString &s : list)
        if (!s.isEmpty())
            kept << s;
    return kept;
}

// A loan built by default has an empty borrower, which recordOf() takes as not lent.
struct Loan
{
    QString borrower;
    QString due;
};

Record recordOf(const XmlNode &entry, const QHash<QString, QByteArray> &xmlImages,
                const std::function<std::optional<QByteArray>(const QString &)> &zipImage,
                const QHash<QString, Loan> &loans)
{
    EntryValues v;
    for (const XmlNode &field : entry.children)
        collect(field, v);
    // Gives the first text that is not blank, or an empty one when the entry has no such field, so
    // the isEmpty() tests below cover both missing and blank fields.
    const auto first = [&](const char *name) { return nonEmpty(v.texts.value(QLatin1String(name))).value(0); };
    const auto all = [&](const char *name) { return nonEmpty(v.texts.value(QLatin1String(name))); };

    Record r;
    r.line = entry.line;
    // The first of these names with a value wins.
    for (const char *name : {"upc", "ean", "barcode"})
        if (r.text(Field::Upc).isEmpty() && !first(name).isEmpty())
            r.setText(Field::Upc, first(name));
    r.setText(Field::Title, first("title"));
    if (!first("year").isEmpty())
        r.setText(Field::Year, first("year"));
    if (!first("certification").isEmpty())
        r.setText(Field::Rating, first("certification"));
    r.setList(Field::Genres, all("genre"));
    if (!first("region").isEmpty())
        r.setText(Field::Region, first("region"));
    r.setList(Field::Studios, all("studio"));
    r.setList(Field::Director, all("director"));
    r.setList(Field::Subtitles, all("subtitle"));
    r.setList(Field::AudioTracks, all("language"));
    if (!first("running-time").isEmpty())
        r.setText(Field::RunningTime, first("running-time"));
    if (!first("aspect-ratio").isEmpty())
        r.setText(Field::AspectRatio, first("aspect-ratio"));
    if (first("widescreen").compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
        r.setList(Field::VideoFormats, {QStringLiteral("Widescreen")});
    if (!first("plot").isEmpty())
        r.setText(Field::Overview, first("plot"));
    // Adds the scale, so "4" becomes "4/5", which ForeignValues::review can scale.
    if (!first("rating").isEmpty())
        r.setText(Field::Review, first("rating") + QStringLiteral("/5"));
    if (!first("pur_date").isEmpty())
        r.setText(Field::Purchased, first("pur_date"));
    for (const QStringList &row : v.rows.value(QStringLiteral("cast")))
        if (!row.value(0).isEmpty())
            r.cast.push_back({row.value(0), row.value(1)});
    // "Name::Role" gives both parts; a text without "::" gives a name with an empty role.
    for (const QString &text : all("cast")) {
        // Before table columns, a row was one text with its columns joined by "::".
        const QStringList columns = text.split(QStringLiteral("::"));
        r.cast.push_back({columns.value(0).trimmed(), columns.value(1).trimmed()});
    }
    const QString cover = first("cover");
    if (!cover.isEmpty()) {
        // The archive is asked first, then the images embedded in the XML. A cover found in
        // neither place only adds a note, and the record is kept.
        if (const std::optional<QByteArray> bytes = zipImage(QStringLiteral("images/") + cover))
            r.front.bytes = *bytes;
        else if (xmlImages.contains(cover))
            r.front.bytes = xmlImages.value(cover);
        else
            r.notes << QStringLiteral("its cover %1 is not in the file").arg(cover);
    }
    // An entry without a loan gets the default Loan here.
    const Loan loan = loans.value(entry.attributes.value(QStringLiteral("id")));
    if (!loan.borrower.isEmpty()) {
        r.setText(Field::LoanedTo, loan.borrower);
        if (!loan.due.isEmpty())
            r.setText(Field::LoanedDue, loan.due);
    }
    return r;
}

} // namespace

std::vector<Record> readXml(const QByteArray &xml, const QString &name,
                            const std::function<std::optional<QByteArray>(const QString &)> &zipImage)
{
    QXmlStreamReader reader(xml);
    requireRoot(reader, QStringLiteral("tellico"), name, QStringLiteral("Tellico"));

    std::vector<XmlNode> entries;
    QHash<QString, QByteArray> xmlImages;
    QHash<QString, Loan> loans;
    bool collectionSeen = false;
    while (reader.readNextStartElement()) {
        // Only the first collection is read; any later one and all other children of the root are
        // skipped whole.
        if (reader.name() != QStringLiteral("collection") || collectionSeen) {
            reader.skipCurrentElement();
            continue;
        }
        collectionSeen = true;
        if (reader.attributes().value(QStringLiteral("type")) != QLatin1String(VideoCollection))
            throw MovaraError(cannotImport(name, QStringLiteral("its collection is not a video collection.")));
        // This inner loop ends at the collection's end tag, after which the outer loop goes on
        // with its siblings. That works only because each branch consumes its element up to its
        // end.
        while (reader.readNextStartElement()) {
            if (reader.name() == QStringLiteral("entry")) {
                entries.push_back(readXmlNode(reader));
            } else if (reader.name() == QStringLiteral("images")) {
                const XmlNode images = readXmlNode(reader);
                // Images without data are left out, so that a cover naming one is reported as not
                // in the file and not taken as empty bytes.
                for (const XmlNode &image : images.children)
                    if (!image.text.trimmed().isEmpty())
                        xmlImages.insert(image.attributes.value(QStringLiteral("id")),
                                         QByteArray::fromBase64(image.text.toLatin1()));
            } else if (reader.name() == QStringLiteral("borrowers")) {
                const XmlNode borrowers = readXmlNode(reader);
                // Loans are keyed by the id of the entry they refer to. If two loans name the same
                // entry, the later one replaces the earlier.
                for (const XmlNode &borrower : borrowers.children)
                    for (const XmlNode &loan : borrower.children)
                        loans.insert(loan.attributes.value(QStringLiteral("entryRef")),
                                     {borrower.attributes.value(QStringLiteral("name")),
                                      loan.attributes.value(QStringLiteral("dueDate"))});
            } else {
                reader.skipCurrentElement();
            }
        }
    }
    // Checked before collectionSeen, so XML that breaks off ahead of its collection is reported as
    // damaged and not as holding no collection.
    if (reader.hasError())
        throw xmlDamaged(reader, name);
    if (!collectionSeen)
        throw MovaraError(cannotImport(name, QStringLiteral("it holds no collection.")));

    std::vector<Record> records;
    records.reserve(entries.size());
    for (const XmlNode &entry : entries)
        records.push_back(recordOf(entry, xmlImages, zipImage, loans));
    return records;
}

std::vector<Record> read(const QString &path)
{
    const QString name = shownName(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw MovaraError(cannotImport(name, file.errorString()));
    // Zip archives start with "PK"; any other file is read as plain XML, with a zipImage that
    // finds nothing.
    if (!file.read(4).startsWith("PK"))
        return readXml(readWholeFile(path, MaxXmlSize), name, [](const QString &) { return std::optional<QByteArray>(); });
    file.close();
    // The archive's own reasons become the reasons of this file.
    const auto fromZip = [&name](const std::function<std::optional<QByteArray>()> &work) {
        try {
            return work();
        } catch (const MovaraError &e) {
            throw MovaraError(cannotImport(name, e.text()));
        }
    };
    // Declared outside the work below because the image function passed to readXml() reads from
    // the same archive later.
    std::unique_ptr<ZipArchive> zip;
    const std::optional<QByteArray> xml = fromZip([&] {
        zip = std::make_unique<ZipArchive>(path);
        return zip->read(QStringLiteral("tellico.xml"), MaxXmlSize);
    });
    if (!xml)
        throw MovaraError(cannotImport(name, QStringLiteral("the zip archive holds no tellico.xml.")));
    // Covers are fetched one at a time while the records are built. The function refers to locals
    // of read(), which holds because readXml() calls it only before returning.
    return readXml(*xml, name, [&](const QString &member) {
        return fromZip([&] { return zip->read(member, MaxImageSize); });
    });
}

} // namespace TellicoFile
