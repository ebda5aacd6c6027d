// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "OnlineSession.h"
#include "ToolCommand.h"
#include "ToolSupport.h"
#include "database/TDataMod.h"

namespace {

// Fetches the service's profile list into the online list and prints the number of entries. The
// arguments are checked before the session is made, and the count comes from the session's own
// data module once the fetch has succeeded.
int refreshList(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QStringList args = arguments;
    const bool yes = takeFlag(args, QStringLiteral("--yes"));
    if (!args.isEmpty()) {
        err << "usage: movara-tool refresh-list [--yes]\n";
        return 2;
    }
    // Made before the session and so destroyed after it; messages during the session's whole life
    // find this prompter.
    const ToolPrompterScope prompter(err, yes);
    OnlineSession session(err);
    const FetchEnd end = session.profiles().tryRefreshOnlineList();
    // The outcome tests false on failure. It is passed on to report along with a general sentence,
    // and the exit code becomes 1.
    if (!end) {
        OnlineSession::report(end, QStringLiteral("The profile list could not be retrieved from QMS."), err);
        return 1;
    }
    out << session.dataModule().onlineListCount() << " profiles in the online list.\n";
    return 0;
}

const ToolCommandRegistration registration{ToolCommand{
    QStringLiteral("refresh-list"), QStringLiteral("refresh-list [--yes]"),
    QStringLiteral("fetch the service's list of profiles into the online list (a later format needs --yes)"),
    refreshList}};

} // namespace
