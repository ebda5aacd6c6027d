// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>

class QProcess;

// A message bus of the test program's own that stands in for the system bus:
// DBUS_SYSTEM_BUS_ADDRESS points at it before anything opens the system bus,
// and the program's system-bus connection is checked to be this bus, so no
// test reaches the machine's own services or network. One per test program,
// started on first use and stopped when the application object goes; the
// program aborts when the bus cannot be set up.
class PrivateSystemBus
{
public:
    static PrivateSystemBus &instance();
    QString address() const { return m_address; }

private:
    PrivateSystemBus();
    static void stop();

    QProcess *m_daemon = nullptr;
    QString m_folder;
    QString m_address;
};

// Ends the test program with a message; for set-up that cannot go on.
[[noreturn]] void abortTestProgram(const QString &why);
