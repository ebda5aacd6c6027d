// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "WaitWithoutUserInput.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>

namespace {

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

int waitDepth = 0;

class UserInputDrop final : public QObject
{
public:
    UserInputDrop()
    {
        QCoreApplication::instance()->installEventFilter(this);
        ++waitDepth;
    }
    ~UserInputDrop() override
    {
        --waitDepth;
        QCoreApplication::instance()->removeEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override { return isUserInput(event->type()); }
};

} // namespace

void execWithoutUserInput(QEventLoop &loop)
{
    if (!QCoreApplication::instance()) {
        loop.exec();
        return;
    }
    const UserInputDrop drop;
    loop.exec();
}

bool waitingWithoutUserInput() { return waitDepth > 0; }
