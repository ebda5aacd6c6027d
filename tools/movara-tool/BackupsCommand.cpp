// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ToolCommand.h"
#include "ToolSupport.h"

#include "base/AppFolders.h"
#include "database/CatalogueBackups.h"

#include <QLocale>

namespace {

// Prints one tab-separated line per backup found for the current folders, without opening the
// catalogue itself. The numbers start at 1 and follow the order of the list, so a backup's number
// can change when others are added or removed.
int backups(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (!args.isEmpty()) {
        err << "usage: movara-tool backups\n";
        return 2;
    }
    int number = 0;
    for (const BackupEntry &e : backupsOf(AppFolders::fromEnvironment()).list()) {
        // A negative count stands for a number of titles that is not known.
        const QString titles = e.titles < 0 ? QStringLiteral("?") : QString::number(e.titles);
        // The C locale keeps the size text the same whatever the user's language.
        out << ++number << '\t' << e.taken.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) << '\t'
            << QLocale::c().formattedDataSize(e.bytes) << '\t' << titles << " titles" << '\t' << e.trigger << '\t'
            << e.folder << "\n";
    }
    return 0;
}

const ToolCommandRegistration registration{ToolCommand{
    QStringLiteral("backups"), QStringLiteral("backups"),
    QStringLiteral("list the backups, newest first: number, date and time, size, titles, what caused it, folder"),
    backups}};

} // namespace
