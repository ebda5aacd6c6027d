// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "MovaraApplication.h"
#include "StartUp.h"

int main(int argc, char *argv[])
{
    MovaraApplication app(argc, argv);
    return runMovara(app);
}
