// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QtGlobal>

// Bounds what the rest of this process may spend, from the moment of the call:
// after `cpuMilliseconds` more of CPU time it exits at once with
// `exitCode`; data memory beyond `memoryBytes` more than it holds now cannot
// be allocated. The memory limit is on the data size, not the address space,
// because AddressSanitizer's shadow memory needs a huge address space. Does
// nothing outside Unix.
void limitThisProcess(int cpuMilliseconds, int exitCode, qint64 memoryBytes);
