// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ToolCommand.h"

#include "base/MovaraError.h"
#include "formats/ExchangeReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>

namespace {

// Decodes an exchange file into JSON by reading its fields one after another in the order they are
// stored. The command checks the kind and opens the file, dumpKind picks the layout for that kind,
// and small helpers read the parts that layouts share. They all advance the same reader, so each
// read must stand exactly where its field lies in the file; one read too many or too few shifts
// everything after it.
QJsonArray entries(ExchangeReader &r, qint64 count, qint64 minBytes, const std::function<QJsonObject()> &entry)
{
    // The count comes from the file, so it is checked, together with the least size of an entry,
    // before the loop relies on it.
    r.checkCount(count, minBytes);
    QJsonArray list;
    for (qint64 i = 0; i < count; ++i)
        list.append(entry());
    return list;
}

// Reads a format version, a UPC and then pairs of tag and text. Profile files consist of this
// record, and contributions carry it in their middle, so it must stop right after its own last
// field.
QJsonObject profileRecord(ExchangeReader &r)
{
    QJsonObject o;
    o[QStringLiteral("major")] = r.ReadByte();
    o[QStringLiteral("minor")] = r.ReadByte();
    o[QStringLiteral("upc")] = r.ReadString();
    QJsonArray values;
    // Tag 0 ends the record and has no text after it, so the next tag is read before deciding
    // whether a string follows.
    for (quint16 tag = r.ReadTag(); tag != 0; tag = r.ReadTag())
        values.append(QJsonObject{{QStringLiteral("tag"), tag}, {QStringLiteral("text"), r.ReadString()}});
    o[QStringLiteral("values")] = values;
    return o;
}

// Passes over an image stored as its length and then its bytes; the JSON gets the length in place
// of the picture.
qint32 skipImage(ExchangeReader &r)
{
    const qint32 size = r.ReadInteger();
    r.SkipBytes(size);
    return size;
}

// Reads one string per key. The keys are not in the file, so their order in the list must be the
// stored order of the strings.
QJsonObject names(ExchangeReader &r, const QStringList &keys)
{
    QJsonObject o;
    for (const QString &key : keys)
        o[key] = r.ReadString();
    return o;
}

// Expects a kind that dump has already checked: whatever matches none of the branches is read as a
// name table.
QJsonObject dumpKind(const QString &kind, ExchangeReader &r)
{
    QJsonObject o;
    if (kind == QLatin1String("profile"))
        return profileRecord(r);
    if (kind == QLatin1String("contribution")) {
        o[QStringLiteral("format")] = r.ReadInteger();
        o[QStringLiteral("contributorName")] = r.ReadString();
        o[QStringLiteral("contributorLink")] = r.ReadString();
        o[QStringLiteral("profile")] = profileRecord(r);
        const quint8 images = r.ReadByte();
        o[QStringLiteral("imagesIncluded")] = images;
        // The byte is shown whatever its value, but image data is read only after a 1.
        if (images == 1) {
            o[QStringLiteral("frontSize")] = skipImage(r);
            o[QStringLiteral("backSize")] = skipImage(r);
        }
        return o;
    }
    if (kind == QLatin1String("bundle")) {
        o[QStringLiteral("frontSize")] = skipImage(r);
        o[QStringLiteral("backSize")] = skipImage(r);
        return o;
    }
    if (kind == QLatin1String("redirect")) {
        const qint32 count = r.ReadInteger();
        o[QStringLiteral("count")] = count;
        // The third argument is the least size of an entry: a string takes at least 2 bytes, and
        // an address is one string.
        o[QStringLiteral("addresses")] = entries(r, count, 2, [&] { return names(r, {QStringLiteral("address")}); });
        return o;
    }
    if (kind == QLatin1String("listing")) {
        o[QStringLiteral("format")] = r.ReadInteger();
        const qint32 count = r.ReadInteger();
        o[QStringLiteral("count")] = count;
        // The 30 bytes are three strings of at least 2, two integers of 4 and two date-times of 8:
        // 6 + 8 + 16.
        o[QStringLiteral("entries")] = entries(r, count, 30, [&] {
            QJsonObject e = names(r, {QStringLiteral("upc"), QStringLiteral("loanedTo"), QStringLiteral("loanedToLast")});
            e[QStringLiteral("collectionNumber")] = r.ReadInteger();
            e[QStringLiteral("review")] = r.ReadInteger();
            e[QStringLiteral("loanDue")] = r.ReadDateTime();
            e[QStringLiteral("purchased")] = r.ReadDateTime();
            return e;
        });
        return o;
    }
    if (kind == QLatin1String("list")) {
        o[QStringLiteral("format")] = r.ReadInteger();
        const qint32 count = r.ReadInteger();
        o[QStringLiteral("count")] = count;
        // The date lies between the count and the entries, so it has to be read before the
        // entries.
        o[QStringLiteral("listDate")] = r.ReadDateTime();
        // The least size here is 6 for three strings, 8 for the date-time, 4 for the integer and 1
        // for the byte, 19 in all.
        o[QStringLiteral("entries")] = entries(r, count, 19, [&] {
            QJsonObject e = names(r, {QStringLiteral("upc"), QStringLiteral("title"), QStringLiteral("year")});
            e[QStringLiteral("stamp")] = r.ReadDateTime();
            e[QStringLiteral("mpaa")] = r.ReadInteger();
            e[QStringLiteral("adultGenre")] = r.ReadByte();
            return e;
        });
        return o;
    }
    static const QHash<QString, QStringList> Tables{
        {QStringLiteral("actors"), {QStringLiteral("first"), QStringLiteral("middle"), QStringLiteral("last")}},
        {QStringLiteral("directors"), {QStringLiteral("first"), QStringLiteral("last")}},
        {QStringLiteral("studios"), {QStringLiteral("name")}},
    };
    // An unlisted kind would get no keys here and so entries that read nothing. For actors the
    // three keys give a least size of 6 bytes, for studios 2.
    const QStringList keys = Tables.value(kind);
    const qint32 count = r.ReadInteger();
    o[QStringLiteral("count")] = count;
    o[QStringLiteral("entries")] = entries(r, count, 2 * keys.size(), [&] { return names(r, keys); });
    return o;
}

int dump(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    static const QStringList Kinds{QStringLiteral("profile"),   QStringLiteral("contribution"), QStringLiteral("listing"),
                                   QStringLiteral("list"),      QStringLiteral("actors"),       QStringLiteral("directors"),
                                   QStringLiteral("studios"),   QStringLiteral("bundle"),       QStringLiteral("redirect")};
    QStringList args = arguments;
    QString kind;
    // takeOption must run first, since it fills kind and leaves only FILE in args for the tests
    // after it.
    if (!takeOption(args, QStringLiteral("--kind"), kind) || args.size() != 1 || !Kinds.contains(kind)) {
        err << "usage: movara-tool dump --kind " << Kinds.join(QLatin1Char('|')) << " FILE\n";
        return 2;
    }
    ExchangeReader reader;
    reader.OpenExchangeFile(args.first());
    // Everything is decoded before anything is printed, so a file that fails halfway leaves no
    // partial JSON on the output.
    const QJsonObject decoded = dumpKind(kind, reader);
    out << QString::fromUtf8(QJsonDocument(decoded).toJson(QJsonDocument::Indented));
    return 0;
}

// The kinds are written out again here and must be kept in step with the list in dump.
const ToolCommandRegistration registration{ToolCommand{
    QStringLiteral("dump"), QStringLiteral("dump --kind profile|contribution|listing|list|actors|directors|studios|bundle|redirect FILE"),
    QStringLiteral("print the decoded field stream of an exchange file as JSON"), dump}};

} // namespace
