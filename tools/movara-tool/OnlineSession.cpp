// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "OnlineSession.h"

#include "ToolCommand.h"
#include "ToolSupport.h"
#include "base/AppFolders.h"
#include "database/TDataMod.h"
#include "settings/SettingsStore.h"

// Sets up what an online command needs and runs the fetches of the commands that take a list of
// UPCs. The parts are built in order of need: the host works on the catalogue, the locations on
// the host, and the profile operations on both. Members are destroyed in reverse, so none outlives
// what it refers to.
OnlineSession::OnlineSession(QTextStream &progress)
{
    const AppFolders folders = AppFolders::fromEnvironment();
    m_dataMod = openDataModule(folders);
    m_host = std::make_unique<HeadlessOnlineHost>(*m_dataMod, folders, SettingsStore::openDefault(folders), &progress);
    m_locations = std::make_unique<ServiceLocations>(*m_host);
    m_profiles = std::make_unique<OnlineProfiles>(*m_host, *m_locations);
}

// Defined here because the header only declares TDataMod, and unique_ptr needs the full type to
// delete it.
OnlineSession::~OnlineSession() = default;

void OnlineSession::report(const FetchEnd &end, const QString &what, QTextStream &err)
{
    if (end.how != FetchEnd::How::NotOnService && end.how != FetchEnd::How::Failed)
        return;
    err << what << "\n" << end.why << "\n";
    if (!end.details.isEmpty())
        err << "Details:\n" << QString(end.details).replace(QLatin1Char('\r'), QLatin1Char('\n')) << "\n";
    err.flush();
}

int fetchEach(const QString &command, const QStringList &arguments, QTextStream &out, QTextStream &err,
              FetchEnd (OnlineProfiles::*fetch)(const QString &, bool))
{
    QStringList upcs = arguments;
    const bool yes = takeFlag(upcs, QStringLiteral("--yes"));
    if (upcs.isEmpty()) {
        err << "usage: movara-tool " << command << " [--yes] UPC...\n";
        return 2;
    }
    const ToolPrompterScope prompter(err, yes);
    OnlineSession session(err);
    int exitCode = 0;
    // Declared after the session, so it ends first, while the catalogue still exists. It spans all
    // the fetches, also when the loop breaks off.
    const TDataMod::CommitBatch batch(session.dataModule());
    for (const QString &upc : upcs) {
        const FetchEnd end = (session.profiles().*fetch)(upc, true);
        if (end) {
            const std::optional<CollectionRow> row = session.dataModule().findCollection(upc);
            out << upc << "\t" << (row ? row->name() : QString()) << "\n";
            // Flushed per UPC, so finished ones show during a long run.
            out.flush();
            continue;
        }
        // One miss is enough for exit code 1, even if later UPCs succeed. If the second of three
        // fails in transfer, the third is not tried; if it is merely unknown to the service, the
        // third still is.
        exitCode = 1;
        OnlineSession::report(end, OnlineProfiles::profileNotRetrieved(upc), err);
        if (end.how == FetchEnd::How::Failed || end.how == FetchEnd::How::Cancelled)
            break;
    }
    return exitCode;
}
