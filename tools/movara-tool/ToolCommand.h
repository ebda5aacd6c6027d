// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <optional>
#include <vector>

// One command of movara-tool. A command prints its result on `out`, reports
// failures by throwing MovaraError (the text goes to stderr, exit code 1) and
// returns 2 for wrong usage. It never asks: where the program would ask, it
// refuses unless `--yes` is among the arguments.
struct ToolCommand
{
    QString name;
    QString usage;     // e.g. "provision"
    QString summary;
    std::function<int(const QStringList &args, QTextStream &out, QTextStream &err)> run;
};

class ToolCommands
{
public:
    static ToolCommands &instance();
    void add(ToolCommand command);
    const ToolCommand *find(const QString &name) const;
    const std::vector<ToolCommand> &all() const { return m_commands; }

private:
    std::vector<ToolCommand> m_commands;
};

// Registers a command at start-up: `static const ToolCommandRegistration r{...};`
struct ToolCommandRegistration
{
    explicit ToolCommandRegistration(ToolCommand command);
};

// Helpers shared by the commands.
bool takeFlag(QStringList &args, const QString &flag);
// The value of "--option VALUE" or "--option=VALUE", taken out of args; none
// when the option is not given, an empty text when its value is missing.
std::optional<QString> takeOption(QStringList &args, const QString &option);
// The same into value (left alone when the option is not given); false when
// the option is given without a value.
bool takeOption(QStringList &args, const QString &option, QString &value);
