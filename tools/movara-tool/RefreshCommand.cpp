// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "OnlineSession.h"
#include "ToolCommand.h"
#include "ToolSupport.h"

namespace {

int refresh(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QStringList args = arguments;
    const bool yes = takeFlag(args, QStringLiteral("--yes"));
    if (args.isEmpty()) {
        err << "usage: movara-tool refresh [--yes] UPC...\n";
        return 2;
    }
    const ToolPrompterScope prompter(err, yes);
    return fetchEach(args, out, err, &OnlineProfiles::tryRefreshProfile);
}

const ToolCommandRegistration registration{ToolCommand{
    QStringLiteral("refresh"), QStringLiteral("refresh [--yes] UPC..."),
    QStringLiteral("fetch each DVD of the collection again from the service with its covers, keeping the "
                   "owner's data, as \"Refresh DVD Profile from QMS\" does"),
    refresh}};

} // namespace
