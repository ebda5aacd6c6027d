// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>
#include <QStringList>

// One run of the built movara-tool, with what it printed. The run happens in
// the current MOVARA_HOME; a run that does not finish within a minute fails the test.
struct ToolRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

ToolRun runTool(const QStringList &args);
