// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>

class TDataMod;

// The collection as a static web page that any web server can serve: one
// HTML file listing every DVD (a cover thumbnail, title, year, collection
// number, UPC, genres, director, rating, running time) in title order, and
// beside it a folder "<page name>_files" with a small stylesheet and the
// thumbnails. Clicking the head of the title, year or number column sorts by
// it (a small script inside the page; without scripts the list stays in
// title order). Every text of the catalogue is escaped, and the page's
// content security policy lets only its own script run. Who has a DVD on
// loan is left out: the page is for others to see.
namespace CollectionWebPage {
// Writes the page and its folder (made when missing) through replacing
// files; returns the number of DVDs. The covers come from imagesFolder
// (UPC + "f.jpg"); a cover that cannot be read has no thumbnail. Throws
// MovaraError when the store or a file fails.
int exportCollection(const QString &pagePath, TDataMod &dataMod, const QString &imagesFolder);
// The folder beside the page: "<folder of the page>/<base name>_files".
QString filesFolder(const QString &pagePath);
// The text with &, <, >, " and ' written as character references.
QString escaped(const QString &text);
constexpr int ThumbnailWidth = 80;
constexpr int ThumbnailHeight = 112;
}
