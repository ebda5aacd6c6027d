// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "base/WaitWithoutUserInput.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Runs execWithoutUserInput over a real window and checks that key and mouse events handled during
// the wait are dropped while timers still fire, and that a UserInputPassage lets events through
// for the receivers it accepts. The tests post their input from a zero timer, so the events enter
// the queue once the nested loop is already running, and a second timer quits the loop 20 ms
// later, which leaves time to handle them inside the wait. The outcome is read from the edit box's
// text and the number of clicks.
class WaitWithoutUserInputTest : public ::testing::Test
{
protected:
    QWidget window;
    QLineEdit *edit = new QLineEdit(&window);
    QPushButton *button = new QPushButton(QStringLiteral("Refresh"), &window);

    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(button);
        window.show();
        edit->setFocus();
    }

    // A key and a click as the window system delivers them.
    void postInput()
    {
        // postEvent takes ownership of the heap event and only queues it, so the widgets see
        // nothing until a loop handles events.
        QCoreApplication::postEvent(edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
        const QPointF centre = QPointF(button->rect().center());
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(button, new QMouseEvent(type, centre, button->mapToGlobal(centre),
                                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    }
};

TEST_F(WaitWithoutUserInputTest, InputMadeDuringTheWaitIsDroppedAndLaterInputArrives)
{
    QSignalSpy clicks(button, &QPushButton::clicked);
    QEventLoop loop;
    bool timerRan = false;
    QTimer::singleShot(0, &loop, [&] {
        postInput();
        QTimer::singleShot(20, &loop, [&] {
            timerRan = true;
            loop.quit();
        });
    });
    execWithoutUserInput(loop);
    // Handles whatever is still queued, so input that the wait had merely postponed would show up
    // in the checks below.
    QCoreApplication::processEvents();
    EXPECT_TRUE(timerRan);
    EXPECT_EQ(edit->text(), QString());
    EXPECT_EQ(clicks.count(), 0);

    postInput();
    QCoreApplication::processEvents();
    EXPECT_EQ(edit->text(), QStringLiteral("a"));
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(WaitWithoutUserInputTest, InputForWhatAPassageAcceptsArrivesDuringTheWait)
{
    QSignalSpy clicks(button, &QPushButton::clicked);
    // A named local lives to the end of the test and so covers the whole wait; a temporary would
    // be gone before the loop starts.
    const UserInputPassage passage([this](const QObject *receiver) { return receiver == button; });
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        postInput();
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
    });
    execWithoutUserInput(loop);
    EXPECT_EQ(clicks.count(), 1) << "the button the passage accepts was clicked";
    EXPECT_EQ(edit->text(), QString()) << "the key for the edit box was still dropped";
}

} // namespace
