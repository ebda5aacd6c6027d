// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// Writes the benchmarks' synthetic catalogues into MOVARA_BENCH_DATA once, so
// that no benchmark run spends minutes on them: one of each size given, or
// all three (10,000, 100,000 and 1,000,000 titles).
#include "base/MovaraError.h"
#include "support/BenchCatalogues.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (!qEnvironmentVariableIsSet("MOVARA_BENCH_DATA")) {
        err << "usage: MOVARA_BENCH_DATA=FOLDER bench_make_catalogues [TITLES...]\n";
        return 2;
    }
    QList<int> sizes;
    for (const QString &arg : app.arguments().mid(1)) {
        bool ok = false;
        sizes << arg.toInt(&ok);
        if (!ok || sizes.last() <= 0) {
            err << "not a number of titles: " << arg << "\n";
            return 2;
        }
    }
    if (sizes.isEmpty())
        sizes = {BenchCatalogues::Small, BenchCatalogues::Medium, BenchCatalogues::Large};
    try {
        for (int titles : sizes) {
            QElapsedTimer timer;
            timer.start();
            const QString file = BenchCatalogues::file(titles);
            out << file << " (" << timer.elapsed() / 1000.0 << " s)\n";
            out.flush();
        }
    } catch (const MovaraError &e) {
        err << e.text() << "\n";
        return 1;
    }
    return 0;
}
