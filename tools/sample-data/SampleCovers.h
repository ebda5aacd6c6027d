// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QImage>

struct ProfileContent;

// Cover pictures drawn from a profile's own fields, so the sample data set
// needs no picture files: the front shows the title over colours and shapes
// chosen by the UPC, the back the overview, the credits and a bar pattern of
// the UPC. The same profile always gives the same pictures. Needs a
// QGuiApplication (fonts).
namespace SampleCovers {
// The layout's size; the pictures are drawn at twice that, about the size of
// a scan.
constexpr int Width = 360;
constexpr int Height = 510;
constexpr int Scale = 2;
QImage front(const ProfileContent &profile);
QImage back(const ProfileContent &profile);
}
