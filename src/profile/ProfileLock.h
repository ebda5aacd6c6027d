// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>
#include <QtGlobal>
#include <string_view>

class CollectionRow;

// Whose profile a collection row is: typed in by the owner (Local), taken
// from the service (Locked), taken from the service and freed for editing
// (Unlocked), or carrying a CRC that fits neither (Corrupted).
enum class ProfileLockState : int { Local = 0, Unlocked = 1, Locked = 2, Corrupted = 3 };

namespace ProfileLock {

// The constants of the checksum. Profile files of the service carry the
// marks made with them, so they must never change.
constexpr double WeightBase = 1.37;
constexpr int WeightCycle = 7;            // the power is 1 + position mod 7
constexpr unsigned DrawCount = 17;        // draws = 1 + seed mod 17
constexpr quint32 DrawBound = 2147483647u;

// Weighted character sum -> seed -> a few draws of a 32-bit linear
// congruential generator; the last draw is the result (0 <= result < bound).
constexpr qint32 checksum(std::u16string_view text)
{
    long long sum = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        double weight = 1.0;
        for (std::size_t k = 0; k <= i % WeightCycle; ++k)
            weight *= WeightBase;
        sum += static_cast<long long>(double(text[i]) * weight + 0.5);
    }
    quint32 seed = static_cast<quint32>(sum);
    const unsigned draws = 1 + seed % DrawCount;
    quint32 drawn = 0;
    for (unsigned d = 0; d < draws; ++d) {
        seed = seed * 0x08088405u + 1u;
        drawn = static_cast<quint32>((quint64(seed) * DrawBound) >> 32);
    }
    return static_cast<qint32>(drawn);
}

constexpr std::u16string_view LockedWord = u"LOCK";
constexpr std::u16string_view UnlockedWord = u"FREE";

// The CRC a service profile carries, and the one Unlock stores.
constexpr qint32 LockedMark = checksum(LockedWord);
constexpr qint32 UnlockedMark = checksum(UnlockedWord);
static_assert(LockedMark != UnlockedMark && LockedMark != 0 && UnlockedMark != 0,
              "the two marks must differ from each other and from 0");

// The state of a row from its CRC (blank reads 0), CONTRIBUTOR and
// CONTRIBUTOR_LINK, decided in that order: Local, Locked, Unlocked, Corrupted.
ProfileLockState stateOf(qint32 crc, const QString &contributor, const QString &contributorLink);
ProfileLockState stateOf(const CollectionRow &row);

// What a state permits.
bool editAllowed(ProfileLockState state);         // Local, Unlocked
bool opensEditorOnDoubleClick(ProfileLockState state);
bool unlockEnabled(ProfileLockState state);       // Locked, Corrupted

} // namespace ProfileLock

qint32 LockChecksum(const QString &text);
