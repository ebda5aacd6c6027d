// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "SyntheticCatalogue.h"

#include "base/MovaraError.h"
#include "database/Catalogue.h"
#include "profile/ProfileLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <random>
#include <set>
#include <sqlite3.h>
#include <vector>

namespace {

// Writes a made-up but repeatable catalogue into an SQLite file. ofTitles derives the counts,
// ensureIn calls write only when no file is there, and write fills studios, directors and actors
// before the titles and credits that refer to them by number. One generator with a fixed seed
// feeds Words and the other draws in turn, so an added, dropped or moved draw changes the data
// that follows it.
const char *const Syllables[] = {"an", "bel", "cor", "dra", "el", "fen", "gar", "hol", "is", "jun", "ka", "lor",
                                 "mar", "nor", "ost", "pel", "quin", "ros", "sta", "tor", "ul", "ven", "wes", "yor"};

// Draws from a pool of 2,000 words of one to three syllables, in which a word may occur twice. The
// generator is held by reference and must outlive this object.
class Words
{
public:
    explicit Words(std::mt19937 &random) : m_random(random)
    {
        std::uniform_int_distribution<int> syllable(0, int(std::size(Syllables)) - 1);
        std::uniform_int_distribution<int> length(1, 3);
        for (int i = 0; i < 2000; ++i) {
            std::string w;
            for (int n = length(random); n > 0; --n)
                w += Syllables[syllable(random)];
            m_words.push_back(w);
        }
    }
    const std::string &word() { return m_words[std::uniform_int_distribution<size_t>(0, m_words.size() - 1)(m_random)]; }
    std::string text(int length)
    {
        std::string t;
        while (int(t.size()) < length)
            t += word() + ' ';
        return t.substr(0, size_t(length));
    }
    // One to four words, cut to width. The capital is ASCII arithmetic, which works because the
    // syllables are lower-case a to z.
    std::string title(size_t width)
    {
        std::string t = word();
        t[0] = char(t[0] - 'a' + 'A');
        for (int n = std::uniform_int_distribution<int>(0, 3)(m_random); n > 0; --n)
            t += ' ' + word();
        return t.substr(0, width);
    }

private:
    std::mt19937 &m_random;
    std::vector<std::string> m_words;
};

// One connection with the statements prepared on it. finish must come before the destructor, since
// sqlite3_close refuses a connection that still has statements.
class Database
{
public:
    explicit Database(const QString &path)
    {
        if (sqlite3_open(QFile::encodeName(path).constData(), &m_db) != SQLITE_OK)
            fail();
    }
    ~Database() { sqlite3_close(m_db); }
    void exec(const char *sql)
    {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            fail();
    }
    sqlite3_stmt *prepare(const char *sql)
    {
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &s, nullptr) != SQLITE_OK)
            fail();
        m_statements.push_back(s);
        return s;
    }
    // For statements that return no rows. Clearing the bindings makes a parameter that the next
    // row leaves unbound NULL, instead of the previous row's value.
    void run(sqlite3_stmt *s)
    {
        if (sqlite3_step(s) != SQLITE_DONE)
            fail();
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
    void finish()
    {
        for (sqlite3_stmt *s : m_statements)
            sqlite3_finalize(s);
        m_statements.clear();
    }
    [[noreturn]] void fail() { throw MovaraError(QString::fromUtf8(sqlite3_errmsg(m_db))); }

private:
    sqlite3 *m_db = nullptr;
    std::vector<sqlite3_stmt *> m_statements;
};

// SQLITE_TRANSIENT makes SQLite copy the text, as callers pass temporaries that are gone before
// run. An empty string is stored as empty text, not as NULL.
void bindText(sqlite3_stmt *s, int position, const std::string &text)
{
    sqlite3_bind_text(s, position, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

std::string isoDate(int daysAfter1990)
{
    const QDate d = QDate(1990, 1, 1).addDays(daysAfter1990);
    return d.toString(Qt::ISODate).toStdString();
}

} // namespace

// 10,000 titles get 50,000 credits and the minimum of 2,000 actors; 100,000 titles get 500,000
// credits and 20,000 actors.
SyntheticCatalogue SyntheticCatalogue::ofTitles(int titles)
{
    SyntheticCatalogue c;
    c.titles = titles;
    c.credits = 5 * titles;
    c.actors = std::max(2000, titles / 5);
    return c;
}

void SyntheticCatalogue::write(const QString &path) const
{
    // Written under another name and renamed when complete, so a run that was
    // stopped part-way leaves no catalogue that looks finished.
    const QString partial = path + QStringLiteral(".partial");
    QFile::remove(partial);
    Catalogue::provisionIfMissing(partial);
    {
        Database db(partial);
        // Without a journal nothing can be rolled back, but only the partial file is at stake.
        // Both settings must come before BEGIN; the single transaction spares a commit for each
        // row.
        db.exec("PRAGMA journal_mode=OFF");
        db.exec("PRAGMA synchronous=OFF");
        db.exec("BEGIN");
        std::mt19937 random(20261221);
        Words words(random);
        const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };

        sqlite3_stmt *studio = db.prepare("INSERT INTO studios (ID, NAME) VALUES (?, ?)");
        for (int id = 1; id <= 300; ++id) {
            sqlite3_bind_int(studio, 1, id);
            bindText(studio, 2, words.title(25));
            db.run(studio);
        }
        sqlite3_stmt *director = db.prepare("INSERT INTO directproduce (ID, FIRST_NAME, LAST_NAME) VALUES (?, ?, ?)");
        for (int id = 1; id <= 5000; ++id) {
            sqlite3_bind_int(director, 1, id);
            bindText(director, 2, words.title(25));
            bindText(director, 3, words.title(25));
            db.run(director);
        }
        sqlite3_stmt *actor = db.prepare("INSERT INTO actors (ID, FIRST_NAME, MIDDLE_NAME, LAST_NAME) VALUES (?, ?, '', ?)");
        for (int id = 1; id <= actors; ++id) {
            sqlite3_bind_int(actor, 1, id);
            bindText(actor, 2, words.title(25));
            bindText(actor, 3, words.title(25));
            db.run(actor);
        }

        // Literals stand between the parameters, so numbers and column positions drift apart:
        // REGION is the 22nd column but ?19. A new parameter in the middle means renumbering the
        // binds below.
        sqlite3_stmt *title = db.prepare(
            "INSERT INTO collection (UPC, NAME, PRODUCTION_YEAR, TIMESTAMP_D, TIMESTAMP_T, DVD_RELEASE, PURCH_DATE, "
            "COLLECTION_NUMBER, RUNNING_TIME, MPAA_ID, STUDIO_ID1, STUDIO_ID2, STUDIO_ID3, DIRECTOR_ID, GENRE_ID1, "
            "GENRE_ID2, GENRE_ID3, REVIEW_ID, CASE_ID, CONTRIBUTOR, ASPECT_RATIO, REGION, FRMT_LBX, FRMT_PNS, "
            "FRMT_FULLFRM, FRMT_16X9, FRMT_DUALSIDE, FRMT_DUALLYR, FTR_SCENEACC, FTR_COMMENTARY, FTR_TRAILER, "
            "FTR_DELETED, FTR_MAKINGOF, FTR_PRODNOTES, FTR_GAME, FTR_OTHER, STL_ENGLISH, STL_FRENCH, STL_SPANISH, "
            "STL_JAPANESE, STL_CHINESE, STL_OTHER, AUDIO_LANG_1, AUDIO_COMP_1, AUDIO_CHANNELS_1, AUDIO_LANG_2, "
            "AUDIO_COMP_2, AUDIO_CHANNELS_2, IMAGE_FRONT_LINK, IMAGE_BACK_LINK, OVERVIEW, LOANED_TO, LOANED_DUE, "
            "LOANED_TO_LAST, CRC, CONTRIBUTOR_LINK) VALUES (?1, ?2, ?3, ?4, '12:00:00', ?5, ?6, ?7, ?8, ?9, ?10, ?11, "
            "?12, ?13, ?14, ?15, ?16, ?17, ?18, 'Quillmark', '16:9', ?19, ?20, ?21, ?22, ?23, ?24, ?25, ?26, ?27, "
            "?28, ?29, ?30, ?31, ?32, ?33, ?34, ?35, ?36, ?37, ?38, ?39, 1, 1, 2, 2, 1, 1, ?40, ?41, ?42, ?43, ?44, "
            "?45, ?46, 'www.example.com')");
        sqlite3_stmt *credit = db.prepare("INSERT INTO actorassgn (UPC, ID, PART) VALUES (?, ?, ?)");
        // Director 1 gets the titles whose number is a multiple of this step and no others, as the
        // random draw starts at 2: 100 titles out of 10,000, and also out of 1,000,000.
        const int directorStep = std::max(1, titles / 100);
        const int perTitle = titles > 0 ? credits / titles : 0;
        // Credits that do not divide evenly go one apiece to the first titles: 23 over 10 titles
        // aims at 3 for the first three and 2 for the rest.
        int remainder = titles > 0 ? credits % titles : 0;
        for (int i = 1; i <= titles; ++i) {
            const std::string upc = QString::number(i).rightJustified(10, QLatin1Char('0')).toStdString();
            bindText(title, 1, upc);
            bindText(title, 2, words.title(40));
            sqlite3_bind_int(title, 3, pick(1930, 2005));
            bindText(title, 4, isoDate(pick(3000, 5000)));
            bindText(title, 5, isoDate(pick(2000, 5000)));
            bindText(title, 6, isoDate(pick(4000, 6000)));
            sqlite3_bind_int(title, 7, i % 32000);
            sqlite3_bind_int(title, 8, pick(70, 200));
            sqlite3_bind_int(title, 9, pick(1, 7));
            sqlite3_bind_int(title, 10, pick(1, 300));
            sqlite3_bind_int(title, 11, pick(1, 300));
            sqlite3_bind_int(title, 12, pick(1, 300));
            sqlite3_bind_int(title, 13, i % directorStep == 0 ? 1 : pick(2, 5000));
            sqlite3_bind_int(title, 14, pick(1, 19));
            sqlite3_bind_int(title, 15, pick(0, 19));
            sqlite3_bind_int(title, 16, 0);
            sqlite3_bind_int(title, 17, pick(0, 9));
            sqlite3_bind_int(title, 18, pick(1, 6));
            sqlite3_bind_int(title, 19, pick(1, 6));
            for (int b = 20; b <= 39; ++b)
                sqlite3_bind_int(title, b, pick(0, 1));
            bindText(title, 31, pick(0, 3) == 0 ? words.title(60) : std::string());
            bindText(title, 40, upc + "f.jpg");
            bindText(title, 41, upc + "b.jpg");
            bindText(title, 42, words.text(overviewLength));
            const bool onLoan = pick(0, 19) == 0;
            bindText(title, 43, onLoan ? words.title(30) : std::string());
            // Otherwise parameter 44 stays unbound and LOANED_DUE becomes NULL.
            if (onLoan)
                bindText(title, 44, isoDate(pick(6000, 6400)));
            bindText(title, 45, pick(0, 5) == 0 ? words.title(30) : std::string());
            sqlite3_bind_int(title, 46, ProfileLock::LockedMark);
            db.run(title);

            std::set<int> cast;
            // With sharedTitles at 100, titles 1 to 100 have actors 1, 2 and 3 together, 101 to
            // 200 only actor 1 of them, 201 to 300 actor 2 and 301 to 400 actor 3. At 0 both tests
            // fail, so the division is not reached.
            if (i <= sharedTitles)
                cast = {1, 2, 3};
            else if (i <= 4 * sharedTitles)
                cast = {1 + (i - 1) / sharedTitles - 1};
            const int wanted = perTitle + (remainder > 0 ? 1 : 0);
            if (remainder > 0)
                --remainder;
            // The set drops repeated draws, so this runs until enough different actors are in.
            // Only actors - 3 numbers can be drawn, and the second limit keeps the loop from
            // waiting for more. Starting at 4 leaves the fixed shares of actors 1 to 3 as they
            // are.
            while (int(cast.size()) < wanted && int(cast.size()) < actors - 3)
                cast.insert(pick(4, actors));
            for (int id : cast) {
                bindText(credit, 1, upc);
                sqlite3_bind_int(credit, 2, id);
                bindText(credit, 3, words.title(35));
                db.run(credit);
            }
        }
        db.finish();
        db.exec("COMMIT");
        // SQLite cannot change to WAL inside a transaction, so this follows COMMIT. The mode is
        // stored in the file, and the connection closes with this block, before the rename.
        db.exec("PRAGMA journal_mode=WAL");
    }
    // QFile::rename does not replace an existing file.
    QFile::remove(path);
    if (!QFile::rename(partial, path))
        throw MovaraError(QStringLiteral("Unable to create the catalogue %1.").arg(path));
}

QString SyntheticCatalogue::ensureIn(const QString &folder) const
{
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("dvddb"));
    // Only existence counts: after a change to write, an old catalogue stays in use until it is
    // deleted.
    if (!QFileInfo::exists(path))
        write(path);
    return path;
}
