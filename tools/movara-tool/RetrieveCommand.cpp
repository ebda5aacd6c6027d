// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "OnlineSession.h"
#include "ToolCommand.h"
#include "ToolSupport.h"

namespace {

int retrieve(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QStringList args = arguments;
    const bool yes = takeFlag(args, QStringLiteral("--yes"));
    if (args.isEmpty()) {
        err << "usage: movara-tool retrieve [--yes] UPC...\n";
        return 2;
    }
    const ToolPrompterScope prompter(err, yes);
    return fetchEach(args, out, err, &OnlineProfiles::tryRetrieveProfile);
}

const ToolCommandRegistration registration{ToolCommand{
    QStringLiteral("retrieve"), QStringLiteral("retrieve [--yes] UPC..."),
    QStringLiteral("fetch each DVD's profile and covers from the service into the collection, as adding a DVD "
                   "from the service does; prints each UPC fetched with its title"),
    retrieve}};

} // namespace
