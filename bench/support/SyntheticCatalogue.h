// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>

// Writes a large made-up catalogue for the benchmarks: `titles` full
// profiles (every column a service profile fills, an overview of
// `overviewLength` characters, every twentieth title on loan), `credits`
// credits spread over `actors` actors, 300 studios and 5,000 directors. The
// actors 1, 2 and 3 are credited together on `sharedTitles` titles and each
// alone on as many more; director 1 directs 100 titles, evenly spread. Same
// content for the same arguments.
struct SyntheticCatalogue
{
    int titles = 100000;
    int credits = 500000;
    int actors = 20000;
    int sharedTitles = 50;
    int overviewLength = 500;

    // The benchmarks' catalogue of a size: five credits a title, one actor
    // for every five titles (at least 2,000).
    static SyntheticCatalogue ofTitles(int titles);

    // Provisions the catalogue file at `path` and fills it. Throws
    // MovaraError when the store refuses a statement.
    void write(const QString &path) const;
    // The catalogue "dvddb" in `folder`, written first when it is not there
    // (a folder kept between runs keeps its catalogue).
    QString ensureIn(const QString &folder) const;
};
