// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ServicePublisher.h"

#include "PublicationManifest.h"
#include "PublishedVersions.h"
#include "ServiceLocations.h"
#include "ServicePages.h"
#include "base/AppFolders.h"
#include "base/MovaraError.h"
#include "base/Seam.h"
#include "database/TDataMod.h"
#include "formats/ExchangeDateTime.h"
#include "formats/ImageBundle.h"
#include "formats/ProfileContent.h"
#include "formats/ProfileFileWriter.h"
#include "formats/SafeFileName.h"
#include "formats/ServiceFile.h"
#include "formats/ServiceListWriter.h"
#include "images/CoverScaling.h"
#include "profile/ProfileLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <optional>
#include <vector>

namespace {

// No reader sees a version before it is finished, which makes it durable at
// once (PublishedVersions::finish).
constexpr FileSync Sync = FileSync::Deferred;

// Ties a service folder to the size its cover copies are made in.
struct ImageFolder
{
    QString folder;
    std::optional<CoverScaling::Size> size;  // none: the scan as it is
};

const std::array<ImageFolder, 3> &imageFolders()
{
    // Built on the first call, so it does not depend on the order in which constants of other
    // source files are initialised. The constructor of Publication creates these same folders and
    // publishProfile fills them, so a new entry here is served by both.
    static const std::array<ImageFolder, 3> Folders{{
        {ServiceFolders::ImagesLow, CoverScaling::Low},
        {ServiceFolders::ImagesMedium, CoverScaling::Medium},
        {ServiceFolders::ImagesHigh, std::nullopt},
    }};
    return Folders;
}

QString sizeKey(const CoverScaling::Size &s)
{
    // A bound of 100 by 150 at quality 80 gives "100x150q80". Changing a size or a quality changes
    // every cover signature, so the next publication makes the bundles anew.
    return QStringLiteral("%1x%2q%3").arg(s.bound.width()).arg(s.bound.height()).arg(s.jpegQuality);
}

// What a bundle is made of: the rule of the smaller copies and both scans.
QString coverSignature(const QString &front, const QString &back)
{
    // An empty signature means that neither scan exists; publishProfile takes it as "no bundle".
    const QFileInfo f(front);
    const QFileInfo b(back);
    if (!f.exists() && !b.exists())
        return QString();
    // Only size and modification time are looked at, not the content: 5000 bytes changed at
    // millisecond 1000 give "5000@1000". A missing side gives "-", so adding or removing one scan
    // also changes the signature.
    const auto scan = [](const QFileInfo &i) {
        return i.exists() ? QStringLiteral("%1@%2").arg(i.size()).arg(i.lastModified().toMSecsSinceEpoch())
                          : QStringLiteral("-");
    };
    return sizeKey(CoverScaling::Low) + QLatin1Char(',') + sizeKey(CoverScaling::Medium) + QLatin1Char(',')
        + scan(f) + QLatin1Char(',') + scan(b);
}

QByteArray readScan(const QString &path)
{
    // A missing scan is normal and gives no bytes; one that exists but cannot be opened ends the
    // publication.
    QFile file(path);
    if (!file.exists())
        return QByteArray();
    if (!file.open(QIODevice::ReadOnly))
        throw MovaraError(QStringLiteral("Cannot open file \"%1\". %2")
                              .arg(QDir::toNativeSeparators(path), file.errorString()));
    return file.readAll();
}

QString stampText(const CollectionRow &row)
{
    // This text is compared for equality with the one in the previous manifest, so changing its
    // format would have every profile file written again once.
    return row.date(Col::TIMESTAMP_D).toString(Qt::ISODate) + QLatin1Char('T')
        + row.time(Col::TIMESTAMP_T).toString(QStringLiteral("HH:mm:ss.zzz"));
}

// One publication being written.
class Publication
{
public:
    // Keeps references to the folders and the request, which must outlive the object; publish()
    // holds it only for the length of one run.
    Publication(TDataMod &dataMod, const AppFolders &folders, const PublishRequest &request)
        : m_dataMod(dataMod), m_folders(folders), m_request(request), m_versions(request.outputFolder),
          m_names(dataMod)
    {
        // The current version is looked up before begin() starts the new one. With no current
        // version m_previous stays empty and nothing is linked.
        if (const std::optional<QString> current = m_versions.current()) {
            m_previous = m_versions.folderOf(*current);
            m_previousManifest = PublicationManifest::read(m_versions.manifestOf(*current));
        }
        m_report.version = m_versions.begin();
        m_root = m_versions.partialFolder();
        // The redirect file's folder needs no entry, because it is the parent of these and mkpath
        // creates parents too.
        for (const QString &folder : {ServiceFolders::Lists, ServiceFolders::Tables, ServiceFolders::Data})
            makeFolder(folder);
        for (const ImageFolder &images : imageFolders())
            makeFolder(images.folder);
    }

    // Profiles come first, since they yield the list items, the counts and the new stamps that the
    // later steps use. All output goes to the partial folder until finish() at the end.
    PublishReport run()
    {
        // Read once, so that new stamps, the profile list and the web pages carry the same moment.
        const QDateTime now = Seam::now();
        std::vector<ProfileListItem> items;
        std::vector<CollectionRow> toStamp;
        m_dataMod.forEachCollection(TDataMod::CollectionOrder::ByName, [&](const CollectionRow &stored) {
            CollectionRow row = stored;
            // The UPC becomes a file name in several folders. An unsafe one is skipped before
            // anything else happens, so it gets no stamp, no list entry and no place in the
            // profile count.
            if (!SafeFileName::isSafe(row.upc())) {
                m_report.leftOut << row.upc();
                return;
            }
            // The date alone decides whether a stamp is missing; date and time are then set
            // together on the copy, and the catalogue follows in storeStamps.
            if (row.isBlank(Col::TIMESTAMP_D)) {
                row.setDate(Col::TIMESTAMP_D, now.date());
                row.setTime(Col::TIMESTAMP_T, now.time());
                toStamp.push_back(row);
            }
            publishProfile(row);
            // Taken from the stamped copy, so the list entry is made from the same row as the
            // profile file.
            items.push_back(ProfileListItem::of(row));
        });
        // Done after the walk, so the catalogue is not written to while its rows are being
        // visited.
        storeStamps(toStamp);
        m_report.stamped = int(toStamp.size());
        m_report.profiles = int(items.size());

        WriteProfileList(path(ServiceFolders::Lists, QStringLiteral("dvds.dod")), items,
                         ExchangeDateTime::fromDateTime(now), Sync);
        WriteActorTable(path(ServiceFolders::Tables, QStringLiteral("actors.dod")), m_dataMod.actors(), Sync);
        WriteDirectorTable(path(ServiceFolders::Tables, QStringLiteral("directors.dod")), m_dataMod.directors(), Sync);
        WriteStudioTable(path(ServiceFolders::Tables, QStringLiteral("studios.dod")), m_dataMod.studios(), Sync);
        const QStringList addresses =
            m_request.baseAddress.isEmpty() ? QStringList() : QStringList{m_request.baseAddress};
        WriteRedirectFile(path(ServiceFolders::Root, ServiceFolders::RedirectFile), addresses, Sync);
        ServicePages::writeAll(m_root, ServicePages::Facts{m_report.profiles, now, m_request.baseAddress});

        // Must come before finish(): once this version is current, the next publication reads this
        // manifest to decide what it can link.
        m_manifest.write(m_versions.manifestOf(m_report.version));
        m_report.removedVersions = m_versions.finish(m_request.keep);
        return m_report;
    }

private:
    void makeFolder(const QString &relative)
    {
        if (!QDir().mkpath(m_root + relative))
            throw MovaraError(QStringLiteral("Unable to create directory \"%1\".")
                                  .arg(QDir::toNativeSeparators(m_root + relative)));
    }
    QString path(const QString &folder, const QString &file) const { return m_root + folder + file; }

    // Linked from the previous publication when it holds the file and the
    // manifest says nothing it is made of changed.
    bool linked(const QString &folder, const QString &file, bool unchanged) const
    {
        // An unchanged file may still fail to link; false then tells the caller to write it anew.
        // A linked file can be the same file on disk as in the previous version, so it must not be
        // written in place.
        return unchanged && !m_previous.isEmpty()
            && PublishedVersions::linkOrCopy(m_previous + folder + file, path(folder, file));
    }

    void publishProfile(const CollectionRow &row)
    {
        const QString upc = row.upc();
        const PublicationManifest::Entry entry{
            stampText(row), coverSignature(frontCoverPath(m_folders.images, upc), backCoverPath(m_folders.images, upc))};
        // Null for a profile that the previous publication did not have, which makes both
        // comparisons below false.
        const PublicationManifest::Entry *before = m_previousManifest.find(upc);
        m_manifest.set(upc, entry);

        const QString profileFile = upc + QStringLiteral(".doi");
        // Only the stamp decides here: an edit that leaves the stamp alone does not cause a new
        // profile file.
        if (!linked(ServiceFolders::Data, profileFile, before && before->stamp == entry.stamp)) {
            ProfileContent content = m_names.contentOf(row);
            // The lock mark goes into the exported content only; the catalogue row is not stored
            // with it.
            content.row.setInteger(Col::CRC, ProfileLock::LockedMark);
            WriteProfileFile(path(ServiceFolders::Data, profileFile), content, Sync);
            ++m_report.profilesWritten;
        }

        if (entry.covers.isEmpty())
            return;
        // Counts linked bundles as well, while bundlesWritten counts only those made anew.
        ++m_report.bundles;
        const QString bundleFile = upc + QStringLiteral(".dos");
        const bool unchanged = before && before->covers == entry.covers;
        bool allLinked = true;
        // The call stands before the && so that each folder is tried even after a miss. The three
        // folders count as one unit: if Low and Medium link but High does not, all three are
        // written below.
        for (const ImageFolder &images : imageFolders())
            allLinked = linked(images.folder, bundleFile, unchanged) && allLinked;
        if (allLinked)
            return;
        const CoverScaling::Scan front(readScan(frontCoverPath(m_folders.images, upc)));
        const CoverScaling::Scan back(readScan(backCoverPath(m_folders.images, upc)));
        // Counts scans, not folders: a DVD with two scans that are no JPEG adds 2.
        for (const CoverScaling::Scan *scan : {&front, &back})
            if (!scan->bytes().isEmpty() && !scan->isJpeg())
                ++m_report.coversUnscaled;
        for (const ImageFolder &images : imageFolders()) {
            const QString target = path(images.folder, bundleFile);
            // The loop above may have linked this file already. Removing the name first keeps the
            // write from reaching through a hard link into the previous version's bundle.
            QFile::remove(target);
            WriteImageBundle(target, copy(front, images.size), copy(back, images.size), Sync);
        }
        ++m_report.bundlesWritten;
    }

    // The scan itself for High, and where no smaller copy can be made.
    static QByteArray copy(const CoverScaling::Scan &scan, const std::optional<CoverScaling::Size> &size)
    {
        const std::optional<QByteArray> smaller = size ? scan.copy(*size) : std::nullopt;
        return smaller.value_or(scan.bytes());
    }

    void storeStamps(const std::vector<CollectionRow> &rows)
    {
        if (rows.empty())
            return;
        // The stamps are stored as one group; keep() is reached only after the last row went in.
        TDataMod::Savepoint savepoint(m_dataMod);
        for (const CollectionRow &row : rows) {
            // The row is read afresh and only its two stamp fields are changed, so nothing else
            // from the copy made during the walk gets into the catalogue. A row that is gone is
            // passed over.
            std::optional<CollectionRow> stored = m_dataMod.findCollection(row.upc());
            if (!stored)
                continue;
            stored->setDate(Col::TIMESTAMP_D, row.date(Col::TIMESTAMP_D));
            stored->setTime(Col::TIMESTAMP_T, row.time(Col::TIMESTAMP_T));
            m_dataMod.storeCollection(*stored);
        }
        savepoint.keep();
    }

    TDataMod &m_dataMod;
    const AppFolders &m_folders;
    // The caller's object, not a copy.
    const PublishRequest &m_request;
    PublishedVersions m_versions;
    ProfileNames m_names;
    // Every output path starts here; it is the partial folder, known only after begin().
    QString m_root;
    QString m_previous;
    PublicationManifest m_previousManifest;
    PublicationManifest m_manifest;
    PublishReport m_report;
};

} // namespace

ServicePublisher::ServicePublisher(TDataMod &dataMod, const AppFolders &folders)
    : m_dataMod(dataMod), m_folders(folders)
{
}

PublishReport ServicePublisher::publish(const PublishRequest &request)
{
    // Checked before Publication is built, because its constructor already starts a version and
    // creates folders. An empty address is allowed and leaves the redirect file without entries.
    if (!request.baseAddress.isEmpty() && !ServiceLocations::isUsableBaseAddress(request.baseAddress))
        throw MovaraError(QStringLiteral("The base address \"%1\" is no \"http://\" address ending in \"/\".")
                              .arg(request.baseAddress));
    Publication publication(m_dataMod, m_folders, request);
    return publication.run();
}
