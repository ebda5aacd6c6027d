// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "FilterClauses.h"

namespace FilterClauses {

namespace {

// Turns the choices on the filter pages into lines of SQL conditions. The genre, studio, actor and
// director pages write one condition per id and let joined add the parentheses and connectors; the
// video and other pages collect their criteria in a Criteria object, which does the same for
// groups of lines. Both ways give an empty list when nothing is chosen, and the query builder
// skips such a clause. Actors and directors are joined by OR whatever the mode.
QString connector(bool andMode) { return andMode ? QStringLiteral("AND") : QStringLiteral("OR"); }

// The id may stand in any of three numbered columns. GENRE_ID with 5 gives
// "((collection.GENRE_ID1=5) OR (collection.GENRE_ID2=5) OR (collection.GENRE_ID3=5))"; the outer
// parentheses keep the ORs together when such conditions are joined by AND.
QString threeFields(const char *field, int value)
{
    const QString v = QString::number(value);
    const QString f = QLatin1String(field);
    return QStringLiteral("((collection.") + f + QStringLiteral("1=") + v + QStringLiteral(") OR (collection.")
        + f + QStringLiteral("2=") + v + QStringLiteral(") OR (collection.") + f + QStringLiteral("3=") + v
        + QStringLiteral("))");
}

// "(" before the first line, the connector between lines, ")" after the last.
QStringList joined(const QStringList &conditions, const QString &between)
{
    QStringList lines;
    for (const QString &condition : conditions) {
        // The list is empty only before the first condition: A and B with OR give "(", A, OR, B,
        // ")".
        lines << (lines.isEmpty() ? QStringLiteral("(") : between);
        lines << condition;
    }
    if (!lines.isEmpty())
        lines << QStringLiteral(")");
    return lines;
}

// The blanks belong to the text, since the callers put the column and the number directly against
// it.
QString op(Comparator c)
{
    switch (c) {
    case Comparator::AtLeast:
        return QStringLiteral(" >= ");
    case Comparator::AtMost:
        return QStringLiteral(" <= ");
    case Comparator::Exactly:
        break;
    }
    return QStringLiteral(" = ");
}

// Starts with "("; a criterion after the first one is preceded by the connector.
class Criteria
{
public:
    // The opening parenthesis is there from the start, so a size of 1 means that no criterion has
    // been added; add and finish rely on this.
    explicit Criteria(bool andMode) : m_connector(connector(andMode)) { m_lines << QStringLiteral("("); }
    // One criterion may span several lines; the connector goes before the group, not between its
    // lines.
    void add(const QStringList &lines, bool withConnector = true)
    {
        if (withConnector && m_lines.size() > 1)
            m_lines << m_connector;
        m_lines << lines;
    }
    QStringList finish()
    {
        if (m_lines.size() == 1)
            return {};
        // Changes m_lines itself, so finish has to be the last call, made once.
        m_lines << QStringLiteral(")");
        return m_lines;
    }

private:
    QString m_connector;
    QStringList m_lines;
};

} // namespace

std::optional<Comparator> comparatorAt(int position)
{
    // A combo box without a selection reports -1, which becomes no comparator. The cast relies on
    // the enum values being the list positions.
    if (position < 0 || position > 2)
        return std::nullopt;
    return Comparator(position);
}

QStringList comparatorCaptions()
{
    // The order must follow the values of Comparator, because comparatorAt turns a position back
    // into the enum.
    return {QStringLiteral("At least"), QStringLiteral("At most"), QStringLiteral("Exactly")};
}

QStringList loanedCaptions()
{
    return {QStringLiteral("Currently"), QStringLiteral("Ever"), QStringLiteral("Never")};
}

QStringList genreClause(const std::vector<int> &codes, bool andMode)
{
    QStringList conditions;
    for (int code : codes)
        conditions << threeFields("GENRE_ID", code);
    return joined(conditions, connector(andMode));
}

QStringList studioClause(const std::vector<int> &ids, bool andMode)
{
    QStringList conditions;
    for (int id : ids)
        conditions << threeFields("STUDIO_ID", id);
    return joined(conditions, connector(andMode));
}

ActorClause actorClause(const std::vector<int> &ids, bool andMode)
{
    ActorClause clause;
    QStringList conditions;
    for (int id : ids) {
        // In "Or" mode the count stays 0, as one matching actor is enough, and the query then gets
        // no HAVING line.
        if (andMode)
            ++clause.matchCount;
        conditions << QStringLiteral("(actorassgn.ID=") + QString::number(id) + QStringLiteral(")");
    }
    // "And" is carried out by the grouping of the collection query, so the
    // actors are always joined by "OR".
    clause.lines = joined(conditions, QStringLiteral("OR"));
    return clause;
}

QStringList directorClause(const std::vector<int> &ids)
{
    QStringList conditions;
    // A title has a single DIRECTOR_ID, so AND could never match two directors.
    for (int id : ids)
        conditions << QStringLiteral("(collection.DIRECTOR_ID=") + QString::number(id) + QStringLiteral(")");
    return joined(conditions, QStringLiteral("OR"));
}

QStringList videoClause(const VideoFormats &formats, bool andMode)
{
    Criteria criteria(andMode);
    const std::pair<Tri, const char *> boxes[] = {
        {formats.panScan, "FRMT_PNS"},
        {formats.fullFrame, "FRMT_FULLFRM"},
        {formats.widescreen, "FRMT_LBX"},
        {formats.enhanced16x9, "FRMT_16X9"},
    };
    for (const auto &[state, field] : boxes) {
        // A grey box sets no condition, while an unchecked one asks for titles without the format.
        if (state == Tri::Grey)
            continue;
        criteria.add({QStringLiteral("(collection.") + QLatin1String(field)
                      + (state == Tri::Checked ? QStringLiteral(" = TRUE)") : QStringLiteral(" = FALSE)"))});
    }
    return criteria.finish();
}

QStringList otherClause(const OtherCriteria &c, bool andMode)
{
    Criteria criteria(andMode);
    if (c.loaned) {
        QString line;
        switch (*c.loaned) {
        case Loaned::Currently:
            line = QStringLiteral("(collection.LOANED_TO <> \"\")");
            break;
        case Loaned::Ever:
            line = QStringLiteral("((collection.LOANED_TO_LAST <> \"\") OR (LOANED_TO <> \"\"))");
            break;
        case Loaned::Never:
            line = QStringLiteral("(collection.LOANED_TO_LAST = \"\") AND (LOANED_TO = \"\")");
            break;
        }
        criteria.add({line}, false);
    }
    // A comparator without a level, or the reverse, sets no condition.
    if (c.ratingComparator && c.ratingLevel) {
        // The level is a list position from 0 and the code is one higher: position 2 with AtMost
        // gives "((MPAA_ID <= 3)".
        criteria.add({QStringLiteral("((MPAA_ID") + op(*c.ratingComparator) + QString::number(*c.ratingLevel + 1)
                          + QStringLiteral(")"),
                      QStringLiteral("AND (MPAA_ID <> \"\"))")});
    }
    if (c.reviewComparator && c.reviewLevel) {
        // Level 0 matches NULL as well as 0, and the comparator plays no part: AtLeast with level
        // 0 selects the same titles as Exactly.
        if (*c.reviewLevel == 0)
            criteria.add({QStringLiteral("((collection.REVIEW_ID IS NULL) OR (collection.REVIEW_ID = 0))")});
        else
            criteria.add({QStringLiteral("((collection.REVIEW_ID") + op(*c.reviewComparator)
                              + QString::number(*c.reviewLevel) + QStringLiteral(")"),
                          QStringLiteral("AND (collection.REVIEW_ID IS NOT NULL))")});
    }
    return criteria.finish();
}

} // namespace FilterClauses
