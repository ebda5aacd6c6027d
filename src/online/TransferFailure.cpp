// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TransferFailure.h"

#include <QLocale>

namespace {

using Kind = TransferFailure::Kind;
using Stage = TransferFailure::Stage;

// Words a failure record as the one English sentence the user reads. plainText chooses by kind and
// hands a refusal to refusal(), which chooses by stage; numbers go through the helpers here, in
// English form whatever the system's locale. TransferError calls plainText while it is
// constructed, so the record must be filled in before that.
QString number(int value) { return QLocale(QLocale::English).toString(value); }

// 1 gives "1 second", 0 gives "0 seconds" and 1500 gives "1,500 seconds".
QString seconds(int value)
{
    return value == 1 ? QStringLiteral("1 second") : QStringLiteral("%1 seconds").arg(number(value));
}

// All texts go into one arg() call, which fills the places in a single pass. With chained calls, a
// "%2" inside the server's reply would be taken for a place to fill.
QString refusal(const TransferFailure &f)
{
    switch (f.stage) {
    case Stage::Greeting:
        return QStringLiteral("The mail server %1 refused the connection: %2").arg(f.server, f.reply);
    case Stage::Sender:
        return QStringLiteral("The mail server %1 refused the sender %2: %3").arg(f.server, f.address, f.reply);
    case Stage::Recipient:
        return QStringLiteral("The mail server %1 refused the recipient %2: %3").arg(f.server, f.address, f.reply);
    // Leaves the switch for the general sentence at the end.
    case Stage::Message:
        break;
    }
    return QStringLiteral("The mail server %1 refused the message: %2").arg(f.server, f.reply);
}

} // namespace

QString TransferFailure::plainText() const
{
    const bool mail = protocol == Protocol::Mail;
    const QString named = (mail ? QStringLiteral("The mail server ") : QStringLiteral("The server ")) + server;
    switch (kind) {
    case Kind::HostNotFound:
        return named + QStringLiteral(" could not be found.");
    case Kind::NotReached:
        return named + QStringLiteral(" could not be reached.");
    case Kind::ConnectTooLong:
        return named + QStringLiteral(" could not be reached within %1.").arg(seconds(limits.connectSeconds));
    case Kind::Stalled:
        return named + QStringLiteral(" did not answer within %1.").arg(seconds(limits.stallSeconds));
    case Kind::TooSlow:
        // For HTTP with limits of 100 bytes and 60 seconds: "The transfer from ... was stopped: it
        // ran at less than 100 bytes a second for 60 seconds."
        return QStringLiteral("The transfer %1 %2 was stopped: it ran at less than %3 bytes a second for %4.")
            .arg(mail ? QStringLiteral("to") : QStringLiteral("from"), server, number(limits.slowBytesPerSecond),
                 seconds(limits.slowSeconds));
    case Kind::ConnectionLost:
        return QStringLiteral("The connection to %1 was lost while %2.")
            .arg(server, mail ? QStringLiteral("the message was sent") : QStringLiteral("the file was received"));
    case Kind::NotHttp:
        return named + QStringLiteral(" gave an answer that is not HTTP.");
    case Kind::TooLarge:
        return named + QStringLiteral(" sent more than a QMS file can hold; the transfer was stopped.");
    case Kind::TooManyRedirects:
        return named + QStringLiteral(" sent the request on to other addresses too many times.");
    case Kind::NotAllowed:
        return QStringLiteral("The address \"%1\" cannot be fetched: only http and https addresses can.").arg(server);
    case Kind::Refused:
        return refusal(*this);
    case Kind::Cancelled:
        return QStringLiteral("The transfer was cancelled.");
    case Kind::Other:
        break;
    }
    return mail ? QStringLiteral("The message could not be sent through the mail server %1.").arg(server)
                : QStringLiteral("The transfer from the server %1 failed.").arg(server);
}

// The base is initialized before m_failure, so the text and detail are read before the record is
// moved from.
TransferError::TransferError(TransferFailure failure)
    : MovaraError(failure.plainText(), failure.detail), m_failure(std::move(failure))
{
}
