// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ToolCommand.h"

#include "base/AppFolders.h"
#include "formats/ImageBundle.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Unpacks one cover image bundle into the images folder and prints the paths of the front and back
// cover. The UPC is the file name without its ending, and the folder is the one the file lies in;
// both are passed to UnpackImageBundle, since it takes them separately.
int unpackBundle(const QStringList &args, QTextStream &out, QTextStream &err)
{
    // value(0) gives an empty text when there are no arguments, so the name can be formed before
    // the count is checked.
    const QFileInfo file(args.value(0));
    if (args.size() != 1 || !file.fileName().endsWith(QStringLiteral(".dos"))) {
        err << "usage: movara-tool unpack-bundle FOLDER/UPC.dos\n";
        return 2;
    }
    // The ending checked above has 4 characters: 012345678905.dos gives 012345678905.
    const QString upc = file.fileName().chopped(4);
    const QString folder = file.absolutePath() + QLatin1Char('/');
    const AppFolders folders = AppFolders::fromEnvironment();
    UnpackImageBundle(folder, upc, folders.images);
    // These paths are worked out from the UPC by the same folder and naming functions, not
    // returned by the unpacking.
    out << QDir::toNativeSeparators(frontCoverPath(folders.images, upc)) << "\n"
        << QDir::toNativeSeparators(backCoverPath(folders.images, upc)) << "\n";
    return 0;
}

const ToolCommandRegistration registration{ToolCommand{
    QStringLiteral("unpack-bundle"), QStringLiteral("unpack-bundle FOLDER/UPC.dos"),
    QStringLiteral("unpack a cover image bundle into the images folder (the UPC comes from the file name)"),
    unpackBundle}};

} // namespace
