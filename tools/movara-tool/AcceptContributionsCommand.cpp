// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ToolCommand.h"
#include "ToolSupport.h"

#include "base/AppFolders.h"
#include "database/TDataMod.h"
#include "online/ContributionInbox.h"

namespace {

// Hands the Maildir to ContributionInbox, which works through the messages, and turns the outcomes
// into one line per message and a closing count. With --dry-run the same outcomes are worded as
// what would happen, and the changes of each acceptable contribution are listed. Refused
// contributions are ordinary results here: they are counted and the exit code stays 0.
int acceptContributions(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QStringList args = arguments;
    const bool dryRun = takeFlag(args, QStringLiteral("--dry-run"));
    // The flag has been taken out by now, so one argument must remain. A leading dash is refused,
    // so that a mistyped --dryrun is not used as the folder.
    if (args.size() != 1 || args[0].startsWith(QLatin1Char('-'))) {
        err << "usage: movara-tool accept-contributions MAILDIR [--dry-run]\n";
        return 2;
    }
    // The command has no --yes, hence the fixed false where other commands pass that flag.
    const ToolPrompterScope prompter(err, false);
    const AppFolders folders = AppFolders::fromEnvironment();
    folders.createWorkingFolders();
    const auto dataMod = openDataModule(folders);
    int taken = 0;
    int rejected = 0;
    for (const ContributionInbox::Outcome &o : ContributionInbox(*dataMod, folders, args[0]).acceptAll(dryRun)) {
        const IntakeResult &r = o.result;
        if (!r.taken) {
            ++rejected;
            out << (dryRun ? "would reject " : "rejected ") << o.message << ": " << r.reason << "\n";
            continue;
        }
        ++taken;
        out << (dryRun ? "would take " : "taken ") << o.message << ": " << r.upc << " \"" << r.title << "\" from "
            << r.contributor << "\n";
        // A real run prints the summary line only; the changes are for judging a run beforehand.
        if (dryRun)
            for (const QString &change : r.changes)
                out << "  " << change << "\n";
    }
    out << taken << (dryRun ? " to take, " : " taken, ") << rejected << (dryRun ? " to reject\n" : " rejected\n");
    return 0;
}

const ToolCommandRegistration registration{ToolCommand{
    QStringLiteral("accept-contributions"), QStringLiteral("accept-contributions MAILDIR [--dry-run]"),
    QStringLiteral("take the contributions delivered to a Maildir into the catalogue (taken to cur/, refused to "
                   "rejected/ with a .reason); --dry-run lists what would change"),
    acceptContributions}};

} // namespace
