// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "ForeignRecord.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// Tellico's collection file: a zip archive holding "tellico.xml" and the
// covers under "images/", or that XML alone. Only a video collection
// (collection type 3) is read; each entry becomes a record:
//   title, year, certification, genre, region, studio, director, cast (name
//   and role), subtitle, language (as audio tracks), running-time,
//   aspect-ratio, widescreen, plot, rating (of five), pur_date, a field named
//   upc, ean or barcode, and cover (from images/ or the image's base64 data
//   in the XML); a loan of the collection's borrowers gives the borrower and
//   the due date.
// Throws MovaraError ("The file ... cannot be imported: ...") for a damaged
// zip archive, one without tellico.xml, XML that is not well formed, and a
// collection of another kind.
namespace TellicoFile {
std::vector<Foreign::Record> read(const QString &path);
// The same over the XML itself; zipImage gives the bytes of an archive
// member "images/<id>" (none outside an archive).
std::vector<Foreign::Record> readXml(const QByteArray &xml, const QString &name,
                                     const std::function<std::optional<QByteArray>(const QString &)> &zipImage);
constexpr qint64 MaxXmlSize = qint64(1) << 30;
constexpr qint64 MaxImageSize = qint64(64) << 20;
} // namespace TellicoFile
