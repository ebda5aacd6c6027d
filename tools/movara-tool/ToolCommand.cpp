// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ToolCommand.h"

#include <algorithm>

ToolCommands &ToolCommands::instance()
{
    static ToolCommands commands;
    return commands;
}

void ToolCommands::add(ToolCommand command)
{
    m_commands.push_back(std::move(command));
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
    return args.removeAll(flag) > 0;
}

bool takeOption(QStringList &args, const QString &name, QString &value)
{
    const qsizetype at = args.indexOf(name);
    if (at < 0)
        return true;
    if (at + 1 >= args.size())
        return false;
    value = args.takeAt(at + 1);
    args.removeAt(at);
    return true;
}
