// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CsvTable.h"

#include "ForeignRecord.h"

#include "base/MovaraError.h"
#include "formats/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace Csv {

using Foreign::cannotImport;

// Turns the bytes of a CSV file into a header and rows, and quotes cells for writing. parse drives
// the reading: decode settles the encoding, separatorOf judges the separator from the header line,
// and one Parser then hands out records in file order, the first as the header and the others as
// rows of the same width. The Parser's methods advance a shared position and line counter, which
// is how messages can name the line at fault. quoted is the counterpart for export and produces
// what readQuoted takes apart.
QString decode(const QByteArray &bytes, QString *encoding)
{
    const auto named = [&](const char *name) {
        if (encoding)
            *encoding = QLatin1String(name);
    };
    // The tests run from the surest sign to the weakest: a byte-order mark, then bytes that are
    // valid UTF-8, then Windows-1252 as the fallback. The three mark bytes are cut off so that
    // they do not become part of the first head.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        named("UTF-8");
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    }
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        named("UTF-16");
        // The mark stays in the bytes because it tells the decoder which byte order to use.
        QStringDecoder utf16(QStringDecoder::Utf16, QStringDecoder::Flag::Stateless);
        return utf16.decode(bytes);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode returns a proxy that does its work on conversion to QString, so text must be a
    // QString and be built before hasError is asked. A lone E9 byte before a plain letter, "é" in
    // Windows-1252, is an error in UTF-8 and leads to the fallback.
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        named("UTF-8");
        return text;
    }
    named("Windows-1252");
    return Windows1252::decode(bytes);
}

namespace {

// The separator the header line uses most outside quotes: comma unless a
// semicolon or a tab is more frequent.
QChar separatorOf(const QString &text)
{
    int commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    for (const QChar c : text) {
        // A doubled quote inside a quoted head flips the state twice and leaves it unchanged, so
        // separators and line breaks within quotes are not counted.
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('\n') || c == QLatin1Char('\r')))
            break;
        else if (!quoted && c == QLatin1Char(','))
            ++commas;
        else if (!quoted && c == QLatin1Char(';'))
            ++semicolons;
        else if (!quoted && c == QLatin1Char('\t'))
            ++tabs;
    }
    // A tie goes to the comma, since a tab must beat both others and a semicolon must beat the
    // comma. "a;b;c,d" has two semicolons against one comma and is read with ";".
    if (tabs > commas && tabs > semicolons)
        return QLatin1Char('\t');
    if (semicolons > commas)
        return QLatin1Char(';');
    return QLatin1Char(',');
}

// Reads the text once from front to back. Between calls m_pos is the first unread character and
// m_line the line it stands on. readField stops on a separator, a line break or the end without
// consuming it, and readRecord relies on this to decide how to go on.
class Parser
{
public:
    Parser(const QString &text, QChar separator, const QString &name)
        : m_text(text), m_separator(separator), m_name(name) {}

    // The next record, or false at the end of the text.
    bool next(CsvTable::Row &row)
    {
        while (true) {
            if (m_pos >= m_text.size())
                return false;
            // Set anew on each turn, because readRecord may just have skipped an empty line; the
            // row then carries the line it begins on, also when a quoted cell runs over several
            // lines.
            row.line = m_line;
            row.cells.clear();
            if (readRecord(row.cells))
                return true;
        }
    }

private:
    [[noreturn]] void fail(const QString &reason) const { throw MovaraError(cannotImport(m_name, reason)); }

    // Skips a line break at the position; true when there was one.
    bool lineBreak()
    {
        if (m_pos >= m_text.size())
            return false;
        const QChar c = m_text[m_pos];
        // "\r\n" is consumed as a pair and raises the line number by one.
        if (c == QLatin1Char('\r')) {
            ++m_pos;
            if (m_pos < m_text.size() && m_text[m_pos] == QLatin1Char('\n'))
                ++m_pos;
        } else if (c == QLatin1Char('\n')) {
            ++m_pos;
        } else {
            return false;
        }
        ++m_line;
        return true;
    }

    // One record into cells; false for a line that holds nothing.
    bool readRecord(QStringList &cells)
    {
        // A break where a record should begin is an empty line. It is already consumed here, so
        // the loop in next moves on. A line with just a space is not empty and gives one cell.
        if (lineBreak())
            return false;
        while (true) {
            cells << readField();
            // A separator at the very end of the text still opens a field: "a," gives "a" and "".
            if (m_pos >= m_text.size() || lineBreak())
                return true;
            ++m_pos;  // the separator
        }
    }

    QString readField()
    {
        // A quote opens a quoted field as its first character; after a leading space it is
        // ordinary text.
        if (m_pos < m_text.size() && m_text[m_pos] == QLatin1Char('"'))
            return readQuoted();
        const qsizetype start = m_pos;
        while (m_pos < m_text.size()) {
            const QChar c = m_text[m_pos];
            if (c == m_separator || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                break;
            ++m_pos;  // a bare quote inside an unquoted field is taken as it is
        }
        return m_text.mid(start, m_pos - start);
    }

    QString readQuoted()
    {
        // Kept apart because m_line advances with the breaks inside the field, while the message
        // should name where it began.
        const int startLine = m_line;
        ++m_pos;
        QString cell;
        while (true) {
            // Each turn copies up to the next quote. If another quote follows, the pair stands for
            // one quote character and the field goes on; otherwise the field ends. The source "a
            // ""b""" gives a "b".
            const qsizetype quote = m_text.indexOf(QLatin1Char('"'), m_pos);
            if (quote < 0)
                fail(QStringLiteral("the quoted field that begins on line %1 does not end.").arg(startLine));
            const QStringView part = QStringView(m_text).mid(m_pos, quote - m_pos);
            // Counts the line breaks inside the cell, which stay in its text. "\r\n" counts once,
            // at its "\n", and a lone "\r" counts by itself.
            for (qsizetype i = 0; i < part.size(); ++i)
                if (part[i] == QLatin1Char('\n') || (part[i] == QLatin1Char('\r') && (i + 1 >= part.size() || part[i + 1] != QLatin1Char('\n'))))
                    ++m_line;
            cell += part;
            m_pos = quote + 1;
            if (m_pos < m_text.size() && m_text[m_pos] == QLatin1Char('"')) {
                cell += QLatin1Char('"');
                ++m_pos;
                continue;
            }
            break;
        }
        // After the closing quote just a separator, a line break or the end may follow, so "ab"c
        // is refused. readRecord depends on this when it steps over one character as the
        // separator.
        if (m_pos < m_text.size()) {
            const QChar c = m_text[m_pos];
            if (c != m_separator && c != QLatin1Char('\r') && c != QLatin1Char('\n'))
                fail(QStringLiteral("on line %1 a quoted field is followed by other text before the next "
                                    "separator.")
                         .arg(m_line));
        }
        return cell;
    }

    // A reference, so the text must outlive the parser; in parse both are locals and text is
    // declared first.
    const QString &m_text;
    QChar m_separator;
    QString m_name;
    qsizetype m_pos = 0;
    int m_line = 1;
};

} // namespace

CsvTable parse(const QByteArray &bytes, const QString &name)
{
    CsvTable table;
    const QString text = decode(bytes, &table.encoding);
    table.separator = separatorOf(text);
    Parser parser(text, table.separator, name);
    CsvTable::Row row;
    // Fails for a text that is empty or holds nothing but empty lines.
    if (!parser.next(row))
        throw MovaraError(cannotImport(name, QStringLiteral("it holds no header line.")));
    // Heads are trimmed for later comparison with names; the cells of the rows keep their blanks.
    for (const QString &head : std::as_const(row.cells))
        table.header << head.trimmed();
    while (parser.next(row)) {
        // Equal widths make a column index taken from the header valid in each row. Empty lines do
        // not get here, as next passes over them.
        if (row.cells.size() != table.header.size())
            throw MovaraError(cannotImport(
                name, QStringLiteral("line %1 has %2 fields, but the header line has %3.")
                          .arg(row.line)
                          .arg(row.cells.size())
                          .arg(table.header.size())));
        table.rows.push_back(row);
    }
    return table;
}

CsvTable readFile(const QString &path) { return parse(Foreign::readWholeFile(path, Foreign::MaxFileSize), Foreign::shownName(path)); }

QString quoted(const QString &cell, QChar separator)
{
    // Blanks at either end also call for quotes, which protects them from readers that trim bare
    // fields. The isEmpty test must come before front() and back(), which need at least one
    // character.
    const bool needs = cell.contains(separator) || cell.contains(QLatin1Char('"')) || cell.contains(QLatin1Char('\n'))
        || cell.contains(QLatin1Char('\r')) || (!cell.isEmpty() && (cell.front().isSpace() || cell.back().isSpace()));
    if (!needs)
        return cell;
    // Inner quotes are doubled before the outer pair is added, so the cell 5" disc becomes "5""
    // disc".
    QString out = cell;
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

} // namespace Csv
