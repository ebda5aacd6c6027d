// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "GTestQt.h"
#include "images/PictureRules.h"

#include <gtest/gtest.h>

namespace {

using PictureRules::Fit;

// Pins down the rules for placing and naming pictures with tables of inputs and expected results,
// with no widget or image file involved. One table gives a control size, a picture size and the
// fit flags, and expects the exact target rectangle. Another maps file names to the type text
// shown for them. Plain tests cover which names count as movies or sounds, and the percentage
// between control width and picture width.
struct RectCase
{
    const char *what;
    QSize control;
    QSize picture;
    Fit fit;
    QRect expected;
};

class DestinationRectTest : public ::testing::TestWithParam<RectCase>
{};

TEST_P(DestinationRectTest, PlacesThePicture)
{
    const RectCase &c = GetParam();
    EXPECT_EQ(PictureRules::destinationRect(c.control, c.picture, c.fit), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DestinationRectTest,
    ::testing::Values(
        RectCase{"tall picture reduced and centred", {201, 174}, {400, 600}, {false, true, true}, {42, 0, 116, 174}},
        RectCase{"small picture enlarged and centred", {200, 200}, {100, 50}, {false, true, true}, {0, 50, 200, 100}},
        RectCase{"ratio without centre starts at the corner", {200, 200}, {100, 50}, {false, true, false},
                 {0, 0, 200, 100}},
        RectCase{"stretch fills the control", {201, 174}, {400, 600}, {true, false, true}, {0, 0, 201, 174}},
        RectCase{"own size centred", {200, 100}, {50, 40}, {false, false, true}, {75, 30, 50, 40}},
        RectCase{"own size larger than the control, centred", {100, 100}, {300, 120}, {false, false, true},
                 {-100, -10, 300, 120}},
        RectCase{"own size at the corner", {200, 100}, {50, 40}, {false, false, false}, {0, 0, 50, 40}},
        RectCase{"no picture keeps factor one", {200, 100}, {0, 0}, {false, true, true}, {100, 50, 0, 0}}));

struct TypeCase
{
    const char *name;
    const char *type;
};

class PictureTypeTest : public ::testing::TestWithParam<TypeCase>
{};

TEST_P(PictureTypeTest, NamesTheKindByExtension)
{
    EXPECT_EQ(PictureRules::pictureTypeText(QString::fromLatin1(GetParam().name)), QString::fromLatin1(GetParam().type));
}

// Case is ignored, and an extension without a text of its own is put in capitals before " File".
// With no extension only " File" is left, leading space included. The dot in dir.d must not be
// taken for the start of an extension.
INSTANTIATE_TEST_SUITE_P(Cases, PictureTypeTest,
                         ::testing::Values(TypeCase{"cover.jpeg", "JPEG"}, TypeCase{"COVER.JPEG", "JPEG"},
                                           TypeCase{"/a/b/Cover.JpEg", "JPEG"}, TypeCase{"x.jpg", "JPEG"},
                                           TypeCase{"clip.mov", "QuickTime Movie"},
                                           TypeCase{"clip.QT", "QuickTime Movie"}, TypeCase{"notes.txt", "TXT File"},
                                           TypeCase{"pic.bmp", "Bitmap"}, TypeCase{"a.gif", "GIF"},
                                           TypeCase{"a.ico", "Icon"}, TypeCase{"a.wmf", "Metafile"},
                                           TypeCase{"a.emf", "Metafile"}, TypeCase{"a.mpeg", "MPEG Movie"},
                                           TypeCase{"a.avi", "AVI Movie"}, TypeCase{"a.wav", "WAV Audio File"},
                                           TypeCase{"a.mp3", "MP3 Audio File"}, TypeCase{"README", " File"},
                                           TypeCase{"dir.d/README", " File"}, TypeCase{"a.png", "PNG File"}));

TEST(PictureRulesTest, MovieAndSoundNames)
{
    for (const char *movie : {"a.mpg", "a.MPEG", "a.mov", "a.qt", "A.AVI"})
        EXPECT_TRUE(PictureRules::isMovieName(QString::fromLatin1(movie))) << movie;
    for (const char *sound : {"a.wav", "a.MP3"})
        EXPECT_TRUE(PictureRules::isSoundName(QString::fromLatin1(sound))) << sound;
    for (const char *picture : {"a.jpg", "a.bmp", "noextension", ""}) {
        EXPECT_FALSE(PictureRules::isMovieName(QString::fromLatin1(picture))) << picture;
        EXPECT_FALSE(PictureRules::isSoundName(QString::fromLatin1(picture))) << picture;
    }
    // The two groups do not overlap: a movie name is not a sound name as well.
    EXPECT_FALSE(PictureRules::isSoundName(QStringLiteral("a.avi")));
}

TEST(PictureRulesTest, PictureRatioIsTheControlWidthInPercentOfThePicture)
{
    EXPECT_EQ(PictureRules::pictureRatio(339, 678), 50);
    // 339 x 100 / 400 is 84.75, and the fraction is dropped, not rounded.
    EXPECT_EQ(PictureRules::pictureRatio(339, 400), 84);
    EXPECT_EQ(PictureRules::pictureRatio(200, 100), 200);
    // A picture without width gives 0, so the division by the picture width must not be reached.
    EXPECT_EQ(PictureRules::pictureRatio(339, 0), 0);
}

} // namespace
