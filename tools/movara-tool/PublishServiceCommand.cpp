// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ToolCommand.h"
#include "ToolSupport.h"

#include "base/AppFolders.h"
#include "database/TDataMod.h"
#include "online/ServicePublisher.h"

#include <QDir>

namespace {

// Writes the catalogue out as a service tree and reports what the publisher did. The arguments are
// turned into a PublishRequest and checked completely before the catalogue is opened, so wrong
// usage costs nothing. The publisher then does the work in one call, and the rest only prints its
// report.
int usage(QTextStream &err)
{
    err << "usage: movara-tool publish-service OUTDIR [--base-url URL] [--keep N]\n";
    return 2;
}

int publishService(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QStringList args = arguments;
    PublishRequest request;
    // The default is kept as text so that it passes through the same conversion and range check as
    // a given value.
    QString keep = QStringLiteral("2");
    // The options are taken out first, as the size test counts only what they leave. An option
    // without a value is wrong usage, and a leading dash is refused so that a misspelt option does
    // not become the output folder.
    if (!takeOption(args, QStringLiteral("--base-url"), request.baseAddress)
        || !takeOption(args, QStringLiteral("--keep"), keep) || args.size() != 1 || args[0].startsWith(QLatin1Char('-')))
        return usage(err);
    // The flag turns false for text such as 3x, and the lower bound refuses 0, so at least one
    // version is kept.
    bool number = false;
    request.keep = keep.toInt(&number);
    if (!number || request.keep < 1)
        return usage(err);
    request.outputFolder = args[0];

    const ToolPrompterScope prompter(err, false);
    const AppFolders folders = AppFolders::fromEnvironment();
    const auto dataMod = openDataModule(folders);
    const PublishReport r = ServicePublisher(*dataMod, folders).publish(request);
    for (const QString &upc : r.leftOut)
        out << "left out " << upc << ": the UPC is no plain file name\n";
    out << "published version " << r.version << ": " << r.profiles << " profiles (" << r.profilesWritten
        << " written), " << r.bundles << " image bundles (" << r.bundlesWritten << " written)\n";
    if (r.stamped > 0)
        out << "stamped " << r.stamped << " profiles that had no stamp\n";
    if (r.coversUnscaled > 0)
        out << r.coversUnscaled << " cover scans are no JPEG and go out unscaled\n";
    for (const QString &version : r.removedVersions)
        out << "removed version " << version << "\n";
    // Printed as an absolute path: OUTDIR given as site from /srv shows /srv/site/current.
    out << "current: " << QDir::toNativeSeparators(QDir(request.outputFolder).absoluteFilePath(QStringLiteral("current")))
        << "\n";
    return 0;
}

const ToolCommandRegistration registration{ToolCommand{
    QStringLiteral("publish-service"), QStringLiteral("publish-service OUTDIR [--base-url URL] [--keep N]"),
    QStringLiteral("write the catalogue out as a profile service tree in OUTDIR/current (a new version; "
                   "unchanged files linked from the last one, N versions kept, 2 unless told)"),
    publishService}};

} // namespace
