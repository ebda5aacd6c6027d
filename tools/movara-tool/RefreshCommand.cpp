// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "OnlineSession.h"
#include "ToolCommand.h"

namespace {

// Leaves the argument handling and the loop over the UPCs to fetchEach and gives it
// tryRefreshProfile as the step for one DVD; the retrieve command differs only in its name and
// step.
int refresh(const QStringList &args, QTextStream &out, QTextStream &err)
{
    return fetchEach(QStringLiteral("refresh"), args, out, err, &OnlineProfiles::tryRefreshProfile);
}

const ToolCommandRegistration registration{ToolCommand{
    QStringLiteral("refresh"), QStringLiteral("refresh [--yes] UPC..."),
    QStringLiteral("fetch each DVD of the collection again from the service with its covers, keeping the "
                   "owner's data, as \"Refresh DVD Profile from QMS\" does"),
    refresh}};

} // namespace
