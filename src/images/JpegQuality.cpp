// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "JpegQuality.h"

#include <cstdlib>
#include <limits>

namespace {

// The example tables of the JPEG standard, natural order.
constexpr std::array<int, 64> StandardLuminance = {
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};

constexpr std::array<int, 64> StandardChrominance = {
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
    24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// libjpeg's quality scaling with baseline limits.
int scaled(int base, int quality)
{
    // The scale is a percentage: quality 25 gives 200, 50 gives 100 and 75 gives 50, so a base of
    // 16 at quality 75 becomes (16 * 50 + 50) / 100 = 8. At 100 the scale is 0 and each entry is
    // raised to 1. Quality must be at least 1, since 0 would divide by zero.
    const int scale = quality < 50 ? 5000 / quality : 200 - quality * 2;
    const int value = (base * scale + 50) / 100;
    return value < 1 ? 1 : value > 255 ? 255 : value;
}

// Adds up the absolute differences entry by entry, so the table must be in the same order as the
// standard one; 0 means an exact match.
long distance(const std::array<int, 64> &standard, const std::array<uint16_t, 64> &table, int quality)
{
    long sum = 0;
    for (int i = 0; i < 64; ++i)
        sum += std::labs(long(scaled(standard[i], quality)) - long(table[i]));
    return sum;
}

} // namespace

int estimateJpegQuality(const JpegQuantTables &tables)
{
    if (!tables[0])
        return 0;
    int best = 0;
    long bestDistance = std::numeric_limits<long>::max();
    for (int quality = 1; quality <= 100; ++quality) {
        long d = distance(StandardLuminance, *tables[0], quality);
        if (tables[1])
            d += distance(StandardChrominance, *tables[1], quality);
        // Strictly less, so the lowest quality wins a tie.
        if (d < bestDistance) {
            bestDistance = d;
            best = quality;
        }
    }
    return best;
}
