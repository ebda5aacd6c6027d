// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>
#include <QStringList>

class CollectionRow;
struct AppSettings;

// The service's rules for a profile that is to be contributed.
namespace ContributionRules {

inline const QString OptionsIncompleteMessage = QStringLiteral(
    "Online options are not complete.\rPlease enter a Mail Server and Contribution Name in Online Options.");
inline const QString YearBlank = QStringLiteral("- Production Year is blank.");
inline const QString NoVideoFormats = QStringLiteral("- No Video Formats specified.");
inline const QString ArticleTitle = QStringLiteral("- Titles cannot start with 'A' or 'The'.");
inline const QString CompleteMessage = QStringLiteral("Contribution complete.");

// A mail server and a contributor name are set.
bool optionsComplete(const AppSettings &settings);

// One line per broken rule, in the order of the rules: a production year,
// at least one of the letterbox, pan & scan and full-frame formats, and a
// title that does not start with the word "The" or "A" followed by a blank
// (in any letter case).
QStringList errors(const CollectionRow &row);

// The error box's text for the lines: the heading, an empty line, then each
// line followed by a line break.
QString errorMessage(const QStringList &lines);

} // namespace ContributionRules
