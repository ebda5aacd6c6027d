// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ToolCommand.h"
#include "ToolSupport.h"

#include "base/AppFolders.h"
#include "database/TDataMod.h"
#include "formats/ServiceLists.h"
#include "formats/TransferProgress.h"

namespace {

// Merges one service name table file into the catalogue table that the first argument picks. A
// small static table ties each accepted word to a catalogue table and to the function that reads
// the file, so the lookup also serves as the usage check. The backup comes before the merge, and
// the row count of the chosen table is read after it.
int processTable(const QStringList &args, QTextStream &out, QTextStream &err)
{
    using Processor = void (*)(const QString &, TDataMod &, ITransferProgress &);
    struct Kind
    {
        const char *name;
        // The table name differs from the word for directors, which go to directproduce, so the
        // count below is looked up by this field.
        const char *table;
        Processor process;
    };
    static const Kind Kinds[] = {
        {"actors", "actors", ProcessActorTable},
        {"directors", "directproduce", ProcessDirectorTable},
        {"studios", "studios", ProcessStudioTable},
    };
    // Stays null for an unknown word and for a wrong number of arguments alike. The size is tested
    // first in the loop, which keeps args[0] from being read from an empty list.
    const Kind *kind = nullptr;
    for (const Kind &k : Kinds)
        if (args.size() == 2 && args[0] == QLatin1String(k.name))
            kind = &k;
    if (!kind) {
        err << "usage: movara-tool process-table actors|directors|studios FILE\n";
        return 2;
    }
    const AppFolders folders = AppFolders::fromEnvironment();
    const auto dataMod = openDataModule(folders);
    // An exception from here leaves the command before the table is touched.
    backUpBefore(*dataMod, folders, BackupTrigger::UpdateTables);
    NoTransferProgress progress;
    kind->process(args[1], *dataMod, progress);
    for (const auto &[table, count] : dataMod->tableCounts())
        if (table == QLatin1String(kind->table))
            out << table << ": " << count << "\n";
    return 0;
}

const ToolCommandRegistration registration{ToolCommand{
    QStringLiteral("process-table"), QStringLiteral("process-table actors|directors|studios FILE"),
    QStringLiteral("add the names of a service name table (.dod) that the catalogue lacks"), processTable}};

} // namespace
