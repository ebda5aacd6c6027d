// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "NativeStatement.h"

#include "base/MovaraError.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>

sqlite3 *NativeStatement::handleOf(const QSqlDatabase &db)
{
    // The variant is kept in a local because constData points into it. It holds a pointer, so one
    // dereference gives the handle; the type name is checked first, since another driver's handle
    // would be misread.
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    sqlite3 *h = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
        ? *static_cast<sqlite3 *const *>(handle.constData())
        : nullptr;
    if (!h)
        throw MovaraError(QStringLiteral("The catalogue is not open."));
    return h;
}

NativeStatement::NativeStatement(const QSqlDatabase &db, const char *sql) { prepare(handleOf(db), sql, -1); }

NativeStatement::NativeStatement(const QSqlDatabase &db, const QByteArray &utf8Sql)
{
    prepare(handleOf(db), utf8Sql.constData(), int(utf8Sql.size()));
}

NativeStatement::NativeStatement(sqlite3 *db, const char *sql) { prepare(db, sql, -1); }

qint64 NativeStatement::totalChanges(const QSqlDatabase &db) { return sqlite3_total_changes64(handleOf(db)); }

// Every constructor ends here. When this throws, the destructor does not run, so nothing may be
// left allocated: a failed prepare leaves the statement null, and the refusal below finalizes it
// by hand.
void NativeStatement::prepare(sqlite3 *db, const char *sql, int bytes)
{
    m_db = db;
    const char *tail = nullptr;
    if (sqlite3_prepare_v2(m_db, sql, bytes, &m_statement, &tail) != SQLITE_OK)
        fail();
    // SQLite compiles the first statement and points tail behind it; just white space may follow.
    // "SELECT 1; " passes, while "SELECT 1; SELECT 2" stops at the second "S". A comment after the
    // semicolon is refused too.
    const char *end = bytes < 0 ? sql + qstrlen(sql) : sql + bytes;
    for (; tail && tail < end; ++tail) {
        if (!QChar::isSpace(uchar(*tail))) {
            sqlite3_finalize(m_statement);
            m_statement = nullptr;
            throw MovaraError(QStringLiteral("Unable to execute multiple statements at a time"));
        }
    }
}

NativeStatement::~NativeStatement() { sqlite3_finalize(m_statement); }

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's buffer may change or go once this
// returns.
void NativeStatement::bindText(int position, QByteArrayView utf8)
{
    // An empty view may have no data; SQLite takes a null pointer as NULL.
    if (sqlite3_bind_text(m_statement, position, utf8.data() ? utf8.data() : "", int(utf8.size()), SQLITE_TRANSIENT)
        != SQLITE_OK)
        fail();
}

void NativeStatement::bindInteger(int position, int value)
{
    if (sqlite3_bind_int(m_statement, position, value) != SQLITE_OK)
        fail();
}

void NativeStatement::bindInt64(int position, qint64 value)
{
    if (sqlite3_bind_int64(m_statement, position, value) != SQLITE_OK)
        fail();
}

void NativeStatement::bindNull(int position)
{
    if (sqlite3_bind_null(m_statement, position) != SQLITE_OK)
        fail();
}

// A result row counts as success too, but the statement is stepped once and reset, so rows are to
// be read with next() instead. Values stay bound across the reset; the caller binds again just
// what differs. The count given is that of the connection's latest insert, update or delete, so it
// has a meaning only after one of these.
int NativeStatement::run()
{
    const int rc = sqlite3_step(m_statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        sqlite3_reset(m_statement);
        fail();
    }
    sqlite3_reset(m_statement);
    return sqlite3_changes(m_db);
}

bool NativeStatement::next()
{
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    // Resetting at the end or on an error releases the statement's hold on the database and lets
    // the next call start from the first row. The error message survives the reset, so fail() can
    // still read it.
    sqlite3_reset(m_statement);
    if (rc != SQLITE_DONE)
        fail();
    return false;
}

int NativeStatement::columnCount() const { return sqlite3_column_count(m_statement); }

// Names are compared without regard to ASCII case; of two columns with the same name the first is
// given.
int NativeStatement::columnIndex(const char *name) const
{
    for (int c = 0; c < columnCount(); ++c)
        if (qstricmp(sqlite3_column_name(m_statement, c), name) == 0)
            return c;
    return -1;
}

qint64 NativeStatement::int64Column(int column) const { return sqlite3_column_int64(m_statement, column); }

bool NativeStatement::isNull(int column) const { return sqlite3_column_type(m_statement, column) == SQLITE_NULL; }

NativeStatement::Type NativeStatement::type(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return Type::Integer;
    case SQLITE_FLOAT:
        return Type::Float;
    case SQLITE_BLOB:
        return Type::Blob;
    case SQLITE_NULL:
        return Type::Null;
    default:
        return Type::Text;
    }
}

QVariant NativeStatement::qtValue(int column) const
{
    // The type is asked before the value is read, because reading a column in another form may
    // convert it and make its type undefined.
    switch (type(column)) {
    case Type::Integer:
        return QVariant(qlonglong(sqlite3_column_int64(m_statement, column)));
    case Type::Float:
        return QVariant(sqlite3_column_double(m_statement, column));
    case Type::Blob:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(m_statement, column)),
                                   sqlite3_column_bytes(m_statement, column)));
    case Type::Null:
        return QVariant();
    case Type::Text:
        break;
    }
    // The text must be fetched before its size, so that the size is that of the UTF-16 form. It
    // counts bytes: "abc" gives 6, divided by 2 for 3 characters.
    const auto *text = static_cast<const QChar *>(sqlite3_column_text16(m_statement, column));
    return QVariant(QString(text, sqlite3_column_bytes16(m_statement, column) / qsizetype(sizeof(QChar))));
}

QByteArrayView NativeStatement::textColumn(int column) const
{
    // As above, the text comes before its size. The view points into SQLite's own memory, so a
    // caller that needs it beyond the next step must copy it, as stringColumn does.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    return QByteArrayView(text, text ? sqlite3_column_bytes(m_statement, column) : 0);
}

QString NativeStatement::stringColumn(int column) const
{
    return QString::fromUtf8(textColumn(column));
}

void NativeStatement::fail() const
{
    // The message belongs to the connection's latest failed call, so fail() must come before other
    // work on that connection.
    throw MovaraError(QString::fromUtf8(sqlite3_errmsg(m_db)));
}
