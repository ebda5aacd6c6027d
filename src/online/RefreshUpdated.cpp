// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "RefreshUpdated.h"

#include "database/TDataMod.h"

namespace RefreshUpdated {

// The outcome is filled in as the work proceeds, so each early return leaves a state endMessage()
// can tell apart: nothing changed, not accepted, stopped early or complete.
Outcome Run(OnlineProfiles &profiles, TDataMod &dataMod, const Ask &ask)
{
    Outcome outcome;
    const std::vector<ChangedProfiles::Changed> changed = ChangedProfiles::find(dataMod);
    outcome.changed = int(changed.size());
    if (changed.empty())
        return outcome;
    const std::optional<bool> withImages = ask(changed);
    if (!withImages)
        return outcome;
    outcome.accepted = true;
    // Lives until the function returns, so it spans all refreshes and also ends when one of them
    // throws.
    const TDataMod::CommitBatch batch(dataMod);
    for (const ChangedProfiles::Changed &c : changed) {
        const FetchEnd end = profiles.tryRefreshProfile(c.upc, *withImages);
        if (!end) {
            // The profile that stopped the run is not counted: if the third of five fails,
            // refreshed is 2 and stoppedAt holds the third UPC.
            outcome.stop = end;
            outcome.stoppedAt = c.upc;
            break;
        }
        ++outcome.refreshed;
    }
    return outcome;
}

// The tests depend on their order: with nothing changed, accepted is false as well, so the
// up-to-date message must be chosen before the silent end after No.
std::optional<MessageRequest> endMessage(const Outcome &outcome)
{
    MessageRequest request;
    request.kind = MessageKind::Information;
    if (outcome.changed == 0) {
        request.text = UpToDateMessage;
        return request;
    }
    if (!outcome.accepted)
        return std::nullopt;
    if (outcome.refreshed == outcome.changed) {
        request.text = CompleteMessage;
        return request;
    }
    request.text = QStringLiteral("%1 of %2 changed DVD profiles were refreshed.").arg(outcome.refreshed).arg(outcome.changed);
    switch (outcome.stop.how) {
    case FetchEnd::How::NotOnService:
    case FetchEnd::How::Failed:
        request.kind = MessageKind::Error;
        request.text += QLatin1Char('\r') + OnlineProfiles::profileNotRetrieved(outcome.stoppedAt) + QLatin1Char('\r')
                        + outcome.stop.why;
        request.details = outcome.stop.details;
        break;
    case FetchEnd::How::Cancelled:
        request.kind = MessageKind::Warning;
        request.text += QStringLiteral("\rThe refresh was cancelled at UPC %1.").arg(outcome.stoppedAt);
        break;
    // Run() stores only ends that are not Fetched, so for its outcomes that case merely completes
    // the switch.
    case FetchEnd::How::Declined:
    case FetchEnd::How::Fetched:
        request.kind = MessageKind::Warning;
        request.text += QStringLiteral("\rThe refresh ended at UPC %1.").arg(outcome.stoppedAt);
        break;
    }
    return request;
}

}
