// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>

// Builds a reproducible catalogue for the benchmarks: `titles` DVDs with
// invented names, years, ratings, genres and overviews, `creditsPerTitle`
// credits each over a pool of actors. The file is made once per folder and kept.
struct SyntheticCatalogueSpec
{
    int titles = 100000;
    int creditsPerTitle = 0;
    int actors = 20000;
    int overviewLength = 0;
};

// Returns the catalogue path in `folder` (created when missing).
QString ensureSyntheticCatalogue(const QString &folder, const SyntheticCatalogueSpec &spec);

// Peak resident memory of this process in megabytes (Linux), or -1.
double peakResidentMegabytes();
