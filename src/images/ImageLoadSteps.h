// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "TQMPicture.h"

// One cover file as the loader found it: whether the file exists, and the
// picture decoded from it (empty when it could not be decoded).
struct CoverFile
{
    bool exists = false;
    TQMPicture picture;
};

// The steps of one cover request. The loader calls each on the thread of the
// steps' context object (the user-interface thread) and waits until it ran.
class ImageLoadSteps
{
public:
    virtual ~ImageLoadSteps() = default;
    virtual void clearingStep() = 0;
    virtual void frontStep(const CoverFile &front) = 0;
    virtual void backStep(const CoverFile &back) = 0;
    virtual void largeViewStep() = 0;
};
