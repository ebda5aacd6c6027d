// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "LoopbackSmtpServer.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

namespace {

// A value that is missing or is no array gives an empty list, and an entry that is no string gives
// an empty string, so the accessors below need no checks of their own.
QStringList strings(const QJsonValue &value)
{
    QStringList out;
    for (const QJsonValue &v : value.toArray())
        out << v.toString();
    return out;
}

} // namespace

namespace {

QStringList serverArguments(const QString &out, const LoopbackSmtpServer::Options &options)
{
    QStringList args{QStringLiteral("--out"), out};
    const QPair<const char *, QString> given[] = {
        {"--refuse-rcpt", options.refuseRecipients}, {"--refuse-greeting", options.refuseGreeting},
        {"--refuse-mail", options.refuseSender},     {"--refuse-data", options.refuseData},
        {"--drop", options.dropAt},                  {"--stall", options.stallAt},
        {"--maildir", options.maildir},
    };
    // An option left empty passes no flag at all, so the script never sees a flag with an empty
    // value.
    for (const auto &[flag, value] : given)
        if (!value.isEmpty())
            args << QLatin1String(flag) << value;
    return args;
}

} // namespace

// m_out is declared before m_process, so the folder is there when the script starts writing to it
// and is removed only after the script has been killed.
LoopbackSmtpServer::LoopbackSmtpServer(const Options &options)
    : m_process(QStringLiteral("service-smtp-server.py"), serverArguments(m_out.path(), options))
{
}

std::vector<LoopbackSmtpServer::Received> LoopbackSmtpServer::messages() const
{
    QStringList names = QDir(m_out.path()).entryList({QStringLiteral("message-*.json")}, QDir::Files);
    // Sorted by number, since by name "message-10.json" would come before "message-2.json". The
    // two sections cut "message-10.json" to "10.json" and then to "10".
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return a.section(QLatin1Char('-'), 1).section(QLatin1Char('.'), 0, 0).toInt()
            < b.section(QLatin1Char('-'), 1).section(QLatin1Char('.'), 0, 0).toInt();
    });
    std::vector<Received> out;
    for (const QString &name : names) {
        QFile file(m_out.filePath(name));
        // A file that cannot be opened is left out, while one that does not parse still counts as
        // a message, with an empty record.
        if (file.open(QIODevice::ReadOnly))
            out.push_back(Received{QJsonDocument::fromJson(file.readAll()).object()});
    }
    return out;
}

QString LoopbackSmtpServer::Received::greeting() const { return record.value(QLatin1String("greeting")).toString(); }

QString LoopbackSmtpServer::Received::mailFrom() const { return record.value(QLatin1String("mail_from")).toString(); }

QStringList LoopbackSmtpServer::Received::recipients() const { return strings(record.value(QLatin1String("rcpt_tos"))); }

QByteArray LoopbackSmtpServer::Received::raw() const
{
    // The message travels as base64 because a JSON string could not carry arbitrary bytes
    // unchanged.
    return QByteArray::fromBase64(record.value(QLatin1String("raw")).toString().toLatin1());
}

QStringList LoopbackSmtpServer::Received::header(const QString &name) const
{
    // The name has to match the record's key exactly, upper and lower case included.
    return strings(record.value(QLatin1String("headers")).toObject().value(name));
}

QStringList LoopbackSmtpServer::Received::headerNames() const
{
    return strings(record.value(QLatin1String("header_names")));
}

QString LoopbackSmtpServer::Received::contentType() const
{
    return record.value(QLatin1String("content_type")).toString();
}

QStringList LoopbackSmtpServer::Received::defects() const { return strings(record.value(QLatin1String("defects"))); }

int LoopbackSmtpServer::Received::partCount() const
{
    return int(record.value(QLatin1String("parts")).toArray().size());
}

QString LoopbackSmtpServer::Received::part(int index, const char *field) const
{
    // An index past the last part, or a field the part lacks, gives an empty string rather than an
    // error.
    return record.value(QLatin1String("parts")).toArray().at(index).toObject().value(QLatin1String(field)).toString();
}

QByteArray LoopbackSmtpServer::Received::partContent(int index) const
{
    return QByteArray::fromBase64(part(index, "content").toLatin1());
}
