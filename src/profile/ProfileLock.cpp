// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ProfileLock.h"

#include "database/CollectionRow.h"

namespace ProfileLock {

// Derives a profile's lock state from its checksum and contributor texts, and from that state what
// the user may do. The row overload feeds the stored columns into the three-value one, and the
// permission tests build on editAllowed, so unlocking is offered exactly where editing is refused.
ProfileLockState stateOf(qint32 crc, const QString &contributor, const QString &contributorLink)
{
    // All three must be empty: a CRC of 0 beside a contributor falls through both marks and ends
    // as Corrupted.
    if (crc == 0 && contributor.isEmpty() && contributorLink.isEmpty())
        return ProfileLockState::Local;
    if (crc == LockedMark)
        return ProfileLockState::Locked;
    if (crc == UnlockedMark)
        return ProfileLockState::Unlocked;
    return ProfileLockState::Corrupted;
}

ProfileLockState stateOf(const CollectionRow &row)
{
    return stateOf(row.integer(Col::CRC), row.text(Col::CONTRIBUTOR), row.text(Col::CONTRIBUTOR_LINK));
}

bool editAllowed(ProfileLockState state)
{
    return state == ProfileLockState::Local || state == ProfileLockState::Unlocked;
}

bool opensEditorOnDoubleClick(ProfileLockState state) { return editAllowed(state); }

bool unlockEnabled(ProfileLockState state) { return !editAllowed(state); }

} // namespace ProfileLock

qint32 LockChecksum(const QString &text)
{
    // The length is passed along, so the checksum covers the whole text, even past an embedded
    // null character.
    return ProfileLock::checksum(std::u16string_view(reinterpret_cast<const char16_t *>(text.utf16()),
                                                     std::size_t(text.size())));
}
