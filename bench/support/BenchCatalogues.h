// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>
#include <QTemporaryDir>

// The three catalogue sizes of the benchmarks.
namespace BenchCatalogues {
constexpr int Small = 10000;
constexpr int Medium = 100000;
constexpr int Large = 1000000;

// The application folder (MOVARA_HOME, ending with a separator) that holds
// the synthetic catalogue of `titles` titles: MOVARA_BENCH_DATA/titles-N when
// that variable is set, kept between runs, otherwise a folder of this run
// that goes away at its end. The catalogue is written when it is missing,
// which takes minutes at a million titles. Throws MovaraError.
QString home(int titles);
// The catalogue file in it.
QString file(int titles);
}

// A fresh application folder of this run, gone at its end, whose catalogue
// is the benchmark catalogue of `titles` titles: linked, for benchmarks that
// only read it, or copied, for those that write; a new empty one for 0.
class BenchHome
{
public:
    enum class Catalogue { Linked, Copied };
    explicit BenchHome(int titles, Catalogue catalogue = Catalogue::Linked);
    // Ends with a separator.
    QString path() const { return m_path; }
    QString catalogue() const;

private:
    QTemporaryDir m_dir;
    QString m_path;
};
