// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <vector>

class TDataMod;
struct AppFolders;
struct ProfileContent;

namespace SampleCatalogue {

// Fills a catalogue that holds no DVD yet with the profiles, each stored as
// the profile reader stores a service profile (names matched and added by
// its rules), and their drawn covers in the images folder. All profiles go
// in in one transaction. Returns how many went in. Throws MovaraError when
// the catalogue already holds a DVD (nothing is changed) and on any store or
// file failure. Needs a QGuiApplication (fonts).
int fill(TDataMod &dataMod, const AppFolders &folders, const std::vector<ProfileContent> &profiles);

} // namespace SampleCatalogue
