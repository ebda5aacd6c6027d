// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "AdvertTestFiles.h"
#include "advert/AdvertisementFileReader.h"
#include "settings/InstallationSettings.h"

#include <QImage>
#include <QProcess>
#include "ToolRun.h"

#include <gtest/gtest.h>

using namespace AdvertTest;

namespace {

// Tests the advert-render command from outside, by its exit code, its output streams and the PNG
// it writes, and checks the content of the default advertisement through the reader. The commands
// run through renderAdvert(), with input and output files in a temporary folder where a test makes
// its own. Exit code 1 stands for a file that cannot be shown and 2 for wrong usage.
const QString DefaultQad = QStringLiteral(MOVARA_BIN_DIR "/default.qad");

ToolRun renderAdvert(const QStringList &args)
{
    return runTool(QStringList{QStringLiteral("advert-render")} + args);
}

TEST(DefaultAdvertisementTest, TheShippedFileHoldsAGradientAPictureAMovingFadingTextAndTheMakersLink)
{
    AdvertisementFileReader reader;
    ASSERT_TRUE(reader.LoadAdvertisementFile(DefaultQad));
    EXPECT_GT(reader.header().frameCount, 1);
    bool gradient = false, picture = false, moving = false, fading = false;
    QStringList links;
    for (const AdvertisementStep &s : reader.steps()) {
        // One matching step anywhere in the file is enough, so each flag keeps its value once it
        // is set.
        gradient = gradient || (s.kind == 1 && s.fillMode != 0);
        if (s.kind == 2) {
            // The result is tested for null before use, so a step naming an absent resource just
            // does not count as a picture.
            const AdvertisementResource *r = reader.GetResource(s.resource);
            picture = picture || (r && r->isPicture());
        }
        if (s.kind == 3) {
            moving = moving || s.startPosition != s.endPosition;
            fading = fading || s.startTransparency != s.endTransparency;
            if (s.link)
                links << s.linkAddress;
        }
    }
    EXPECT_TRUE(gradient);
    EXPECT_TRUE(picture);
    EXPECT_TRUE(moving);
    EXPECT_TRUE(fading);
    // Comparing whole lists also fails on a second link or a repeated one.
    EXPECT_EQ(links, QStringList{InstallationSettings::defaults().makerSiteAddress});
}

TEST(AdvertRenderToolTest, RendersAFrameAsA215By130Png)
{
    Folder folder;
    const QString png = folder.path(QStringLiteral("frame.png"));
    const ToolRun r = renderAdvert({DefaultQad, QStringLiteral("30"), png});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("frame 30 of ")));
    const QImage image(png);
    // Stops the test on a wrong size, since the corner pixel read next must lie inside the image.
    ASSERT_EQ(image.size(), QSize(215, 130));
    // The bottom right corner has lost the teal that a frame starts with, so something was drawn
    // that far out.
    EXPECT_FALSE(isTeal(image.pixel(214, 129)));
    EXPECT_GT(countPixels(image, [](QRgb c) { return same(c, qRgb(255, 255, 255)); }), 50);   // the name
}

TEST(AdvertRenderToolTest, ComposesTheFrameItIsAsked)
{
    Folder folder;
    AdvertisementWriter w;
    w.header.frameCount = 3;
    // The fill covers frame 2 alone. Frame 1 must come out without red, which catches a tool that
    // ignores the frame number.
    w.addStep(AdvertisementStepRecord::fill(2, 2, fileColour(255, 0, 0)));
    const QString file = folder.write(w);
    for (int frame : {1, 2}) {
        const QString png = folder.path(QStringLiteral("f%1.png").arg(frame));
        ASSERT_EQ(renderAdvert({file, QString::number(frame), png}).exitCode, 0);
        EXPECT_EQ(same(QImage(png).pixel(100, 60), qRgb(255, 0, 0)), frame == 2);
    }
}

TEST(AdvertRenderToolTest, RefusalsAndWrongUsageFailLoudly)
{
    Folder folder;
    AdvertisementWriter newer;
    newer.header.versionMinor = 2;
    const QString png = folder.path(QStringLiteral("x.png"));
    ToolRun r = renderAdvert({folder.write(newer), QStringLiteral("1"), png});
    EXPECT_EQ(r.exitCode, 1);
    // stderr may begin with the platform's own notices.
    EXPECT_TRUE(r.err.endsWith(QStringLiteral("\nThis advertisement file version is not compatible with the current program.\n"))
                || r.err == QStringLiteral("This advertisement file version is not compatible with the current program.\n"))
        << r.err.toStdString();

    r = renderAdvert({folder.path(QStringLiteral("absent.qad")), QStringLiteral("1"), png});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("There is no advertisement file "))) << r.err.toStdString();

    // Too few arguments, a frame that is not a number, and frame 0, which is refused because
    // frames count from 1.
    for (const QStringList &args : {QStringList{DefaultQad}, QStringList{DefaultQad, QStringLiteral("zero"), png},
                                    QStringList{DefaultQad, QStringLiteral("0"), png}}) {
        r = renderAdvert(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains(QStringLiteral("usage: movara-tool advert-render FILE FRAME OUT.png\n")));
    }
    // The refused runs that name an output all share this path, so one check shows that none of
    // them left a picture behind.
    EXPECT_FALSE(QFile::exists(png));
}

} // namespace
