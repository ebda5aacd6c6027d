// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "AudioTracks.h"

#include "database/CollectionRow.h"
#include "database/Vocabulary.h"

// Turns the numbered audio columns of a collection row into a fixed buffer of tracks, and a
// track's codes into display texts.
AudioTrackBuffer audioTracksOf(const CollectionRow &row)
{
    AudioTrackBuffer tracks{};
    // Columns count from 1 and the array from 0: AUDIO_LANG_3 fills tracks[2], and a blank column
    // leaves a zeroed gap.
    for (int n = 1; n <= int(tracks.size()); ++n) {
        if (row.isBlank(Col::audioLang(n)))
            continue;
        tracks[n - 1] = AudioTrack{row.integer(Col::audioLang(n)), row.integer(Col::audioComp(n)),
                                   row.integer(Col::audioChannels(n))};
    }
    return tracks;
}

std::array<QString, 3> audioTrackCells(const AudioTrack &track)
{
    using namespace Vocabulary;
    return {nameOf(AudioContentNames(), track.content), nameOf(AudioFormatNames(), track.format),
            nameOf(AudioChannelNames(), track.channels)};
}
