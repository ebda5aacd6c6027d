// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "GTestQt.h"
#include "base/Seam.h"

#include <QDateTime>
#include <QStringList>
#include <deque>
#include <memory>
#include <vector>

// A prompter that records every message and answers from queues. A question
// with no queued answer fails the running test and answers No.
class ScriptedPrompter final : public IPrompter
{
public:
    // One prompt as the program asked for it. Input boxes are stored here too, with kind Plain, an
    // OK button and no details.
    struct Shown
    {
        MessageKind kind;
        QString text;
        MessageButtons buttons;
        MessageAnswer defaultAnswer = MessageAnswer::Yes;
        QString details;
    };

    // Wraps its arguments in a plain request and goes through messageBox(), so both are recorded
    // and answered alike.
    MessageAnswer message(MessageKind kind, const QString &text, MessageButtons buttons) override;
    MessageAnswer messageBox(const MessageRequest &request) override;
    std::optional<QString> inputBox(const QString &caption, const QString &prompt,
                                    const QString &defaultText) override;
    QString openFileName(const FileDialogRequest &request) override;
    QString saveFileName(const FileDialogRequest &request) override;

    // Answers are used first in, first out: answerYes(2) followed by answerNo() gives Yes, Yes,
    // No.
    void answerYes(int times = 1) { for (int i = 0; i < times; ++i) m_answers.push_back(MessageAnswer::Yes); }
    void answerNo(int times = 1) { for (int i = 0; i < times; ++i) m_answers.push_back(MessageAnswer::No); }
    // A queued nullopt is handed back as it is, without failing the test, unlike an empty queue.
    void answerInput(std::optional<QString> text) { m_inputs.push_back(std::move(text)); }
    void answerFile(const QString &path) { m_files.push_back(path); }

    // A reference to the live list: later prompts add to it and clear() empties it, so copy it to
    // compare before and after.
    const std::vector<Shown> &shown() const { return m_shown; }
    QStringList texts() const;
    std::vector<FileDialogRequest> fileRequests() const { return m_fileRequests; }
    // Forgets only the recorded prompts; queued answers and recorded file requests stay.
    void clear() { m_shown.clear(); }

private:
    std::vector<Shown> m_shown;
    std::deque<MessageAnswer> m_answers;
    std::deque<std::optional<QString>> m_inputs;
    // Open and save dialogs both draw on this queue, in the order they are asked.
    std::deque<QString> m_files;
    std::vector<FileDialogRequest> m_fileRequests;
};

// A clock that stands still: now() changes only through set(). A pause does not move it on, so
// code that waits for time to pass needs the test to call set().
class FixedClock final : public IClock
{
public:
    explicit FixedClock(QDateTime now) : m_now(std::move(now)) {}
    QDateTime now() const override { return m_now; }
    void set(const QDateTime &now) { m_now = now; }
    // Records the pause instead of waiting.
    void pause(int milliseconds) override { m_pauses.push_back(milliseconds); }
    const std::vector<int> &pauses() const { return m_pauses; }

private:
    QDateTime m_now;
    std::vector<int> m_pauses;
};

// Keeps each address it is asked to open and starts no browser; the result says only whether the
// address counts as browsable.
class RecordingUrlOpener final : public IUrlOpener
{
public:
    bool open(const QUrl &address) override;
    std::vector<QUrl> opened;
};

// Installs scripted seam pieces for one test and puts the defaults back after.
class ScopedSeam
{
public:
    ScopedSeam();
    ~ScopedSeam();
    // The references stay valid as long as the ScopedSeam lives, so do not keep them beyond the
    // test.
    ScriptedPrompter &prompter() { return *m_prompter; }
    FixedClock &clock() { return *m_clock; }
    RecordingUrlOpener &opener() { return *m_opener; }

private:
    std::shared_ptr<ScriptedPrompter> m_prompter;
    std::shared_ptr<FixedClock> m_clock;
    std::shared_ptr<RecordingUrlOpener> m_opener;
};
