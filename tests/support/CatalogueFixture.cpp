// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CatalogueFixture.h"

#include "database/Catalogue.h"
#include "database/TDataMod.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// Runs one statement on a short-lived connection of its own.
QVariant runStatement(const QString &path, const QString &statement, const QVariantList &values)
{
    // Connection names are shared by the whole process, and adding a name twice replaces the
    // earlier connection, so each call makes a unique one.
    const QString name = QStringLiteral("fixture-") + QUuid::createUuid().toString();
    // Stays an invalid QVariant when the statement fails or yields no row, as with an INSERT.
    QVariant result;
    {
        // The block ends the life of the database handle and the query before removeDatabase,
        // which warns about a connection still in use otherwise.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // ASSERT needs a function that returns void, so a failure is recorded here and the code
        // runs on.
        EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
        QSqlQuery q(db);
        EXPECT_TRUE(q.prepare(statement)) << q.lastError().text().toStdString();
        for (const QVariant &v : values) {
            // Text columns are NOT NULL: a null text goes in as the empty text.
            const bool nullText = v.metaType().id() == QMetaType::QString && v.toString().isNull();
            q.addBindValue(nullText ? QVariant(QStringLiteral("")) : v);
        }
        EXPECT_TRUE(q.exec()) << statement.toStdString() << ": " << q.lastError().text().toStdString();
        // Only the first column of the first row is returned.
        if (q.next())
            result = q.value(0);
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

} // namespace

CatalogueFixture::CatalogueFixture() { Catalogue::provisionIfMissing(m_home.catalogue()); }

// Defined where TDataMod is a complete type, which deleting it through the smart pointer requires.
CatalogueFixture::~CatalogueFixture() = default;

TDataMod &CatalogueFixture::dataMod()
{
    // Created on first use and then kept, so calls return the same object until release().
    if (!m_dataMod) {
        m_dataMod = std::make_unique<TDataMod>(m_home.path());
        m_dataMod->create();
    }
    return *m_dataMod;
}

void CatalogueFixture::reopen()
{
    // References obtained earlier from dataMod() dangle after this, since the next call builds a
    // new object.
    release();
    dataMod();
}

void CatalogueFixture::release() { m_dataMod.reset(); }

void CatalogueFixture::sql(const QString &statement, const QVariantList &values)
{
    // Runs beside the data module on a connection of its own, to the same catalogue file.
    runStatement(m_home.catalogue(), statement, values);
}

QVariant CatalogueFixture::sqlValue(const QString &statement, const QVariantList &values)
{
    return runStatement(m_home.catalogue(), statement, values);
}

QVariant CatalogueFixture::sqlOn(const QString &path, const QString &statement, const QVariantList &values)
{
    return runStatement(path, statement, values);
}

CollectionRow CatalogueFixture::title(const QString &upc, const QString &name, int year, int number)
{
    // Builds the row without inserting it, so a caller can set more columns before passing it to
    // insertCollection.
    CollectionRow row;
    row.setText(Col::UPC, upc);
    row.setText(Col::NAME, name);
    // Zero means not given: the column is left unset, and the same goes for the number.
    if (year)
        row.setInteger(Col::PRODUCTION_YEAR, year);
    if (number)
        row.setInteger(Col::COLLECTION_NUMBER, number);
    return row;
}

void CatalogueFixture::addTitle(const QString &upc, const QString &name, int year, int number)
{
    dataMod().insertCollection(title(upc, name, year, number));
}

int CatalogueFixture::addActor(const QString &first, const QString &middle, const QString &last)
{
    // The id comes from the data module, while the row is written over a separate connection that
    // is closed again when sql() returns.
    const int id = dataMod().nextId(QStringLiteral("actors"));
    sql(QStringLiteral("INSERT INTO actors (ID, FIRST_NAME, MIDDLE_NAME, LAST_NAME) VALUES (?, ?, ?, ?)"),
        {id, first, middle, last});
    return id;
}

int CatalogueFixture::addStudio(const QString &name)
{
    const int id = dataMod().nextId(QStringLiteral("studios"));
    sql(QStringLiteral("INSERT INTO studios (ID, NAME) VALUES (?, ?)"), {id, name});
    return id;
}

int CatalogueFixture::addDirector(const QString &first, const QString &last)
{
    const int id = dataMod().nextId(QStringLiteral("directproduce"));
    sql(QStringLiteral("INSERT INTO directproduce (ID, FIRST_NAME, LAST_NAME) VALUES (?, ?, ?)"), {id, first, last});
    return id;
}

void CatalogueFixture::credit(const QString &upc, int actorId, const QString &role)
{
    sql(QStringLiteral("INSERT INTO actorassgn (UPC, ID, PART) VALUES (?, ?, ?)"), {upc, actorId, role});
}
