// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TempHome.h"
#include "ToolRun.h"

#include <QProcess>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The program itself, with no display at all: --version and --help need none.
ToolRun runMovara(const QStringList &args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too: an inherited "offscreen" would let the program start without a
    // display and hide that it needed one.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(MOVARA_BIN_DIR "/movara"), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return ToolRun{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                   QString::fromUtf8(p.readAllStandardError())};
}

// Either program name matches, so the tests also check how the output starts; the space in "movara
// " rules out "movara-tool".
const QRegularExpression VersionLine(QStringLiteral("^(movara|movara-tool) \\d+\\.\\d+\\.\\d+\\.\\d+\\n$"));

TEST(CommandLineTest, TheProgramAnswersVersionAndHelpWithoutADisplay)
{
    ToolRun r = runMovara({QStringLiteral("--version")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(VersionLine.match(r.out).hasMatch() && r.out.startsWith(QStringLiteral("movara "))) << r.out.toStdString();
    for (const QString &help : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        r = runMovara({help});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("Usage: movara [OPTION]...\n"))) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral("MOVARA_HOME")));
    }
}

TEST(CommandLineTest, TheProgramRefusesAnArgumentItDoesNotKnow)
{
    // The first two arguments are Qt's own platform option; the message must name only --bogus, so
    // that pair has to be accepted first.
    const ToolRun r = runMovara({QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--bogus")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("movara: unrecognised argument '--bogus'\n"
                                              "Try 'movara --help' for more information.\n")))
        << r.err.toStdString();
}

TEST(CommandLineTest, TheToolAnswersVersionAndHelpOnStandardOutput)
{
    // A home of its own lets the test check below that no catalogue was created.
    TempHome home;
    ToolRun r = runTool({QStringLiteral("--version")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(VersionLine.match(r.out).hasMatch() && r.out.startsWith(QStringLiteral("movara-tool "))) << r.out.toStdString();
    // The tool also takes the bare word "help", which the program's test does not try.
    for (const QString &help : {QStringLiteral("--help"), QStringLiteral("-h"), QStringLiteral("help")}) {
        r = runTool({help});
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("usage: movara-tool COMMAND [ARGUMENTS]\n"))) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral("\n  provision [--sample]\n")));
    }
    // After a command name, --help prints that command's usage instead of running it, so the
    // missing OUT is no error.
    r = runTool({QStringLiteral("export-listing"), QStringLiteral("--help")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("usage: movara-tool export-listing OUT [--yes]\n"))) << r.out.toStdString();
    // Asking for the version or for help must not create a catalogue as a side effect.
    EXPECT_FALSE(QFileInfo::exists(home.catalogue()));

    r = runTool({QStringLiteral("no-such-command")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("movara-tool: unknown command 'no-such-command'\n")));
    // The complaint goes to standard error alone, so a script reading standard output gets
    // nothing.
    EXPECT_EQ(r.out, QString());
}

} // namespace
