// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ProfileChanges.h"

#include "formats/ProfileTextForm.h"

#include <utility>
#include <vector>

namespace {

using Fields = std::vector<std::pair<QString, QString>>;

// Empty name parts are left out before joining, so first "Ann", no middle name, last "Lee" and
// role "Eva" give "Ann Lee (Eva)" with single spaces. The role is part of the text, so a change of
// role alone shows up as a difference.
QString creditText(const ProfileRecord::ActorCredit &c)
{
    QStringList names;
    for (const QString &n : {c.first, c.middle, c.last})
        if (!n.isEmpty())
            names << n;
    return c.role.isEmpty() ? names.join(QLatin1Char(' '))
                            : QStringLiteral("%1 (%2)").arg(names.join(QLatin1Char(' ')), c.role);
}

// Blank values are added too, so the list has the same fields at the same positions whatever the
// content holds. between() relies on this when it compares two lists by index; a field added only
// under a condition would shift all later ones.
Fields fieldsOf(const ProfileContent &content)
{
    Fields fields;
    for (const ProfileRecord::ColumnTag &c : ProfileRecord::columnTags())
        fields.emplace_back(Col::name(c.column), ProfileTextForm::valueText(content.row, c.column));
    for (int n = 1; n <= ProfileRecord::AudioTracks; ++n)
        for (Col::Index c : {Col::audioLang(n), Col::audioComp(n), Col::audioChannels(n)})
            fields.emplace_back(Col::name(c), ProfileTextForm::valueText(content.row, c));
    for (int s = 0; s < 3; ++s)
        fields.emplace_back(QStringLiteral("studio %1").arg(s + 1), content.studios[size_t(s)]);
    const QString director = QStringList{content.director.first, content.director.last}.join(QLatin1Char(' '));
    // With one name missing the join leaves a space at one end, and with both missing it leaves
    // just a space; trimming makes the latter blank, so it counts as no value.
    fields.emplace_back(QStringLiteral("director"), director.trimmed());
    QStringList actors;
    for (const ProfileRecord::ActorCredit &credit : content.actors)
        actors << creditText(credit);
    // The whole cast is one field: a single changed role or a new order gives one line with the
    // complete old and new lists.
    fields.emplace_back(QStringLiteral("actors"), actors.join(QStringLiteral("; ")));
    return fields;
}

QString quoted(const QString &text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

} // namespace

namespace ProfileChanges {

QStringList between(const std::optional<ProfileContent> &before, const ProfileContent &after)
{
    const Fields now = fieldsOf(after);
    QStringList lines;
    if (!before) {
        for (const auto &[name, value] : now)
            if (!value.isEmpty())
                lines << name + QStringLiteral(": ") + quoted(value);
        return lines;
    }
    const Fields was = fieldsOf(*before);
    for (size_t i = 0; i < now.size(); ++i)
        if (was[i].second != now[i].second)
            lines << now[i].first + QStringLiteral(": ") + quoted(was[i].second) + QStringLiteral(" -> ")
                    + quoted(now[i].second);
    return lines;
}

} // namespace ProfileChanges
