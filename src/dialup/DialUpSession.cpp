// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "DialUpSession.h"

#include "base/Seam.h"

DialUpSession::DialUpSession(std::function<DialUpChoice()> choice, Backend backend)
    : m_choice(std::move(choice)), m_backend(std::move(backend))
{
}

DialUpSession::~DialUpSession() = default;

IDialUp &DialUpSession::remoteAccess()
{
    if (!m_remoteAccess)
        m_remoteAccess = m_backend();
    return *m_remoteAccess;
}

void DialUpSession::DialAtStart(const ConnectingNotice &notice)
{
    const DialUpChoice choice = m_choice();
    if (choice.connectWhen != 1 || m_dialMade || remoteAccess().IsDialUpConnected())
        return;
    dial(choice, &notice);
}

void DialUpSession::DialWhenFirstNeeded()
{
    if (m_firstNeedSeen)
        return;
    m_firstNeedSeen = true;
    const DialUpChoice choice = m_choice();
    if (choice.connectWhen != 2 || m_dialMade || remoteAccess().IsDialUpConnected())
        return;
    dial(choice, nullptr);
}

void DialUpSession::dial(const DialUpChoice &choice, const ConnectingNotice *notice)
{
    m_dialMade = true;
    IDialUp &layer = remoteAccess();
    // An entry the phone book does not hold cannot be dialled: nothing to show,
    // and no reason to open the credential store.
    if (!layer.ListEntries().contains(choice.entry))
        return;
    const QString password = choice.useDefaults || !choice.readPassword ? QString() : choice.readPassword();
    if (notice && notice->show)
        notice->show(choice.entry);
    const DialUpResult result = layer.DialEntry(choice.entry, choice.useDefaults, choice.user, password);
    if (notice && notice->hide)
        notice->hide();
    m_handle = result.handle;
    // The line counts as ours only when our own dial brought it up.
    if (result.ok && layer.IsDialUpConnected()) {
        m_dialled = true;
        m_dialledEntry = choice.entry;
    }
}

void DialUpSession::OfferHangUp()
{
    if (!m_dialled)
        return;
    m_dialled = false;
    if (Seam::confirm(QStringLiteral("Close connection to ") + m_dialledEntry + QStringLiteral("?")))
        remoteAccess().HangUp(m_handle);
}
