// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ToolCommand.h"

#include "base/MovaraError.h"

#include <QGuiApplication>

#include <cstdio>
#include <exception>

namespace {

void printUsage(QTextStream &err)
{
    err << "usage: movara-tool COMMAND [ARGUMENTS]\n\ncommands:\n";
    for (const ToolCommand &c : ToolCommands::instance().all())
        err << "  " << c.usage << "\n      " << c.summary << "\n";
}

} // namespace

int main(int argc, char *argv[])
{
    // Offscreen: the tool renders pictures and documents but never opens a window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        printUsage(err);
        return 2;
    }
    const ToolCommand *command = ToolCommands::instance().find(args.takeFirst());
    if (!command) {
        printUsage(err);
        return 2;
    }
    try {
        return command->run(args, out, err);
    } catch (const MovaraError &e) {
        out.flush();
        QString text = e.text();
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
