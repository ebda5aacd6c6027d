// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QApplication>

// An application object whose event delivery shows an error that escapes an
// event handler with its own message (showCurrentException); the program goes on.
class ErrorReportingApplication : public QApplication
{
    Q_OBJECT
public:
    ErrorReportingApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
