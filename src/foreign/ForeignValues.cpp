// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ForeignValues.h"

#include "ForeignRecord.h"
#include "database/Vocabulary.h"
#include "formats/ProfileTextForm.h"
#include "formats/SafeFileName.h"
#include "profile/ProfileEditRules.h"

#include <QHash>
#include <QRegularExpression>
#include <cmath>

namespace ForeignValues {

namespace {

// Accepts ASCII digits only, unlike QChar::isDigit, because digit() below subtracts '0' and would
// give nonsense for other scripts. Empty text is refused.
bool allDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Valid only for characters that allDigits has accepted.
int digit(QChar c) { return c.unicode() - '0'; }

} // namespace

// The first eleven digits are weighted 3, 1, 3 and so on, and the last digit must bring the sum to
// a multiple of ten. For 012345678905 the sum is 20 * 3 + 25 = 85, so the check digit is 5.
bool upcACheckDigitFits(const QString &d)
{
    if (d.size() != 12 || !allDigits(d))
        return false;
    int sum = 0;
    for (int i = 0; i < 11; ++i)
        sum += digit(d[i]) * (i % 2 == 0 ? 3 : 1);
    // The outer % 10 turns a 10 into 0 when the sum already is a multiple of ten.
    return (10 - sum % 10) % 10 == digit(d[11]);
}

// The weights start with 1 instead of 3. A UPC-A code with a 0 put in front therefore keeps the
// same weight on each of its digits, and the same check digit.
bool ean13CheckDigitFits(const QString &d)
{
    if (d.size() != 13 || !allDigits(d))
        return false;
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += digit(d[i]) * (i % 2 == 0 ? 1 : 3);
    return (10 - sum % 10) % 10 == digit(d[12]);
}

// Reduces a code to the ten characters the catalogue uses: a UPC-A code without its leading digit
// and its check digit. The result holds either the UPC or a reason that completes a sentence about
// the DVD, with the other part empty.
UpcReading catalogueUpc(const QString &code)
{
    const QString text = code.trimmed();
    if (text.isEmpty())
        return {QString(), QStringLiteral("it has no UPC")};
    // The form shownUpc writes, five characters, a hyphen and five more. It is tried before the
    // digits-only test because upcFault decides here which characters are allowed. If it finds a
    // fault, the text goes on through the general path.
    if (text.size() == 11 && text[5] == QLatin1Char('-')) {
        const QString upc = text.left(5) + text.mid(6);
        if (SafeFileName::upcFault(upc) == SafeFileName::UpcFault::None)
            return {upc, QString()};
    }
    QString digits = text;
    digits.remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
    if (!allDigits(digits))
        return {QString(), QStringLiteral("its code \"%1\" is not a UPC").arg(text)};
    // Ten digits are taken as they are, since the short form carries no check digit to test.
    if (digits.size() == 10)
        return {digits, QString()};
    if (digits.size() == 12) {
        // 012345678905 becomes 1234567890: the first and the last digit go.
        if (upcACheckDigitFits(digits))
            return {digits.mid(1, 10), QString()};
        return {QString(), QStringLiteral("the check digit of its UPC %1 is wrong").arg(digits)};
    }
    // An EAN-13 code that begins with 0 is a UPC-A code with a zero in front, so two leading
    // digits are dropped: 0012345678905 also gives 1234567890.
    if (digits.size() == 13 && digits.startsWith(QLatin1Char('0'))) {
        if (ean13CheckDigitFits(digits))
            return {digits.mid(2, 10), QString()};
        return {QString(), QStringLiteral("the check digit of its EAN %1 is wrong").arg(digits)};
    }
    // These prefixes are tested before the general EAN answer below, so that a book number gets
    // the more exact reason.
    if (digits.size() == 13 && (digits.startsWith(QStringLiteral("978")) || digits.startsWith(QStringLiteral("979"))))
        return {QString(), QStringLiteral("its code %1 is an ISBN, not a UPC").arg(digits)};
    if (digits.size() == 13)
        return {QString(), QStringLiteral("its EAN %1 is not a UPC-A code").arg(digits)};
    return {QString(), QStringLiteral("its code %1 has %2 digits").arg(digits).arg(digits.size())};
}

// "L" and nine digits padded with zeros make ten characters, the length of a catalogue UPC: 12
// gives "L000000012".
QString localUpc(int number) { return QStringLiteral("L%1").arg(number, 9, 10, QLatin1Char('0')); }

// Expects ten characters and gives the hyphenated form catalogueUpc reads: "1234567890" becomes
// "12345-67890".
QString shownUpc(const QString &upc) { return upc.left(5) + QLatin1Char('-') + upc.mid(5, 5); }

// --- names -----------------------------------------------------------------

namespace {

// The comparison minds case, so "Jr" is a suffix but "JR" is taken as an ordinary word.
bool isSuffix(const QString &word)
{
    static const QStringList Suffixes = {QStringLiteral("Jr."), QStringLiteral("Jr"), QStringLiteral("Sr."),
                                         QStringLiteral("Sr"),  QStringLiteral("II"), QStringLiteral("III"),
                                         QStringLiteral("IV")};
    return Suffixes.contains(word);
}

} // namespace

// A comma means the last name comes first; without one, the last name is sought from the end. Runs
// of blanks are collapsed beforehand. A single word becomes the last name, and empty text gives an
// empty name.
PersonName splitName(const QString &text)
{
    const QString t = text.simplified();
    if (t.contains(QLatin1Char(','))) {
        const QStringList parts = t.split(QLatin1Char(','));
        PersonName n;
        n.last = parts[0].trimmed();
        // Two commas mark each part exactly, even when the middle part is empty. nameText and
        // directorText rely on this to write names that the other rules would split differently.
        if (parts.size() >= 3) {
            n.first = parts[1].trimmed();
            n.middle = parts.mid(2).join(QLatin1Char(',')).trimmed();
        } else {
            // With one comma, the first word after it is the first name and the rest the middle
            // name: "Smith, John Paul" gives John and Paul.
            const QString rest = parts.value(1).trimmed();
            const qsizetype blank = rest.indexOf(QLatin1Char(' '));
            n.first = blank < 0 ? rest : rest.left(blank);
            n.middle = blank < 0 ? QString() : rest.mid(blank + 1);
        }
        return n;
    }
    QStringList words = t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return {};
    qsizetype lastStart = words.size() - 1;
    // The suffix stays with the last name, so "John Smith Jr." has the last name "Smith Jr.".
    if (lastStart > 0 && isSuffix(words[lastStart]))
        --lastStart;
    // Words in lower case before the last name belong to it: "Anna de la Cruz" gives "de la Cruz".
    // Stopping at 1 leaves the first word as the first name, whatever its case.
    while (lastStart > 1 && words[lastStart - 1].front().isLower())
        --lastStart;
    PersonName n;
    n.last = words.mid(lastStart).join(QLatin1Char(' '));
    if (lastStart > 0)
        n.first = words[0];
    if (lastStart > 1)
        n.middle = words.mid(1, lastStart - 1).join(QLatin1Char(' '));
    return n;
}

// A director has no middle name of its own, so it is joined to the first name: "Mary Ann Smith"
// gives "Mary Ann" and "Smith".
PersonName splitDirectorName(const QString &text)
{
    const PersonName n = splitName(text);
    return {QStringList{n.first, n.middle}.join(QLatin1Char(' ')).trimmed(), QString(), n.last};
}

// Writes the natural order only if splitName reads the same three parts back from it. With "Mary
// Ann" as first name and "Smith" as last, the plain text would make Ann a middle name, so "Smith,
// Mary Ann, " is written instead.
QString nameText(const PersonName &name)
{
    const QString plain = QStringList{name.first, name.middle, name.last}.join(QLatin1Char(' ')).simplified();
    if (splitName(plain) == name)
        return plain;
    return QStringList{name.last, name.first, name.middle}.join(QStringLiteral(", "));
}

// The same round trip as in nameText, but tested against splitDirectorName, where a first name of
// several words survives in plain order. A last name such as "Hall Brown" does not, and takes the
// comma form.
QString directorText(const QString &first, const QString &last)
{
    const PersonName name{first, QString(), last};
    const QString plain = QStringList{first, last}.join(QLatin1Char(' ')).simplified();
    if (splitDirectorName(plain) == name)
        return plain;
    // "Last, First, " keeps a first name of several words whole.
    return QStringList{last, first, QString()}.join(QStringLiteral(", "));
}

// --- numbers, dates, codes -------------------------------------------------

std::optional<int> year(const QString &text)
{
    // The first run of exactly four digits.
    for (qsizetype i = 0; i < text.size();) {
        if (!text[i].isDigit()) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && text[end].isDigit())
            ++end;
        // A longer or shorter run is skipped as a whole, so "12345" does not yield 1234, while
        // "12/05/1999" gives 1999. A run of "0000" ends the search without a year.
        if (end - i == 4) {
            const int y = text.mid(i, 4).toInt();
            return y > 0 ? std::optional<int>(y) : std::nullopt;
        }
        i = end;
    }
    return std::nullopt;
}

std::optional<qint32> integer32(const QString &text) { return ProfileTextForm::parseInteger(text.trimmed()); }

// Keeps the value within a signed 16-bit integer; a number outside that range is refused, not cut.
std::optional<int> smallInteger(const QString &text)
{
    const std::optional<qint32> v = integer32(text);
    if (!v || *v < -32768 || *v > 32767)
        return std::nullopt;
    return *v;
}

std::optional<int> runningTime(const QString &text)
{
    const QString t = text.trimmed().toLower();
    // -1 stands for "no form matched" and is turned away by the range test at the end, together
    // with negative input.
    int minutes = -1;
    // A side of the colon may be empty in this pattern; what such a text means is left to
    // runningTimeMinutes.
    static const QRegularExpression clock(QStringLiteral("^\\d*:\\d*$"));
    static const QRegularExpression hours(QStringLiteral("^(\\d+)\\s*h(?:ours?|rs?)?\\.?\\s*(?:(\\d+)\\s*m(?:in(?:utes?|s)?)?\\.?)?$"));
    static const QRegularExpression mins(QStringLiteral("^(\\d+)\\s*(?:m|min|mins|minutes)?\\.?$"));
    bool plain = false;
    const int whole = t.toInt(&plain);
    if (plain) {
        minutes = whole;
    } else if (clock.match(t).hasMatch()) {
        minutes = ProfileEditRules::runningTimeMinutes(t);
    } else if (const QRegularExpressionMatch h = hours.match(t); h.hasMatch()) {
        // The minutes are optional. A group that did not take part is empty and converts to 0, so
        // "2 hrs" gives 120 and "1h 30m" gives 90.
        minutes = h.captured(1).toInt() * 60 + h.captured(2).toInt();
    } else if (const QRegularExpressionMatch m = mins.match(t); m.hasMatch()) {
        minutes = m.captured(1).toInt();
    }
    if (minutes < 0 || minutes > 32767)
        return std::nullopt;
    return minutes;
}

// Tries the year-first form, then slashes, then dots. Each form fills d, and the validity test at
// the end refuses impossible days, so "1999-02-30" gives nothing.
std::optional<QDate> date(const QString &text)
{
    const QString t = text.trimmed();
    // A time after the date, set off by "T" or a blank, is accepted and ignored.
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})[-/](\\d{1,2})[-/](\\d{1,2})(?:[T ].*)?$"));
    static const QRegularExpression slashed(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})$"));
    static const QRegularExpression dotted(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    QDate d;
    if (t.size() == 10 && t[4] == QLatin1Char('-') && t[7] == QLatin1Char('-')) {
        // The common ISO form without the expression.
        d = QDate(t.left(4).toInt(), t.mid(5, 2).toInt(), t.mid(8, 2).toInt());
    } else if (const QRegularExpressionMatch m = iso.match(t); m.hasMatch()) {
        d = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    } else if (const QRegularExpressionMatch m = slashed.match(t); m.hasMatch()) {
        // Slashed dates are read month first. A first number above 12 cannot be a month, so day
        // and month are swapped: "25/12/1999" is parsed as "12/25/1999". An ambiguous "05/06/1999"
        // remains May 6.
        if (m.captured(1).toInt() > 12)
            d = ProfileTextForm::parseDate(m.captured(2) + QLatin1Char('/') + m.captured(1) + QLatin1Char('/')
                                           + m.captured(3))
                    .value_or(QDate());
        else
            d = ProfileTextForm::parseDate(t).value_or(QDate());
    } else if (const QRegularExpressionMatch m = dotted.match(t); m.hasMatch()) {
        // Dotted dates are read day first: "24.12.1999" is December 24.
        d = QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    }
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

QString dateText(const QDate &date) { return date.isValid() ? date.toString(Qt::ISODate) : QString(); }

// Reads the form stampText writes; the whole trimmed text must fit it, so a date without a time is
// refused.
std::optional<QDateTime> stamp(const QString &text)
{
    const QDateTime t = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return t.isValid() ? std::optional<QDateTime>(t) : std::nullopt;
}

QString stampText(const QDate &date, const QTime &time)
{
    if (!date.isValid())
        return QString();
    // An invalid time becomes midnight, so the text still has the full form that stamp() requires.
    return date.toString(Qt::ISODate) + QLatin1Char(' ') + (time.isValid() ? time : QTime(0, 0)).toString(QStringLiteral("HH:mm:ss"));
}

namespace {

// A vocabulary's entries and their parts, normalized, by the normalized text:
// the whole entries first, so that they win over a part.
struct NormalizedNames
{
    // The values are codes, that is, positions in the vocabulary list.
    QHash<QString, int> whole;
    QHash<QString, int> parts;
};

// Builds the tables on the first call for a list and finds them by the address of its data
// afterwards, so the list must neither change nor be freed. Use the returned reference before the
// next call: a new entry may move the others.
const NormalizedNames &normalized(const QStringList &names)
{
    // The vocabularies are fixed lists that live for the whole run; a list is known by its data.
    static QHash<const void *, NormalizedNames> cache;
    const void *key = names.constData();
    if (const auto it = cache.constFind(key); it != cache.cend())
        return it.value();
    NormalizedNames n;
    // Counting down lets the lowest code win when two entries or parts normalize alike, because a
    // later insert replaces the earlier one.
    for (int code = int(names.size()) - 1; code >= 0; --code) {
        n.whole.insert(Foreign::normalizedHeader(names[code]), code);
        for (const QString &part : names[code].split(QLatin1Char('/')))
            n.parts.insert(Foreign::normalizedHeader(part), code);
    }
    return *cache.insert(key, n);
}

} // namespace

// Looks for the text among whole entries first, then among the parts between slashes, so
// "Documentary" finds the extra named "Making Of" Feature/Documentary. Codes below first are
// passed over. first must not be negative, since -1 marks a miss.
std::optional<int> codeOf(const QStringList &names, const QString &text, int first)
{
    const QString wanted = Foreign::normalizedHeader(text);
    // Without this, blank text or mere punctuation would match the empty entry of a vocabulary.
    if (wanted.isEmpty())
        return std::nullopt;
    const NormalizedNames &n = normalized(names);
    for (const QHash<QString, int> *table : {&n.whole, &n.parts}) {
        const int code = table->value(wanted, -1);
        if (code >= first)
            return code;
    }
    return std::nullopt;
}

std::optional<int> genre(const QString &name) { return codeOf(Vocabulary::GenreNames(), name); }

std::optional<int> mpaa(const QString &text)
{
    QString t = text.trimmed();
    static const QRegularExpression country(QStringLiteral("\\s*\\([^()]*\\)$"));
    // Drops a closing bracket with its content, so "PG-13 (USA)" is looked up as "PG-13". It goes
    // before the "Rated " prefix is removed and the rest is normalized, as normalizing would merge
    // the bracket into the name.
    t.remove(country);
    if (t.startsWith(QStringLiteral("Rated "), Qt::CaseInsensitive))
        t = t.mid(6);
    const QString n = Foreign::normalizedHeader(t);
    // These two spellings are mapped by hand before the search through the vocabulary.
    if (n == QStringLiteral("nr") || n == QStringLiteral("unrated"))
        return Vocabulary::MpaaNotRated;
    if (n.isEmpty())
        return std::nullopt;
    // Starts at 1, so code 0 is never the answer of this search.
    for (int code = 1; code < Vocabulary::MpaaNames().size(); ++code)
        if (Foreign::normalizedHeader(Vocabulary::MpaaNames()[code]) == n)
            return code;
    return std::nullopt;
}

// Gives a level from 0 to 9 for stars, fractions and plain numbers, and the position in the list
// for a level's name. The names are tried first.
std::optional<int> review(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const QStringList &levels = Vocabulary::ReviewLevelNames();
    for (int level = 0; level < levels.size(); ++level)
        if (t.compare(levels[level], Qt::CaseInsensitive) == 0)
            return level;
    // Stars are counted, not scaled: "***" is level 3. More than nine are refused.
    if (t.count(QLatin1Char('*')) == t.size())
        return t.size() <= 9 ? std::optional<int>(int(t.size())) : std::nullopt;
    static const QRegularExpression outOf(QStringLiteral("^(\\d+(?:\\.\\d+)?)\\s*/\\s*(\\d+)$"));
    if (const QRegularExpressionMatch m = outOf.match(t); m.hasMatch()) {
        const double of = m.captured(2).toDouble();
        const double value = m.captured(1).toDouble();
        // Guards the division and keeps the scaled result within 0 to 9.
        if (of <= 0 || value > of)
            return std::nullopt;
        // Scales to nine levels and rounds: "4/5" is 7.2 and gives 7, "5/5" gives 9.
        return int(std::lround(value * 9 / of));
    }
    const std::optional<qint32> n = integer32(t);
    if (n && *n >= 0 && *n <= 9)
        return *n;
    return std::nullopt;
}

QString reviewText(int level) { return Vocabulary::nameOf(Vocabulary::ReviewLevelNames(), level); }

std::optional<int> caseType(const QString &text) { return codeOf(Vocabulary::CaseTypeNames(), text); }

// Region-free wording gives 0. Otherwise the first digit in the text decides alone: "Region 1"
// gives 1, "1, 4" also gives 1, and a first digit above 6 gives nothing.
std::optional<int> region(const QString &text)
{
    const QString n = Foreign::normalizedHeader(text);
    if (n == QStringLiteral("all") || n.contains(QStringLiteral("free")))
        return 0;
    for (const QChar c : text)
        if (c.isDigit())
            return c.digitValue() <= 6 ? std::optional<int>(c.digitValue()) : std::nullopt;
    return std::nullopt;
}

// Stores the ratio as its width to a height of 1, without the ":1" that aspectRatioText adds. Text
// that is not a ratio is kept, cut to the column's width.
QString aspectRatio(const QString &text)
{
    const QString t = text.trimmed();
    static const QRegularExpression ratio(QStringLiteral("^(.*?)\\s*[:x]\\s*(\\d+(?:\\.\\d+)?)$"));
    const QRegularExpressionMatch m = ratio.match(t);
    if (!m.hasMatch())
        return cutToWidth(t, Col::def(Col::ASPECT_RATIO).width);
    const double of = m.captured(2).toDouble();
    // The number before ":1" is kept as written, so "2.35:1" gives "2.35" and "2.4:1" is not
    // padded to "2.40".
    if (of == 1.0)
        return cutToWidth(m.captured(1), Col::def(Col::ASPECT_RATIO).width);
    bool ok = false;
    const double width = m.captured(1).toDouble(&ok);
    if (!ok || of <= 0)
        return cutToWidth(t, Col::def(Col::ASPECT_RATIO).width);
    // Other ratios are divided out to two decimals: "16:9" becomes "1.78" and "4:3" becomes
    // "1.33".
    return QString::number(width / of, 'f', 2);
}

QString aspectRatioText(const QString &stored) { return stored.isEmpty() ? QString() : stored + QStringLiteral(":1"); }

// --- flags -----------------------------------------------------------------

namespace {

// The position in each of these lists counts: namesOf turns it into a code and flagOf turns the
// code back into the column.
constexpr FlagName VideoFormats[] = {{Col::FRMT_LBX, "Widescreen"},
                                     {Col::FRMT_PNS, "Pan & Scan"},
                                     {Col::FRMT_FULLFRM, "Full Frame"},
                                     {Col::FRMT_16X9, "16 x 9 Enhanced"}};
constexpr FlagName DiscFormats[] = {{Col::FRMT_DUALSIDE, "Dual-Sided"}, {Col::FRMT_DUALLYR, "Dual-Layer"}};
constexpr FlagName Extras[] = {{Col::FTR_SCENEACC, "Scene Access"},
                               {Col::FTR_COMMENTARY, "Commentary"},
                               {Col::FTR_TRAILER, "Theatrical Trailer(s)"},
                               {Col::FTR_DELETED, "Deleted Scenes"},
                               {Col::FTR_MAKINGOF, "\"Making Of\" Feature/Documentary"},
                               {Col::FTR_PRODNOTES, "Production Notes/Cast Bios"},
                               {Col::FTR_GAME, "Interactive Game"}};
constexpr FlagName Subtitles[] = {{Col::STL_ENGLISH, "English"},   {Col::STL_FRENCH, "French"},
                                  {Col::STL_SPANISH, "Spanish"},   {Col::STL_JAPANESE, "Japanese"},
                                  {Col::STL_CHINESE, "Chinese"},   {Col::STL_OTHER, "Other"}};

// The names of a flag list as a vocabulary (code 0 empty), one list per flag list.
const QStringList &namesOf(std::span<const FlagName> flags)
{
    // Keyed by the address of the first flag, so the span must begin at a lasting array like those
    // above. A list is filled on its first use and not changed afterwards, as the cache in
    // normalized() requires.
    static QHash<const FlagName *, QStringList> lists;
    QStringList &names = lists[flags.data()];
    if (names.isEmpty()) {
        // The empty entry shifts the names to codes from 1 up, like a vocabulary whose code 0
        // means nothing.
        names << QString();
        for (const FlagName &f : flags)
            names << QString::fromUtf8(f.name);
    }
    return names;
}

} // namespace

std::span<const FlagName> videoFormatNames() { return VideoFormats; }
std::span<const FlagName> discFormatNames() { return DiscFormats; }
std::span<const FlagName> extraNames() { return Extras; }
std::span<const FlagName> subtitleNames() { return Subtitles; }

std::optional<Col::Index> flagOf(std::span<const FlagName> names, const QString &text)
{
    const std::optional<int> code = codeOf(namesOf(names), text);
    if (!code)
        return std::nullopt;
    // Takes back the shift made by namesOf: "Commentary" has code 2 and stands at index 1. The
    // code cannot be 0 here, because codeOf refuses empty text and entry 0 is empty.
    return names[*code - 1].column;
}

// Reads up to three parts by position: content, format and channels, as in "English, Dolby
// Digital, 5.1". Missing parts leave their codes at 0, and without content the rest is ignored.
AudioTrack audioTrack(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    AudioTrack track;
    const QString content = parts.value(0).trimmed();
    if (content.isEmpty())
        return track;
    // Content that matches no entry gets code 8 rather than 0, because audioTrackText writes
    // nothing at all for a track with content 0.
    track.content = codeOf(Vocabulary::AudioContentNames(), content).value_or(8);
    const QString format = parts.value(1).trimmed();
    track.format = codeOf(Vocabulary::AudioFormatNames(), format).value_or(0);
    if (!track.format && !format.isEmpty()) {
        // "Dolby Digital" is the word in brackets of "DD (Dolby Digital)".
        static const QRegularExpression bracketed(QStringLiteral("\\(([^()]*)\\)"));
        const QStringList &longNames = Vocabulary::AudioFormatLongNames();
        // The long names are searched only when the short ones had no match, and the loop ends at
        // the first hit.
        for (int code = 1; code < longNames.size() && !track.format; ++code) {
            const QString word = bracketed.match(longNames[code]).captured(1);
            if (Foreign::normalizedHeader(word) == Foreign::normalizedHeader(format)
                || Foreign::normalizedHeader(longNames[code]) == Foreign::normalizedHeader(format))
                track.format = code;
        }
    }
    const QString channels = parts.value(2).trimmed();
    const QStringList &channelNames = Vocabulary::AudioChannelNames();
    // Channels are compared exactly, since normalizedHeader would drop the dot and make "5.1" the
    // same as "51".
    for (int code = 1; code < channelNames.size(); ++code)
        if (channelNames[code] == channels)
            track.channels = code;
    return track;
}

QString audioTrackText(const AudioTrack &track)
{
    if (track.content == 0)
        return QString();
    QStringList parts{Vocabulary::nameOf(Vocabulary::AudioContentNames(), track.content)};
    // The format's place is written even for format 0 once there are channels, so that the
    // channels remain the third part, where audioTrack looks for them.
    if (track.format || track.channels)
        parts << Vocabulary::nameOf(Vocabulary::AudioFormatNames(), track.format);
    if (track.channels)
        parts << Vocabulary::nameOf(Vocabulary::AudioChannelNames(), track.channels);
    return parts.join(QStringLiteral(", "));
}

} // namespace ForeignValues
