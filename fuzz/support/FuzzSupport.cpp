// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "FuzzSupport.h"

#include "ServiceFixtures.h"
#include "base/AppFolders.h"
#include "base/Seam.h"
#include "database/Catalogue.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace {

// Answers at once in place of a dialog, so that a run does not wait for a person; text and file
// names come back empty.
class YesPrompter final : public IPrompter
{
public:
    MessageAnswer message(MessageKind, const QString &, MessageButtons buttons) override
    {
        return buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
    }
    std::optional<QString> inputBox(const QString &, const QString &, const QString &) override { return std::nullopt; }
    QString openFileName(const FileDialogRequest &) override { return {}; }
    QString saveFileName(const FileDialogRequest &) override { return {}; }
};

// Members are destroyed in reverse order: the data module goes before the temporary folder that
// holds its catalogue, and the application goes after both.
struct Session
{
    // QGuiApplication keeps references to these, so they are declared before it and outlive it.
    int argc = 1;
    char name[8] = "fuzzing";
    char *argv[2] = {name, nullptr};
    std::unique_ptr<QGuiApplication> app;
    QTemporaryDir folder;
    std::unique_ptr<TDataMod> dataMod;
};

Session *current = nullptr;

Session &session()
{
    if (!current)
        current = new Session;
    return *current;
}

// Qt's own statics (the database connections among them) are destroyed at
// exit in the reverse order of their first use; the session must go first,
// so it is released by a handler registered after each such first use.
void releaseSession()
{
    delete current;
    // startFuzzing and dataModule both register this handler, so it can run twice; the null
    // pointer makes the second delete do nothing.
    current = nullptr;
}

} // namespace

namespace Fuzz {

void startFuzzing()
{
    Session &s = session();
    if (s.app)
        return;
    // Set before the application object is made, which is when Qt reads it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("MOVARA_HOME", QFile::encodeName(s.folder.path()));
    s.app = std::make_unique<QGuiApplication>(s.argc, s.argv);
    folders().createWorkingFolders();
    Seam::installPrompter(std::make_shared<YesPrompter>());
    std::atexit(releaseSession);
}

QString home() { return folders().application; }

AppFolders folders() { return AppFolders::fromApplicationFolder(session().folder.path()); }

TDataMod &dataModule()
{
    Session &s = session();
    if (!s.dataMod) {
        Catalogue::provisionIfMissing(Catalogue::resolveAlias(Catalogue::Alias, home()));
        s.dataMod = std::make_unique<TDataMod>(home());
        s.dataMod->create();
        // Handlers run in reverse order of registration, so this one, registered after create(),
        // runs before the statics first used there are destroyed; the one from startFuzzing would
        // come too late.
        std::atexit(releaseSession);
    }
    return *s.dataMod;
}

QString writeInput(const QString &name, const QByteArray &bytes)
{
    const QString path = home() + name;
    QFile file(path);
    // Targets reuse one name for every input, so without truncation the tail of a longer earlier
    // one would stay behind. A failed write ends the run through qFatal.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

QByteArray exchangeFileOf(const QByteArray &input)
{
    if (input.isEmpty())
        return {};
    const QByteArray rest = input.mid(1);
    return (input[0] & 1) ? rest : Fixtures::exchangeFile(rest);
}

} // namespace Fuzz

// The same start for every target.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::startFuzzing();
    return 0;
}
