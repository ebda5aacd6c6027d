// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "Columns.h"

#include <array>

namespace {
// Ties each Col::Index to its SQL column name, kind and text width, and cuts texts to such a
// width. Col::def() finds a row by position alone, so the rows must stand in the same order as the
// enum: Col::NAME is 1 and gives the second row, {"NAME", Text, 40}. One row too many does not
// compile, but one too few does and leaves an empty definition with a null name at the end. The
// audio rows must stay in threes, as Col::audioLang(2) is reached by adding 3 to AUDIO_LANG_1.
constexpr std::array<ColumnDef, Col::Count> Collection{{
    {"UPC", ColumnKind::Text, 10},
    {"NAME", ColumnKind::Text, 40},
    {"PRODUCTION_YEAR", ColumnKind::Int16, 0},
    {"TIMESTAMP_D", ColumnKind::Date, 0},
    {"TIMESTAMP_T", ColumnKind::Time, 0},
    {"DVD_RELEASE", ColumnKind::Date, 0},
    {"PURCH_DATE", ColumnKind::Date, 0},
    {"COLLECTION_NUMBER", ColumnKind::Int16, 0},
    {"RUNNING_TIME", ColumnKind::Int16, 0},
    {"MPAA_ID", ColumnKind::Int16, 0},
    {"STUDIO_ID1", ColumnKind::Int16, 0},
    {"STUDIO_ID2", ColumnKind::Int16, 0},
    {"STUDIO_ID3", ColumnKind::Int16, 0},
    {"DIRECTOR_ID", ColumnKind::Int16, 0},
    {"GENRE_ID1", ColumnKind::Int16, 0},
    {"GENRE_ID2", ColumnKind::Int16, 0},
    {"GENRE_ID3", ColumnKind::Int16, 0},
    {"REVIEW_ID", ColumnKind::Int16, 0},
    {"CASE_ID", ColumnKind::Int16, 0},
    {"CONTRIBUTOR", ColumnKind::Text, 20},
    {"ASPECT_RATIO", ColumnKind::Text, 4},
    {"REGION", ColumnKind::Int16, 0},
    {"FRMT_LBX", ColumnKind::Boolean, 0},
    {"FRMT_PNS", ColumnKind::Boolean, 0},
    {"FRMT_FULLFRM", ColumnKind::Boolean, 0},
    {"FRMT_16X9", ColumnKind::Boolean, 0},
    {"FRMT_DUALSIDE", ColumnKind::Boolean, 0},
    {"FRMT_DUALLYR", ColumnKind::Boolean, 0},
    {"FTR_SCENEACC", ColumnKind::Boolean, 0},
    {"FTR_COMMENTARY", ColumnKind::Boolean, 0},
    {"FTR_TRAILER", ColumnKind::Boolean, 0},
    {"FTR_DELETED", ColumnKind::Boolean, 0},
    {"FTR_MAKINGOF", ColumnKind::Boolean, 0},
    {"FTR_PRODNOTES", ColumnKind::Boolean, 0},
    {"FTR_GAME", ColumnKind::Boolean, 0},
    {"FTR_OTHER", ColumnKind::Text, 60},
    {"STL_ENGLISH", ColumnKind::Boolean, 0},
    {"STL_FRENCH", ColumnKind::Boolean, 0},
    {"STL_SPANISH", ColumnKind::Boolean, 0},
    {"STL_JAPANESE", ColumnKind::Boolean, 0},
    {"STL_CHINESE", ColumnKind::Boolean, 0},
    {"STL_OTHER", ColumnKind::Boolean, 0},
    {"AUDIO_LANG_1", ColumnKind::Int16, 0},
    {"AUDIO_COMP_1", ColumnKind::Int16, 0},
    {"AUDIO_CHANNELS_1", ColumnKind::Int16, 0},
    {"AUDIO_LANG_2", ColumnKind::Int16, 0},
    {"AUDIO_COMP_2", ColumnKind::Int16, 0},
    {"AUDIO_CHANNELS_2", ColumnKind::Int16, 0},
    {"AUDIO_LANG_3", ColumnKind::Int16, 0},
    {"AUDIO_COMP_3", ColumnKind::Int16, 0},
    {"AUDIO_CHANNELS_3", ColumnKind::Int16, 0},
    {"AUDIO_LANG_4", ColumnKind::Int16, 0},
    {"AUDIO_COMP_4", ColumnKind::Int16, 0},
    {"AUDIO_CHANNELS_4", ColumnKind::Int16, 0},
    {"AUDIO_LANG_5", ColumnKind::Int16, 0},
    {"AUDIO_COMP_5", ColumnKind::Int16, 0},
    {"AUDIO_CHANNELS_5", ColumnKind::Int16, 0},
    {"AUDIO_LANG_6", ColumnKind::Int16, 0},
    {"AUDIO_COMP_6", ColumnKind::Int16, 0},
    {"AUDIO_CHANNELS_6", ColumnKind::Int16, 0},
    {"AUDIO_LANG_7", ColumnKind::Int16, 0},
    {"AUDIO_COMP_7", ColumnKind::Int16, 0},
    {"AUDIO_CHANNELS_7", ColumnKind::Int16, 0},
    {"AUDIO_LANG_8", ColumnKind::Int16, 0},
    {"AUDIO_COMP_8", ColumnKind::Int16, 0},
    {"AUDIO_CHANNELS_8", ColumnKind::Int16, 0},
    {"IMAGE_FRONT_LINK", ColumnKind::Text, 40},
    {"IMAGE_BACK_LINK", ColumnKind::Text, 40},
    {"OVERVIEW", ColumnKind::Memo, 0},
    {"LOANED_TO", ColumnKind::Text, 30},
    {"LOANED_DUE", ColumnKind::Date, 0},
    {"LOANED_TO_LAST", ColumnKind::Text, 30},
    {"CRC", ColumnKind::Int32, 0},
    {"CONTRIBUTOR_LINK", ColumnKind::Text, 60},
}};
} // namespace

namespace Col {
// The span points at a constant table that lives as long as the program, so references taken
// through Col::def() stay valid. Indexing it is not range checked: Col::Count is a bound for loops
// and not a column.
std::span<const ColumnDef> defs() { return Collection; }
}

// The width counts QString's UTF-16 units, not bytes, so the UTF-8 text made from the result can
// be longer than the width.
QString cutToWidth(const QString &text, int width)
{
    // With width 4, "1.85:1" becomes "1.85", while "1.85" itself passes unchanged. A Memo column
    // has width 0 and keeps its whole text; a negative width would also mean no limit.
    return (width > 0 && text.size() > width) ? text.left(width) : text;
}
