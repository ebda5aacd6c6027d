// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <cstddef>

// Byte-wise substring search over long texts (the title filter runs one
// search over every title). Sixteen positions are tested at once where the
// processor allows it.
namespace SubstringSearch {
// The first position at or after `from` where `needle` (not empty) starts in
// `text`, or `size` when there is none.
std::size_t find(const char *text, std::size_t size, std::size_t from, const char *needle, std::size_t needleSize);
}
