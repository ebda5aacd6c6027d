// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "CatalogueFixture.h"
#include "GTestQt.h"
#include "ScriptedSeam.h"
#include "browser/TCollectionQueryThread.h"
#include "database/TDataMod.h"
#include "settings/SettingsStore.h"
#include "shell/TfrmMain.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// A main window over a real catalogue, driven by object name.
class BrowserTest : public ::testing::Test
{
protected:
    // Declared first, so it is built before the catalogue and the window and outlives both.
    ScopedSeam seam;
    CatalogueFixture db;
    // Null until open() runs. The helpers that reach into the window use this pointer unchecked,
    // so a test calls open() or openAndActivate() before them.
    std::unique_ptr<TfrmMain> w;

    // Destroys the window while the data module it is attached to still exists.
    void TearDown() override { w.reset(); }

    // A title that no adult definition hides (genres 0, rated PG).
    void addTitle(const QString &upc, const QString &name, int number = 0, int genre1 = 0,
                  const QString &overview = QString())
    {
        CollectionRow row = CatalogueFixture::title(upc, name, 0, number);
        row.setInteger(Col::GENRE_ID1, genre1);
        row.setInteger(Col::GENRE_ID2, 0);
        row.setInteger(Col::GENRE_ID3, 0);
        row.setInteger(Col::MPAA_ID, 2);
        row.setText(Col::OVERVIEW, overview);
        db.dataMod().insertCollection(row);
    }

    // Creates the window; without a password parental control stays off.
    TfrmMain &open(const QString &password = QString())
    {
        w = std::make_unique<TfrmMain>(db.home().folders(), SettingsStore::openIni(db.home().settingsFile()));
        // Set before the data module is attached, so the window already has the password when it
        // gets the catalogue.
        w->settings().pcPassword = ParentalPassword::fromPlain(password);
        w->attachDataModule(&db.dataMod());
        return *w;
    }

    // Some content arrives only with the first activation; the studio filter list, for one, is
    // still empty after open(). The checks are EXPECT because a failed ASSERT returns without a
    // value, which a function returning a reference can't do.
    TfrmMain &openAndActivate(const QString &password = QString())
    {
        open(password);
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        EXPECT_TRUE(w->firstActivationDone());
        return *w;
    }

    // A missing name or a wrong type records a failure that shows the name, and gives null back.
    template<typename T = QWidget>
    T *find(const char *name) const
    {
        T *child = w->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    TCollectionQuery &query() { return db.dataMod().qryCollection(); }

    QStringList shownUpcs()
    {
        QStringList upcs;
        for (int i = 0; i < query().rowCount(); ++i)
            upcs << query().row(i).upc;
        return upcs;
    }

    QString label(const char *name) const { return find<QLabel>(name)->text(); }

    // Waits until the query thread has run `count` steps in all.
    bool stepsReach(int count)
    {
        // The count covers all steps since the thread was created, so a test reads stepsRun before
        // its action and waits for that number plus one. qWaitFor handles events meanwhile, which
        // the steps need because they run in the main thread.
        return QTest::qWaitFor([&] { return w->queryThread().stepsRun() >= count; }, 5000);
    }

    static QStringList list(std::initializer_list<const char *> items)
    {
        QStringList out;
        for (const char *i : items)
            out << QString::fromUtf8(i);
        return out;
    }
};
