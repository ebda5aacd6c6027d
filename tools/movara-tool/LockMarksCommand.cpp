// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ToolCommand.h"

#include "profile/ProfileLock.h"

namespace {

// The CRC values a service profile (locked) and an unlocked one carry, for
// whoever writes profile files.
int lockMarks(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (!args.isEmpty()) {
        err << "usage: movara-tool lock-marks\n";
        return 2;
    }
    out << "locked: " << ProfileLock::LockedMark << "\n";
    out << "unlocked: " << ProfileLock::UnlockedMark << "\n";
    return 0;
}

const ToolCommandRegistration registration{ToolCommand{
    QStringLiteral("lock-marks"), QStringLiteral("lock-marks"),
    QStringLiteral("print the CRC marks of a locked and of an unlocked profile"), lockMarks}};

} // namespace
