// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QApplication>

// The application object with the program's error handler: an error that
// escapes an event handler is shown with its own message and the program goes on.
class MovaraApplication : public QApplication
{
    Q_OBJECT
public:
    MovaraApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
