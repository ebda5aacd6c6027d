// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "FileSizeLimit.h"
#include "GTestQt.h"
#include "base/MovaraError.h"
#include "base/ReplacingFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks a file that is written aside and takes the place of the target on commit. Each test
// prepares what lies under the target's name (an old file, a link, a folder or nothing), writes
// through ReplacingFile, then looks at the target's bytes and at what remains in the work folder.
// Until a commit succeeds the old content must stay, and neither success nor failure may leave a
// temporary file behind. Failures come as a false result or, from the OrThrow methods, as an
// exception.
class ReplacingFileTest : public ::testing::Test
{
protected:
    // Declared before target, whose initial value is built from it; members are initialised in
    // this order.
    QTemporaryDir dir;
    QString target = dir.filePath(QStringLiteral("work/cover.jpg"));

    void SetUp() override { QDir().mkpath(dir.filePath(QStringLiteral("work"))); }

    // Returns nothing because ASSERT_TRUE needs a void function. The file is closed, and its bytes
    // written out, when f goes out of scope.
    static void put(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray bytesOf(const QString &path)
    {
        QFile f(path);
        // The marker sets a file that cannot be opened apart from one that is empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Hidden and system entries are included so that a leftover temporary file or a broken link
    // shows up too.
    QStringList workFiles() const
    {
        return QDir(dir.filePath(QStringLiteral("work"))).entryList(QDir::Files | QDir::System | QDir::Hidden);
    }
};

// What holds whether the file reaches the disk at once or later: a Deferred
// file takes another way into place over an existing one.
class ReplacingEitherWayTest : public ReplacingFileTest, public ::testing::WithParamInterface<FileSync>
{
};

// Runs each TEST_P of the suite twice, once for each way of syncing; the TEST_F tests use the
// default way.
INSTANTIATE_TEST_SUITE_P(Sync, ReplacingEitherWayTest, ::testing::Values(FileSync::EachFile, FileSync::Deferred),
                         [](const auto &info) {
                             return std::string(info.param == FileSync::EachFile ? "EachFile" : "Deferred");
                         });

TEST_P(ReplacingEitherWayTest, TheOldFileStaysUntilTheNewOneIsCommitted)
{
    put(target, "old");
    ReplacingFile file(target, GetParam());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << file.errorString().toStdString();
    ASSERT_EQ(file.write("new bytes"), 9);
    EXPECT_EQ(bytesOf(target), QByteArray("old"));
    // Writing may go back before the commit: the nine bytes "new bytes" get their first one
    // replaced, giving "New bytes" with the other eight kept.
    ASSERT_TRUE(file.seek(0));
    file.writeOrThrow("N", 1);
    ASSERT_TRUE(file.commit()) << file.errorString().toStdString();
    EXPECT_EQ(bytesOf(target), QByteArray("New bytes"));
    EXPECT_EQ(workFiles(), QStringList{QStringLiteral("cover.jpg")});
}

TEST_F(ReplacingFileTest, AFileNotCommittedLeavesTheOldOneAndNoTemporaryFile)
{
    put(target, "old");
    {
        // The inner block ends the file's life without a commit, and its destructor has to discard
        // what was written.
        ReplacingFile file(target);
        file.openOrThrow();
        file.writeOrThrow("half", 4);
    }
    EXPECT_EQ(bytesOf(target), QByteArray("old"));
    EXPECT_EQ(workFiles(), QStringList{QStringLiteral("cover.jpg")});
}

TEST_P(ReplacingEitherWayTest, ALinkUnderTheNameIsReplacedNotWrittenThrough)
{
    const QString outside = dir.filePath(QStringLiteral("outside.jpg"));
    put(outside, "not yours");
    ASSERT_TRUE(QFile::link(outside, target));
    ReplacingFile file(target, GetParam());
    file.openOrThrow();
    file.writeOrThrow("cover", 5);
    file.commitOrThrow();
    EXPECT_EQ(bytesOf(outside), QByteArray("not yours"));
    // Both checks are needed: the outside file keeps its bytes, and the name now holds a plain
    // file instead of a link.
    EXPECT_FALSE(QFileInfo(target).isSymLink());
    EXPECT_EQ(bytesOf(target), QByteArray("cover"));

    // A link to a file that is not there is replaced likewise.
    const QString dangling = dir.filePath(QStringLiteral("work/back.jpg"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nowhere.jpg")), dangling));
    ReplacingFile back(dangling, GetParam());
    back.openOrThrow();
    // Nothing was written, so this also covers committing an empty file. Writing through the link
    // would have created nowhere.jpg.
    back.commitOrThrow();
    EXPECT_FALSE(QFileInfo(dangling).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("nowhere.jpg"))));
    EXPECT_EQ(workFiles(), (QStringList{QStringLiteral("back.jpg"), QStringLiteral("cover.jpg")}));
}

TEST_P(ReplacingEitherWayTest, AFolderUnderTheNameStaysAndTheFileIsNotCommitted)
{
    ASSERT_TRUE(QDir().mkpath(target));
    // The file inside makes the folder non-empty, so any attempt to clear it away would show as a
    // loss.
    put(target + QStringLiteral("/inside.jpg"), "kept");
    ReplacingFile file(target, GetParam());
    file.openOrThrow();
    file.writeOrThrow("cover", 5);
    EXPECT_FALSE(file.commit());
    // Only the start is compared, since the rest is the system's own reason and differs between
    // platforms.
    EXPECT_TRUE(file.errorString().startsWith(QStringLiteral("Cannot write file \"%1\": ").arg(QDir::toNativeSeparators(target))))
        << file.errorString().toStdString();
    EXPECT_EQ(bytesOf(target + QStringLiteral("/inside.jpg")), QByteArray("kept"));
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("work"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("cover.jpg")});
}

TEST_F(ReplacingFileTest, AFullDiskNamesTheFileAndGivesTheFileSystemsReason)
{
    put(target, "old");
    const QByteArray big(256 * 1024, 'x');
    ReplacingFile file(target);
    file.openOrThrow();
    {
        // 256 * 1024 = 262144 bytes go well past the limit of 100000. The limit ends with this
        // block, so the commit below fails because of the remembered error and not because of a
        // new one.
        const FileSizeLimit limit(100000);
        EXPECT_EQ(file.write(big), -1);
    }
    const QString expected = QStringLiteral("Cannot write file \"%1\": %2")
                                 .arg(QDir::toNativeSeparators(target), FileSizeLimit::reason());
    EXPECT_EQ(file.errorString(), expected);
    EXPECT_EQ(file.reason(), FileSizeLimit::reason());
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(file.errorString(), expected);  // the first reason stands
    EXPECT_EQ(bytesOf(target), QByteArray("old"));
    EXPECT_EQ(workFiles(), QStringList{QStringLiteral("cover.jpg")});
}

TEST_F(ReplacingFileTest, AFolderThatIsNotThereCannotTakeTheFile)
{
    const QString missing = dir.filePath(QStringLiteral("gone/cover.jpg"));
    // Building the object for a missing folder raises nothing; the error comes from opening it.
    ReplacingFile file(missing);
    try {
        file.openOrThrow();
        ADD_FAILURE() << "opened";
    } catch (const MovaraError &e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Cannot create file \"%1\": ").arg(QDir::toNativeSeparators(missing))))
            << e.text().toStdString();
        // The reason stays available from the object after the exception, without the file name
        // around it.
        EXPECT_FALSE(file.reason().isEmpty());
    }
}

} // namespace
