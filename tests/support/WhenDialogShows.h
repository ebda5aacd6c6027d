// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

// Runs `act` on the modal dialog of type D as soon as it shows (the caller
// then opens it and blocks in its event loop).
template<typename D>
void whenDialogShows(std::function<void(D *)> act)
{
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        if (auto *dialog = qobject_cast<D *>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            act(dialog);
        }
    });
    poll->start();
}
