// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CredentialStore.h"

#include "base/MovaraError.h"
#include "base/WaitWithoutUserInput.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace {

// Implements ICredentialStore on QtKeychain, with all entries under one service name. Each
// operation sets up a job on the stack, lets runToEnd wait for it, and then turns the job's error
// into a result or a MovaraError. Callers thus see plain blocking calls although the library works
// asynchronously.
const QString Service = QStringLiteral("Movara");

void runToEnd(QKeychain::Job &job)
{
    // QtKeychain jobs delete themselves when finished by default; these live on the caller's stack
    // and are still asked for their error and data afterwards.
    job.setAutoDelete(false);
    QEventLoop loop;
    // Connected before the start, so the end of the job cannot be missed and leave the loop
    // running.
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    execWithoutUserInput(loop);
}

class KeychainCredentialStore final : public ICredentialStore
{
public:
    std::optional<QString> read(const QString &name) override
    {
        QKeychain::ReadPasswordJob job(Service);
        job.setKey(name);
        runToEnd(job);
        // A missing entry is a normal answer, kept apart from a store that fails, which throws.
        if (job.error() == QKeychain::EntryNotFound)
            return std::nullopt;
        if (job.error() != QKeychain::NoError)
            throw MovaraError(QStringLiteral("The credential store could not be read: %1")
                                  .arg(job.errorString()));
        return job.textData();
    }

    void write(const QString &name, const QString &secret) override
    {
        QKeychain::WritePasswordJob job(Service);
        job.setKey(name);
        job.setTextData(secret);
        runToEnd(job);
        if (job.error() != QKeychain::NoError)
            throw MovaraError(QStringLiteral("The credential store could not be written: %1")
                                  .arg(job.errorString()));
    }

    void remove(const QString &name) override
    {
        QKeychain::DeletePasswordJob job(Service);
        job.setKey(name);
        runToEnd(job);
        // Removing an entry that does not exist counts as done, so storing an empty password twice
        // does not fail.
        if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound)
            throw MovaraError(QStringLiteral("The credential store could not be changed: %1")
                                  .arg(job.errorString()));
    }
};

} // namespace

std::unique_ptr<ICredentialStore> makeKeychainCredentialStore()
{
    return std::make_unique<KeychainCredentialStore>();
}
