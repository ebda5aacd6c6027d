// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "shell/MovaraApplication.h"
#include "shell/StartUp.h"

int main(int argc, char *argv[])
{
    MovaraApplication app(argc, argv);
    return runMovara(app);
}
