// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "GTestQt.h"
#include "database/CollectionRow.h"
#include "profile/ProfileLock.h"

#include <gtest/gtest.h>

namespace {

using ProfileLock::LockedMark;
using ProfileLock::UnlockedMark;

// Checks how a profile's lock state follows from its stored CRC number, contributor name and link,
// and what each state lets the user do. The two marks come first, because stateOf compares the CRC
// with them. A table of cases then calls stateOf with plain values, and a further test reaches it
// through a CollectionRow. The last test ties the four states to their permissions and their
// numbers.
TEST(LockMarks, DifferFromEachOtherAndFromZero)
{
    EXPECT_NE(LockedMark, UnlockedMark);
    // Zero is the CRC of a profile typed in by hand, so a mark equal to zero could not be told
    // apart from Local.
    EXPECT_NE(LockedMark, 0);
    EXPECT_NE(UnlockedMark, 0);
    // The marks are the checksum of their marker words, at run time as at build time.
    EXPECT_EQ(LockChecksum(QStringLiteral("LOCK")), LockedMark);
    EXPECT_EQ(LockChecksum(QStringLiteral("FREE")), UnlockedMark);
    EXPECT_EQ(LockChecksum(QStringLiteral("LOCK")), LockChecksum(QStringLiteral("LOCK")));
    EXPECT_NE(LockChecksum(QStringLiteral("LOCK")), LockChecksum(QStringLiteral("LOCL")));
    EXPECT_GE(LockChecksum(QStringLiteral("any text at all")), 0);
}

struct StateCase
{
    const char *name;
    qint32 crc;
    const char *contributor;
    const char *link;
    ProfileLockState state;
};

class LockStates : public ::testing::TestWithParam<StateCase> {};
TEST_P(LockStates, FollowCrcAndContributor)
{
    const StateCase &c = GetParam();
    EXPECT_EQ(ProfileLock::stateOf(c.crc, QString::fromLatin1(c.contributor), QString::fromLatin1(c.link)), c.state);
}
// A mark settles the state by itself, with or without a contributor. With CRC 0 the texts decide:
// both blank gives Local, while a name or a link alone gives Corrupted. Any other number, such as
// 12345 or -7, is Corrupted even when both texts are blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, LockStates,
    ::testing::Values(StateCase{"TypedIn", 0, "", "", ProfileLockState::Local},
                      StateCase{"ServiceProfile", LockedMark, "Quillmark", "www.example.com", ProfileLockState::Locked},
                      StateCase{"LockedWithoutContributor", LockedMark, "", "", ProfileLockState::Locked},
                      StateCase{"Unlocked", UnlockedMark, "Quillmark", "", ProfileLockState::Unlocked},
                      StateCase{"ContributorWithCrcZero", 0, "Quillmark", "", ProfileLockState::Corrupted},
                      StateCase{"LinkWithCrcZero", 0, "", "www.example.com", ProfileLockState::Corrupted},
                      StateCase{"OtherNumber", 12345, "Quillmark", "", ProfileLockState::Corrupted},
                      StateCase{"OtherNumberAlone", -7, "", "", ProfileLockState::Corrupted}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LockStates, ANonNumericCrcReadsAsZero)
{
    CollectionRow row;
    row.setFromStore(Col::CRC, QStringLiteral("abc"));
    row.setText(Col::CONTRIBUTOR, QStringLiteral("Quillmark"));
    EXPECT_EQ(row.integer(Col::CRC), 0);
    EXPECT_EQ(ProfileLock::stateOf(row), ProfileLockState::Corrupted);
    // The CRC still reads as 0, so clearing the name is enough to turn Corrupted into Local.
    row.setText(Col::CONTRIBUTOR, QString());
    EXPECT_EQ(ProfileLock::stateOf(row), ProfileLockState::Local);
}

TEST(LockStates, WhatEachStatePermits)
{
    using S = ProfileLockState;
    for (S s : {S::Local, S::Unlocked}) {
        EXPECT_TRUE(ProfileLock::editAllowed(s));
        EXPECT_TRUE(ProfileLock::opensEditorOnDoubleClick(s));
        EXPECT_FALSE(ProfileLock::unlockEnabled(s));
    }
    for (S s : {S::Locked, S::Corrupted}) {
        EXPECT_FALSE(ProfileLock::editAllowed(s));
        EXPECT_FALSE(ProfileLock::opensEditorOnDoubleClick(s));
        EXPECT_TRUE(ProfileLock::unlockEnabled(s));
    }
    // The numeric values are pinned as well, so reordering the enumerators fails here.
    EXPECT_EQ(int(S::Local), 0);
    EXPECT_EQ(int(S::Unlocked), 1);
    EXPECT_EQ(int(S::Locked), 2);
    EXPECT_EQ(int(S::Corrupted), 3);
}

} // namespace
