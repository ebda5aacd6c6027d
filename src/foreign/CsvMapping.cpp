// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CsvMapping.h"

#include "base/MovaraError.h"

#include <QRegularExpression>

namespace Csv {

using namespace Foreign;

// Decides which column of a CSV table feeds which profile field and cuts the cells into the values
// of records. guessMapping proposes a mapping from the heads, applyMapText overrides parts of it
// and describe prints it; records then reads the rows through it and picks a split function by the
// field's kind. A mapping stores column indexes, so the header used to build it must belong to the
// table given to records. splitList and splitTracks share listParts, and splitCast runs
// splitPeople and then parseCredit on its parts.
CsvMapping guessMapping(const QStringList &header)
{
    CsvMapping mapping;
    for (int column = 0; column < header.size(); ++column) {
        const QString head = normalizedHeader(header[column]);
        if (head.isEmpty())
            continue;
        // The first free field that knows the head takes the column, and the break keeps a column
        // from feeding two fields. A field that already has a column is passed over, so a repeated
        // head can still reach a later field that knows it too.
        for (const FieldInfo &f : fields()) {
            if (mapping.column(f.field) >= 0)
                continue;
            bool named = false;
            for (const char *known : f.heads)
                named = named || normalizedHeader(QString::fromUtf8(known)) == head;
            if (named) {
                mapping.set(f.field, column);
                break;
            }
        }
    }
    return mapping;
}

// The pairs take effect one by one, so when a later pair throws, the earlier ones have already
// changed the mapping.
void applyMapText(CsvMapping &mapping, const QString &text, const QStringList &header)
{
    for (const QString &pair : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Without "=" the index is -1 and left(-1) returns the whole pair. The check on equals
        // below is therefore needed to refuse a bare "key" even when it names a field.
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        const QString key = pair.left(equals).trimmed();
        const std::optional<Field> field = fieldOfKey(key);
        if (equals < 0 || !field) {
            QStringList keys;
            for (const FieldInfo &f : fields())
                keys << QLatin1String(f.key);
            throw MovaraError(QStringLiteral("\"%1\" names no field; the fields are: %2.")
                                  .arg(pair.trimmed(), keys.join(QStringLiteral(", "))));
        }
        const QString head = pair.mid(equals + 1).trimmed();
        if (head.isEmpty()) {
            mapping.set(*field, -1);
            continue;
        }
        int column = -1;
        // The leftmost matching column wins. Heads are compared as they stand apart from case,
        // without the normalizing that guessMapping does.
        for (int c = 0; c < header.size() && column < 0; ++c)
            if (header[c].compare(head, Qt::CaseInsensitive) == 0)
                column = c;
        if (column < 0)
            throw MovaraError(QStringLiteral("The file has no column \"%1\"; its columns are: %2.")
                                  .arg(head, header.join(QStringLiteral(", "))));
        mapping.set(*field, column);
    }
}

QString describe(const CsvMapping &mapping, const QStringList &header)
{
    QString text;
    // Goes in the order of fields(), not of the columns. value() gives an empty head for an index
    // beyond the header instead of reading out of range.
    for (const FieldInfo &f : fields())
        if (mapping.column(f.field) >= 0)
            text += QStringLiteral("%1 = %2\n").arg(QLatin1String(f.key), header.value(mapping.column(f.field)));
    return text;
}

namespace {

bool hasLineBreak(const QString &cell) { return cell.contains(QLatin1Char('\n')) || cell.contains(QLatin1Char('\r')); }
bool hasMark(const QString &cell) { return cell.contains(QLatin1Char(';')) || cell.contains(QLatin1Char('|')); }

// The parts between the separators, empty ones included, as QString::split
// gives them; separatorAt gives the length of a separator at a position, 0
// where there is none. Splitting by hand spares a pattern match per cell.
template <typename SeparatorAt>
QStringList splitAt(const QString &cell, SeparatorAt separatorAt)
{
    // A null cell yields one part that is empty but not null, the same number of parts as an empty
    // cell.
    if (cell.isNull())
        return {QStringLiteral("")};
    QStringList parts;
    qsizetype start = 0;
    // The loop head has no increment, because the step is the separator's length where there is
    // one and 1 elsewhere.
    for (qsizetype i = 0; i < cell.size();) {
        if (const qsizetype length = separatorAt(i)) {
            parts << cell.mid(start, i - start);
            i += length;
            start = i;
        } else {
            ++i;
        }
    }
    // The rest after the last separator is a part even when empty, so n separators give n + 1
    // parts: "A;" gives "A" and "".
    parts << cell.mid(start);
    return parts;
}

// At "\r\n", "\r" or "\n".
QStringList splitAtLineBreaks(const QString &cell)
{
    return splitAt(cell, [&](qsizetype i) -> qsizetype {
        // "\r\n" counts as one separator of length 2. Taken as two, it would put an empty part
        // between the lines and shift the positions of a track list.
        if (cell[i] == u'\r')
            return i + 1 < cell.size() && cell[i + 1] == u'\n' ? 2 : 1;
        return cell[i] == u'\n' ? 1 : 0;
    });
}

// At ";" or "|".
QStringList splitAtMarks(const QString &cell)
{
    return splitAt(cell, [&](qsizetype i) -> qsizetype { return cell[i] == u';' || cell[i] == u'|' ? 1 : 0; });
}

// The strongest separator present decides alone, and weaker ones stay in the text: a cell "A; B",
// line break, "C" gives "A; B" and "C". With commas false, a cell without marks remains one part.
QStringList listParts(const QString &cell, bool keepEmpty, bool commas)
{
    QStringList parts;
    if (hasLineBreak(cell))
        parts = splitAtLineBreaks(cell);
    else if (hasMark(cell) || !commas)
        parts = splitAtMarks(cell);
    else
        parts = cell.split(QLatin1Char(','));
    QStringList kept;
    for (const QString &p : std::as_const(parts)) {
        // "Gramercy Pictures, Inc." is one name: a company's form joins the name before it.
        static const QRegularExpression companyForm(
            QStringLiteral("^(inc|ltd|llc|co|corp|plc|gmbh|ag|sa|s\\.a|bv|nv|srl|spa)\\.?$"),
            QRegularExpression::CaseInsensitiveOption);
        // "A, Inc., B" is first cut into "A", " Inc." and " B"; the second part goes back onto the
        // first with its comma, giving "A, Inc." and "B". The first part has nothing before it and
        // is kept as a name.
        if (commas && !kept.isEmpty() && companyForm.match(p.trimmed()).hasMatch())
            kept.back() = (kept.back() + QLatin1Char(',') + p).trimmed();
        else if (keepEmpty || !p.trimmed().isEmpty())
            kept << p.trimmed();
    }
    // Trailing empty parts of a track list hold no position, inner ones do: "A;;C;;" becomes "A",
    // "", "C".
    while (keepEmpty && !kept.isEmpty() && kept.back().isEmpty())
        kept.removeLast();
    return kept;
}

} // namespace

QStringList splitList(const QString &cell) { return listParts(cell, false, true); }

QStringList splitTracks(const QString &cell) { return listParts(cell, true, false); }

Credit parseCredit(const QString &part)
{
    const QString text = part.trimmed();
    // The first " as " divides the credit, so a later one belongs to the role: "Ann Lee as Thief
    // as Child" gives the role "Thief as Child". The 4 below is the length of " as ".
    const qsizetype as = text.indexOf(QStringLiteral(" as "));
    if (as > 0)
        return {text.left(as).trimmed(), text.mid(as + 4).trimmed()};
    // The pattern below needs a closing bracket at the end, so other texts skip the match.
    if (!text.endsWith(QLatin1Char(')')))
        return {text, QString()};
    // Takes the last pair of brackets and wants a name before it: "Ann Lee (voice) (Queen)" gives
    // "Ann Lee (voice)" and "Queen", while "(Queen)" alone stays a name without a role.
    static const QRegularExpression inBrackets(QStringLiteral("^(.*\\S)\\s*\\(([^()]*)\\)$"));
    const QRegularExpressionMatch m = inBrackets.match(text);
    if (m.hasMatch())
        return {m.captured(1), m.captured(2).trimmed()};
    return {text, QString()};
}

QStringList splitPeople(const QString &cell)
{
    QStringList parts;
    if (hasLineBreak(cell)) {
        parts = splitAtLineBreaks(cell);
    } else if (hasMark(cell)) {
        parts = splitAtMarks(cell);
    } else {
        parts = cell.split(QLatin1Char(','));
        // A single part without an inner space keeps the cell whole, so a list with one-word names
        // needs line breaks, ";" or "|" between them.
        bool wholeNames = parts.size() > 1;
        for (const QString &p : std::as_const(parts))
            wholeNames = wholeNames && p.trimmed().contains(QLatin1Char(' '));
        if (!wholeNames)
            parts = QStringList{cell};
    }
    QStringList names;
    for (const QString &p : std::as_const(parts))
        if (!p.trimmed().isEmpty())
            names << p.trimmed();
    return names;
}

std::vector<Credit> splitCast(const QString &cell)
{
    std::vector<Credit> credits;
    // "Ann Lee as Cook, Tom Ray as Baker" is cut at its comma, since both parts contain a space,
    // and gives two credits in that order.
    for (const QString &part : splitPeople(cell))
        credits.push_back(parseCredit(part));
    return credits;
}

std::vector<Record> records(const CsvTable &table, const CsvMapping &mapping)
{
    std::vector<Record> out;
    out.reserve(table.rows.size());
    for (const CsvTable::Row &row : table.rows) {
        Record r;
        r.line = row.line;
        for (const FieldInfo &f : fields()) {
            const int column = mapping.column(f.field);
            // Guards the index below: an unmapped field has -1, and a mapping made for a wider
            // table could point past the end of the row.
            if (column < 0 || column >= row.cells.size())
                continue;
            const QString &cell = row.cells[column];
            switch (f.kind) {
            case FieldKind::Text:
                // A blank text leaves the field unset, whereas the list kinds set an empty list
                // for a blank cell.
                if (QString text = cell.trimmed(); !text.isEmpty())
                    r.setText(f.field, text);
                break;
            case FieldKind::List:
                r.setList(f.field, splitList(cell));
                break;
            case FieldKind::People:
                r.setList(f.field, splitPeople(cell));
                break;
            case FieldKind::Tracks:
                r.setList(f.field, splitTracks(cell));
                break;
            case FieldKind::Cast:
                r.cast = splitCast(cell);
                break;
            }
        }
        out.push_back(std::move(r));
    }
    return out;
}

} // namespace Csv
