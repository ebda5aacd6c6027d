// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ScriptedSeam.h"

#include <gtest/gtest.h>

namespace {

class SystemClockForTests final : public IClock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

} // namespace

MessageAnswer ScriptedPrompter::message(MessageKind kind, const QString &text, MessageButtons buttons)
{
    return messageBox(MessageRequest::plain(kind, text, buttons));
}

MessageAnswer ScriptedPrompter::messageBox(const MessageRequest &request)
{
    m_shown.push_back(Shown{request.kind, request.text, request.buttons, request.defaultAnswer, request.details});
    // A message with only an OK button takes nothing from the queue, so a notice between two
    // questions does not use up an answer.
    if (request.buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    if (m_answers.empty()) {
        ADD_FAILURE() << "unexpected question: " << request.text.toStdString();
        return MessageAnswer::No;
    }
    const MessageAnswer a = m_answers.front();
    m_answers.pop_front();
    return a;
}

std::optional<QString> ScriptedPrompter::inputBox(const QString &caption, const QString &prompt,
                                                  const QString &)
{
    // Caption and prompt share one text, as in "Rename|New name", so texts() lists input boxes
    // among the messages in the order shown.
    m_shown.push_back(Shown{MessageKind::Plain, caption + QLatin1Char('|') + prompt, MessageButtons::Ok,
                            MessageAnswer::Yes, QString()});
    if (m_inputs.empty()) {
        ADD_FAILURE() << "unexpected input box: " << prompt.toStdString();
        return std::nullopt;
    }
    auto a = m_inputs.front();
    m_inputs.pop_front();
    return a;
}

QString ScriptedPrompter::openFileName(const FileDialogRequest &request)
{
    m_fileRequests.push_back(request);
    // Unlike a question, a file dialog with nothing queued does not fail the test; it returns an
    // empty path.
    if (m_files.empty())
        return QString();
    const QString f = m_files.front();
    m_files.pop_front();
    return f;
}

QString ScriptedPrompter::saveFileName(const FileDialogRequest &request) { return openFileName(request); }

QStringList ScriptedPrompter::texts() const
{
    QStringList t;
    for (const Shown &s : m_shown)
        t << s.text;
    return t;
}

bool RecordingUrlOpener::open(const QUrl &address)
{
    // Recorded before the check, so a test also sees addresses that are refused.
    opened.push_back(address);
    return isBrowsableAddress(address);
}

ScopedSeam::ScopedSeam()
    : m_prompter(std::make_shared<ScriptedPrompter>()),
      m_clock(std::make_shared<FixedClock>(QDateTime(QDate(2026, 12, 21), QTime(10, 0)))),
      m_opener(std::make_shared<RecordingUrlOpener>())
{
    // Seam and this object share the same pieces, so what a test queues later through prompter()
    // still reaches the program.
    Seam::installPrompter(m_prompter);
    Seam::installClock(m_clock);
    Seam::installUrlOpener(m_opener);
}

ScopedSeam::~ScopedSeam()
{
    Seam::installClock(std::make_shared<SystemClockForTests>());
}
