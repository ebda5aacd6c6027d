// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "CatalogueFixture.h"
#include "GTestQt.h"
#include "LoopbackHttpServer.h"
#include "ScriptedSeam.h"
#include "ServiceFixtures.h"
#include "ServiceProfile.h"
#include "TestSettings.h"
#include "base/AppFolders.h"
#include "database/TDataMod.h"
#include "formats/ProfileTextForm.h"
#include "formats/ServiceFile.h"
#include "online/HttpClient.h"
#include "online/IOnlineHost.h"
#include "online/ITransport.h"
#include "online/MailMessage.h"
#include "online/ServiceLocations.h"
#include "online/SmtpClient.h"
#include "profile/ProfileLock.h"
#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

// The service's folder tree in a temporary folder, ready to be served.
class ServiceFolder
{
public:
    // The tree is rooted in the temporary folder with a trailing slash. m_dir is declared before
    // m_tree because members are built in declaration order and this initialiser already reads the
    // folder's path.
    ServiceFolder() : m_tree(m_dir.path() + QLatin1Char('/')) {}

    QString root() const { return m_dir.path() + QLatin1Char('/'); }
    const Fixtures::ServiceTree &tree() const { return m_tree; }
    // The server's path of a file under "AppData/Movara/Beta/".
    static QString path(const QString &relative) { return QStringLiteral("/AppData/Movara/Beta/") + relative; }
    // Puts arbitrary bytes where the server will look for them, bypassing the tree's own writers,
    // so that a test can serve a damaged or foreign file.
    void writeRaw(const QString &relative, const QByteArray &bytes) const
    {
        // path() starts with a slash and root() ends with one, so mid(1) drops the first of the
        // two: "redirect.qms" becomes root() + "AppData/Movara/Beta/redirect.qms". Missing parent
        // folders are made first; existing ones do no harm.
        QDir().mkpath(QFileInfo(root() + path(relative).mid(1)).absolutePath());
        Fixtures::writeFile(root() + path(relative).mid(1), bytes);
    }

    // A service profile: title, year, stamp and the service's lock mark.
    static Fixtures::ProfileFile profile(const QByteArray &upc, const QByteArray &title,
                                         const QDateTime &stamp = QDateTime(QDate(2005, 6, 1), QTime(12, 0)))
    {
        return serviceProfile(upc, title, stamp);
    }
    // Plain text stands in for the two JPEGs. It differs by UPC and by side, so a mix-up of covers
    // shows in a byte comparison.
    static Fixtures::ImageBundle bundle(const QByteArray &upc)
    {
        return Fixtures::ImageBundle{"front of " + upc, "back of " + upc};
    }
    // Adds one profile and, unless withBundle is false, its cover bundle. The quality only selects
    // where the bundle goes, so it has no effect without one.
    void addProfile(const QByteArray &upc, const QByteArray &title, bool withBundle = true, int quality = 0) const
    {
        m_tree.writeProfile(upc, profile(upc, title));
        if (withBundle)
            m_tree.writeBundle(quality, upc, bundle(upc));
    }

private:
    // Removes the folder and all that was written into it when the ServiceFolder is destroyed, so
    // a server that reads from root() must not outlive this object.
    QTemporaryDir m_dir;
    Fixtures::ServiceTree m_tree;
};

// A transfer window without a window: it writes down what the operations tell
// it, downloads through a real HTTP client and mails through a real SMTP client.
class RecordingTransport final : public ITransport
{
public:
    void BeginOperation(const QString &text) override { m_log << QStringLiteral("operation ") + text; }
    void BeginTask(const QString &text) override { m_log << QStringLiteral("task ") + text; }
    void SetStatus(const QString &text) override { m_log << QStringLiteral("status ") + text; }
    // Progress of a single task leaves no log entry; only the total does, as "total 50" for 50
    // percent.
    void SetTaskProgress(quint8) override {}
    void SetTotalProgress(quint8 percent) override { m_log << QStringLiteral("total %1").arg(percent); }
    void showWindow() override
    {
        m_visible = true;
        m_log << QStringLiteral("show");
    }
    void hideWindow() override
    {
        m_visible = false;
        m_log << QStringLiteral("hide");
    }
    // The address and limits are noted before the base class starts the transfer, so they are on
    // record even when it throws.
    HttpAnswer Get(const QString &url, const QString &path, const TransferLimits &limits) override
    {
        m_urls << url;
        m_limits = limits;
        return ITransport::Get(url, path, limits);
    }
    // The in-memory counterpart of the download above, recorded in the same way; the meanwhile
    // callback is handed on unchanged.
    HttpAnswer Get(const QString &url, QByteArray &body, const TransferLimits &limits,
                   const HttpClient::Meanwhile &meanwhile) override
    {
        m_urls << url;
        m_limits = limits;
        return ITransport::Get(url, body, limits, meanwhile);
    }
    // The message is stored before the sending is tried. An entry in mails() therefore shows that
    // a mail was handed over, not that a server took it.
    void SendMail(const MailMessage &message, const TransferLimits &limits) override
    {
        m_log << QStringLiteral("send");
        m_mails.push_back(message);
        m_limits = limits;
        ITransport::SendMail(message, limits);
    }

    bool visible() const { return m_visible; }
    HttpClient &httpClient() override { return m_http; }
    SmtpClient &smtpClient() override { return m_smtp; }
    // The limits of the latest transfer.
    TransferLimits limits() const { return m_limits; }
    QStringList log() const { return m_log; }
    QStringList urls() const { return m_urls; }
    const std::vector<MailMessage> &mails() const { return m_mails; }
    // Empties the log and the address list only. The mails, the latest limits and the visible
    // state carry on, so a test that clears between two steps must still count mails from the
    // start.
    void clear()
    {
        m_log.clear();
        m_urls.clear();
    }

private:
    HttpClient m_http;
    SmtpClient m_smtp;
    std::vector<MailMessage> m_mails;
    TransferLimits m_limits;
    QStringList m_log;
    QStringList m_urls;
    bool m_visible = false;
};

// The program around the online operations: a real catalogue and settings
// file in a fresh home, the recording transport, and a record of dial requests.
class TestOnlineHost final : public IOnlineHost
{
public:
    // The fixture is held by reference and must outlive the host. The folders and the settings
    // file both come from its home, so two hosts over different fixtures share nothing on disk.
    explicit TestOnlineHost(CatalogueFixture &db)
        : m_db(db), m_folders(db.home().folders()), m_store(SettingsStore::openIni(db.home().settingsFile()))
    {
        m_folders.createWorkingFolders();
        // Must come before the settings are read: m_settings is a copy made once, and a later
        // change to the store would not reach it.
        removeParentalControl(*m_store);
        m_settings = readAllSettings(*m_store).settings;
    }

    // The same object that settings() hands to the operations, so a change made here is seen the
    // next time they read it. Nothing in this class writes it back to the settings file.
    AppSettings &mutableSettings() { return m_settings; }
    // The object behind transport(), in its own type, so that tests can read what it recorded.
    RecordingTransport &recorder() { return m_transport; }
    int dialRequests = 0;
    // The state of noticeOpen at the latest dial request, which lets a test check the order of
    // notice and dialling after both are over.
    bool noticeOpenAtDial = false;
    int noticesShown = 0;
    bool noticeOpen = false;
    QStringList windowLog;  // enable/disable/front/general

    TDataMod &dataModule() override { return m_db.dataMod(); }
    const AppFolders &folders() const override { return m_folders; }
    const AppSettings &settings() const override { return m_settings; }
    SettingsStore &settingsStore() override { return *m_store; }
    QDateTime listLastReceived() const override { return m_listLastReceived; }
    void setListLastReceived(const QDateTime &when) override { m_listLastReceived = when; }
    ITransport &transport() override { return m_transport; }
    void dialWhenFirstNeeded() override
    {
        ++dialRequests;
        noticeOpenAtDial = noticeOpen;
    }
    // Counts each showing, while closeConnectingNotice() resets only the open flag; noticesShown
    // therefore tells how often the notice appeared during the whole test.
    void showConnectingNotice() override
    {
        ++noticesShown;
        noticeOpen = true;
    }
    void closeConnectingNotice() override { noticeOpen = false; }
    void setMainWindowEnabled(bool enabled) override
    {
        windowLog << (enabled ? QStringLiteral("enable") : QStringLiteral("disable"));
    }
    void bringMainWindowToFront() override { windowLog << QStringLiteral("front"); }
    void showGeneralFilterPage() override { windowLog << QStringLiteral("general"); }

private:
    CatalogueFixture &m_db;
    AppFolders m_folders;
    std::unique_ptr<SettingsStore> m_store;
    AppSettings m_settings;
    QDateTime m_listLastReceived;
    RecordingTransport m_transport;
};

// A catalogue, a service tree served on the loopback, and the host pointing
// its default base address at that server.
class OnlineTest : public ::testing::Test
{
protected:
    // The order of these members matters. The host is built from db, and destruction runs
    // backwards: locations goes before the server and the host it was made with, and the served
    // folder goes after the server.
    ScopedSeam seam;
    CatalogueFixture db;
    ServiceFolder service;
    TestOnlineHost host{db};
    std::unique_ptr<LoopbackHttpServer> server;
    std::unique_ptr<ServiceLocations> locations;

    void SetUp() override { serve(); }

    // (Re)starts the server with these options and a fresh run state.
    void serve(const LoopbackHttpServer::Options &options = {})
    {
        // Stops the old server first. Without this line the assignment below would build the new
        // server while the old one was still running.
        server.reset();
        server = std::make_unique<LoopbackHttpServer>(service.root(), options);
        // Read from the new server each time, so that the setting cannot keep pointing at the one
        // just stopped.
        host.mutableSettings().installation.serviceBaseAddress = server->baseAddress();
        // A new object forgets which base address was in force and whether the redirect file was
        // already asked for. The counters and the recorder of the host are not reset.
        locations = std::make_unique<ServiceLocations>(host);
    }

    TDataMod &dm() { return db.dataMod(); }
    // The name is appended directly, which relies on the folder strings ending in a separator.
    QString importFile(const QString &name) const { return host.folders().import + name; }
    QString imageFile(const QString &name) const { return host.folders().images + name; }
    static bool exists(const QString &path) { return QFileInfo::exists(path); }
    // The texts of the prompts caught by the seam; an empty list means that the operation stayed
    // silent.
    QStringList messages() { return seam.prompter().texts(); }
};
