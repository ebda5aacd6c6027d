// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ContributionRules.h"

#include "database/CollectionRow.h"
#include "database/TextMatch.h"
#include "settings/AppSettings.h"

namespace ContributionRules {

// Holds the checks made before contributing: whether the options suffice, which rules a row
// breaks, and how those lines read as one message. An empty list from errors() means the row
// passes.
bool optionsComplete(const AppSettings &settings)
{
    return !settings.mailServer.isEmpty() && !settings.contributorName.isEmpty();
}

QStringList errors(const CollectionRow &row)
{
    QStringList lines;
    // Zero stands for a blank year.
    if (row.integer(Col::PRODUCTION_YEAR) == 0)
        lines << YearBlank;
    if (!row.boolean(Col::FRMT_LBX) && !row.boolean(Col::FRMT_PNS) && !row.boolean(Col::FRMT_FULLFRM))
        lines << NoVideoFormats;
    const QString title = TextMatch::upperAZ(row.name());
    // The blank matters: "The Matrix" breaks the rule, while "Theatre" and "A.I." pass.
    if (title.startsWith(QLatin1String("THE ")) || title.startsWith(QLatin1String("A ")))
        lines << ArticleTitle;
    return lines;
}

QString errorMessage(const QStringList &lines)
{
    QString text = QStringLiteral("Please correct the following errors before contributing this DVD:\r\r");
    for (const QString &line : lines)
        text += line + QLatin1Char('\r');
    return text;
}

} // namespace ContributionRules
