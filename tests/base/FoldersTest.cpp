// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TempHome.h"
#include "base/AppFolders.h"
#include "base/MovaraError.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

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
        FAIL() << "no error";
    } catch (const MovaraError &e) {
        EXPECT_EQ(e.text(), QStringLiteral("Unable to create directory"));
    }
    EXPECT_NO_THROW(forceDirectories(QStringLiteral("C:")));  // a bare drive is left alone
}

TEST(FoldersTest, AFolderThatCannotBeCreatedIsNotReported)
{
    TempHome home;
    QFile blocker(home.file(QStringLiteral("plain")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_NO_THROW(forceDirectories(home.file(QStringLiteral("plain/below/"))));
    EXPECT_FALSE(QFileInfo(home.file(QStringLiteral("plain/below"))).exists());
}

} // namespace
