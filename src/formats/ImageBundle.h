// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "ExchangeWriter.h"

#include <QString>

class ExchangeReader;

// The cover files of a UPC in the images folder: UPC + "f.jpg" and UPC + "b.jpg".
QString frontCoverPath(const QString &imagesFolder, const QString &upc);
QString backCoverPath(const QString &imagesFolder, const QString &upc);

// Unpacks folder + UPC + ".dos" into the two cover files of the UPC in
// imagesFolder (both folders end with a separator). The header is not tested.
//
// Both covers are written to temporary files and put in place only after the
// whole bundle was read, so a damaged or cut-short bundle leaves the old covers
// as they were; a symbolic link under a cover's name is replaced, not written
// through. Throws MovaraError for a UPC that is unsafe or longer than the UPC
// column (before anything is opened), a file that cannot be opened or written
// (naming it, with the file system's reason), sizes the bundle cannot hold or
// above 64 MB, a short stream and a damaged body. The database is not touched.
void UnpackImageBundle(const QString &folder, const QString &upc, const QString &imagesFolder);
// The same from a bundle already opened (one held in memory); closes it. The
// covers, copies that can be fetched again, do not wait for the disk.
void UnpackImageBundle(ExchangeReader &reader, const QString &upc, const QString &imagesFolder);

// The two cover fields at the reader's position (a size, then that many
// bytes; front, then back), which must end the stream, into the two files.
// The files are put in place only after the whole stream was read and the
// reader closed; on any failure (MovaraError, as for unpacking) neither file
// changes.
void ReadCoversToEnd(ExchangeReader &reader, const QString &frontPath, const QString &backPath,
                     FileSync sync = FileSync::EachFile);

// Writes an image bundle at path holding the two pictures byte for byte (the
// service's side). Written under a temporary name and put in place; throws
// MovaraError with the file system's message, and for a picture above 64 MB.
void WriteImageBundle(const QString &path, const QByteArray &front, const QByteArray &back,
                      FileSync sync = FileSync::EachFile);
