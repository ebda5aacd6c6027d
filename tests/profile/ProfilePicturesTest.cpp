// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "GTestQt.h"
#include "profile/ProfilePictures.h"

#include <gtest/gtest.h>

namespace {

namespace P = ProfilePictures;

// Checks the drawn stars and loan icons by their size, by how much of them is painted and by their
// difference from each other, without stored reference images. The helper counts pixels with an
// alpha above zero, half-transparent ones included, so a blank picture gives 0 and fails.
int opaquePixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 0;
    return n;
}

TEST(ProfilePictures, StarsAreDrawnLitAndUnlit)
{
    const QImage lit = P::star(true);
    const QImage unlit = P::star(false);
    EXPECT_EQ(lit.size(), QSize(P::StarSize, P::StarSize));
    EXPECT_GT(opaquePixels(lit), P::StarSize * P::StarSize / 4);
    EXPECT_NE(lit, unlit);
    const QImage strip = P::starStrip(true);
    // Nine stars at 12 pixels each make the 108.
    EXPECT_EQ(strip.size(), QSize(108, P::StarSize));
    // Each star sits 12 pixels after the one before it.
    EXPECT_EQ(strip.copy(0, 0, P::StarSize, P::StarSize), strip.copy(8 * 12, 0, P::StarSize, P::StarSize));
    // QImage comparison also looks at the pixel format, so the piece of the strip is converted
    // before it is compared.
    EXPECT_EQ(strip.copy(0, 0, P::StarSize, P::StarSize).convertToFormat(lit.format()), lit);
}

TEST(ProfilePictures, ThreeDistinctLoanIcons)
{
    const QImage in = P::loanIcon(LoanIcon::In);
    const QImage out = P::loanIcon(LoanIcon::Out);
    const QImage overdue = P::loanIcon(LoanIcon::Overdue);
    for (const QImage *i : {&in, &out, &overdue}) {
        EXPECT_EQ(i->size(), QSize(14, 13));
        EXPECT_GT(opaquePixels(*i), 40);
    }
    EXPECT_NE(in, out);
    EXPECT_NE(out, overdue);
    EXPECT_NE(in, overdue);
}

} // namespace
