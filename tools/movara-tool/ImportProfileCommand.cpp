// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ToolCommand.h"
#include "ToolSupport.h"

#include "base/AppFolders.h"
#include "database/TDataMod.h"
#include "formats/ProfileFileReader.h"

namespace {

// Imports one profile file into the catalogue and prints the UPC it was stored under, the only
// line on the normal output.
int importProfile(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QStringList args = arguments;
    const bool yes = takeFlag(args, QStringLiteral("--yes"));
    if (args.size() != 1) {
        err << "usage: movara-tool import-profile FILE [--yes]\n";
        return 2;
    }
    // Must be in place before the import and live until it ends, as questions raised on the way
    // are answered according to --yes.
    const ToolPrompterScope prompter(err, yes);
    const auto dataMod = openDataModule(AppFolders::fromEnvironment());
    const std::optional<QString> upc = ImportProfileFile(args.first(), *dataMod);
    // No UPC means that no profile was imported.
    if (!upc)
        return 1;
    out << *upc << "\n";
    return 0;
}

const ToolCommandRegistration registration{ToolCommand{
    QStringLiteral("import-profile"), QStringLiteral("import-profile FILE [--yes]"),
    QStringLiteral("import a DVD profile file (.doi) and print its UPC; a later minor format needs --yes"),
    importProfile}};

} // namespace
