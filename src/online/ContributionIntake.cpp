// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ContributionIntake.h"

#include "ContributionRules.h"
#include "ProfileChanges.h"
#include "base/AppFolders.h"
#include "base/MovaraError.h"
#include "base/Seam.h"
#include "database/TDataMod.h"
#include "formats/CollectionListingFile.h"
#include "formats/ContributionFileReader.h"
#include "formats/ImageBundle.h"
#include "formats/ProfileContent.h"
#include "formats/ProfileFileReader.h"
#include "formats/ProfileRecord.h"
#include "formats/SafeFileName.h"
#include "formats/ServiceFile.h"
#include "profile/ProfileLock.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <filesystem>
#include <optional>

namespace {

// Why a contribution cannot be taken; it travels as an exception only
// inside this file.
struct Refusal
{
    // May hold line breaks and the path of the file; take() tidies both before it reaches the
    // result.
    QString reason;
};

void require(bool condition, const QString &reason)
{
    if (!condition)
        throw Refusal{reason};
}

// The UPC becomes part of the cover paths, so it is checked before any is built. The error turns
// into a refusal because the contribution is at fault, not the store.
void checkUpc(const QString &upc)
{
    try {
        SafeFileName::requireUsableUpc(upc);
    } catch (const MovaraError &e) {
        throw Refusal{e.text()};
    }
}

// The minor version counts only when the major ones are equal. Were this program at 3.1, a file of
// 2.9 would pass, while 3.2 and 4.0 would be refused.
void checkVersion(const ContributionParts &parts)
{
    using namespace ProfileRecord;
    require(parts.majorVersion <= MajorVersion, NewerMajorMessage);
    // The program would ask; nobody answers here.
    require(parts.majorVersion < MajorVersion || parts.minorVersion <= MinorVersion, NewerMinorMessage);
}

// Reads both sizes from disk, so it has to run before the new cover replaces the old one.
QString coverChange(const QString &which, const QString &before, const QString &after)
{
    const QFileInfo was(before);
    const qint64 size = QFileInfo(after).size();
    return was.exists() ? QStringLiteral("%1 cover: %2 bytes -> %3 bytes").arg(which).arg(was.size()).arg(size)
                        : QStringLiteral("%1 cover: %2 bytes").arg(which).arg(size);
}

// Unlike QFile::rename, this replaces an existing target. It cannot cross file systems, so the
// import and images folders must lie on the same one.
void putInPlace(const QString &from, const QString &to)
{
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), ec);
    if (ec)
        throw MovaraError(QStringLiteral("Cannot write file \"%1\". %2")
                              .arg(QDir::toNativeSeparators(to), QString::fromLocal8Bit(ec.message())));
}

} // namespace

ContributionIntake::ContributionIntake(TDataMod &dataMod, const AppFolders &serviceFolders)
    : m_dataMod(dataMod), m_folders(serviceFolders)
{
}

QString ContributionIntake::oneLine(const QString &message)
{
    QString line = message;
    // Line breaks turn into blanks and runs of blanks shrink to one: "a\r\rb" becomes "a b".
    for (QChar &c : line)
        if (!c.isPrint())
            c = QLatin1Char(' ');
    return line.simplified();
}

IntakeResult ContributionIntake::take(const QString &contributionFile, const QString &shownAs, bool dryRun)
{
    IntakeResult result;
    try {
        require(IsServiceFile(contributionFile), CollectionListingFile::CorruptMessage);
        QDir().mkpath(m_folders.import);
        QTemporaryDir work(m_folders.import + QStringLiteral("contribution-XXXXXX"));
        require(work.isValid(), QStringLiteral("Unable to create directory \"%1\".").arg(m_folders.import));
        const QString profileFile = work.filePath(QStringLiteral("profile.doi"));
        const QString front = work.filePath(QStringLiteral("front.jpg"));
        const QString back = work.filePath(QStringLiteral("back.jpg"));
        ContributionParts parts;
        try {
            parts = SplitContributionFile(contributionFile, profileFile, front, back);
        } catch (const MovaraError &e) {
            throw Refusal{e.text()};
        }
        // Filled in before the checks, so a refusal further down still tells whose contribution it
        // was and for which UPC.
        result.upc = parts.upc;
        result.contributor = parts.contributorName;
        require(!parts.contributorName.isEmpty(), QStringLiteral("The contribution names no contributor."));
        checkUpc(parts.upc);
        checkVersion(parts);

        // Opened before the import, which writes to the store. A dry run makes the same writes and
        // undoes them, so the changes it lists come from a real import.
        TDataMod::Savepoint savepoint(m_dataMod);
        // Has to be read before the import overwrites the row; it stays empty for a UPC that is
        // new to the catalogue.
        std::optional<ProfileContent> before;
        if (const std::optional<CollectionRow> existing = m_dataMod.findCollection(parts.upc))
            before = ProfileNames(m_dataMod).contentOf(*existing);
        try {
            require(ImportProfileFile(profileFile, m_dataMod).has_value(), ProfileRecord::NewerMinorMessage);
        } catch (const MovaraError &e) {
            throw Refusal{e.text()};
        }
        CollectionRow row = *m_dataMod.findCollection(parts.upc);
        row.setText(Col::CONTRIBUTOR, parts.contributorName);
        row.setText(Col::CONTRIBUTOR_LINK, parts.contributorLink);
        row.setInteger(Col::CRC, ProfileLock::LockedMark);
        // One reading serves both columns, so date and time cannot fall on different sides of
        // midnight.
        const QDateTime now = Seam::now();
        row.setDate(Col::TIMESTAMP_D, now.date());
        row.setTime(Col::TIMESTAMP_T, now.time());
        // The rules read a collection row, so they can be applied only after the import; breaking
        // one leaves the block before the savepoint is kept.
        const QStringList broken = ContributionRules::errors(row);
        require(broken.isEmpty(), ContributionRules::errorMessage(broken));
        m_dataMod.storeCollection(row);
        result.title = row.name();

        result.changes = ProfileChanges::between(before, ProfileNames(m_dataMod).contentOf(row));
        const QString frontCover = frontCoverPath(m_folders.images, parts.upc);
        const QString backCover = backCoverPath(m_folders.images, parts.upc);
        if (parts.withImages) {
            // Listed here, while the old covers are still in place to be measured.
            result.changes << coverChange(QStringLiteral("front"), frontCover, front)
                           << coverChange(QStringLiteral("back"), backCover, back);
        }
        if (dryRun) {
            savepoint.undo();
        } else {
            // The savepoint does not cover files, so the covers are touched only once the profile
            // is kept.
            savepoint.keep();
            if (parts.withImages) {
                QDir().mkpath(m_folders.images);
                putInPlace(front, frontCover);
                putInPlace(back, backCover);
            }
        }
        // Set last, so a refusal at any step leaves it false.
        result.taken = true;
    } catch (const Refusal &refusal) {
        QString reason = refusal.reason;
        // The path is swapped for the shown name first; collapsing blanks beforehand could alter
        // the path so that it no longer matches.
        result.reason = oneLine(reason.replace(QDir::toNativeSeparators(contributionFile), shownAs));
    }
    return result;
}
