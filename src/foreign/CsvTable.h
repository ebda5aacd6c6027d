// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// A comma-separated table as spreadsheets write it (RFC 4180): a header line,
// then one record per line; a field in double quotes may hold the separator,
// line breaks and doubled quotes. The separator is the comma, or the semicolon
// or tab when the header line uses that instead (spreadsheets set to a
// European locale). The text is UTF-8 (with or without its byte-order mark),
// UTF-16 with its mark, or Windows-1252 when the bytes are not UTF-8. Lines
// end with CR LF, LF or CR; lines holding nothing are skipped.
struct CsvTable
{
    struct Row
    {
        int line = 0;  // the line the record begins on, counting from 1
        QStringList cells;
    };

    QStringList header;
    std::vector<Row> rows;
    QString encoding;  // "UTF-8", "UTF-16" or "Windows-1252"
    QChar separator = QLatin1Char(',');
};

namespace Csv {
// The text of a file's bytes, as described above; encoding names what it was.
QString decode(const QByteArray &bytes, QString *encoding = nullptr);

// Reads the table. Throws MovaraError, saying what and on which line, for a
// quoted field that never ends, text between a closing quote and the next
// separator, a record with another number of fields than the header, and a
// file without a header. `name` is the file's name as the person knows it.
CsvTable parse(const QByteArray &bytes, const QString &name);
// Reads the file (at most 1 GB). Throws MovaraError as parse does, and
// when the file cannot be read.
CsvTable readFile(const QString &path);

// One field as the writer puts it: quoted when it holds the separator, a
// quote, a line break or blanks at either end.
QString quoted(const QString &cell, QChar separator = QLatin1Char(','));
} // namespace Csv
