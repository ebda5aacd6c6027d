// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CatalogueBackups.h"

#include "BackupRotation.h"
#include "Catalogue.h"
#include "TDataMod.h"
#include "base/MovaraError.h"
#include "base/Seam.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSet>
#include <QHash>
#include <QUuid>
#include <algorithm>
#include <optional>

namespace {

// Writes, lists and prunes the backup folders. take and keepFiles go through takeWith, which lets
// fill write into a hidden partial folder while a lock beside it is held, then renames that folder
// to a time stamp; takeInto runs fill directly on a folder the caller names. listed reads the
// backups back from the folder names and their info files, and rotate uses it to choose what to
// remove after clearing partial folders whose lock is free. The state is on disk, so each call
// looks at the backup folder afresh.
const QString NameFormat = QStringLiteral("yyyy-MM-dd_HH-mm-ss");
// A backup being written: a hidden folder, and beside it the lock its writer
// holds until the folder has its real name.
const QString PartialPrefix = QStringLiteral(".partial-");
const QString LockSuffix = QStringLiteral(".lock");
const QString ImagesFolder = QStringLiteral("IMAGES");
// Bounds the search for a free name in takeWith; the last one tried ends in "_1000".
constexpr int MaxPerSecond = 1000;

struct BackupName
{
    QDateTime taken;
    int sequence = 1;
};

// Reads a folder name back into its time and its place within that second: "2024-05-01_13-45-07_3"
// gives that time and sequence 3, and the same name without "_3" gives sequence 1. Any other name
// gives nullopt.
std::optional<BackupName> parseName(const QString &name)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d)(?:_(\\d+))?$"));
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    BackupName parsed{QDateTime::fromString(match.captured(1), NameFormat),
                      match.hasCaptured(2) ? match.captured(2).toInt() : 1};
    // The pattern checks digits only; a name with month 13 matches it and is turned down here.
    if (!parsed.taken.isValid())
        return std::nullopt;
    return parsed;
}

QString inFolder(const QString &folder, const QString &name) { return folder + QDir::separator() + name; }

// Adds up the file sizes at every depth, so the covers in the IMAGES subfolder count, as do hidden
// files.
qint64 folderBytes(const QString &folder)
{
    qint64 bytes = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        bytes += it.fileInfo().size();
    }
    return bytes;
}

// QFile::copy does not overwrite, so a target that exists already is an error too.
void copyFile(const QString &from, const QString &to)
{
    if (!QFile::copy(from, to))
        throw MovaraError(QStringLiteral("The file %1 could not be copied to %2.").arg(from, to));
}

// mkpath also succeeds when the folder is there already, so this may be called before each backup.
void makeFolder(const QString &folder)
{
    if (!QDir().mkpath(folder))
        throw MovaraError(QStringLiteral("Unable to create directory %1").arg(folder));
}

// Copies only the files directly in the folder, not its subfolders. With nothing to copy, the
// target is still created, empty.
void copyImages(const QString &from, const QString &to)
{
    makeFolder(to);
    QDirIterator it(from, QDir::Files);
    while (it.hasNext()) {
        it.next();
        copyFile(it.filePath(), inFolder(to, it.fileName()));
    }
}

// "backup.ini": one "Name=value" line each for Trigger, Titles and Images. It
// is written inside the folder of a backup not yet complete, so it needs no
// file of its own to be safe.
void writeInfo(const QString &folder, const QString &trigger, int titles, bool images)
{
    QFile info(inFolder(folder, CatalogueBackups::InfoFileName));
    // A value ends at its line break, so a break inside the trigger becomes a blank; otherwise
    // readInfo would get only its first line.
    const QByteArray text = "Trigger=" + QString(trigger).replace(QLatin1Char('\n'), QLatin1Char(' ')).toUtf8()
                            + "\nTitles=" + QByteArray::number(titles) + "\nImages=" + (images ? "1" : "0")
                            + "\n";
    // write may only fill the buffer; flush brings a full disk to light while the backup can still
    // be given up.
    if (!info.open(QIODevice::WriteOnly) || info.write(text) != text.size() || !info.flush())
        throw MovaraError(QStringLiteral("The file %1 could not be written.").arg(info.fileName()));
}

// A missing or unreadable file gives an empty hash, so a backup without one can still be listed,
// with no trigger and an unknown title count.
QHash<QString, QString> readInfo(const QString &folder)
{
    QHash<QString, QString> values;
    QFile info(inFolder(folder, CatalogueBackups::InfoFileName));
    if (!info.open(QIODevice::ReadOnly))
        return values;
    for (const QByteArray &line : info.readAll().split('\n')) {
        const qsizetype equals = line.indexOf('=');
        // Skips lines without a name and the empty piece after the last line break. The split is
        // at the first "=", so a value may contain more of them.
        if (equals > 0)
            values.insert(QString::fromUtf8(line.left(equals)), QString::fromUtf8(line.mid(equals + 1)));
    }
    return values;
}

} // namespace

CatalogueBackups::CatalogueBackups(const AppFolders &folders, const BackupPolicy &policy, QString settingsFile)
    : m_folders(folders), m_policy(policy), m_settingsFile(std::move(settingsFile))
{
}

// Shared by takeWith and takeInto. The catalogue goes first because its title count is needed for
// the info file. taken and bytes are left to the callers, as takeWith has yet to rename the
// folder.
BackupEntry CatalogueBackups::fill(const QString &folder, const QString &trigger,
                                   const std::function<int(const QString &)> &writeCatalogue, bool images,
                                   const BackupSteps &steps)
{
    BackupEntry entry;
    entry.folder = folder;
    entry.catalogue = inFolder(folder, Catalogue::DatabaseName);
    entry.trigger = trigger;
    entry.images = images;
    entry.titles = writeCatalogue(entry.catalogue);
    const QFileInfo settings(m_settingsFile);
    if (!m_settingsFile.isEmpty() && settings.isFile()) {
        copyFile(m_settingsFile, inFolder(folder, settings.fileName()));
        steps.step();
    }
    if (images) {
        copyImages(m_folders.images, inFolder(folder, ImagesFolder));
        steps.step();
    }
    writeInfo(folder, trigger, entry.titles, images);
    steps.step();
    return entry;
}

BackupEntry CatalogueBackups::takeWith(const QString &trigger,
                                       const std::function<int(const QString &)> &writeCatalogue, bool images,
                                       const BackupSteps &steps, Rotation rotation)
{
    makeFolder(m_folders.backup);
    // The backup folder is joined without a separator here and below, so it must end in one. The
    // UUID keeps backups running at the same time apart.
    const QString partial = m_folders.backup + PartialPrefix + QUuid::createUuid().toString(QUuid::Id128);
    QLockFile writing(partial + LockSuffix);
    writing.setStaleLockTime(0);
    // The lock comes before the folder, so a rotation in another process cannot find this folder
    // without its lock held and remove it as a leftover.
    if (!writing.tryLock(0) || !QDir().mkdir(partial))
        throw MovaraError(QStringLiteral("Unable to create directory %1").arg(partial));
    BackupEntry entry;
    try {
        entry = fill(partial, trigger, writeCatalogue, images, steps);
        // The stamp is read after the copying, so the name tells when the contents were complete,
        // not when the backup began.
        const QString stamp = Seam::now().toString(NameFormat);
        // Another backup of the same second (of this program or another)
        // may take a name between the look and the rename: the next one then.
        bool named = false;
        for (int n = 1; !named && n <= MaxPerSecond; ++n) {
            const QString name = n == 1 ? stamp : stamp + QLatin1Char('_') + QString::number(n);
            entry.folder = m_folders.backup + name;
            // The name counts only when the rename succeeds. Any failure moves on to the next
            // number, and entry.folder ends as the name that was taken.
            named = !QFileInfo::exists(entry.folder) && QDir().rename(partial, entry.folder);
        }
        if (!named)
            throw MovaraError(QStringLiteral("The backup %1 could not be completed.").arg(entry.folder));
        // fill set this path inside the partial folder, which no longer exists under that name.
        entry.catalogue = inFolder(entry.folder, Catalogue::DatabaseName);
        // Parsed back from the stamp, which drops the milliseconds, so the time equals the one
        // listed() reads from the folder name.
        entry.taken = QDateTime::fromString(stamp, NameFormat);
        entry.bytes = folderBytes(entry.folder);
    } catch (...) {
        // The lock is still held here; it is released as the exception leaves the method, after
        // the folder is gone.
        QDir(partial).removeRecursively();
        throw;
    }
    // The folder has its real name, so the lock has nothing left to guard. unlock also deletes the
    // lock file.
    writing.unlock();
    if (rotation == Rotation::Now)
        rotate();
    return entry;
}

BackupEntry CatalogueBackups::take(TDataMod &dataMod, const QString &trigger, const BackupSteps &steps,
                                   Rotation rotation)
{
    return takeWith(
        trigger, [&](const QString &path) { return dataMod.BackUpTo(path, steps); }, m_policy.images, steps,
        rotation);
}

std::optional<BackupEntry> CatalogueBackups::takeAtEndOfRun(TDataMod &dataMod)
{
    if (dataMod.stage() == TDataMod::Stage::Closed || !dataMod.changedSinceOpen()) {
        // take rotates by default, so only this path has to call it itself.
        rotate();
        return std::nullopt;
    }
    return take(dataMod, BackupTrigger::EndOfRun);
}

BackupEntry CatalogueBackups::takeInto(TDataMod &dataMod, const QString &folder, const QString &trigger,
                                       const BackupSteps &steps)
{
    // This check also protects the folder's contents: the catch below deletes the whole folder,
    // which is right only for one created here.
    if (QFileInfo::exists(folder))
        throw MovaraError(QStringLiteral("The folder %1 exists already.").arg(folder));
    makeFolder(folder);
    try {
        BackupEntry entry = fill(
            QDir::toNativeSeparators(QDir::cleanPath(folder)), trigger,
            [&](const QString &path) { return dataMod.BackUpTo(path, steps); }, m_policy.images, steps);
        entry.taken = Seam::now();
        entry.bytes = folderBytes(entry.folder);
        return entry;
    } catch (...) {
        QDir(folder).removeRecursively();
        throw;
    }
}

BackupEntry CatalogueBackups::keepFiles(const QStringList &files, const QString &trigger)
{
    return takeWith(
        trigger,
        [&](const QString &catalogue) {
            const QString folder = QFileInfo(catalogue).path();
            // Files keep their own names, so a "dvddb-wal" stays beside its "dvddb". Those that do
            // not exist, such as a WAL that was never left behind, are skipped.
            for (const QString &file : files)
                if (QFileInfo::exists(file))
                    copyFile(file, inFolder(folder, QFileInfo(file).fileName()));
            // The files are not opened as a catalogue, so the title count is unknown.
            return -1;
        },
        false, {}, Rotation::Now);
}

std::vector<BackupEntry> CatalogueBackups::list() const { return listed(true); }

// With withSizes false, bytes stays 0; this spares rotate a walk through every file of every
// backup.
std::vector<BackupEntry> CatalogueBackups::listed(bool withSizes) const
{
    struct Listed
    {
        BackupEntry entry;
        int sequence;
    };
    std::vector<Listed> found;
    const QDir dir(m_folders.backup);
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const std::optional<BackupName> parsed = parseName(name);
        const QString folder = m_folders.backup + name;
        const QString catalogue = inFolder(folder, Catalogue::DatabaseName);
        // Both a well-formed name and a catalogue file are required. As rotate works from this
        // list, other folders kept here are not chosen for removal.
        if (!parsed || !QFileInfo(catalogue).isFile())
            continue;
        const QHash<QString, QString> info = readInfo(folder);
        BackupEntry entry;
        entry.folder = folder;
        entry.catalogue = catalogue;
        entry.taken = parsed->taken;
        entry.trigger = info.value(QStringLiteral("Trigger"));
        bool known = false;
        entry.titles = info.value(QStringLiteral("Titles")).toInt(&known);
        // toInt gives 0 for a missing or malformed count, which would pass for an empty catalogue.
        if (!known)
            entry.titles = -1;
        entry.images = info.value(QStringLiteral("Images")) == QLatin1String("1");
        if (withSizes)
            entry.bytes = folderBytes(folder);
        found.push_back({entry, parsed->sequence});
    }
    std::sort(found.begin(), found.end(), [](const Listed &a, const Listed &b) {
        if (a.entry.taken != b.entry.taken)
            return a.entry.taken > b.entry.taken;
        // Compared as numbers within one second: "_10" is newer than "_2", though it sorts before
        // it as text.
        return a.sequence > b.sequence;
    });
    std::vector<BackupEntry> entries;
    entries.reserve(found.size());
    for (Listed &l : found)
        entries.push_back(std::move(l.entry));
    return entries;
}

void CatalogueBackups::rotate()
{
    if (!QFileInfo(m_folders.backup).isDir())
        return;
    removeLeftovers();
    const std::vector<BackupEntry> entries = listed(false);
    // Runs parallel to entries, so an index returned by toRemove is valid for both.
    std::vector<QDateTime> taken;
    taken.reserve(entries.size());
    for (const BackupEntry &e : entries)
        taken.push_back(e.taken);
    // The limits are raised to at least 1 newest and 0 days, so a zero or negative policy value
    // still asks for one backup to be kept.
    for (const int i : BackupRotation::toRemove(taken, Seam::now().date(), std::max(1, m_policy.keepNewest),
                                                std::max(0, m_policy.keepDays))) {
        // Out of the list at once; a removal cut short leaves a leftover.
        const QString leftover = m_folders.backup + PartialPrefix + QUuid::createUuid().toString(QUuid::Id128);
        // When the rename fails, the backup stays whole and listed, and a later rotation can try
        // again.
        if (QDir().rename(entries[std::size_t(i)].folder, leftover))
            QDir(leftover).removeRecursively();
    }
}

void CatalogueBackups::removeLeftovers()
{
    const QDir dir(m_folders.backup);
    QSet<QString> partials;
    for (QString name : dir.entryList({PartialPrefix + QLatin1Char('*')},
                                      QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
        // A partial folder and its lock file come down to the same name, so the set holds the pair
        // once. A lock file without its folder is still picked up.
        if (name.endsWith(LockSuffix))
            name.chop(LockSuffix.size());
        partials.insert(name);
    }
    for (const QString &name : partials) {
        // A lock that can be had belongs to no running backup.
        QLockFile lock(m_folders.backup + name + LockSuffix);
        // The side that tries the lock judges whether it is stale, by default after 30 seconds.
        // Zero turns the age limit off, so a backup that takes minutes keeps its folder.
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            continue;
        QDir(m_folders.backup + name).removeRecursively();
        // Deletes the lock file, including one that tryLock has just created for a folder that had
        // none.
        lock.unlock();
    }
}
