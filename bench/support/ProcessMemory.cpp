// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ProcessMemory.h"

#include <QByteArray>
#include <QFile>
#include <QList>

// Takes the kernel's own high-water mark, the VmHWM line of /proc/self/status, and converts it
// from kilobytes: "VmHWM: 204800 kB" gives 200.
double peakResidentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.simplified().split(' ').value(1).toDouble() / 1024.0;
    }
    return -1;
}
