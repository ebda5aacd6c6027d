// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>

// Drives the modal dialogs that a test's clicks open, in the order expected:
// each step acts on the next modal dialog once it shows (in an event of its
// own, so an act may open further dialogs). A modal dialog that is not the
// next one expected, or that an act left open with nothing more to do, is
// rejected and listed in unexpected(), so a test never hangs on it.
// Widget tests only; one script at a time.
class ModalScript : public QObject
{
public:
    ModalScript()
    {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, this, [this] { poll(); });
        m_poll.start();
    }

    template<typename D>
    void expect(std::function<void(D *)> act)
    {
        m_steps.push_back([act](QWidget *w) {
            D *dialog = qobject_cast<D *>(w);
            if (dialog)
                act(dialog);
            return dialog != nullptr;
        });
    }

    QStringList unexpected() const { return m_unexpected; }
    // Expected dialogs that have not shown yet.
    int pending() const { return int(m_steps.size()); }

private:
    void poll()
    {
        QWidget *w = QApplication::activeModalWidget();
        m_refused.removeAll(nullptr);
        if (!w || m_acting.contains(w) || m_refused.contains(w))
            return;
        if (w == m_lastActed && m_steps.empty()) {
            if (++m_leftOpenPolls < 200)
                return;
            refuse(w, QStringLiteral("left open: "));
            return;
        }
        m_leftOpenPolls = 0;
        if (m_steps.empty()) {
            refuse(w, QString());
            return;
        }
        auto step = std::move(m_steps.front());
        m_steps.pop_front();
        m_acting.append(w);
        m_lastActed = w;
        QPointer<QWidget> guard(w);
        QTimer::singleShot(0, this, [this, step = std::move(step), guard] {
            QWidget *target = guard.data();
            if (target && !step(target))
                refuse(target, QStringLiteral("not the dialog expected: "));
            m_acting.removeAll(guard);
            m_acting.removeAll(nullptr);
        });
    }

    void refuse(QWidget *w, const QString &why)
    {
        m_unexpected << why + QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->windowTitle();
        m_lastActed = nullptr;
        m_leftOpenPolls = 0;
        m_refused.append(w);
        if (auto *dialog = qobject_cast<QDialog *>(w))
            QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
        else
            QMetaObject::invokeMethod(w, &QWidget::close, Qt::QueuedConnection);
    }

    QTimer m_poll;
    std::deque<std::function<bool(QWidget *)>> m_steps;
    QList<QPointer<QWidget>> m_acting;
    QList<QPointer<QWidget>> m_refused;
    QPointer<QWidget> m_lastActed;
    int m_leftOpenPolls = 0;
    QStringList m_unexpected;
};
