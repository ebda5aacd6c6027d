// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ToolCommand.h"
#include "ToolSupport.h"

#include "base/AppFolders.h"
#include "database/TDataMod.h"
#include "base/MovaraError.h"
#include "foreign/CollectionWebPage.h"

#include <QDir>

namespace {

// Exports the collection as a web page into a folder, then prints the count and the path of the
// page. The output check and the opening of the catalogue both come before the folder is made, so
// a refusal there leaves no empty folder behind.
int exportHtml(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QStringList args = arguments;
    const bool yes = takeFlag(args, QStringLiteral("--yes"));
    if (args.size() != 1) {
        err << "usage: movara-tool export-html OUTDIR [--yes]\n";
        return 2;
    }
    const AppFolders folders = AppFolders::fromEnvironment();
    // The check is made on the page and not on OUTDIR, so a folder that already exists for other
    // reasons is no obstacle.
    const QString page = QDir(args.first()).filePath(QStringLiteral("index.html"));
    checkOutputFile(page, folders, yes);
    const auto dataMod = openDataModule(folders);
    // mkpath also creates missing parents and succeeds when the folder is already there.
    if (!QDir().mkpath(args.first()))
        throw MovaraError(QStringLiteral("Cannot create folder \"%1\".").arg(QDir::toNativeSeparators(args.first())));
    out << "exported: " << CollectionWebPage::exportCollection(page, *dataMod, folders.images) << "\n"
        << QDir::toNativeSeparators(page) << "\n";
    return 0;
}

const ToolCommandRegistration registration{ToolCommand{
    QStringLiteral("export-html"), QStringLiteral("export-html OUTDIR [--yes]"),
    QStringLiteral("write the collection as a web page: OUTDIR/index.html with its stylesheet and cover "
                   "thumbnails in OUTDIR/index_files; an existing index.html is replaced only with --yes"),
    exportHtml}};

} // namespace
