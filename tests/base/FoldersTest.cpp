// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TempHome.h"
#include "base/AppFolders.h"
#include "base/MovaraError.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Where a program keeps its data, by where it runs from.
struct Placement
{
    // Becomes part of the test's name, so use letters and digits only and keep each one unique.
    const char *name;
    const char *executableFolder;   // inside a scratch tree
    // They have to exist before the decision is made, because the presence of a share/movara
    // folder changes the outcome.
    QStringList folders;            // made in the tree first
    // When set, the tree's "home" is passed as the home folder; when not, a null string is passed.
    bool movaraHome;
    // Expected, with <tree> and <data> for the scratch tree and the user's data folder.
    const char *application;
    const char *advertisement;
    // True in the table just for the installed program that works from the user's data folder.
    bool provisionsOnStart;
};

// Running from "usr/bin" with "usr/share/movara" beside it counts as installed: data goes to the
// user's folder and the advertisement comes from the share. A given home folder overrides that. In
// the last case the share folder exists but the program's folder is not called "bin", so the
// program keeps everything beside itself.
const Placement Placements[] = {
    {"BuildTree", "build/bin", {QStringLiteral("build/bin")}, false,
     "<tree>/build/bin/", "<tree>/build/bin/default.qad", false},
    {"Installed", "usr/bin", {QStringLiteral("usr/bin"), QStringLiteral("usr/share/movara")}, false,
     "<data>/", "<tree>/usr/share/movara/default.qad", true},
    {"InstalledWithMovaraHome", "usr/bin", {QStringLiteral("usr/bin"), QStringLiteral("usr/share/movara")}, true,
     "<tree>/home/", "<tree>/home/default.qad", false},
    {"ShareBesideAFolderNotNamedBin", "opt/movara",
     {QStringLiteral("opt/movara"), QStringLiteral("opt/share/movara")}, false,
     "<tree>/opt/movara/", "<tree>/opt/movara/default.qad", false},
};

class PlacementTest : public ::testing::TestWithParam<Placement>
{
};

TEST_P(PlacementTest, DecidesTheApplicationFolderAndTheAdvertisement)
{
    const Placement &p = GetParam();
    QTemporaryDir tree;
    for (const QString &folder : p.folders)
        ASSERT_TRUE(QDir(tree.path()).mkpath(folder));
    // The folder is not created here; it serves as a path to compare with.
    const QString data = tree.filePath(QStringLiteral("data/Quillmark Software/Movara"));
    // Turns a table entry into a real path. The scratch tree has a new name on each run, so the
    // table can hold only marks for it. Separators are converted last, to cover the inserted paths
    // as well.
    const auto expanded = [&](const char *text) {
        QString s = QString::fromLatin1(text);
        s.replace(QStringLiteral("<tree>"), tree.path()).replace(QStringLiteral("<data>"), data);
        return QDir::toNativeSeparators(s);
    };
    const AppFolders f = AppFolders::forProgram(p.movaraHome ? tree.filePath(QStringLiteral("home")) : QString(),
                                                tree.filePath(QLatin1String(p.executableFolder)), data);
    EXPECT_EQ(f.application, expanded(p.application));
    EXPECT_EQ(f.images, f.application + QStringLiteral("IMAGES") + QDir::separator());
    EXPECT_EQ(f.advertisement, expanded(p.advertisement));
    EXPECT_EQ(f.provisionsOnStart, p.provisionsOnStart);
}

INSTANTIATE_TEST_SUITE_P(Places, PlacementTest, ::testing::ValuesIn(Placements),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(FoldersTest, WorkingFoldersLieInTheApplicationFolderWithTrailingSeparators)
{
    const AppFolders f = AppFolders::fromApplicationFolder(QStringLiteral("/opt/movara"));
    const QString sep = QDir::separator();
    EXPECT_EQ(f.application, QDir::toNativeSeparators(QStringLiteral("/opt/movara")) + sep);
    EXPECT_EQ(f.images, f.application + QStringLiteral("IMAGES") + sep);
    EXPECT_EQ(f.exportFolder, f.application + QStringLiteral("EXPORT") + sep);
    EXPECT_EQ(f.import, f.application + QStringLiteral("IMPORT") + sep);
}

TEST(FoldersTest, MovaraHomeIsTheApplicationFolder)
{
    // Must be alive before the environment is read. The comparison also shows that its path ends
    // with a separator, on which the tests below rely when they append to it.
    TempHome home;
    EXPECT_EQ(AppFolders::fromEnvironment().application, home.path());
}

TEST(FoldersTest, ForceDirectoriesMakesEveryMissingParent)
{
    TempHome home;
    const QString deep = home.path() + QStringLiteral("a/b/c/");
    forceDirectories(deep);
    EXPECT_TRUE(QFileInfo(home.path() + QStringLiteral("a/b/c")).isDir());
    forceDirectories(deep);  // an existing folder is left alone
    EXPECT_TRUE(QFileInfo(home.path() + QStringLiteral("a/b/c")).isDir());
}

TEST(FoldersTest, AnEmptyPathCannotBeCreated)
{
    try {
        forceDirectories(QString());
        // Leaves the test at once, so the check of the bare drive is reached only if the error was
        // thrown.
        FAIL() << "no error";
    } catch (const MovaraError &e) {
        EXPECT_EQ(e.text(), QStringLiteral("Unable to create directory"));
    }
    EXPECT_NO_THROW(forceDirectories(QStringLiteral("C:")));  // a bare drive is left alone
}

TEST(FoldersTest, AFolderThatCannotBeCreatedIsNotReported)
{
    TempHome home;
    // A plain file where a parent folder would have to be makes creation impossible whatever the
    // user's rights.
    QFile blocker(home.file(QStringLiteral("plain")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Unlike an empty path, this failure is silent: a caller that needs the folder has to look for
    // it afterwards.
    EXPECT_NO_THROW(forceDirectories(home.file(QStringLiteral("plain/below/"))));
    EXPECT_FALSE(QFileInfo(home.file(QStringLiteral("plain/below"))).exists());
}

} // namespace
