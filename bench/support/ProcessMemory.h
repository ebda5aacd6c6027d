// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

// Peak resident memory of this process in megabytes (Linux), or -1.
double peakResidentMegabytes();
