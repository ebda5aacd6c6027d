// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// Exchange files against their raw counterparts in the same run: the profile
// list against a plain SQLite insert of the same rows, writing and reading a
// 50 MB field stream against zlib alone at the same settings, and the listing
// and profile files of a catalogue.
#include "ServiceFixtures.h"
#include "database/Catalogue.h"
#include "database/TDataMod.h"
#include "formats/CollectionListingFile.h"
#include "formats/ExchangeReader.h"
#include "formats/ExchangeWriter.h"
#include "formats/ProfileFileReader.h"
#include "formats/ProfileFileWriter.h"
#include "formats/ServiceLists.h"
#include "formats/TransferProgress.h"
#include "settings/SettingsStore.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <zlib.h>

namespace {

// Measures the exchange file code and, beside it, the bare library work underneath, so that the
// cost of each layer can be read off as a difference. Input files and filled catalogues are built
// on first use, kept in function-level statics and shared between benchmarks; each benchmark
// fetches what it needs before its timed loop. The baselines take the same number of rows, or the
// same stream of fields, as the code they stand beside. Catalogues that are shared keep what a
// benchmark writes into them, except where a savepoint undoes it.
constexpr int ListEntries = 500000;
// The least size of the field stream, not its exact one: records are added until the total reaches
// it, so the last can overshoot by up to 20,013 bytes. The byte rates are reckoned from this
// constant.
constexpr qint64 StreamBytes = 50LL * 1024 * 1024;

QTemporaryDir &workDir()
{
    // Every static catalogue below asks for this folder while it is being built, so the folder is
    // finished first and destroyed last: the databases are closed before their files are deleted.
    static QTemporaryDir dir;
    return dir;
}

QString workFile(const QString &name) { return workDir().filePath(name); }

// A fresh catalogue in its own folder; the data module is opened over it.
struct BenchCatalogue
{
    QString folder;
    std::unique_ptr<TDataMod> dataMod;

    // The name becomes the folder, so two catalogues alive under one name would share a database
    // file.
    explicit BenchCatalogue(const QString &name)
    {
        folder = workFile(name) + QLatin1Char('/');
        QDir().mkpath(folder);
        ::Catalogue::provisionIfMissing(::Catalogue::resolveAlias(::Catalogue::Alias, folder));
        dataMod = std::make_unique<TDataMod>(folder);
        dataMod->create();
    }
};

const QString &profileListFile()
{
    static const QString path = [] {
        Fixtures::ProfileList list;
        list.entries.reserve(ListEntries);
        // Values depend on i alone, so the file is the same in every run. Entry 150 gets the
        // number 1000000150, the year 1960, the stamp 36001.5, the integer 6 and the byte 1, as
        // 150 is a multiple of 50.
        for (int i = 0; i < ListEntries; ++i)
            list.entries.append({QByteArray::number(1000000000 + i), "Some Title Of A DVD " + QByteArray::number(i),
                                 QByteArray::number(1950 + i % 70), 36000.0 + i / 100.0, i % 8, quint8(i % 50 == 0)});
        const QString p = workFile(QStringLiteral("dvds.dod"));
        Fixtures::writeExchangeFile(p, list.fieldStream());
        return p;
    }();
    return path;
}

void BM_ProcessProfileList500k(benchmark::State &state)
{
    const QString file = profileListFile();
    BenchCatalogue catalogue(QStringLiteral("list"));
    auto settings = SettingsStore::openIni(workFile(QStringLiteral("list.ini")));
    NoTransferProgress progress;
    const OnlineListRules showAll{false, 0, false};
    for (auto _ : state)
        ProcessProfileList(file, *catalogue.dataMod, showAll, progress, *settings);
    // Read after the last iteration, this shows how many rows the list processing left in the
    // table, a quick check that the timed work was really done.
    state.counters["rows"] = catalogue.dataMod->onlineListCount();
}
BENCHMARK(BM_ProcessProfileList500k)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same 500,000 rows straight into onlinelist: one prepared statement in
// one transaction, after emptying the table, as the list processing does.
void BM_RawSqliteInsert500k(benchmark::State &state)
{
    BenchCatalogue catalogue(QStringLiteral("raw"));
    const QByteArray path = QFile::encodeName(::Catalogue::resolveAlias(::Catalogue::Alias, catalogue.folder));
    // The catalogue is opened only to have the database file and its tables made. The data module
    // is let go before the plain connection opens the same file, so the two do not compete for
    // locks.
    catalogue.dataMod.reset();
    sqlite3 *db = nullptr;
    sqlite3_open(path.constData(), &db);
    // The journal mode is kept in the database file, so setting it once ahead of the loop is
    // enough.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    // The texts are formatted here, outside the loop, so that the timing covers SQLite and not the
    // making of strings.
    std::vector<std::pair<QByteArray, QByteArray>> rows;
    for (int i = 0; i < ListEntries; ++i)
        rows.emplace_back(QByteArray::number(1000000000 + i), "Some Title Of A DVD " + QByteArray::number(i));
    for (auto _ : state) {
        // Runs before BEGIN and so commits by itself. From the second iteration on it has the
        // 500,000 rows of the iteration before to clear, and that time is counted.
        sqlite3_exec(db, "DELETE FROM onlinelist", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO onlinelist (UPC, NAME, PRODUCTION_YEAR, TIMESTAMP_D, TIMESTAMP_T) VALUES (?, ?, ?, ?, ?)",
                           -1, &stmt, nullptr);
        for (int i = 0; i < ListEntries; ++i) {
            // SQLITE_STATIC tells SQLite not to copy the text, so rows must stay unchanged until
            // the statement has been stepped and reset. It does: nothing touches it after it is
            // filled.
            sqlite3_bind_text(stmt, 1, rows[i].first.constData(), int(rows[i].first.size()), SQLITE_STATIC);
            sqlite3_bind_text(stmt, 2, rows[i].second.constData(), int(rows[i].second.size()), SQLITE_STATIC);
            sqlite3_bind_int(stmt, 3, 1950 + i % 70);
            sqlite3_bind_text(stmt, 4, "2000-01-01", 10, SQLITE_STATIC);
            sqlite3_bind_text(stmt, 5, "12:00:00", 8, SQLITE_STATIC);
            sqlite3_step(stmt);
            // A stepped statement must be reset before it can be bound again. Reset keeps the old
            // bindings, so each round has to set all five.
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
}
BENCHMARK(BM_RawSqliteInsert500k)->Unit(benchmark::kMillisecond)->Iterations(3);

// 50 MB of fields shaped like the service's files: short texts and numbers,
// with a cover-sized block of picture-like bytes every 200 records.
struct StreamPart
{
    qint32 number;
    QByteArray text;
    double stamp;
};

const std::vector<StreamPart> &streamParts()
{
    static const std::vector<StreamPart> parts = [] {
        std::vector<StreamPart> p;
        qint64 size = 0;
        quint32 seed = 12345;
        // Ends on the bytes counted and not on a number of records. Record 0 has a text of 31
        // characters and counts 45 bytes; record 199, the first with a block, counts 20,014.
        for (int i = 0; size < StreamBytes; ++i) {
            StreamPart part{i * 7919, "Title " + QByteArray::number(i) + " starring Someone Famous", 36000.0 + i / 3.0};
            if (i % 200 == 199) {
                part.text = QByteArray(20000, Qt::Uninitialized);
                for (char &c : part.text) {
                    // A fixed seed and unsigned arithmetic that wraps at 32 bits give the same
                    // bytes in every run. The mask leaves values from 0 to 63, so the block still
                    // shrinks a little, by roughly a quarter, where fully random bytes would not
                    // shrink at all.
                    seed = seed * 1103515245u + 12345u;
                    c = char((seed >> 16) & 0x3F);
                }
            }
            // The terms match what streamBytes appends: a 4-byte number, a 2-byte length, the text
            // and an 8-byte stamp. The sum has to be taken before the move below, which may leave
            // part.text empty.
            size += 4 + 2 + part.text.size() + 8;
            p.push_back(std::move(part));
        }
        return p;
    }();
    return parts;
}

QByteArray streamBytes()
{
    QByteArray bytes;
    // The extra 64 KB covers the overshoot of the last record, so the buffer never has to grow
    // while it is filled.
    bytes.reserve(StreamBytes + 65536);
    for (const StreamPart &p : streamParts()) {
        const qint32 n = qToLittleEndian(p.number);
        bytes.append(reinterpret_cast<const char *>(&n), 4);
        // Two bytes are enough for the length, as the longest text here is 20,000 bytes and the
        // limit is 65,535.
        const quint16 len = qToLittleEndian(quint16(p.text.size()));
        bytes.append(reinterpret_cast<const char *>(&len), 2);
        bytes.append(p.text);
        bytes.append(reinterpret_cast<const char *>(&p.stamp), 8);
    }
    return bytes;
}

void BM_WriteExchangeFile50MB(benchmark::State &state)
{
    const auto &parts = streamParts();
    const QString path = workFile(QStringLiteral("stream.dod"));
    for (auto _ : state) {
        ExchangeWriter w;
        w.BeginExchangeFile(path);
        // The field order of integer, string bytes and date-time is the one
        // BM_ReadExchangeFile50MB relies on; change it here, in streamFile and there together.
        for (const StreamPart &p : parts) {
            w.WriteInteger(p.number);
            w.WriteStringBytes(p.text);
            w.WriteDateTime(p.stamp);
        }
        w.EndExchangeFile();
    }
    state.SetBytesProcessed(state.iterations() * StreamBytes);
}
BENCHMARK(BM_WriteExchangeFile50MB)->Unit(benchmark::kMillisecond)->Iterations(3);

// zlib alone at the same settings over the same bytes, held in memory.
void BM_RawZlibDeflate50MB(benchmark::State &state)
{
    QByteArray input = streamBytes();
    const QString path = workFile(QStringLiteral("raw.z"));
    std::vector<char> out(65536);
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        z_stream s{};
        deflateInit2(&s, 9, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
        // The whole input is handed over once. deflate moves next_in and avail_in forward itself,
        // so the loop only has to renew the output buffer.
        s.next_in = reinterpret_cast<Bytef *>(input.data());
        s.avail_in = uInt(input.size());
        int ret;
        do {
            s.next_out = reinterpret_cast<Bytef *>(out.data());
            s.avail_out = uInt(out.size());
            // With Z_FINISH, deflate returns Z_OK each time the output buffer is full and
            // Z_STREAM_END after the last byte. Only the filled part is written: with 60,000 of
            // the 65,536 bytes still free, that is 5,536.
            ret = deflate(&s, Z_FINISH);
            file.write(out.data(), qint64(out.size() - s.avail_out));
        } while (ret != Z_STREAM_END);
        deflateEnd(&s);
    }
    state.SetBytesProcessed(state.iterations() * StreamBytes);
}
BENCHMARK(BM_RawZlibDeflate50MB)->Unit(benchmark::kMillisecond)->Iterations(3);

// The 50 MB exchange file both reading benchmarks read, written on first use.
const QString &streamFile()
{
    static const QString path = [] {
        // A different name from stream.dod, which the writing benchmark rewrites in each
        // iteration. The readers therefore work whether or not that benchmark was run.
        const QString p = workFile(QStringLiteral("stream-read.dod"));
        ExchangeWriter w;
        w.BeginExchangeFile(p);
        for (const StreamPart &part : streamParts()) {
            w.WriteInteger(part.number);
            w.WriteStringBytes(part.text);
            w.WriteDateTime(part.stamp);
        }
        w.EndExchangeFile();
        return p;
    }();
    return path;
}

void BM_ReadExchangeFile50MB(benchmark::State &state)
{
    const auto &parts = streamParts();
    const QString path = streamFile();
    for (auto _ : state) {
        ExchangeReader r;
        r.OpenExchangeFile(path);
        qint64 sum = 0;
        // The loop is bounded by the records that were written, so it never asks for a field past
        // the end. Each field is read in a statement of its own, which fixes the order of the
        // reads.
        for (size_t i = 0; i < parts.size(); ++i) {
            sum += r.ReadInteger();
            sum += r.ReadStringBytes().size();
            sum += qint64(r.ReadDateTime());
        }
        // Without a use of the sum the compiler could drop work whose result nobody needs.
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * StreamBytes);
}
BENCHMARK(BM_ReadExchangeFile50MB)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RawZlibInflate50MB(benchmark::State &state)
{
    const QString path = streamFile();
    std::vector<char> in(65536), out(65536);
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        // The zlib stream is taken to begin at byte 24; inflateInit expects a zlib header at the
        // first byte it is given, so what stands before must be skipped.
        file.seek(24);
        z_stream s{};
        inflateInit(&s);
        int ret = Z_OK;
        qint64 total = 0;
        while (ret != Z_STREAM_END) {
            // Input is read only when the last block is used up, since one block of input can fill
            // the output buffer several times. If the file ends before the stream does, the break
            // leaves the loop instead of calling inflate with nothing to work on.
            if (s.avail_in == 0) {
                s.avail_in = uInt(file.read(in.data(), qint64(in.size())));
                s.next_in = reinterpret_cast<Bytef *>(in.data());
                if (s.avail_in == 0)
                    break;
            }
            s.next_out = reinterpret_cast<Bytef *>(out.data());
            s.avail_out = uInt(out.size());
            ret = inflate(&s, Z_NO_FLUSH);
            total += qint64(out.size() - s.avail_out);
        }
        inflateEnd(&s);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * StreamBytes);
}
BENCHMARK(BM_RawZlibInflate50MB)->Unit(benchmark::kMillisecond)->Iterations(3);

BenchCatalogue &listingCatalogue()
{
    static BenchCatalogue catalogue = [] {
        BenchCatalogue c(QStringLiteral("listing"));
        // One savepoint around all 10,000 inserts. It works on the module that c points to, and
        // that object stays where it is when c is handed out of the lambda.
        TDataMod::Savepoint batch(*c.dataMod);
        for (int i = 0; i < 10000; ++i) {
            CollectionRow r;
            r.setText(Col::UPC, QString::number(1000000000 + i));
            r.setText(Col::NAME, QStringLiteral("Title %1").arg(i));
            r.setInteger(Col::COLLECTION_NUMBER, i % 30000);
            c.dataMod->insertCollection(r);
        }
        // Without this call the savepoint would undo the inserts when it is destroyed at the end
        // of the lambda.
        batch.keep();
        return c;
    }();
    return catalogue;
}

void BM_ExportListing10k(benchmark::State &state)
{
    BenchCatalogue &c = listingCatalogue();
    const QString path = workFile(QStringLiteral("listing.dcl"));
    for (auto _ : state)
        CollectionListingFile::ExportCollectionListing(path, *c.dataMod);
}
BENCHMARK(BM_ExportListing10k)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ImportListing10k(benchmark::State &state)
{
    BenchCatalogue &c = listingCatalogue();
    Fixtures::ListingFile listing;
    // The numbers run over the same range as in listingCatalogue, so each entry has its title
    // there. The catalogue is the one the export uses, and the changes stay in it.
    for (int i = 0; i < 10000; ++i)
        listing.entries.append({QByteArray::number(1000000000 + i), "Borrower", "Last", i % 30000, i % 10, 45000.0, 44000.0});
    const QString path = workFile(QStringLiteral("import.dcl"));
    Fixtures::writeExchangeFile(path, listing.fieldStream());
    for (auto _ : state)
        CollectionListingFile::ImportCollectionListing(path, *c.dataMod);
}
BENCHMARK(BM_ImportListing10k)->Unit(benchmark::kMillisecond)->Iterations(5);

BenchCatalogue &profileCatalogue()
{
    static BenchCatalogue catalogue = [] {
        BenchCatalogue c(QStringLiteral("profile"));
        Fixtures::ProfileFile p;
        p.upc = "0123456789";
        p.set(1, "A Profile With Many Actors").set(2, "1999").set(3, "3/15/2000").set(44, QByteArray(2000, 'o'));
        // A double quote separates the parts of a name within one field value.
        p.set(6, "Studio One").set(7, "Studio Two").set(9, "Some\"Director");
        for (int n = 1; n <= 8; ++n)
            p.set(41, "1").set(42, "2").set(43, "3");
        // Each call adds one more actor to the profile. For a = 3 the value is First3, an empty
        // middle name, Last and Role 3, divided by double quotes.
        for (int a = 0; a < 25; ++a)
            p.set(45, "First" + QByteArray::number(a) + "\"\"Last\"Role " + QByteArray::number(a));
        const QString path = workFile(QStringLiteral("seed.doi"));
        Fixtures::writeExchangeFile(path, p.fieldStream());
        ImportProfileFile(path, *c.dataMod);
        // WriteContributionFile is given no number to look for, so the collection query is
        // reopened after the import and placed on the new profile here, once for all iterations.
        c.dataMod->reopenCollectionQuery();
        c.dataMod->qryCollection().locate(QStringLiteral("0123456789"));
        return c;
    }();
    return catalogue;
}

void BM_WriteProfileFile(benchmark::State &state)
{
    BenchCatalogue &c = profileCatalogue();
    const QString path = workFile(QStringLiteral("out.ddf"));
    for (auto _ : state)
        WriteContributionFile(path, false, *c.dataMod, ContributionSource{});
}
// With no fixed count the library chooses the iterations and may call the function several times;
// the static catalogue keeps the seeding to the first call.
BENCHMARK(BM_WriteProfileFile)->Unit(benchmark::kMicrosecond);

void BM_ReadProfileFile(benchmark::State &state)
{
    // Must come before the loop even if the catalogue were not needed: building it is what writes
    // seed.doi.
    BenchCatalogue &c = profileCatalogue();
    const QString path = workFile(QStringLiteral("seed.doi"));
    // The catalogue has held this profile since it was built, so every iteration, the first
    // included, imports over an existing one.
    for (auto _ : state)
        ImportProfileFile(path, *c.dataMod);
}
BENCHMARK(BM_ReadProfileFile)->Unit(benchmark::kMicrosecond);

// 100,000 actors, each with a first, a middle and a last name.
BenchCatalogue &actorCatalogue()
{
    static BenchCatalogue catalogue = [] {
        BenchCatalogue c(QStringLiteral("actors"));
        TDataMod::Savepoint batch(*c.dataMod);
        // First names are unique, while last names repeat every 9,973 actors: actors 1 and 9974
        // are both Last1. Ten or eleven actors thus share each last name.
        for (int i = 1; i <= 100000; ++i)
            c.dataMod->insertActor(i, QStringLiteral("First%1").arg(i), QStringLiteral("M"), QStringLiteral("Last%1").arg(i % 9973));
        batch.keep();
        return c;
    }();
    return catalogue;
}

// A service actor table of 50,000 names into those 100,000: half of them are
// there already in other letter case, half are new. Each run starts from the
// same catalogue (its additions are undone outside the timing) and with the
// name lookups cold, as after a start.
void BM_ProcessActorTable50kInto100k(benchmark::State &state)
{
    BenchCatalogue &c = actorCatalogue();
    Fixtures::ActorTable table;
    // Odd numbers repeat the naming of actorCatalogue in other letter case, so 3 gives FIRST3 m
    // LAST3 for its First3 M Last3. The modulus must be the same in both places or the names no
    // longer match. Even numbers give names it does not have, such as New2 Person.
    for (int i = 1; i <= 50000; ++i) {
        if (i % 2)
            table.entries.append({"FIRST" + QByteArray::number(i), "m", "LAST" + QByteArray::number(i % 9973)});
        else
            table.entries.append({"New" + QByteArray::number(i), "", "Person"});
    }
    const QString path = workFile(QStringLiteral("actors.dod"));
    Fixtures::writeExchangeFile(path, table.fieldStream());
    NoTransferProgress progress;
    for (auto _ : state) {
        auto run = std::make_unique<TDataMod::Savepoint>(*c.dataMod);
        ProcessActorTable(path, *c.dataMod, progress);
        state.PauseTiming();
        // keep() was not called, so destroying the savepoint takes the additions back and the next
        // iteration finds the same 100,000 actors.
        run.reset();
        state.ResumeTiming();
    }
    // Taken after the last undo, so the actors the table added are not in this count.
    state.counters["actors"] = c.dataMod->tableCounts()[1].second;
}
BENCHMARK(BM_ProcessActorTable50kInto100k)->Unit(benchmark::kMillisecond)->Iterations(3);

// One profile of 25 actors read into the catalogue of 100,000 actors.
void BM_ReadProfileFileAmong100kActors(benchmark::State &state)
{
    BenchCatalogue &c = actorCatalogue();
    Fixtures::ProfileFile p;
    p.upc = "0123456789";
    p.set(1, "A Profile With Many Actors").set(6, "Studio One").set(9, "Some\"Director");
    // The numbers 1, 4, 7 up to 73 pick actors the catalogue has, written in other letter case: a
    // = 2 gives FIRST7, m and last7 for its First7 M Last7.
    for (int a = 0; a < 25; ++a)
        p.set(45, "FIRST" + QByteArray::number(a * 3 + 1) + "\"m\"last" + QByteArray::number((a * 3 + 1) % 9973) + "\"Role");
    const QString path = workFile(QStringLiteral("among.doi"));
    Fixtures::writeExchangeFile(path, p.fieldStream());
    // Only the first import into this catalogue adds the profile; the ones after it find it there.
    for (auto _ : state)
        ImportProfileFile(path, *c.dataMod);
}
BENCHMARK(BM_ReadProfileFileAmong100kActors)->Unit(benchmark::kMicrosecond);

// The reading alone, for the share of the list processing that is not the store.
void BM_ReadProfileListOnly500k(benchmark::State &state)
{
    const QString file = profileListFile();
    for (auto _ : state) {
        ExchangeReader r;
        r.OpenExchangeFile(file);
        // The integer before the count is read only to get past it; fields come strictly in
        // sequence.
        r.ReadInteger();
        const int count = r.ReadInteger();
        r.ReadDateTime();
        qint64 sum = 0;
        for (int i = 0; i < count; ++i) {
            sum += r.ReadString().size() + r.ReadString().size() + r.ReadString().size();
            sum += qint64(r.ReadDateTime()) + r.ReadInteger() + r.ReadByte();
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReadProfileListOnly500k)->Unit(benchmark::kMillisecond)->Iterations(3);

// The plain insert again, through Qt SQL as the data module talks to SQLite.
void BM_RawQtSqlInsert500k(benchmark::State &state)
{
    BenchCatalogue catalogue(QStringLiteral("qtraw"));
    const QString path = ::Catalogue::resolveAlias(::Catalogue::Alias, catalogue.folder);
    // As in the plain SQLite run, the module is closed once it has made the tables, before a
    // second connection opens the file.
    catalogue.dataMod.reset();
    std::vector<std::pair<QString, QString>> rows;
    for (int i = 0; i < ListEntries; ++i)
        rows.emplace_back(QString::number(1000000000 + i), QStringLiteral("Some Title Of A DVD %1").arg(i));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("qtraw"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        for (auto _ : state) {
            QSqlQuery(db).exec(QStringLiteral("DELETE FROM onlinelist"));
            db.transaction();
            QSqlQuery q(db);
            q.prepare(QStringLiteral(
                "INSERT INTO onlinelist (UPC, NAME, PRODUCTION_YEAR, TIMESTAMP_D, TIMESTAMP_T) VALUES (?, ?, ?, ?, ?)"));
            for (int i = 0; i < ListEntries; ++i) {
                // addBindValue fills the placeholders from left to right and starts again at the
                // first one after exec, so the five calls must keep the order of the columns.
                q.addBindValue(rows[i].first);
                q.addBindValue(rows[i].second);
                q.addBindValue(1950 + i % 70);
                q.addBindValue(QStringLiteral("2000-01-01"));
                q.addBindValue(QStringLiteral("12:00:00"));
                q.exec();
            }
            db.commit();
        }
        db.close();
    }
    // Qt wants no connection object or query still alive when a connection is removed; the inner
    // block ends the life of db and of the queries before this line.
    QSqlDatabase::removeDatabase(QStringLiteral("qtraw"));
}
BENCHMARK(BM_RawQtSqlInsert500k)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
