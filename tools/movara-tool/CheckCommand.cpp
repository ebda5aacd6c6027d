// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ToolCommand.h"

#include "formats/ServiceFile.h"

namespace {

// Tests one file with IsServiceFile and gives the answer twice, as text on the output and as the
// exit code, so that scripts need not read the text. Code 2 is kept for wrong usage, apart from
// the 1 of a malformed file.
int check(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (args.size() != 1) {
        err << "usage: movara-tool check FILE\n";
        return 2;
    }
    const bool wellFormed = IsServiceFile(args.first());
    out << (wellFormed ? "well-formed\n" : "not well-formed\n");
    return wellFormed ? 0 : 1;
}

const ToolCommandRegistration registration{ToolCommand{
    QStringLiteral("check"), QStringLiteral("check FILE"),
    QStringLiteral("tell whether FILE is a well-formed exchange file (exit 0) or not (exit 1)"), check}};
// Shares the function with check, so its usage message names check as well.
const ToolCommandRegistration alias{ToolCommand{
    QStringLiteral("check-file"), QStringLiteral("check-file FILE"), QStringLiteral("the same as check"), check}};

} // namespace
