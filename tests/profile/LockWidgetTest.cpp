// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ProfileWindowFixture.h"

#include <QAction>

namespace {

// Checks the lock on a profile: the state read from its row, whether it may be edited, and what
// the Unlock command asks and stores. Tests put a row into the database, open the window and then
// compare the view, the menu command and the stored CRC. Questions and errors go to the fixture's
// prompter, which gives the answer set beforehand and keeps the texts shown.
const QString Upc = QStringLiteral("0123456789");
const QString Corrupted = QStringLiteral(
    "This DVD profile is corrupted and cannot be unlocked.\rTo correct this problem, refresh this profile from QMS.");
// Compared as a whole, so the double blanks and the carriage returns between lines count too.
const QString Question = QStringLiteral(
    "This DVD was not entered manually.  Unlocking this profile will allow\rchanges to the profile in your database. "
    "However, it will also disable\rautomatic refresh if changes are made to the online version of the "
    "profile.\r\rUnlock this DVD profile?");

class LockTest : public ProfileWindowTest
{
protected:
    // The row is added first because the UPDATE finds it by UPC. The variant lets a test store a
    // text in CRC as well as a number. Callers do this before open(), so the first display already
    // meets the mark.
    void addService(const QVariant &crc)
    {
        add(title(Upc, QStringLiteral("From the service")));
        db.sql(QStringLiteral("UPDATE collection SET CRC = ?, CONTRIBUTOR = 'Quillmark' WHERE UPC = ?"), {crc, Upc});
    }
    QAction *unlock() { return window->command(QStringLiteral("mnuDVDUnlock")); }
    // Reads the database, not the view, so a change made only in memory does not pass.
    QVariant storedCrc() { return db.sqlValue(QStringLiteral("SELECT CRC FROM collection WHERE UPC = ?"), {Upc}); }
};

TEST_F(LockTest, ALocalProfileMayBeEditedAndHasNothingToUnlock)
{
    // Added without addService, so neither a CRC nor a contributor is written here.
    add(title(Upc, QStringLiteral("Typed in")));
    open();
    EXPECT_EQ(view().GetLockState(), ProfileLockState::Local);
    EXPECT_FALSE(view().ProfileLocked);
    EXPECT_TRUE(view().currentProfileOpensEditor());
    EXPECT_FALSE(unlock()->isEnabled());
    EXPECT_EQ(unlock()->text(), QStringLiteral("&Unlock"));
}

TEST_F(LockTest, ALockedProfileIsUnlockedOnYesAndThenMayBeEdited)
{
    addService(ProfileLock::LockedMark);
    open();
    EXPECT_EQ(view().GetLockState(), ProfileLockState::Locked);
    EXPECT_TRUE(view().ProfileLocked);
    EXPECT_FALSE(view().currentProfileOpensEditor());
    ASSERT_TRUE(unlock()->isEnabled());

    // The answer has to be set before the trigger, which returns only when the question is done.
    seam.prompter().answerNo();
    unlock()->trigger();
    EXPECT_EQ(seam.prompter().texts(), QStringList{Question});
    EXPECT_EQ(seam.prompter().shown().back().kind, MessageKind::Confirmation);
    // After No the stored mark, and with it the lock, is as before, so the command can be tried
    // again below.
    EXPECT_EQ(storedCrc().toInt(), ProfileLock::LockedMark);
    EXPECT_TRUE(view().ProfileLocked);

    seam.prompter().answerYes();
    unlock()->trigger();
    EXPECT_EQ(storedCrc().toInt(), ProfileLock::UnlockedMark);
    // Unlocking rewrites the current row; the window must still be on it afterwards.
    EXPECT_EQ(view().currentUpc(), Upc);
    EXPECT_EQ(view().GetLockState(), ProfileLockState::Unlocked);
    EXPECT_FALSE(view().ProfileLocked);
    EXPECT_TRUE(view().currentProfileOpensEditor());
    EXPECT_FALSE(unlock()->isEnabled());
    // The contributor survives, and the state is Unlocked rather than Local.
    EXPECT_EQ(text("lblContributor"), QStringLiteral("Quillmark"));
}

TEST_F(LockTest, ACorruptedProfileCanNeitherBeEditedNorUnlocked)
{
    // A CRC that is not a number reads as 0: with a contributor, that is corrupted.
    addService(QStringLiteral("abc"));
    open();
    EXPECT_EQ(view().GetLockState(), ProfileLockState::Corrupted);
    EXPECT_TRUE(view().ProfileLocked);
    EXPECT_FALSE(view().currentProfileOpensEditor());
    // Stays enabled although unlocking is impossible: triggering it is how the owner gets to read
    // why.
    ASSERT_TRUE(unlock()->isEnabled());
    unlock()->trigger();
    EXPECT_EQ(seam.prompter().texts(), QStringList{Corrupted});
    EXPECT_EQ(seam.prompter().shown().back().kind, MessageKind::Error);
    // The unreadable value is left exactly as found, not replaced by the 0 it reads as.
    EXPECT_EQ(storedCrc().toString(), QStringLiteral("abc"));
    EXPECT_TRUE(view().ProfileLocked);
}

TEST_F(LockTest, EveryDisplayRecomputesTheSwitchForTheProfileOnScreen)
{
    add(title(QStringLiteral("0000000001"), QStringLiteral("A typed one")));
    add(title(QStringLiteral("0000000002"), QStringLiteral("B from the service")));
    // Only the CRC is written, not the contributor as addService does, and the row still counts as
    // locked.
    db.sql(QStringLiteral("UPDATE collection SET CRC = ? WHERE UPC = '0000000002'"), {ProfileLock::LockedMark});
    open();
    EXPECT_FALSE(view().ProfileLocked);
    // Moving the query is all the test does; the display that follows has to update both the
    // switch and the command.
    dm().qryCollection().next();
    EXPECT_TRUE(view().ProfileLocked);
    EXPECT_TRUE(unlock()->isEnabled());
    // Going back proves that the locked state of one profile does not stick to the next one shown.
    dm().qryCollection().prior();
    EXPECT_FALSE(view().ProfileLocked);
    EXPECT_FALSE(unlock()->isEnabled());
}

} // namespace
