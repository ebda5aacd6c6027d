// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ProgramOptions.h"

#include "FileVersion.h"

namespace ProgramOptions {

bool isHelp(const QString &argument)
{
    return argument == QLatin1String("-h") || argument == QLatin1String("--help");
}

bool isVersion(const QString &argument) { return argument == QLatin1String("--version"); }

// The first match in argument order decides: "--version -h" gives Version. Matching is exact and
// case-sensitive, and other arguments are skipped, so a list without a match gives Nothing.
Asked asked(const QStringList &arguments)
{
    for (const QString &a : arguments) {
        if (isHelp(a))
            return Asked::Help;
        if (isVersion(a))
            return Asked::Version;
    }
    return Asked::Nothing;
}

QString versionLine(const QString &program)
{
    const FileVersion v = FileVersion::ofApplication();
    return program + QLatin1Char(' ') + v.versionText() + QLatin1Char('.') + v.buildText();
}

// Starts at 1 to leave out the program's name, so an argc of 0 or 1 gives an empty list.
QStringList argumentsOf(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace ProgramOptions
