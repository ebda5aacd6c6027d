// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ScriptedSeam.h"
#include "TempHome.h"
#include "base/AppFolders.h"
#include "database/Catalogue.h"
#include "database/TDataMod.h"
#include "settings/SettingsStore.h"
#include "shell/StartUp.h"
#include "shell/TfrmMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Start-up up to the first activation, in the program's order, and its release.
struct StartedWindow
{
    // The window has to exist before createDataModule is called with it. Showing and activating it
    // then sets off the first activation. The check is an EXPECT because googletest's fatal
    // assertions cannot be used in a constructor.
    StartedWindow(const AppFolders &folders, const QString &settingsFile)
        : window(std::make_unique<TfrmMain>(folders, SettingsStore::openIni(settingsFile))),
          dataMod(createDataModule(*window))
    {
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // The window lets go of the data module before the module is destroyed, and outlives it, so it
    // is not left with a dangling pointer.
    ~StartedWindow()
    {
        window->attachDataModule(nullptr);
        dataMod.reset();
        window.reset();
    }
    // Must stay ahead of dataMod: members are initialised in the order of their declaration, and
    // dataMod is made from this window.
    std::unique_ptr<TfrmMain> window;
    std::unique_ptr<TDataMod> dataMod;
};

TEST(FirstStartTest, WithoutACatalogueOneMessageNamesTheFileAndHowToMakeOne)
{
    ScopedSeam seam;
    TempHome home;
    {
        // The inner block releases the data module and the window before the messages are read, so
        // a message that came up during the release would be counted too.
        StartedWindow started(home.folders(), home.settingsFile());
        EXPECT_TRUE(started.window->firstActivationDone());
        EXPECT_TRUE(started.window->findChild<QWidget *>(QStringLiteral("pnlLeft"))->isVisible());
    }
    // The whole list is compared, so a second message would fail as surely as a wrong text.
    EXPECT_EQ(seam.prompter().texts(),
              QStringList{QStringLiteral("There is no catalogue file %1.\r"
                                         "To create an empty catalogue there, run \"movara-tool provision\" "
                                         "and start Movara again.")
                              .arg(home.catalogue())});
    EXPECT_FALSE(QFileInfo::exists(home.catalogue()));
}

// An installed program: PREFIX/bin/movara with PREFIX/share/movara beside it.
class InstalledStartTest : public ::testing::Test
{
protected:
    // Lays out the two program folders of an installation. The data folder is left unmade, so the
    // first start has to create it.
    void SetUp() override
    {
        ASSERT_TRUE(QDir(m_prefix.path()).mkpath(QStringLiteral("bin")));
        ASSERT_TRUE(QDir(m_prefix.path()).mkpath(QStringLiteral("share/movara")));
        folders = AppFolders::forProgram(QString(), m_prefix.filePath(QStringLiteral("bin")), dataFolder());
    }
    QString dataFolder() const { return m_data.filePath(QStringLiteral("Quillmark Software/Movara")); }
    QString catalogue() const { return dataFolder() + QStringLiteral("/dvddb"); }
    QString settingsFile() const { return m_data.filePath(QStringLiteral("Movara.ini")); }

    ScopedSeam seam;
    AppFolders folders;

private:
    // Program and data lie in separate temporary folders, both deleted with the fixture.
    QTemporaryDir m_prefix;
    QTemporaryDir m_data;
};

TEST_F(InstalledStartTest, TheFirstStartMakesAnEmptyCatalogueInTheUsersDataFolder)
{
    // The precondition of the test: with this set, start-up makes a missing catalogue itself.
    ASSERT_TRUE(folders.provisionsOnStart);
    {
        StartedWindow started(folders, settingsFile());
        EXPECT_EQ(started.dataMod->stage(), TDataMod::Stage::Complete);
        EXPECT_EQ(started.dataMod->databasePath(), QDir::toNativeSeparators(catalogue()));
    }
    EXPECT_TRUE(seam.prompter().texts().isEmpty()) << seam.prompter().texts().join(QLatin1Char('|')).toStdString();
    for (const char *folder : {"IMAGES", "EXPORT", "IMPORT"})
        EXPECT_TRUE(QFileInfo(dataFolder() + QLatin1Char('/') + QLatin1String(folder)).isDir()) << folder;
}

TEST_F(InstalledStartTest, AnExistingFileIsNeverProvisionedOver)
{
    // Here the folder must be there before the start, to hold the file that stands in the
    // catalogue's place.
    ASSERT_TRUE(QDir().mkpath(dataFolder()));
    QFile file(catalogue());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("This is a text file, not a catalogue.\n");
    // Closing writes the text out to the disk before start-up opens the file.
    file.close();
    {
        StartedWindow started(folders, settingsFile());
        // A file that cannot be opened must not be taken for a missing one: start-up stops short
        // of Complete, the bytes stay as they were and the error is shown.
        EXPECT_NE(started.dataMod->stage(), TDataMod::Stage::Complete);
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("This is a text file, not a catalogue.\n"));
    ASSERT_FALSE(seam.prompter().texts().isEmpty());
    EXPECT_TRUE(seam.prompter().texts().first().contains(QStringLiteral("file is not a database")))
        << seam.prompter().texts().first().toStdString();
}

} // namespace
