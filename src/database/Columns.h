// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>
#include <span>

// Column kinds of the catalogue and their widths. Texts are cut to the width on
// every write; a width of 0 means no limit.
enum class ColumnKind { Text, Memo, Int16, Int32, Boolean, Date, Time };

struct ColumnDef
{
    const char *name;
    ColumnKind kind;
    int width;
};

// The columns of `collection`, in table order.
namespace Col {
enum Index : int {
    UPC,
    NAME,
    PRODUCTION_YEAR,
    TIMESTAMP_D,
    TIMESTAMP_T,
    DVD_RELEASE,
    PURCH_DATE,
    COLLECTION_NUMBER,
    RUNNING_TIME,
    MPAA_ID,
    STUDIO_ID1,
    STUDIO_ID2,
    STUDIO_ID3,
    DIRECTOR_ID,
    GENRE_ID1,
    GENRE_ID2,
    GENRE_ID3,
    REVIEW_ID,
    CASE_ID,
    CONTRIBUTOR,
    ASPECT_RATIO,
    REGION,
    FRMT_LBX,
    FRMT_PNS,
    FRMT_FULLFRM,
    FRMT_16X9,
    FRMT_DUALSIDE,
    FRMT_DUALLYR,
    FTR_SCENEACC,
    FTR_COMMENTARY,
    FTR_TRAILER,
    FTR_DELETED,
    FTR_MAKINGOF,
    FTR_PRODNOTES,
    FTR_GAME,
    FTR_OTHER,
    STL_ENGLISH,
    STL_FRENCH,
    STL_SPANISH,
    STL_JAPANESE,
    STL_CHINESE,
    STL_OTHER,
    AUDIO_LANG_1,
    AUDIO_COMP_1,
    AUDIO_CHANNELS_1,
    AUDIO_LANG_2,
    AUDIO_COMP_2,
    AUDIO_CHANNELS_2,
    AUDIO_LANG_3,
    AUDIO_COMP_3,
    AUDIO_CHANNELS_3,
    AUDIO_LANG_4,
    AUDIO_COMP_4,
    AUDIO_CHANNELS_4,
    AUDIO_LANG_5,
    AUDIO_COMP_5,
    AUDIO_CHANNELS_5,
    AUDIO_LANG_6,
    AUDIO_COMP_6,
    AUDIO_CHANNELS_6,
    AUDIO_LANG_7,
    AUDIO_COMP_7,
    AUDIO_CHANNELS_7,
    AUDIO_LANG_8,
    AUDIO_COMP_8,
    AUDIO_CHANNELS_8,
    IMAGE_FRONT_LINK,
    IMAGE_BACK_LINK,
    OVERVIEW,
    LOANED_TO,
    LOANED_DUE,
    LOANED_TO_LAST,
    CRC,
    CONTRIBUTOR_LINK,
    Count
};

std::span<const ColumnDef> defs();
inline const ColumnDef &def(Index c) { return defs()[c]; }
inline QString name(Index c) { return QString::fromLatin1(def(c).name); }

// The three columns of audio track n (1..8).
inline Index audioLang(int n) { return Index(AUDIO_LANG_1 + 3 * (n - 1)); }
inline Index audioComp(int n) { return Index(AUDIO_COMP_1 + 3 * (n - 1)); }
inline Index audioChannels(int n) { return Index(AUDIO_CHANNELS_1 + 3 * (n - 1)); }
} // namespace Col

// Widths of the other tables' text columns.
namespace Width {
constexpr int Upc = 10;
constexpr int Title = 40;
constexpr int PersonName = 25;
constexpr int StudioName = 25;
constexpr int Role = 35;
}

// Cuts a text to a column width (0 = no limit).
QString cutToWidth(const QString &text, int width);
