// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>

// The application folder, the three working folders beside it and the folder
// of the automatic backups (made by the first backup). The application
// folder is MOVARA_HOME when that environment variable is set; otherwise the
// executable's folder, except for an installed program (its executable in
// PREFIX/bin with PREFIX/share/movara beside it), which keeps its data in the
// user's data folder. Every folder path ends with the platform separator.
struct AppFolders
{
    QString application;
    QString images;
    QString exportFolder;
    QString import;
    QString backup;
    // The advertisement file the panel plays: "default.qad" in the
    // application folder, or for an installed program the one it ships in
    // PREFIX/share/movara.
    QString advertisement;
    // An installed program makes its empty catalogue itself on the first
    // start, as an installer would (never over an existing file).
    bool provisionsOnStart = false;

    // From MOVARA_HOME, the executable's folder and the user's data folder
    // (QCoreApplication must exist, named by ProgramIdentity::apply()).
    static AppFolders fromEnvironment();
    // The same rule with its inputs given; movaraHome empty when not set.
    static AppFolders forProgram(const QString &movaraHome, const QString &executableFolder,
                                 const QString &userDataFolder);
    static AppFolders fromApplicationFolder(const QString &folder);

    // Creates the three working folders when missing (with the application
    // folder when that is missing too); the results are not checked.
    void createWorkingFolders() const;
};

// Creates a folder with all missing parents. A trailing separator is dropped;
// a path of at most two characters or an existing folder is left alone.
// Throws MovaraError("Unable to create directory") for an empty path; other
// failures are not reported (later file operations fail on their own).
void forceDirectories(const QString &path);
