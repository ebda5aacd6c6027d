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
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw MovaraError(QStringLiteral("The catalogue is not open."));
    sqlite3 *native = *static_cast<sqlite3 *const *>(handle.constData());
    if (!native)
        throw MovaraError(QStringLiteral("The catalogue is not open."));
    return native;
}

NativeStatement::NativeStatement(const QSqlDatabase &db, const char *sql) : NativeStatement(handleOf(db), sql) {}

NativeStatement::NativeStatement(sqlite3 *db, const char *sql) : m_db(db)
{
    if (sqlite3_prepare_v2(m_db, sql, -1, &m_statement, nullptr) != SQLITE_OK)
        fail();
}

NativeStatement::~NativeStatement() { sqlite3_finalize(m_statement); }

void NativeStatement::bindText(int position, const QByteArray &utf8)
{
    if (sqlite3_bind_text(m_statement, position, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        fail();
}

void NativeStatement::bindInteger(int position, int value)
{
    if (sqlite3_bind_int(m_statement, position, value) != SQLITE_OK)
        fail();
}

void NativeStatement::bindNull(int position)
{
    if (sqlite3_bind_null(m_statement, position) != SQLITE_OK)
        fail();
}

void NativeStatement::run()
{
    const int rc = sqlite3_step(m_statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        sqlite3_reset(m_statement);
        fail();
    }
    sqlite3_reset(m_statement);
}

bool NativeStatement::next()
{
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    sqlite3_reset(m_statement);
    if (rc != SQLITE_DONE)
        fail();
    return false;
}

qint64 NativeStatement::int64Column(int column) const { return sqlite3_column_int64(m_statement, column); }

QString NativeStatement::textColumn(int column) const
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column)),
                             sqlite3_column_bytes(m_statement, column));
}

void NativeStatement::fail() const
{
    throw MovaraError(QString::fromUtf8(sqlite3_errmsg(m_db)));
}
