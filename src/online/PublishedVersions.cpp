// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "PublishedVersions.h"

#include "base/MovaraError.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <unistd.h>
#elif defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

const QString Current = QStringLiteral("current");
const QString Versions = QStringLiteral("versions");
const QString Partial = QStringLiteral(".partial");
const QString Manifest = QStringLiteral(".manifest");
// Used both to pad new numbers and to recognise version names; the two must agree, or versions()
// would not find what begin() created.
constexpr int VersionDigits = 6;

fs::path pathOf(const QString &path) { return fs::path(QDir::toNativeSeparators(path).toStdU16String()); }

[[noreturn]] void fail(const QString &what, const QString &path, const std::error_code &ec)
{
    throw MovaraError(QStringLiteral("%1 \"%2\". %3")
                          .arg(what, QDir::toNativeSeparators(path), QString::fromLocal8Bit(ec.message())));
}

// Everything written into the folder's file system reaches the disk: one
// wait for the whole version instead of one per file.
void makeDurable(const QString &folder)
{
#ifdef Q_OS_LINUX
    // syncfs() accepts any open descriptor on the file system, so the folder itself, opened for
    // reading, is enough.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::syncfs(fd);
        ::close(fd);
    }
#elif defined(Q_OS_UNIX)
    Q_UNUSED(folder);
    ::sync();
#else
    Q_UNUSED(folder);
#endif
}

// Exactly six digits and nothing after them, so "000007" is a version while "000007.partial" and
// "000007.manifest" are not.
bool isVersionName(const QString &name)
{
    static const QRegularExpression Pattern(QStringLiteral("^[0-9]{%1}$").arg(VersionDigits));
    return Pattern.match(name).hasMatch();
}

} // namespace

// cleanPath() drops a trailing slash before one is added, so "out" and "out/" both become "out/"
// and names can be appended directly.
PublishedVersions::PublishedVersions(QString outputFolder) : m_out(QDir::cleanPath(outputFolder) + QLatin1Char('/')) {}

// A filled m_partial marks a version that was begun and not yet renamed by finish(). The error
// goes into a code that is not looked at, since a destructor must not throw.
PublishedVersions::~PublishedVersions()
{
    if (m_partial.isEmpty())
        return;
    std::error_code ec;
    fs::remove_all(pathOf(m_partial), ec);
}

QString PublishedVersions::versionsFolder() const { return m_out + Versions + QLatin1Char('/'); }

// The answer for the begun version changes during finish(): "versions/000003.partial/" before the
// folder is renamed, "versions/000003/" after it. Ask again then instead of keeping the earlier
// path.
QString PublishedVersions::folderOf(const QString &version) const
{
    return versionsFolder() + version + (version == m_version && !m_partial.isEmpty() ? Partial : QString())
        + QLatin1Char('/');
}

// The manifest lies beside the version folder, not inside it, and its name has no partial form.
// Removing a folder therefore does not remove its manifest; finish() does that separately.
QString PublishedVersions::manifestOf(const QString &version) const { return versionsFolder() + version + Manifest; }

std::optional<QString> PublishedVersions::current() const
{
    const QString link = m_out + Current;
    std::error_code ec;
    // symlink_status() looks at the link itself and does not follow it, so a link whose target is
    // gone is still seen as a link.
    const fs::file_status status = fs::symlink_status(pathOf(link), ec);
    if (ec || status.type() == fs::file_type::not_found)
        return std::nullopt;
    if (status.type() != fs::file_type::symlink)
        throw MovaraError(QStringLiteral("\"%1\" is no symbolic link; move it away to publish here.")
                              .arg(QDir::toNativeSeparators(link)));
    const QString target = QString::fromStdU16String(fs::read_symlink(pathOf(link), ec).generic_u16string());
    if (ec)
        fail(QStringLiteral("Cannot read the link"), link, ec);
    // Only a relative target of the form finish() writes is accepted: "versions/000002" gives
    // "000002". Any other prefix leaves the version empty, which then fails the name check.
    const QString prefix = Versions + QLatin1Char('/');
    const QString version = target.startsWith(prefix) ? target.mid(prefix.size()) : QString();
    if (!isVersionName(version))
        throw MovaraError(QStringLiteral("\"%1\" points at \"%2\", which is no publication of this folder.")
                              .arg(QDir::toNativeSeparators(link), target));
    return version;
}

QStringList PublishedVersions::versions() const
{
    QStringList found;
    // Sorting by name is also sorting by number, because the names are padded with zeros to one
    // width.
    for (const QString &name : QDir(versionsFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (isVersionName(name))
            found << name;
    return found;
}

QString PublishedVersions::begin()
{
    // Files and partial folders count as well, so a leftover "000004.partial" or "000004.manifest"
    // makes the next version "000005" and its number is not used twice. Names that do not start
    // with a number count as 0.
    int highest = 0;
    for (const QString &name : QDir(versionsFolder()).entryList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot))
        highest = std::max(highest, name.left(VersionDigits).toInt());
    m_version = QStringLiteral("%1").arg(highest + 1, VersionDigits, 10, QLatin1Char('0'));
    m_partial = versionsFolder() + m_version + Partial + QLatin1Char('/');
    std::error_code ec;
    fs::create_directories(pathOf(m_partial), ec);
    if (ec)
        fail(QStringLiteral("Cannot create the folder"), m_partial, ec);
    return m_version;
}

// The order matters: flush, rename the folder, switch the link, and only then remove old versions.
// Until the link is switched "current" still names the previous tree, and a failure before that
// point has removed no complete version.
QStringList PublishedVersions::finish(int keep)
{
    makeDurable(m_partial);
    const QString complete = versionsFolder() + m_version;
    std::error_code ec;
    // The trailing slash is cut off so that the path names the folder itself.
    fs::rename(pathOf(m_partial.chopped(1)), pathOf(complete), ec);
    if (ec)
        fail(QStringLiteral("Cannot rename the folder"), m_partial, ec);
    // From here the destructor leaves the folder alone and folderOf() returns the complete name,
    // even if a later step throws.
    m_partial.clear();

    const QString link = m_out + Current;
    const QString fresh = m_out + Current + QStringLiteral(".new");
    // A link left by an interrupted run would make creating the new one fail. The error code is
    // overwritten by the next call, so a missing file does not matter here.
    fs::remove(pathOf(fresh), ec);
    // The target is relative to the link, so the output folder can be moved as a whole, and
    // current() accepts only this form.
    fs::create_directory_symlink(pathOf(Versions + QLatin1Char('/') + m_version), pathOf(fresh), ec);
    if (ec)
        fail(QStringLiteral("Cannot create the link"), fresh, ec);
    fs::rename(pathOf(fresh), pathOf(link), ec);
    if (ec)
        fail(QStringLiteral("Cannot put the link in place"), link, ec);

    QStringList removed;
    const QStringList all = versions();
    // The list is oldest first. With five versions and keep = 2 the indexes 0, 1 and 2 are
    // removed; a keep of 0 or less counts as 1, so the newest version stays.
    for (qsizetype i = 0; i + std::max(keep, 1) < all.size(); ++i) {
        fs::remove_all(pathOf(versionsFolder() + all[i]), ec);
        if (ec)
            fail(QStringLiteral("Cannot remove the folder"), versionsFolder() + all[i], ec);
        fs::remove(pathOf(manifestOf(all[i])), ec);
        removed << all[i];
    }
    // This object's own partial folder has been renamed by now, so those found here are leftovers.
    // With a second publisher at work this would delete its unfinished version.
    for (const QString &name : QDir(versionsFolder()).entryList({QStringLiteral("*") + Partial}, QDir::Dirs))
        fs::remove_all(pathOf(versionsFolder() + name), ec);
    return removed;
}

// A hard link shares its data with the source: writing to either file in place would change both
// versions.
bool PublishedVersions::linkOrCopy(const QString &from, const QString &to)
{
    std::error_code ec;
    fs::create_hard_link(pathOf(from), pathOf(to), ec);
    if (!ec)
        return true;
    // The cause of the failed link is not examined; only a missing source ends here, and anything
    // else is tried as a copy.
    if (!fs::exists(pathOf(from)))
        return false;
    fs::copy_file(pathOf(from), pathOf(to), fs::copy_options::overwrite_existing, ec);
    if (ec)
        fail(QStringLiteral("Cannot copy the file"), from, ec);
    return true;
}
