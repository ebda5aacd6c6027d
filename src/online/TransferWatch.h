// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "settings/InstallationSettings.h"

#include <QtGlobal>
#include <deque>
#include <utility>

// Decides when a transfer has gone on too long without getting anywhere. It
// keeps no clock: the transfer tells it, each time it looks, how long it has
// run, whether its connection is up and how many bytes have moved (either
// way) so far, so the rules can be tried without waiting. One thread.
class TransferWatch
{
public:
    enum class Verdict
    {
        Running,
        ConnectTooLong,  // no connection within the connect limit
        Stalled,         // nothing moved for the stall limit
        TooSlow,         // under the slow limit's rate over its whole span (one
                         // silent for half the stall time by then counts as Stalled)
    };

    explicit TransferWatch(const TransferLimits &limits);

    Verdict look(qint64 elapsedMs, bool connected, qint64 bytesMoved);

private:
    TransferLimits m_limits;
    qint64 m_connectedAt = -1;
    qint64 m_lastMoveAt = 0;
    qint64 m_lastMoved = 0;
    // (ms, bytes moved by then) since the connection, the oldest one at or
    // before the start of the slow span kept.
    std::deque<std::pair<qint64, qint64>> m_samples;
};
