// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "widgets/ErrorReportingApplication.h"

#include <gtest/gtest.h>

// Runs the GoogleTest cases under an ErrorReportingApplication, choosing the offscreen platform
// before constructing it because Qt reads QT_QPA_PLATFORM then.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ErrorReportingApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
