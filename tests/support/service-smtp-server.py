#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: Quillmark Software
"""An SMTP server on 127.0.0.1 for the tests (aiosmtpd, Debian's python3-aiosmtpd).

Listens on a free port, prints "PORT <n>" once it does, and writes each
message it accepts to --out as message-<k>.json before it answers the DATA
command: the greeting identity, the envelope, the raw message and what
Python's email parser makes of it (decoded headers, each part with its
decoded content, the defects it found). --refuse-rcpt REPLY answers every
RCPT TO with REPLY instead of accepting it. --maildir DIR also delivers each
message, as received, into the Maildir DIR (tmp/, then new/), as a mail
server would.
"""
import argparse
import asyncio
import base64
import email
import email.policy
import json
import mailbox
import os
import sys

from aiosmtpd.smtp import SMTP


def describe(raw):
    message = email.message_from_bytes(raw, policy=email.policy.default)
    defects = [type(d).__name__ for d in message.defects]
    parts = []
    for part in message.iter_parts() if message.is_multipart() else []:
        defects += [type(d).__name__ for d in part.defects]
        content = part.get_payload(decode=True) or b''
        parts.append({
            'content_type': part.get_content_type(),
            'charset': part.get_content_charset() or '',
            'disposition': part.get_content_disposition() or '',
            'filename': part.get_filename() or '',
            'transfer_encoding': str(part.get('Content-Transfer-Encoding', '')),
            'content': base64.b64encode(content).decode('ascii'),
        })
    headers = {}
    for name in ('Date', 'From', 'Reply-To', 'To', 'Cc', 'Bcc', 'Subject', 'X-Mailer', 'MIME-Version'):
        values = message.get_all(name) or []
        headers[name] = [str(v) for v in values]
    return {
        'headers': headers,
        'header_names': [name for name, _ in message.raw_items()],
        'content_type': message.get_content_type(),
        'parts': parts,
        'defects': defects,
    }


class Handler:
    def __init__(self, out, refuse_rcpt, maildir):
        self.out = out
        self.refuse_rcpt = refuse_rcpt
        self.maildir = None
        if maildir:
            for sub in ('tmp', 'new', 'cur'):
                os.makedirs(os.path.join(maildir, sub), exist_ok=True)
            self.maildir = mailbox.Maildir(maildir, create=False)
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if self.refuse_rcpt:
            return self.refuse_rcpt
        envelope.rcpt_tos.append(address)
        return '250 OK'

    async def handle_DATA(self, server, session, envelope):
        raw = envelope.original_content
        self.count += 1
        record = {
            'greeting': session.host_name or '',
            'mail_from': envelope.mail_from,
            'rcpt_tos': envelope.rcpt_tos,
            'raw': base64.b64encode(raw).decode('ascii'),
        }
        record.update(describe(raw))
        path = os.path.join(self.out, 'message-%d.json' % self.count)
        with open(path + '.part', 'w', encoding='utf-8') as f:
            json.dump(record, f)
        os.replace(path + '.part', path)
        if self.maildir is not None:
            self.maildir.add(raw)
        return '250 Message accepted'


async def serve(args):
    handler = Handler(args.out, args.refuse_rcpt, args.maildir)
    loop = asyncio.get_running_loop()
    server = await loop.create_server(
        lambda: SMTP(handler, hostname='mail.test', decode_data=False), host='127.0.0.1', port=0)
    print('PORT %d' % server.sockets[0].getsockname()[1], flush=True)
    async with server:
        await server.serve_forever()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--out', required=True)
    parser.add_argument('--refuse-rcpt', default='')
    parser.add_argument('--maildir', default='')
    args = parser.parse_args()
    try:
        asyncio.run(serve(args))
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == '__main__':
    sys.exit(main())
