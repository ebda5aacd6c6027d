// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "AudioTracks.h"

#include <QDialog>

class QComboBox;
class QPushButton;

// "Audio Track Information": the content, format and channels of one audio
// track. It starts at the track's codes and, after OK, gives the picked ones
// in track(); the caller writes them into the audio track buffer.
class TfrmEditAudioTrack : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmEditAudioTrack(const AudioTrack &track, QWidget *parent = nullptr);

    // The picked codes; an empty entry (or none) is code 0.
    AudioTrack track() const;

private:
    QComboBox *m_cmbAudioContents = nullptr;
    QComboBox *m_cmbAudioTypes = nullptr;
    QComboBox *m_cmbAudioChannels = nullptr;
    QPushButton *m_btnOK = nullptr;
    QPushButton *m_btnCancel = nullptr;
};
