// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <span>
#include <vector>

// What another catalogue (a spreadsheet's CSV, Tellico, GCstar) says of one
// DVD, as plain texts, before any of it is read into a profile: the readers
// fill these, the import reads them.
namespace Foreign {

enum class Field : int {
    Upc,
    Title,
    Year,
    Release,
    Purchased,
    Number,
    RunningTime,
    Rating,
    Studios,
    Director,
    Genres,
    Review,
    CaseType,
    Region,
    AspectRatio,
    VideoFormats,
    DiscFormats,
    Extras,
    OtherExtras,
    Subtitles,
    AudioTracks,
    Overview,
    LoanedTo,
    LoanedDue,
    LastLoanedTo,
    Cast,
    Contributor,
    ContributorLink,
    Stamp,
    Lock,
    Count
};
constexpr int FieldCount = int(Field::Count);

// How a cell of the field holds its value: one text, a list of names, a list
// of people's names, a list whose positions count (the eight audio tracks),
// or credits (name and role).
enum class FieldKind { Text, List, People, Tracks, Cast };

struct FieldInfo
{
    Field field;
    const char *key;      // the name on the command line: --map title=Name
    const char *caption;  // the column head of the export, the mapping dialog's text
    FieldKind kind;
    // Column heads that name this field, compared by normalizedHeader.
    std::span<const char *const> heads;
};

std::span<const FieldInfo> fields();
const FieldInfo &info(Field field);
std::optional<Field> fieldOfKey(const QString &key);
// Case folded, with everything but letters and digits dropped:
// "Running Time (min)" -> "runningtimemin".
QString normalizedHeader(const QString &head);

// "The file "<name>" cannot be imported: <reason>", the error of every reader.
QString cannotImport(const QString &name, const QString &reason);
// The file's name as the person knows it, for those errors.
QString shownName(const QString &path);
// The file's bytes; throws MovaraError (cannotImport) when it cannot be read
// or is larger than maxSize.
QByteArray readWholeFile(const QString &path, qint64 maxSize);
constexpr qint64 MaxFileSize = qint64(1) << 30;

struct Credit
{
    QString name;
    QString role;
    bool operator==(const Credit &) const = default;
};

// A cover the source holds: its bytes, or a file of the reader's computer.
struct Cover
{
    QByteArray bytes;
    QString file;
    bool isEmpty() const { return bytes.isEmpty() && file.isEmpty(); }
};

struct Record
{
    int line = 0;  // where the DVD begins in the file, for the summary
    std::array<QStringList, FieldCount> values;
    std::vector<Credit> cast;
    Cover front;
    Cover back;
    QStringList notes;  // what the reader could not take, said for the summary

    QString text(Field f) const { return values[int(f)].value(0); }
    const QStringList &list(Field f) const { return values[int(f)]; }
    void setText(Field f, const QString &value) { values[int(f)] = QStringList{value}; }
    void setList(Field f, const QStringList &value) { values[int(f)] = value; }
    void add(Field f, const QString &value) { values[int(f)] << value; }
};

} // namespace Foreign
