// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>
#include <QStringList>

class TDataMod;
struct AppFolders;

// Writes a catalogue out as the static tree a profile service is: the
// redirect file, the profile list, the three name tables, a profile file per
// DVD carrying the service's lock mark and its stamp, image bundles in the
// three image folders (Low and Medium scaled down from the scans, High the
// scans themselves) and the web pages of the "&Online" menu.
//
// Each publication is a new version folder (PublishedVersions): what did not
// change since the last one (a profile with the same stamp, a bundle of the
// same scans) is hard-linked from it, the rest and the lists are written anew, and
// "current" then points at it. A profile without a stamp is stamped with the
// seam's "now" in the catalogue at its first publication, so that its stamp
// stays the same afterwards. Profiles whose UPC is no plain file name are
// left out and named in the report.
//
// Main thread only. Store and file failures throw MovaraError; the tree that
// was current stays current.
struct PublishRequest
{
    QString outputFolder;
    QString baseAddress;   // listed in the redirect file; empty lists none
    int keep = 2;          // versions kept, the new one included
};

struct PublishReport
{
    QString version;
    int profiles = 0;
    int profilesWritten = 0;
    int bundles = 0;             // DVDs with cover scans
    int bundlesWritten = 0;      // each in all three image folders
    int coversUnscaled = 0;      // scans that are no JPEG, offered as they are
    int stamped = 0;
    QStringList leftOut;         // UPCs
    QStringList removedVersions;
};

class ServicePublisher
{
public:
    ServicePublisher(TDataMod &dataMod, const AppFolders &folders);

    // Throws MovaraError for a base address that is no "http://" address
    // ending in "/", and for every store and file failure.
    PublishReport publish(const PublishRequest &request);

private:
    TDataMod &m_dataMod;
    const AppFolders &m_folders;
};
