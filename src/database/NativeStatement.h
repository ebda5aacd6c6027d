// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QByteArray>
#include <QString>

class QSqlDatabase;
struct sqlite3;
struct sqlite3_stmt;

// One prepared statement straight on SQLite, through the handle of the data
// module's own Qt connection (or of a NativeFile). Only for bulk reads and
// writes, where Qt's per-value conversions would cost more than the store
// itself, and for what Qt does not reach (backups, checks). Values are bound by
// position from 1; text is UTF-8. Failures throw MovaraError with SQLite's
// message. Must be destroyed before the connection closes.
class NativeStatement
{
public:
    NativeStatement(const QSqlDatabase &db, const char *sql);
    NativeStatement(sqlite3 *db, const char *sql);
    ~NativeStatement();
    NativeStatement(const NativeStatement &) = delete;
    NativeStatement &operator=(const NativeStatement &) = delete;

    void bindText(int position, const QByteArray &utf8);
    void bindInteger(int position, int value);
    void bindNull(int position);
    // Runs the statement once and makes it ready for the next values.
    void run();
    // Steps to the next result row: false (and ready to run again) after the last.
    bool next();
    // A column of the current result row, from 0.
    qint64 int64Column(int column) const;
    QString textColumn(int column) const;

    // The SQLite handle under an open Qt connection; throws MovaraError when
    // the connection is not open.
    static sqlite3 *handleOf(const QSqlDatabase &db);

private:
    [[noreturn]] void fail() const;
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_statement = nullptr;
};
