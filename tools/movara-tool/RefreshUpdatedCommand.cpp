// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "OnlineSession.h"
#include "ToolCommand.h"
#include "ToolSupport.h"
#include "database/CatalogueBackups.h"
#include "online/RefreshUpdated.h"

namespace {

// Lists the DVDs whose profiles changed on the service and refreshes them when --yes is given.
// RefreshUpdated::Run finds the changes and calls back with them; the callback prints the list and
// decides whether the run goes on. The closing message is shown while the prompter is still
// installed, and the exit code tells whether every changed profile was refreshed.
int refreshUpdated(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QStringList args = arguments;
    const bool yes = takeFlag(args, QStringLiteral("--yes"));
    const bool images = takeFlag(args, QStringLiteral("--images"));
    if (!args.isEmpty()) {
        err << "usage: movara-tool refresh-updated [--yes] [--images]\n";
        return 2;
    }
    // With out given, plain information messages join the list on stdout; questions and other
    // kinds still go to stderr.
    const ToolPrompterScope prompter(err, yes, &out);
    OnlineSession session(err);
    // The callback answers with three values: no value stops before refreshing, false refreshes
    // the profiles alone, true their covers too.
    const RefreshUpdated::Outcome outcome = RefreshUpdated::Run(
        session.profiles(), session.dataModule(),
        [&](const std::vector<ChangedProfiles::Changed> &changed) -> std::optional<bool> {
            for (const ChangedProfiles::Changed &c : changed)
                out << c.upc << "\t" << c.name << "\n";
            // Flushed so that the list appears ahead of the text on stderr when both streams share
            // a terminal.
            out.flush();
            if (yes) {
                // The backup is taken here, not at the start, so that a run that only lists makes
                // none.
                backUpBefore(session.dataModule(), session.host().folders(), BackupTrigger::RefreshUpdated);
                return images;
            }
            err << "There are " << changed.size() << " DVD profile(s) that have changed.\n"
                << "Nothing was refreshed: give --yes to refresh them.\n";
            return std::nullopt;
        });
    if (const std::optional<MessageRequest> end = RefreshUpdated::endMessage(outcome))
        Seam::show(*end);
    // With 5 changed and 4 refreshed the exit code is 1; with nothing changed it is 0.
    const bool everyOne = outcome.changed == 0 || outcome.refreshed == outcome.changed;
    return everyOne ? 0 : 1;
}

const ToolCommandRegistration registration{ToolCommand{
    QStringLiteral("refresh-updated"), QStringLiteral("refresh-updated [--yes] [--images]"),
    QStringLiteral("list the DVDs whose profiles changed on the service and, with --yes, refresh them keeping the "
                   "owner's data (--images: their covers too)"),
    refreshUpdated}};

} // namespace
