// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>

// The application folder and the three working folders beside it, and the
// folder of the automatic backups (made by the first backup). The
// application folder is the executable's folder, or MOVARA_HOME when that
// environment variable is set. Every path ends with the platform separator.
struct AppFolders
{
    QString application;
    QString images;
    QString exportFolder;
    QString import;
    QString backup;

    // From MOVARA_HOME or the executable's folder (QCoreApplication must exist
    // for the latter).
    static AppFolders fromEnvironment();
    static AppFolders fromApplicationFolder(const QString &folder);

    // Creates the three working folders when missing; the results are not checked.
    void createWorkingFolders() const;
};

// Creates a folder with all missing parents. A trailing separator is dropped;
// a path of at most two characters or an existing folder is left alone.
// Throws MovaraError("Unable to create directory") for an empty path; other
// failures are not reported (later file operations fail on their own).
void forceDirectories(const QString &path);
