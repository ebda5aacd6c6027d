// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "SampleCatalogue.h"

#include "SampleCovers.h"
#include "base/AppFolders.h"
#include "base/MovaraError.h"
#include "base/WholeFile.h"
#include "database/TDataMod.h"
#include "formats/ImageBundle.h"
#include "formats/ProfileContent.h"
#include "formats/ProfileFileReader.h"
#include "formats/ProfileFileWriter.h"
#include "images/JpegEncoder.h"

#include <QFile>

namespace SampleCatalogue {

// Puts the profiles into an empty catalogue by writing each to a profile file and importing that
// file, so they pass through the same reader as any imported profile. The imports share one
// savepoint, and the covers are drawn and written only once all of them are kept.
int fill(TDataMod &dataMod, const AppFolders &folders, const std::vector<ProfileContent> &profiles)
{
    if (const int count = dataMod.collectionCount(); count > 0)
        throw MovaraError(QStringLiteral("The catalogue already holds %1 DVD profiles; the sample goes only into "
                                         "a catalogue without any.")
                              .arg(count));
    folders.createWorkingFolders();
    {
        // One file name serves every profile in turn. The destructor removes it on a normal end
        // and when a write or an import throws.
        struct RemovedAtEnd
        {
            QString path;
            ~RemovedAtEnd() { QFile::remove(path); }
        } file{folders.import + QStringLiteral("sample.doi")};
        // Declared after the file guard, so it is closed before the file is removed.
        TDataMod::Savepoint savepoint(dataMod);
        for (const ProfileContent &profile : profiles) {
            WriteProfileFile(file.path, profile);
            ImportProfileFile(file.path, dataMod);
        }
        // Reached only when every profile went in; an exception leaves the block without it.
        savepoint.keep();
    }
    for (const ProfileContent &profile : profiles) {
        writeWholeFile(frontCoverPath(folders.images, profile.row.upc()), encodeJpeg(SampleCovers::front(profile), 85));
        writeWholeFile(backCoverPath(folders.images, profile.row.upc()), encodeJpeg(SampleCovers::back(profile), 85));
    }
    return int(profiles.size());
}

} // namespace SampleCatalogue
