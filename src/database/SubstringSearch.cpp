// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "SubstringSearch.h"

#include <bit>
#include <cstring>
#include <string_view>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define MOVARA_SSE2 1
#endif

namespace SubstringSearch {

std::size_t find(const char *text, std::size_t size, std::size_t from, const char *needle, std::size_t needleSize)
{
    // The needle's size is tested before the subtraction, which would otherwise wrap round for a
    // needle longer than the text.
    if (needleSize == 0 || needleSize > size || from > size - needleSize)
        return size;
    std::size_t at = from;
#ifdef MOVARA_SSE2
    // A position is a candidate when the needle's first and last bytes both
    // match there; only candidates are compared in full.
    const std::size_t last = needleSize - 1;
    const __m128i first = _mm_set1_epi8(needle[0]);
    const __m128i final = _mm_set1_epi8(needle[last]);
    // The second load reads up to at + last + 15, which must lie inside the text. With 40 bytes
    // and a needle of 5, blocks start at 0 and 16; positions from 32 are left to the plain search
    // below.
    for (; at + last + 16 <= size; at += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + at));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + at + last));
        unsigned mask = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, final))));
        while (mask != 0) {
            // Bit i of the mask stands for position at + i, so taking the lowest bit first gives
            // the earliest hit. Needles of one or two bytes are already fully compared by their
            // ends.
            const std::size_t hit = at + std::size_t(std::countr_zero(mask));
            if (needleSize <= 2 || std::memcmp(text + hit + 1, needle + 1, needleSize - 2) == 0)
                return hit;
            // Clears the lowest set bit to go on to the next candidate.
            mask &= mask - 1;
        }
    }
#endif
    const std::size_t found = std::string_view(text, size).find(std::string_view(needle, needleSize), at);
    return found == std::string_view::npos ? size : found;
}

} // namespace SubstringSearch
