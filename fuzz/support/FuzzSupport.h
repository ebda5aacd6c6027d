// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "base/AppFolders.h"
#include "base/MovaraError.h"
#include "database/TDataMod.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// What every fuzz target shares. Each target defines LLVMFuzzerTestOneInput;
// LLVMFuzzerInitialize, defined here, calls startFuzzing. libFuzzer runs them
// in the fuzz build and ReplayMain.cpp in the ordinary one.
//
// Inputs that name an exchange file start with a mode byte: with bit 0 clear
// the rest is a field stream, which the target wraps into a well-formed
// exchange file (so the fuzzer works on the fields, not on zlib); with bit 0
// set the rest is the file as it is. Higher bits choose between the forms a
// target knows.
namespace Fuzz {

// A QGuiApplication on the offscreen platform, a fresh application folder
// (MOVARA_HOME) with its working folders, and a prompter that answers every
// question Yes.
void startFuzzing();

// The application folder, with a trailing separator, and its working folders.
QString home();
AppFolders folders();

// A provisioned catalogue in the application folder and its data module,
// opened on first use.
TDataMod &dataModule();

// Writes bytes to a file of that name in the application folder; its path.
QString writeInput(const QString &name, const QByteArray &bytes);

QByteArray bytesOf(const uint8_t *data, size_t size);

// The file an exchange-file input stands for (see the mode byte above).
QByteArray exchangeFileOf(const QByteArray &input);

// Runs work; the program's own errors (MovaraError) are an expected outcome
// of a damaged input, anything else escapes and is a finding.
template<typename Work>
void expectingMovaraErrors(Work &&work)
{
    try {
        work();
    } catch (const MovaraError &) {
    }
}

// Runs work inside a transaction of the data module that is rolled back
// afterwards, so that every input starts from the same catalogue.
template<typename Work>
void inRolledBackTransaction(Work &&work)
{
    TDataMod &dataMod = dataModule();
    dataMod.startTransaction();
    expectingMovaraErrors(work);
    dataMod.rollback();
}

} // namespace Fuzz
