// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CatalogueFixture.h"
#include "TempHome.h"

#include <QFile>
#include <QProcess>
#include "ToolRun.h"

#include <gtest/gtest.h>

namespace {

TEST(ProvisionInfoTest, ProvisionCreatesOnceAndInfoCountsEveryTable)
{
    TempHome home;
    ToolRun r = runTool({QStringLiteral("provision")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("created: ") + home.catalogue() + QLatin1Char('\n'));
    r = runTool({QStringLiteral("provision")});
    EXPECT_EQ(r.out, QStringLiteral("exists: ") + home.catalogue() + QLatin1Char('\n'));
    r = runTool({QStringLiteral("info")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("catalogue: ") + home.catalogue()
                         + QStringLiteral("\ncollection: 0\nactors: 0\nactorassgn: 0\nstudios: 0\n"
                                          "directproduce: 0\nonlinelist: 0\nregisteredusers: 0\n"));
}

TEST(ProvisionInfoTest, InfoCountsRows)
{
    CatalogueFixture db;
    db.addTitle(QStringLiteral("0000000001"), QStringLiteral("One"));
    db.addTitle(QStringLiteral("0000000002"), QStringLiteral("Two"));
    db.addStudio(QStringLiteral("Studio"));
    const ToolRun r = runTool({QStringLiteral("info")});
    EXPECT_TRUE(r.out.contains(QStringLiteral("\ncollection: 2\n"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("\nstudios: 1\n")));
}

TEST(ProvisionInfoTest, DamagedCatalogueAndWrongUsageFailLoudly)
{
    TempHome home;
    QFile f(home.catalogue());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'z'));
    f.close();
    ToolRun r = runTool({QStringLiteral("info")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("file is not a database"))) << r.err.toStdString();
    r = runTool({QStringLiteral("info"), QStringLiteral("extra")});
    EXPECT_EQ(r.exitCode, 2);
    r = runTool({QStringLiteral("no-such-command")});
    EXPECT_EQ(r.exitCode, 2);
}

} // namespace
