// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "PictureMemory.h"

#include <atomic>

namespace PictureMemory {

namespace {
// Counts the bytes reserved by all threads: reserve adds them before it makes a Share, whose
// destructor subtracts them.
std::atomic<qint64> held{0};
}

Share::~Share() { held.fetch_sub(m_bytes); }

SharePtr reserve(qint64 bytes)
{
    if (bytes < 0 || bytes > Ceiling)
        return nullptr;
    qint64 now = held.load();
    // A failed exchange reloads now, so the ceiling is checked again against the fresh count.
    do {
        if (now + bytes > Ceiling)
            return nullptr;
    } while (!held.compare_exchange_weak(now, now + bytes));
    try {
        return std::make_shared<const Share>(bytes);
    } catch (...) {
        held.fetch_sub(bytes);
        throw;
    }
}

qint64 inUse() { return held.load(); }

} // namespace PictureMemory
