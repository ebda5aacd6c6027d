// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

// The four video format boxes and the rules between them: "Pan & Scan" and
// "Full Frame" exclude each other (checking one unchecks the other), and
// "16 x 9 Enhanced" is enabled only while "Widescreen" is checked, keeping its
// own state otherwise. The rules run on every change, the display's included.
struct VideoFormats
{
    bool widescreen = false;
    bool panScan = false;
    bool fullFrame = false;
    bool enhanced16x9 = false;

    bool enhanced16x9Enabled() const { return widescreen; }

    void setWidescreen(bool on) { widescreen = on; }
    void setPanScan(bool on)
    {
        panScan = on;
        if (on)
            fullFrame = false;
    }
    void setFullFrame(bool on)
    {
        fullFrame = on;
        if (on)
            panScan = false;
    }
    void setEnhanced16x9(bool on) { enhanced16x9 = on; }

    // The display sets the boxes in the order Widescreen, Pan & Scan, Full
    // Frame, 16 x 9, so both of the exclusive pair read as Full Frame only.
    static VideoFormats displayed(bool lbx, bool pns, bool fullFrame, bool enhanced16x9)
    {
        VideoFormats v;
        v.setWidescreen(lbx);
        v.setPanScan(pns);
        v.setFullFrame(fullFrame);
        v.setEnhanced16x9(enhanced16x9);
        return v;
    }

    bool operator==(const VideoFormats &) const = default;
};
