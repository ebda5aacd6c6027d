// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ToolCommand.h"

#include <algorithm>

// Keeps the commands that registration objects add at start-up, and offers helpers that take
// options out of an argument list. The list is a function-local static, so it exists by the first
// registration, whichever source file's objects are constructed first. The helpers shorten the
// list they are given, so a command takes its options first and then judges what is left.
ToolCommands &ToolCommands::instance()
{
    static ToolCommands commands;
    return commands;
}

void ToolCommands::add(ToolCommand command)
{
    m_commands.push_back(std::move(command));
    // Registration order across source files is not fixed, so sorting by name gives a steady
    // order. Adding moves elements, which makes pointers from an earlier find invalid.
    std::sort(m_commands.begin(), m_commands.end(),
              [](const ToolCommand &a, const ToolCommand &b) { return a.name < b.name; });
}

const ToolCommand *ToolCommands::find(const QString &name) const
{
    for (const ToolCommand &c : m_commands)
        if (c.name == name)
            return &c;
    return nullptr;
}

ToolCommandRegistration::ToolCommandRegistration(ToolCommand command)
{
    ToolCommands::instance().add(std::move(command));
}

bool takeFlag(QStringList &args, const QString &flag)
{
    // Repeated flags are all removed and count as one.
    return args.removeAll(flag) > 0;
}

std::optional<QString> takeOption(QStringList &args, const QString &option)
{
    // Only the first occurrence is taken; a second one stays in args for the caller to deal with.
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == option) {
            const QString value = i + 1 < args.size() ? args[i + 1] : QString();
            // Two entries go for --keep 3, but only one when --keep is the last argument and has
            // no value.
            args.remove(i, i + 1 < args.size() ? 2 : 1);
            return value;
        }
        // The equals sign is part of the comparison, so --keep=3 matches and --keeper=3 does not.
        if (args[i].startsWith(option + QLatin1Char('='))) {
            const QString value = args[i].mid(option.size() + 1);
            args.remove(i);
            return value;
        }
    }
    return std::nullopt;
}

bool takeOption(QStringList &args, const QString &option, QString &value)
{
    const std::optional<QString> given = takeOption(args, option);
    // Given but empty covers both a missing value and --keep= with nothing after it; value is
    // untouched then.
    if (given && given->isEmpty())
        return false;
    if (given)
        value = *given;
    return true;
}
