// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "Seam.h"

#include "WaitWithoutUserInput.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>
#include <stdexcept>

// Keeps the process-wide prompter, clock, random generator and address opener, together with the
// shorthands that reach them. The getters hand out references into one shared state, whose
// defaults refuse questions, drop messages and open no address until an install function swaps a
// piece. The message shorthands go through the prompter installed at that moment, so replacing it
// redirects them too. The default pause() returns at once for zero or less and otherwise waits in
// an event loop that drops user input.
void IClock::pause(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    // Without an application object there are no events to handle, so the thread simply sleeps.
    if (!QCoreApplication::instance()) {
        QThread::msleep(ulong(milliseconds));
        return;
    }
    QEventLoop loop;
    // The timer can fire only once the loop runs, so even a very short wait cannot quit it too
    // early.
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    execWithoutUserInput(loop);
}

namespace {

class SystemClock final : public IClock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class StdRandom final : public IRandom
{
public:
    void seed(quint32 value) override { m_gen.seed(value); }
    int below(int bound) override { return int(m_gen.bounded(quint32(bound))); }

private:
    // The fixed seed gives the same sequence in every run until seed() is called.
    QRandomGenerator m_gen{1u};
};

// Until a real prompter is installed, every question is refused and every
// message is kept off the screen; the command-line tool relies on this.
class SilentPrompter final : public IPrompter
{
public:
    MessageAnswer message(MessageKind, const QString &, MessageButtons buttons) override
    {
        return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
    }
    std::optional<QString> inputBox(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    QString openFileName(const FileDialogRequest &) override { return {}; }
    QString saveFileName(const FileDialogRequest &) override { return {}; }
};

class RefusingOpener final : public IUrlOpener
{
public:
    bool open(const QUrl &) override { return false; }
};

struct SeamState
{
    std::shared_ptr<IPrompter> prompter = std::make_shared<SilentPrompter>();
    std::shared_ptr<IClock> clock = std::make_shared<SystemClock>();
    std::shared_ptr<IRandom> random = std::make_shared<StdRandom>();
    std::shared_ptr<IUrlOpener> opener = std::make_shared<RefusingOpener>();
};

// Built on first use, so the defaults are ready even for a call made during static initialisation.
SeamState &state()
{
    static SeamState s;
    return s;
}

template<typename T>
void replace(std::shared_ptr<T> &slot, std::shared_ptr<T> value)
{
    // Refusing null before the slot changes lets the getters dereference it unchecked, and keeps
    // the old piece in place.
    if (!value)
        throw std::invalid_argument("seam piece must not be null");
    // This drops the slot's share of the old piece, so a reference taken from a getter earlier
    // must not be used after an install.
    slot = std::move(value);
}

} // namespace

namespace Seam {
IPrompter &prompter() { return *state().prompter; }
IClock &clock() { return *state().clock; }
IRandom &random() { return *state().random; }
IUrlOpener &urlOpener() { return *state().opener; }

void installPrompter(std::shared_ptr<IPrompter> p) { replace(state().prompter, std::move(p)); }
void installClock(std::shared_ptr<IClock> c) { replace(state().clock, std::move(c)); }
void installRandom(std::shared_ptr<IRandom> r) { replace(state().random, std::move(r)); }
void installUrlOpener(std::shared_ptr<IUrlOpener> o) { replace(state().opener, std::move(o)); }

MessageAnswer show(const MessageRequest &request) { return prompter().messageBox(request); }

void showError(const QString &text)
{
    prompter().message(MessageKind::Error, text, MessageButtons::Ok);
}

void showError(const QString &text, const QString &details)
{
    if (details.isEmpty()) {
        showError(text);
        return;
    }
    MessageRequest request = MessageRequest::plain(MessageKind::Error, text, MessageButtons::Ok);
    request.details = details;
    show(request);
}

void showWarning(const QString &text)
{
    prompter().message(MessageKind::Warning, text, MessageButtons::Ok);
}

void showInformation(const QString &text)
{
    prompter().message(MessageKind::Information, text, MessageButtons::Ok);
}

// Any answer but Yes counts as a refusal, including the No of the default prompter.
bool confirm(const QString &text)
{
    return prompter().message(MessageKind::Confirmation, text, MessageButtons::YesNo)
        == MessageAnswer::Yes;
}

bool warnYesNo(const QString &text)
{
    return prompter().message(MessageKind::Warning, text, MessageButtons::YesNo)
        == MessageAnswer::Yes;
}

QDateTime now() { return clock().now(); }
} // namespace Seam

// The host check turns away an address that has the right scheme but names no server; a "file:" or
// "mailto:" address already fails on its scheme.
bool isBrowsableAddress(const QUrl &address)
{
    const QString scheme = address.scheme().toLower();
    return address.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !address.host().isEmpty();
}
