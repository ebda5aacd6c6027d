// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ToolRun.h"

#include <QProcess>
#include <gtest/gtest.h>

// Runs movara-tool from the build's binary folder and collects its exit code and output as UTF-8.
// A timeout is a non-fatal failure, so a result is still returned.
ToolRun runTool(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(MOVARA_BIN_DIR "/movara-tool"), args);
    EXPECT_TRUE(p.waitForFinished(60000)) << "movara-tool " << args.join(QLatin1Char(' ')).toStdString();
    return ToolRun{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                   QString::fromUtf8(p.readAllStandardError())};
}
