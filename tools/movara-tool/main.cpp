// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ToolCommand.h"

#include "base/MovaraError.h"
#include "base/ProgramIdentity.h"
#include "base/ProgramOptions.h"

#include <QGuiApplication>

#include <cstdio>
#include <exception>

namespace {

// Runs the command named by the first argument and turns its outcome into the exit code: the
// command's own result, 1 when it throws, 2 when the command is missing or unknown. Help and
// version requests are answered before the lookup. The usage text goes to standard output when it
// was asked for and to standard error when the call was wrong, so a script reading the output
// never gets it by mistake.
void printUsage(QTextStream &stream)
{
    stream << "usage: movara-tool COMMAND [ARGUMENTS]\n"
              "       movara-tool COMMAND --help | --help | --version\n\n"
              "Works without a window on Movara's application folder: MOVARA_HOME when it is\n"
              "set, otherwise the folder of the executable, or the user's data folder for an\n"
              "installed Movara.\n\ncommands:\n";
    for (const ToolCommand &c : ToolCommands::instance().all())
        stream << "  " << c.usage << "\n      " << c.summary << "\n";
}

} // namespace

int main(int argc, char *argv[])
{
    // Offscreen: the tool renders pictures and documents but never opens a window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt chooses its platform plugin while this object is built, so the variable must be set
    // before this line.
    QGuiApplication app(argc, argv);
    ProgramIdentity::apply();
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        printUsage(err);
        return 2;
    }
    const QString name = args.takeFirst();
    if (ProgramOptions::isHelp(name) || name == QLatin1String("help")) {
        printUsage(out);
        return 0;
    }
    if (ProgramOptions::isVersion(name)) {
        out << ProgramOptions::versionLine(QStringLiteral("movara-tool")) << "\n";
        return 0;
    }
    const ToolCommand *command = ToolCommands::instance().find(name);
    if (!command) {
        err << "movara-tool: unknown command '" << name << "'\n";
        printUsage(err);
        return 2;
    }
    // Only a help option standing alone is answered here; together with other arguments it is
    // passed on to the command.
    if (args.size() == 1 && ProgramOptions::isHelp(args.first())) {
        out << "usage: movara-tool " << command->usage << "\n" << command->summary << "\n";
        return 0;
    }
    try {
        return command->run(args, out, err);
    } catch (const MovaraError &e) {
        // Sends what the command has already written ahead of the error text, so the two keep
        // their order on a shared terminal.
        out.flush();
        QString text = e.text();
        // A bare carriage return would move a terminal back to the line's start and let the next
        // part overwrite it.
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        err << text << "\n";
        return 1;
    } catch (const std::exception &e) {
        // Out of memory and the like: still a clear failure, not an abort.
        out.flush();
        err << QString::fromLocal8Bit(e.what()) << "\n";
        return 1;
    }
}
