// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "BenchCatalogues.h"

#include "SyntheticCatalogue.h"

#include <QDir>
#include <QTemporaryDir>
#include <map>

namespace BenchCatalogues {

QString home(int titles)
{
    static QTemporaryDir runFolder;
    static std::map<int, QString> homes;
    auto it = homes.find(titles);
    if (it != homes.end())
        return it->second;
    const QString data = qEnvironmentVariableIsSet("MOVARA_BENCH_DATA") ? qEnvironmentVariable("MOVARA_BENCH_DATA")
                                                                        : runFolder.path();
    const QString folder = QDir(data).filePath(QStringLiteral("titles-%1").arg(titles));
    SyntheticCatalogue::ofTitles(titles).ensureIn(folder);
    return homes[titles] = QDir::toNativeSeparators(folder) + QDir::separator();
}

QString file(int titles) { return home(titles) + QStringLiteral("dvddb"); }

}
