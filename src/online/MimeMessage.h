// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// A mail message as a mail server delivers it (RFC 5322 with MIME), taken
// apart into its leaf parts: what the service needs to find the contribution
// file a message carries. Nested multiparts are followed a few levels deep.
namespace MimeMessage {

struct Part
{
    QByteArray contentType;  // "type/subtype", lower case; "text/plain" when not given
    QByteArray disposition;  // "inline", "attachment" or empty, lower case
    QString fileName;        // from the disposition's filename or the type's name
    QByteArray body;         // transfer decoding undone
    bool damaged = false;    // the transfer encoding could not be undone
    bool isAttachment() const { return disposition == "attachment" || !fileName.isEmpty(); }
};

// The leaf parts in message order; a message without MIME is one text part.
// Never fails: what cannot be read is left out or marked damaged.
std::vector<Part> parse(const QByteArray &raw);

// A header's value with its parameters ("type/subtype; name=value").
struct HeaderValue
{
    QByteArray value;                                  // lower case
    std::optional<QString> parameter(const QByteArray &name) const;
    QByteArray rest;                                   // the parameters as written
};
HeaderValue parseHeaderValue(const QByteArray &text);

} // namespace MimeMessage
