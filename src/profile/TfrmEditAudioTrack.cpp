// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TfrmEditAudioTrack.h"

#include "database/Vocabulary.h"
#include "widgets/NamedWidget.h"
#include "widgets/OkCancelButtons.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Builds a list in which the row index is the code. A code without a row selects nothing: with six
// entries, 5 picks the last, while 6 and -1 leave the box empty.
QComboBox *pickList(QWidget *parent, const char *name, const QStringList &entries, int code)
{
    auto *list = named(new QComboBox(parent), name);
    list->addItems(entries);
    list->setCurrentIndex(code >= 0 && code < entries.size() ? code : -1);
    return list;
}

} // namespace

// The track is only read here to preselect the lists. Later changes live in the combo boxes until
// track() reads them, so the caller's track is never touched.
TfrmEditAudioTrack::TfrmEditAudioTrack(const AudioTrack &track, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEditAudioTrack"));
    setWindowTitle(QStringLiteral("Audio Track Information"));
    // CustomizeWindowHint with only a title leaves out the close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    // Each vocabulary list must stay in code order, because track() returns row indexes as codes.
    m_cmbAudioContents = pickList(this, "cmbAudioContents", Vocabulary::AudioContentNames(), track.content);
    m_cmbAudioTypes = pickList(this, "cmbAudioTypes", Vocabulary::AudioFormatLongNames(), track.format);
    m_cmbAudioChannels = pickList(this, "cmbAudioChannels", Vocabulary::AudioChannelNames(), track.channels);

    auto *form = new QGridLayout;
    const std::pair<const char *, QComboBox *> rows[] = {
        {"Contents:", m_cmbAudioContents}, {"Format:", m_cmbAudioTypes}, {"Channels:", m_cmbAudioChannels}};
    int r = 0;
    for (const auto &[caption, list] : rows) {
        form->addWidget(new QLabel(QString::fromLatin1(caption), this), r, 0);
        // r goes up only after the list is placed, so a caption and its list share a row: both use
        // 0, then the next pair uses 1.
        form->addWidget(list, r++, 1);
    }
    form->setColumnMinimumWidth(1, 200);

    const OkCancelButtons buttons = OkCancelButtons::create(this);
    m_btnOK = buttons.ok;
    m_btnCancel = buttons.cancel;

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons.row);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// An empty box has index -1, which max() turns into 0. A track opened with a code beyond its list
// therefore comes back with 0 there unless an entry is picked.
AudioTrack TfrmEditAudioTrack::track() const
{
    return AudioTrack{std::max(0, m_cmbAudioContents->currentIndex()), std::max(0, m_cmbAudioTypes->currentIndex()),
                      std::max(0, m_cmbAudioChannels->currentIndex())};
}
