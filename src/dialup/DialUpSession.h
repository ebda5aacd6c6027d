// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "DialUpChoice.h"
#include "IDialUp.h"

#include <QString>
#include <functional>
#include <memory>

// The dial-up state of one run: the connection handle, whether this run's dial
// left a line up (the dialled mark) and the entry it dialled. A run dials at
// most once, whether that dial worked or not; a failed dial is silent. Lines
// this run did not make are never hung up. Everything runs on the
// user-interface thread and blocks it while a dial is under way (windows keep
// painting).
class DialUpSession
{
public:
    using Backend = std::function<std::unique_ptr<IDialUp>()>;
    // The choice is asked for at each step, so changed options apply. The
    // remote-access layer is made by backend on first use (NetworkManager on
    // the system bus, or none).
    explicit DialUpSession(std::function<DialUpChoice()> choice, Backend backend = makeSystemDialUp);
    ~DialUpSession();

    // The notice shown while the dial at start runs (the splash window's
    // connecting picture and label).
    struct ConnectingNotice
    {
        std::function<void(const QString &entry)> show;
        std::function<void()> hide;
    };

    // At the main window's first show: with ConnectWhen 1 and no dial-up line
    // up, dials the entry while the notice "Connecting to " + entry is shown.
    // Throws as DialWhenFirstNeeded does.
    void DialAtStart(const ConnectingNotice &notice);

    // For the service address resolution, once per run before its first
    // download: with ConnectWhen 2 and no dial-up line up, dials the entry
    // (the caller's connecting notice is on screen). Calls after the first do
    // nothing, so a second online command never dials, even when the line has
    // dropped. Throws MovaraError only when the stored password cannot be read
    // from the credential store; the dial then counts as made.
    void DialWhenFirstNeeded();

    // The close sequence, after unsaved changes were dealt with: when this
    // run's dial left a line up, asks "Close connection to <entry>?" and hangs
    // up on Yes. Asks at most once.
    void OfferHangUp();

    // The layer the options dialog lists entries and reads their saved
    // credentials from.
    IDialUp &remoteAccess();

    bool dialled() const { return m_dialled; }
    const QString &dialledEntry() const { return m_dialledEntry; }
    const QString &connectionHandle() const { return m_handle; }

private:
    void dial(const DialUpChoice &choice, const ConnectingNotice *notice);

    std::function<DialUpChoice()> m_choice;
    Backend m_backend;
    std::unique_ptr<IDialUp> m_remoteAccess;
    QString m_handle;
    QString m_dialledEntry;
    bool m_dialled = false;
    bool m_dialMade = false;
    bool m_firstNeedSeen = false;
};
