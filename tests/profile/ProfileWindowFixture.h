// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "CatalogueFixture.h"
#include "MainWindowOver.h"
#include "ScriptedSeam.h"
#include "TestSettings.h"
#include "WhenDialogShows.h"
#include "database/TDataMod.h"
#include "images/TImageLoadThread.h"
#include "profile/TProfileView.h"
#include "settings/SettingsStore.h"
#include "shell/TfrmMain.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// The main window over a real catalogue, for the profile view's tests.
class ProfileWindowTest : public ::testing::Test
{
protected:
    ScopedSeam seam;
    CatalogueFixture db;
    std::unique_ptr<SettingsStore> settings = SettingsStore::openIni(db.home().settingsFile());
    std::unique_ptr<TfrmMain> window;

    static CollectionRow title(const QString &upc, const QString &name)
    {
        return CatalogueFixture::title(upc, name);
    }
    void add(const CollectionRow &row) { db.dataMod().insertCollection(row); }

    // Creates the window (after the settings a test wrote) and runs the query.
    // The titles of these tests carry no rating, which parental control would hide.
    void open(bool show = false)
    {
        removeParentalControl(*settings);
        window = openMainWindow(db);
        if (show) {
            window->show();
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        }
        window->RunCollectionQuery(false);
    }
    TProfileView &view() { return window->profileView(); }
    // The cover loader has run every step handed over (the credits grid is
    // attached again).
    void waitForCovers()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->imageThread().isIdle(); }, 10000));
    }
    TDataMod &dm() { return db.dataMod(); }

    template<typename T = QWidget>
    T *child(const char *name) const
    {
        T *w = window->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString text(const char *name) const { return child<QLabel>(name)->text(); }

    // Runs `act` on the modal dialog of type D as soon as it shows.
    template<typename D>
    void whenDialogShows(std::function<void(D *)> act)
    {
        ::whenDialogShows<D>(std::move(act));
    }
};
