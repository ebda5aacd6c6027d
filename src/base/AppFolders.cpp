// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "AppFolders.h"

#include "MovaraError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Works out where the program keeps its files and creates the working folders. fromEnvironment
// gathers the inputs, forProgram picks one base folder from them, and fromApplicationFolder
// derives the other paths from it by fixed names. Choosing the paths creates nothing; that is left
// to createWorkingFolders, which goes through forceDirectories.
QString withTrailingSeparator(QString folder)
{
    folder = QDir::toNativeSeparators(folder);
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    return folder;
}

bool isSeparator(QChar c) { return c == QLatin1Char('/') || c == QDir::separator(); }

} // namespace

AppFolders AppFolders::fromEnvironment()
{
    return forProgram(qEnvironmentVariable("MOVARA_HOME"), QCoreApplication::applicationDirPath(),
                      QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

AppFolders AppFolders::forProgram(const QString &movaraHome, const QString &executableFolder,
                                  const QString &userDataFolder)
{
    // A relative value is resolved against the current directory now, so a later change of
    // directory does not move the folders.
    if (!movaraHome.isEmpty())
        return fromApplicationFolder(QDir(movaraHome).absolutePath());
    const QDir bin(executableFolder);
    // cleanPath resolves the "..": /usr/bin gives /usr/share/movara.
    const QString shared = QDir::cleanPath(bin.absoluteFilePath(QStringLiteral("../share/movara")));
    // /usr/bin is no place for a catalogue: an installed program uses the user's data folder.
    if (bin.dirName() == QLatin1String("bin") && QFileInfo(shared).isDir()) {
        AppFolders f = fromApplicationFolder(userDataFolder);
        // Replaces the path just derived from the user's folder.
        f.advertisement = QDir::toNativeSeparators(shared + QStringLiteral("/default.qad"));
        f.provisionsOnStart = true;
        return f;
    }
    return fromApplicationFolder(executableFolder);
}

AppFolders AppFolders::fromApplicationFolder(const QString &folder)
{
    AppFolders f;
    // The names below are appended directly, so the separator must be there: /data/app gives
    // /data/app/IMAGES/.
    f.application = withTrailingSeparator(folder);
    f.images = f.application + QStringLiteral("IMAGES") + QDir::separator();
    f.exportFolder = f.application + QStringLiteral("EXPORT") + QDir::separator();
    f.import = f.application + QStringLiteral("IMPORT") + QDir::separator();
    f.backup = f.application + QStringLiteral("BACKUP") + QDir::separator();
    f.advertisement = f.application + QStringLiteral("default.qad");
    return f;
}

void AppFolders::createWorkingFolders() const
{
    forceDirectories(images);
    forceDirectories(exportFolder);
    forceDirectories(import);
}

void forceDirectories(const QString &pathIn)
{
    if (pathIn.isEmpty())
        throw MovaraError(QStringLiteral("Unable to create directory"));
    QString path = pathIn;
    if (isSeparator(path.back()))
        path.chop(1);
    if (path.size() <= 2 || QFileInfo(path).isDir())
        return;
    qsizetype last = path.size() - 1;
    while (last >= 0 && !isSeparator(path.at(last)))
        --last;
    // mkdir makes one level only, so the parents come first: /aa/bb/cc first asks for /aa/bb/,
    // which asks for /aa/. A separator at index 0 is the root, and -1 means a bare name made in
    // the current directory; both end the recursion.
    if (last > 0)
        forceDirectories(path.left(last + 1));
    QDir().mkdir(path);
}
