// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <array>
#include <cstdint>
#include <optional>

using JpegQuantTables = std::array<std::optional<std::array<uint16_t, 64>>, 4>;

// The quality (1..100) whose scaled standard tables lie nearest to the file's
// luminance table (and chrominance table, when the file has one). Writers that
// scale the standard tables, as libjpeg does, give back their exact quality.
// 0 when the file has no first table.
int estimateJpegQuality(const JpegQuantTables &tables);
