// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QSqlDatabase;
class QVariant;
struct sqlite3;
struct sqlite3_stmt;

// One prepared statement straight on SQLite, through the handle of the data
// module's own Qt connection (or of a NativeFile). Only for bulk reads and
// writes, where Qt's per-value conversions would cost more than the store
// itself, and for what Qt does not reach (backups, checks). Values are bound by
// position from 1; text is UTF-8. Failures throw MovaraError with SQLite's
// message; a text holding more than one statement is refused, as Qt refuses
// it. Must be destroyed before the connection closes.
class NativeStatement
{
public:
    NativeStatement(const QSqlDatabase &db, const char *sql);
    NativeStatement(const QSqlDatabase &db, const QByteArray &utf8Sql);
    NativeStatement(sqlite3 *db, const char *sql);
    // Rows the connection has changed since it opened, in every table.
    static qint64 totalChanges(const QSqlDatabase &db);
    ~NativeStatement();
    NativeStatement(const NativeStatement &) = delete;
    NativeStatement &operator=(const NativeStatement &) = delete;

    void bindText(int position, QByteArrayView utf8);
    void bindInteger(int position, int value);
    void bindInt64(int position, qint64 value);
    void bindNull(int position);
    // Runs the statement once and makes it ready for the next values; gives
    // the number of rows it changed.
    int run();
    // Steps to the next result row: false (and ready to run again) after the last.
    bool next();
    // Columns of the result, from 0; -1 when no column has that name.
    int columnCount() const;
    int columnIndex(const char *name) const;
    // A column of the current result row, from 0. A NULL reads 0 or empty;
    // a text stays valid until the next step.
    qint64 int64Column(int column) const;
    int intColumn(int column) const { return int(int64Column(column)); }
    bool isNull(int column) const;
    QByteArrayView textColumn(int column) const;
    QString stringColumn(int column) const;
    // The column as Qt's SQLite driver gives it (a qlonglong, a double, a
    // QString, a QByteArray or a null QVariant), for values of an unusual type.
    QVariant qtValue(int column) const;
    enum class Type { Integer, Float, Text, Blob, Null };
    Type type(int column) const;

    // The SQLite handle under an open Qt connection; throws MovaraError when
    // the connection is not open.
    static sqlite3 *handleOf(const QSqlDatabase &db);

private:
    void prepare(sqlite3 *db, const char *sql, int bytes);
    [[noreturn]] void fail() const;
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_statement = nullptr;
};
