// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "GTestQt.h"
#include "base/FileVersion.h"
#include "shell/TfrmSplash.h"
#include "widgets/QtPrompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Checks the splash window in its two roles. As the start-up window it ignores Esc and clicks, and
// hides while a message is waiting for its answer; after setClickToClose(true) it is the about box
// and stays visible beside a message. The version labels are compared with the version record of
// the running application.
TEST(SplashWindowTest, ShowsTheCompiledInVersionAndBuild)
{
    TfrmSplash splash;
    EXPECT_EQ(splash.size(), QSize(353, 223));
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(splash.windowFlags() & Qt::WindowStaysOnTopHint);
    const FileVersion v = FileVersion::ofApplication();
    // A FileVersion without a record reads -1, so this makes sure that the labels are compared
    // with a real one.
    EXPECT_GE(v.major, 0);
    EXPECT_EQ(splash.findChild<QLabel *>(QStringLiteral("lblVersion"))->text(),
              QStringLiteral("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.release));
    EXPECT_EQ(splash.findChild<QLabel *>(QStringLiteral("lblBuild"))->text(), QString::number(v.build));
}

TEST(SplashWindowTest, AtStartUpNeitherEscNorAClickClosesIt)
{
    TfrmSplash splash;
    splash.show();
    QSignalSpy finished(&splash, &QDialog::finished);
    // A plain QDialog rejects itself on Esc and emits finished, which the spy would count.
    QTest::keyClick(&splash, Qt::Key_Escape);
    QTest::mouseClick(&splash, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(splash.isVisible());
}

TEST(SplashWindowTest, AMessageAtStartUpShowsWithoutTheSplashOverItAndIsAnsweredWithTheMouse)
{
    TfrmSplash splash;
    splash.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    // Starts as true, so the check below fails if the handler never gets to set it.
    bool splashShownWithTheMessage = true;
    bool answered = false;
    QTimer poll;
    // message() does not return until it is answered, so the answer has to come from a timer that
    // fires while it waits.
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // A tick that comes before the box is visible does nothing, and the next one follows 10 ms
        // later.
        if (!box || !box->isVisible())
            return;
        poll.stop();
        splashShownWithTheMessage = splash.isVisible();
        QAbstractButton *yes = box->button(QMessageBox::Yes);
        QTest::mouseClick(yes, Qt::LeftButton, {}, yes->rect().center());
        answered = true;
    });
    poll.start(10);
    QtPrompter prompter;
    const MessageAnswer answer =
        prompter.message(MessageKind::Confirmation, QStringLiteral("Go on?"), MessageButtons::YesNo);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(splashShownWithTheMessage);
    EXPECT_EQ(answer, MessageAnswer::Yes);
    EXPECT_TRUE(splash.isVisible()) << "the splash comes back once the message is answered";
}

TEST(SplashWindowTest, AsTheAboutBoxItDoesNotStepAside)
{
    TfrmSplash about;
    about.setClickToClose(true);
    about.show();
    QMessageBox box(QMessageBox::Information, QStringLiteral("Movara"), QStringLiteral("Note"));
    // show() returns at once, unlike exec(), so no timer is needed here. The modality is set first
    // because Qt ignores a change to it on a visible window.
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    EXPECT_TRUE(about.isVisible());
}

TEST(SplashWindowTest, VersionWithoutARecordReadsMinusOne)
{
    const FileVersion none;
    EXPECT_EQ(none.versionText(), QStringLiteral("-1.0.0"));
}

} // namespace
