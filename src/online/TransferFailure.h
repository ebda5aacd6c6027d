// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "base/MovaraError.h"
#include "settings/InstallationSettings.h"

#include <QString>

// How a transfer failed, in the terms its message needs: what went wrong,
// with which server, and what the server said.
struct TransferFailure
{
    enum class Protocol { Http, Mail };
    enum class Kind
    {
        HostNotFound,      // the server's name does not resolve
        NotReached,        // nothing answered at the server's address
        ConnectTooLong,    // no connection within the connect limit
        Stalled,           // nothing moved for the stall limit
        TooSlow,           // under the slow limit's rate for its whole span
        ConnectionLost,    // the connection broke off before the end
        NotHttp,           // the answer was no HTTP
        TooLarge,          // more than a service file may hold
        TooManyRedirects,
        NotAllowed,        // an address the client does not fetch (its scheme)
        Refused,           // the mail server refused a step of the dialogue
        Cancelled,         // stopped by the user
        Other,
    };
    // The step of the mail dialogue that was refused.
    enum class Stage { Greeting, Sender, Recipient, Message };

    Protocol protocol = Protocol::Http;
    Kind kind = Kind::Other;
    Stage stage = Stage::Greeting;
    QString server;   // host name or address (the whole address for NotAllowed)
    QString reply;    // the server's own answer, when it gave one
    QString address;  // the refused sender or recipient
    TransferLimits limits;
    QString detail;   // the transfer library's own account

    // One plain sentence, e.g. "The server 127.0.0.1 did not answer within 30 seconds."
    QString plainText() const;
};

// A transfer that failed: the text is the failure's plain sentence, the
// detail its technical account.
class TransferError : public MovaraError
{
public:
    explicit TransferError(TransferFailure failure);
    const TransferFailure &failure() const { return m_failure; }
    bool cancelled() const { return m_failure.kind == TransferFailure::Kind::Cancelled; }

private:
    TransferFailure m_failure;
};
