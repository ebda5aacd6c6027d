// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>
#include <QStringList>

// The two questions every program of the project answers on its command
// line, before it needs a display or a catalogue.
namespace ProgramOptions {
enum class Asked { Nothing, Help, Version };

bool isHelp(const QString &argument);      // "-h" or "--help"
bool isVersion(const QString &argument);   // "--version"
// The first of the two questions among the arguments (without the program's name).
Asked asked(const QStringList &arguments);
// "PROGRAM 0.9.0.1": the program's name and its four-part file version.
QString versionLine(const QString &program);
// The arguments of main() without the program's name, before any
// application object exists.
QStringList argumentsOf(int argc, char **argv);
}
