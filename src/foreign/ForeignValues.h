// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "database/Columns.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>

// How the texts of another catalogue read as the values of a profile, and the
// forms the CSV export writes, which read back to the same values. Plain
// rules, no store.
namespace ForeignValues {

// --- UPC -------------------------------------------------------------------
// The catalogue's UPC is the ten middle digits of a UPC-A code. A 12-digit
// UPC-A, or a 13-digit EAN that starts with 0 (the same code), with a right
// check digit gives its ten middle digits; ten digits are taken as they are,
// and so is the catalogue's own shown form "xxxxx-xxxxx" of any usable UPC.
// Blanks and dashes between digits are dropped first. Anything else gives no
// UPC and says why.
struct UpcReading
{
    QString upc;     // empty when the code gives none
    QString reason;  // why not, when empty
};
UpcReading catalogueUpc(const QString &code);
bool upcACheckDigitFits(const QString &twelveDigits);
bool ean13CheckDigitFits(const QString &thirteenDigits);
// A UPC made for a DVD without a usable code: "L" and nine digits.
QString localUpc(int number);
constexpr int LocalUpcNumbers = 1000000000;
// "xxxxx-xxxxx"
QString shownUpc(const QString &upc);

// --- names -----------------------------------------------------------------
struct PersonName
{
    QString first;
    QString middle;
    QString last;
    bool operator==(const PersonName &) const = default;
};
// "Last, First Middle", "Last, First, Middle" or "First Middle Last". The last
// name takes the lower-case particles just before it ("van Beethoven") and a
// following "Jr.", "Sr.", "II", "III" or "IV"; one word is a last name.
PersonName splitName(const QString &text);
// A director has a first and a last name: the first and middle parts form the
// first name.
PersonName splitDirectorName(const QString &text);
// The readable form of a name that splits back to the same parts: "First
// Middle Last" where that does, else "Last, First, Middle".
QString nameText(const PersonName &name);
QString directorText(const QString &first, const QString &last);

// --- numbers, dates, codes -------------------------------------------------
std::optional<int> year(const QString &text);            // the first four-digit number
std::optional<int> smallInteger(const QString &text);    // decimal, fits a 16-bit column
std::optional<qint32> integer32(const QString &text);
// "1:30", "1 h 30 min", "2h", "142 min", "142".
std::optional<int> runningTime(const QString &text);
// ISO "2005-03-01" (a time may follow), "2005/03/01", "3/1/2005" (month
// first, unless the first number cannot be a month), "1.3.2005" (day first),
// two-digit years as in profile records.
std::optional<QDate> date(const QString &text);
QString dateText(const QDate &date);                      // ISO, empty for a blank date
std::optional<QDateTime> stamp(const QString &text);      // "yyyy-MM-dd HH:mm:ss"
QString stampText(const QDate &date, const QTime &time);
// MpaaNames 1..7 by name, an added "(USA)" or "Rated " ignored; "NR" and
// "Unrated" are "Not Rated".
std::optional<int> mpaa(const QString &text);
// A review level 0..9: a ReviewLevelNames text, a row of stars, "n/m" scaled
// to nine stars, or a number 0..9.
std::optional<int> review(const QString &text);
QString reviewText(int level);
std::optional<int> caseType(const QString &text);        // CaseTypeNames 1..6
// The first digit, when 0..6 ("1 - U.S.A., Canada", "Region 2"); "all" and
// "free" are 0.
std::optional<int> region(const QString &text);
// "2.35:1" and "2.35" give "2.35"; "16:9" gives "1.78". Empty when it reads as none.
QString aspectRatio(const QString &text);
QString aspectRatioText(const QString &stored);

// --- vocabularies ----------------------------------------------------------
// The code of a vocabulary entry: its text or one of its "/"-separated parts,
// compared by case fold, letters and digits only ("science fiction" is
// "Science-Fiction", "Thriller" is "Suspense/Thriller").
std::optional<int> codeOf(const QStringList &names, const QString &text, int first = 1);
std::optional<int> genre(const QString &name);

// The yes/no columns a list names, with the names the lists show.
struct FlagName
{
    Col::Index column;
    const char *name;
};
std::span<const FlagName> videoFormatNames();
std::span<const FlagName> discFormatNames();
std::span<const FlagName> extraNames();
std::span<const FlagName> subtitleNames();  // the last is "Other"
std::optional<Col::Index> flagOf(std::span<const FlagName> names, const QString &text);

// One audio track, "Content, Format, Channels"; an empty content is no track.
struct AudioTrack
{
    int content = 0;
    int format = 0;
    int channels = 0;
};
// Content by AudioContentNames (another language is "Other"), format by
// AudioFormatNames or the long names' words, channels by AudioChannelNames.
AudioTrack audioTrack(const QString &text);
QString audioTrackText(const AudioTrack &track);

} // namespace ForeignValues
