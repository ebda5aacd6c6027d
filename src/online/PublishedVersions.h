// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The publications of a service tree in its output folder:
//
//   OUTDIR/versions/000001/...    one complete tree per publication
//   OUTDIR/versions/000001.manifest   what it holds (PublicationManifest)
//   OUTDIR/current -> versions/000002
//
// A new publication is written as "versions/NNNNNN.partial", renamed when it
// is complete, and made current by putting a new symbolic link in place of
// "current" with one rename, so a web server serving "current" sees the old
// tree or the new one, never a half-written one. The files of a version may
// be written without waiting for the disk (FileSync::Deferred): finish()
// makes the file system durable once before the version becomes current.
// One publisher at a time.
// Every failure throws MovaraError with the file system's reason.
class PublishedVersions
{
public:
    explicit PublishedVersions(QString outputFolder);
    // A version begun and not finished is removed.
    ~PublishedVersions();
    PublishedVersions(const PublishedVersions &) = delete;
    PublishedVersions &operator=(const PublishedVersions &) = delete;

    // The version "current" points at, if any. Throws when "current" exists
    // and is no symbolic link to a version of this folder.
    std::optional<QString> current() const;
    QString folderOf(const QString &version) const;    // ends with "/"
    QString manifestOf(const QString &version) const;

    // Creates the folder of the next version (with ".partial") and returns
    // the version; folderOf(version) names it until finish().
    QString begin();
    QString partialFolder() const { return m_partial; }
    // Renames the new version into place, makes it current and removes the
    // versions older than the newest `keep` (at least 1) with their
    // manifests, and any other partial folder. Returns the removed versions.
    QStringList finish(int keep);

    // Links `from` to `to` (a hard link: the file is not written again), or
    // copies it where the file system cannot link. False when `from` is missing.
    static bool linkOrCopy(const QString &from, const QString &to);

private:
    QString versionsFolder() const;
    QStringList versions() const;  // complete versions, oldest first

    QString m_out;
    QString m_version;
    QString m_partial;
};
