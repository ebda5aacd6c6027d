// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>
#include <array>

class CollectionRow;

struct AudioTrack
{
    int content = 0;   // AudioContentNames, 0..8
    int format = 0;    // AudioFormatNames, 0..3
    int channels = 0;  // AudioChannelNames, 0..5
    bool operator==(const AudioTrack &) const = default;
};

// The eight tracks of the current profile, as the audio grid and the editor
// see them.
using AudioTrackBuffer = std::array<AudioTrack, 8>;

// A track whose AUDIO_LANG_n is blank is (0, 0, 0); otherwise its three columns.
AudioTrackBuffer audioTracksOf(const CollectionRow &row);

// The three cells of a grid row: content name, short format name, channel
// name; code 0 and codes outside their list show as empty cells.
std::array<QString, 3> audioTrackCells(const AudioTrack &track);
