// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <memory>

class CatalogueFixture;
class TfrmMain;
class TfrmTransport;

// The main window over db's catalogue and the settings its home holds now,
// with transport as its transfer window when one is given. Not shown, and its
// collection query not yet run.
std::unique_ptr<TfrmMain> openMainWindow(CatalogueFixture &db, TfrmTransport *transport = nullptr);
