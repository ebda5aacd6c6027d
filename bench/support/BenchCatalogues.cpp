// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "BenchCatalogues.h"

#include "SyntheticCatalogue.h"

#include "base/MovaraError.h"
#include "database/Catalogue.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>

namespace BenchCatalogues {

// Hands out benchmark folders on two levels. The first call for a size makes sure its synthetic
// catalogue exists and remembers the folder, so later calls in the same process return at once. A
// BenchHome then starts from that shared file, through a link or a copy, in a temporary folder of
// its own.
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

} // namespace BenchCatalogues

BenchHome::BenchHome(int titles, Catalogue catalogue)
{
    m_path = QDir::toNativeSeparators(m_dir.path()) + QDir::separator();
    // ::Catalogue is the one from database/Catalogue.h, since plain Catalogue here means the
    // nested enum. The parameter likewise hides the method, hence this->catalogue().
    if (titles == 0) {
        ::Catalogue::provisionIfMissing(this->catalogue());
        return;
    }
    const QString source = BenchCatalogues::file(titles);
    const bool made = catalogue == Catalogue::Linked ? QFile::link(source, this->catalogue())
                                                     : QFile::copy(source, this->catalogue());
    if (!made)
        throw MovaraError(QStringLiteral("Cannot put the catalogue %1 into %2.").arg(source, m_path));
}

QString BenchHome::catalogue() const { return m_path + ::Catalogue::DatabaseName; }
