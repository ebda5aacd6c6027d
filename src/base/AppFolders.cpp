// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "AppFolders.h"

#include "MovaraError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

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
    const QString home = qEnvironmentVariable("MOVARA_HOME");
    if (!home.isEmpty())
        return fromApplicationFolder(QDir(home).absolutePath());
    return fromApplicationFolder(QCoreApplication::applicationDirPath());
}

AppFolders AppFolders::fromApplicationFolder(const QString &folder)
{
    AppFolders f;
    f.application = withTrailingSeparator(folder);
    f.images = f.application + QStringLiteral("IMAGES") + QDir::separator();
    f.exportFolder = f.application + QStringLiteral("EXPORT") + QDir::separator();
    f.import = f.application + QStringLiteral("IMPORT") + QDir::separator();
    f.backup = f.application + QStringLiteral("BACKUP") + QDir::separator();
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
    if (last > 0)
        forceDirectories(path.left(last + 1));
    QDir().mkdir(path);
}
