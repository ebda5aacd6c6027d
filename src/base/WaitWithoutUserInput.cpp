// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "WaitWithoutUserInput.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <algorithm>
#include <vector>

namespace {

// Mouse moves are not listed, so they still reach their receivers during a wait, as do paint and
// timer events.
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

// A count rather than a flag, because waits can nest: when an inner one ends, 2 becomes 1 and the
// outer still counts as running.
int waitDepth = 0;
std::vector<const UserInputPassage *> passages;

// One accepting passage is enough; with none registered, the input is dropped.
bool passes(const QObject *receiver)
{
    return std::any_of(passages.cbegin(), passages.cend(),
                       [receiver](const UserInputPassage *p) { return p->accepts(receiver); });
}

// Ties the filter and the count to a scope, so both are undone even if the loop is left by an
// exception.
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

    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        // Returning true ends the delivery, so the event is lost rather than queued for later.
        return isUserInput(event->type()) && !passes(receiver);
    }
};

} // namespace

void execWithoutUserInput(QEventLoop &loop)
{
    // There is no application object to put the filter on, so the loop runs plainly and waitDepth
    // stays unchanged.
    if (!QCoreApplication::instance()) {
        loop.exec();
        return;
    }
    const UserInputDrop drop;
    loop.exec();
}

bool waitingWithoutUserInput() { return waitDepth > 0; }

UserInputPassage::UserInputPassage(std::function<bool(const QObject *)> accepts) : m_accepts(std::move(accepts))
{
    // The list holds this object's address, so the destructor must take it out again.
    passages.push_back(this);
}

UserInputPassage::~UserInputPassage() { passages.erase(std::remove(passages.begin(), passages.end(), this), passages.end()); }
