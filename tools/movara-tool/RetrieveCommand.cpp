// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "OnlineSession.h"
#include "ToolCommand.h"

namespace {

// Leaves the argument handling and the loop over the UPCs to fetchEach, with tryRetrieveProfile as
// the step that brings one DVD into the collection.
int retrieve(const QStringList &args, QTextStream &out, QTextStream &err)
{
    return fetchEach(QStringLiteral("retrieve"), args, out, err, &OnlineProfiles::tryRetrieveProfile);
}

const ToolCommandRegistration registration{ToolCommand{
    QStringLiteral("retrieve"), QStringLiteral("retrieve [--yes] UPC..."),
    QStringLiteral("fetch each DVD's profile and covers from the service into the collection, as adding a DVD "
                   "from the service does; prints each UPC fetched with its title"),
    retrieve}};

} // namespace
