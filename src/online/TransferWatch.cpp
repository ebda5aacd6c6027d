// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TransferWatch.h"

// Judges a transfer by three rules in turn: the wait for a connection, then silence, then the rate
// over a sliding span. look() compares each call with earlier ones, so elapsed times must not go
// backwards and one object serves one transfer.
TransferWatch::TransferWatch(const TransferLimits &limits) : m_limits(limits) {}

TransferWatch::Verdict TransferWatch::look(qint64 elapsedMs, bool connected, qint64 bytesMoved)
{
    if (m_connectedAt < 0) {
        if (!connected)
            return elapsedMs >= qint64(m_limits.connectSeconds) * 1000 ? Verdict::ConnectTooLong : Verdict::Running;
        // The stall time and the slow span both count from here, not from the start.
        m_connectedAt = elapsedMs;
        m_lastMoveAt = elapsedMs;
        m_lastMoved = bytesMoved;
        m_samples.emplace_back(elapsedMs, bytesMoved);
        return Verdict::Running;
    }

    if (bytesMoved != m_lastMoved) {
        m_lastMoved = bytesMoved;
        m_lastMoveAt = elapsedMs;
    }
    if (elapsedMs - m_lastMoveAt >= qint64(m_limits.stallSeconds) * 1000)
        return Verdict::Stalled;

    m_samples.emplace_back(elapsedMs, bytesMoved);
    const qint64 span = qint64(m_limits.slowSeconds) * 1000;
    const qint64 spanStart = elapsedMs - span;
    // Leaves the newest sample at or before the span's start in front: with a start of 5000 and
    // samples at 3000, 4900 and 5200, only 3000 goes.
    while (m_samples.size() > 1 && m_samples[1].first <= spanStart)
        m_samples.pop_front();
    // Judged only once a whole span has passed since the connection.
    if (m_samples.front().first > spanStart)
        return Verdict::Running;
    const qint64 movedInSpan = bytesMoved - m_samples.front().second;
    if (movedInSpan >= qint64(m_limits.slowBytesPerSecond) * m_limits.slowSeconds)
        return Verdict::Running;
    // A server silent for most of the span has stopped rather than slowed.
    return elapsedMs - m_lastMoveAt >= qint64(m_limits.stallSeconds) * 500 ? Verdict::Stalled : Verdict::TooSlow;
}
