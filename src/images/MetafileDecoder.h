// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QByteArray>
#include <QRgb>
#include <functional>

// Windows metafiles (WMF, with or without the placeable header) rendered with
// libwmf at 96 dots per inch, in the calling process. Nothing bounds the time
// or the memory libwmf takes over a hostile file, so the program never calls
// this itself: it draws metafiles in a short-lived child process
// (BoundedMetafile.h), and this is what the child runs.
//
// `begin` gets the picture's size before anything is drawn; returning false
// stops there. `line` then gets each line of pixels, top to bottom, as ARGB32.
// Returns false, without throwing, when the stream is not a metafile, the
// picture would be larger than MetafileMaxSide on a side, or libwmf fails.
// Everything libwmf allocated is released before it returns.
bool renderWindowsMetafile(const QByteArray &data, const std::function<bool(int width, int height)> &begin,
                           const std::function<void(const QRgb *line)> &line);

constexpr int MetafileMaxSide = 8192;
