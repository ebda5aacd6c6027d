// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ToolCommand.h"
#include "ToolSupport.h"

#include "base/AppFolders.h"
#include "base/MovaraError.h"
#include "base/ProgramLock.h"
#include "database/Catalogue.h"
#include "database/CatalogueRestore.h"
#include "database/TDataMod.h"

#include <QDir>
#include <QFileInfo>

namespace {

// FILE (a catalogue file or a backup's folder) or NUMBER (of the backups
// list), as the backup it names; taken and titles are those of the list when
// it is listed.
BackupEntry chosenBackup(const QString &argument, const CatalogueBackups &backups)
{
    // Read once, so that a path and a number are matched against the same list.
    const std::vector<BackupEntry> listed = backups.list();
    const QFileInfo given(argument);
    // Existence is tested before the number, so a file named 3 in the current folder wins over
    // backup 3.
    if (given.exists()) {
        const QString file = given.isDir() ? QDir(argument).filePath(Catalogue::DatabaseName) : argument;
        // Canonical paths let a link or a relative name match the listed file. The result is empty
        // when the file does not exist, such as a folder without a catalogue in it, and then
        // nothing may match.
        const QString canonical = QFileInfo(file).canonicalFilePath();
        for (const BackupEntry &e : listed)
            if (!canonical.isEmpty() && QFileInfo(e.catalogue).canonicalFilePath() == canonical)
                return e;
        // A file outside the list has no recorded time, so its last modification stands in; the
        // caller fills in the titles.
        BackupEntry entry;
        entry.catalogue = file;
        entry.taken = QFileInfo(file).lastModified();
        return entry;
    }
    bool isNumber = false;
    const int number = argument.toInt(&isNumber);
    // The list counts from 1: with 3 backups, 1 gives listed[0] and 3 gives listed[2], while 0 and
    // 4 fall through to the error.
    if (isNumber && number >= 1 && number <= int(listed.size()))
        return listed[std::size_t(number - 1)];
    throw MovaraError(QStringLiteral("There is no backup %1.\r%2").arg(argument, CatalogueRestore::NotChangedLine));
}

// Puts a chosen backup in place of the catalogue. The order is lock, choose, check, ask, replace;
// up to the answer nothing of the catalogue is changed, which is what the error texts tell the
// user.
int restore(const QStringList &argsIn, QTextStream &out, QTextStream &err)
{
    QStringList args = argsIn;
    const bool yes = takeFlag(args, QStringLiteral("--yes"));
    if (args.size() != 1) {
        err << "usage: movara-tool restore FILE|NUMBER [--yes]\n";
        return 2;
    }
    const AppFolders folders = AppFolders::fromEnvironment();
    CatalogueBackups backups = backupsOf(folders);
    // Held until the command returns and handed to CatalogueRestore::restore, so the choice, the
    // question and the replacement all happen under one lock.
    ProgramLock lock(folders.application);
    if (!lock.tryLock())
        throw MovaraError(CatalogueRestore::LockedMessage);
    BackupEntry chosen = chosenBackup(args.first(), backups);
    try {
        // Checked before the question, because the question shows the number of titles and an
        // unusable backup should not be offered.
        chosen.titles = TDataMod::checkCatalogueFile(chosen.catalogue, TDataMod::FileCheck::Quick);
    } catch (const MovaraError &e) {
        // The carriage return is the line break of message texts; the original reason stays first.
        throw MovaraError(e.text() + QStringLiteral("\r") + CatalogueRestore::NotChangedLine);
    }

    const ToolPrompterScope prompter(err, yes);
    // Without --yes the prompter prints the question and answers No, which ends here with exit
    // code 1.
    if (!Seam::confirm(CatalogueRestore::question(chosen.taken, chosen.titles)))
        return 1;
    TDataMod dataMod(folders.application);
    try {
        dataMod.create();
    } catch (const MovaraError &) {
        // A catalogue the store cannot open is what a restore is for.
    }
    // The result is empty when no previous catalogue was kept, and the line about it is then left
    // out.
    const std::optional<BackupEntry> kept = CatalogueRestore::restore(chosen.catalogue, dataMod, backups, lock);
    out << "restored: " << chosen.catalogue << "\n";
    if (kept)
        out << "kept: " << kept->folder << "\n";
    // Counted through the data module after the restore, not taken from the earlier check.
    out << "titles: " << dataMod.collectionCount() << "\n";
    return 0;
}

const ToolCommandRegistration registration{ToolCommand{
    QStringLiteral("restore"), QStringLiteral("restore FILE|NUMBER [--yes]"),
    QStringLiteral("put a backup (a catalogue file, a backup's folder or a number of the backups list) in place of "
                   "the catalogue, keeping the current one as a backup; refused while Movara runs"),
    restore}};

} // namespace
