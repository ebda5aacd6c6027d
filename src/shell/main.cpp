// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "MovaraApplication.h"
#include "StartUp.h"
#include "base/ProgramOptions.h"

#include <cstdio>

namespace {

// Sorts out the command line before the program proper runs. Help and version requests are
// answered on standard output with status 0; otherwise the application object is created, and an
// argument it leaves over ends the run with status 2. Only with nothing left over does runMovara
// take control, and its result becomes the exit status.
const char HelpText[] =
    "Usage: movara [OPTION]...\n"
    "Quillmark Software Movara: a catalogue of the DVDs you own.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "The window toolkit's own options (such as -platform or -style) are accepted too.\n"
    "\n"
    "Movara keeps its catalogue, its working folders and its advertisement file in its\n"
    "application folder: the folder named by MOVARA_HOME when that is set, otherwise the\n"
    "executable's folder; an installed Movara (bin/movara with share/movara beside it)\n"
    "uses the user's data folder (~/.local/share/Quillmark Software/Movara) and makes an\n"
    "empty catalogue there on its first start. movara-tool works on the same folder.\n";

int answerUnknown(const QString &argument)
{
    // The byte array from toLocal8Bit lives until the end of this full statement, so the pointer
    // stays valid for the call.
    std::fprintf(stderr, "movara: unrecognised argument '%s'\nTry 'movara --help' for more information.\n",
                 argument.toLocal8Bit().constData());
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    // Answered before the application object exists, so they need no display.
    switch (ProgramOptions::asked(ProgramOptions::argumentsOf(argc, argv))) {
    case ProgramOptions::Asked::Help:
        std::fputs(HelpText, stdout);
        return 0;
    case ProgramOptions::Asked::Version:
        std::printf("%s\n", ProgramOptions::versionLine(QStringLiteral("movara")).toLocal8Bit().constData());
        return 0;
    case ProgramOptions::Asked::Nothing:
        break;
    }
    MovaraApplication app(argc, argv);
    // The toolkit has taken its own options out; the program has no others.
    const QStringList rest = app.arguments().mid(1);
    // Only the first leftover is named: "movara a b" complains about "a". The program's own name
    // was dropped by mid(1).
    if (!rest.isEmpty())
        return answerUnknown(rest.first());
    return runMovara(app);
}
