// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TempHome.h"
#include "profile/ProfileLock.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Runs the lock-marks command as a process of its own and compares its complete output with the
// constants in ProfileLock, so the two cannot drift apart. An extra argument must give exit code
// 2.
TEST(LockMarksTest, PrintsTheMarksTheProgramReads)
{
    TempHome home;
    QProcess p;
    p.start(QStringLiteral(MOVARA_BIN_DIR "/movara-tool"), {QStringLiteral("lock-marks")});
    // The wait returns false after 60 seconds, and the assertion then ends the test before an exit
    // code is read.
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()),
              QStringLiteral("locked: %1\nunlocked: %2\n").arg(ProfileLock::LockedMark).arg(ProfileLock::UnlockedMark));

    QProcess wrong;
    wrong.start(QStringLiteral(MOVARA_BIN_DIR "/movara-tool"), {QStringLiteral("lock-marks"), QStringLiteral("x")});
    ASSERT_TRUE(wrong.waitForFinished(60000));
    EXPECT_EQ(wrong.exitCode(), 2);
}

} // namespace
