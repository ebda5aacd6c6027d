// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "ChangedProfiles.h"
#include "OnlineProfiles.h"
#include "base/Seam.h"

#include <functional>
#include <optional>
#include <vector>

class TDataMod;

// "Refresh Updated Profiles from QMS" after the list offer: finds the owned
// profiles the service holds in a newer version, asks, and refreshes them in
// order, keeping the owner's data. The first one that cannot be refreshed
// (the service has no file, a failed or cancelled transfer, a declined file)
// ends the refreshing; the ones refreshed before it stay. Main thread only.
namespace RefreshUpdated {

struct Outcome
{
    int changed = 0;       // profiles found changed
    bool accepted = false; // the question was answered Yes
    int refreshed = 0;
    FetchEnd stop;         // how the refreshing ended early; Fetched when it did not
    QString stoppedAt;     // the UPC it ended at
};

// The question: the changed profiles in refresh order; the answer is empty
// for No, else whether the existing cover images are fetched again.
using Ask = std::function<std::optional<bool>(const std::vector<ChangedProfiles::Changed> &changed)>;

// Errors of the store and the files propagate as MovaraError.
Outcome Run(OnlineProfiles &profiles, TDataMod &dataMod, const Ask &ask);

// The box that ends the command: "All DVD profiles are up to date." when
// none changed; nothing after No; "DVD profile refresh complete." only when
// every changed profile was refreshed; otherwise how many were, which UPC
// could not be and why, with the technical account behind "Details".
std::optional<MessageRequest> endMessage(const Outcome &outcome);

inline const QString UpToDateMessage = QStringLiteral("All DVD profiles are up to date.");
inline const QString CompleteMessage = QStringLiteral("DVD profile refresh complete.");

}
