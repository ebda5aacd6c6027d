// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "TempHome.h"
#include "database/CollectionRow.h"

#include <QString>
#include <QVariantList>
#include <memory>

class TDataMod;

// A provisioned catalogue in a fresh home, with a data module over it and a
// few ways to put rows in. `sql` runs a statement on a connection of its own,
// for setting up states the program itself would never write.
class CatalogueFixture
{
public:
    CatalogueFixture();
    ~CatalogueFixture();

    TempHome &home() { return m_home; }
    TDataMod &dataMod();          // created on first use
    void reopen();                // a fresh data module over the same file
    void release();               // closes the data module: the file then holds everything

    void sql(const QString &statement, const QVariantList &values = {});
    QVariant sqlValue(const QString &statement, const QVariantList &values = {});
    // The same on any catalogue file.
    static QVariant sqlOn(const QString &path, const QString &statement, const QVariantList &values = {});

    static CollectionRow title(const QString &upc, const QString &name, int year = 0, int number = 0);
    void addTitle(const QString &upc, const QString &name, int year = 0, int number = 0);
    int addActor(const QString &first, const QString &middle, const QString &last);
    int addStudio(const QString &name);
    int addDirector(const QString &first, const QString &last);
    void credit(const QString &upc, int actorId, const QString &role = QString());

private:
    TempHome m_home;
    std::unique_ptr<TDataMod> m_dataMod;
};
