#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: Quillmark Software
"""An SMTP server on 127.0.0.1 for the tests (aiosmtpd, Debian's python3-aiosmtpd).

Listens on a free port, prints "PORT <n>" once it does, and writes each
message it accepts to --out as message-<k>.json before it answers the DATA
command: the greeting identity, the envelope, the raw message and what
Python's email parser makes of it (decoded headers, each part with its
decoded content, the defects it found). A stage of the dialogue may be told
to misbehave: --refuse-greeting REPLY (the server greets with REPLY instead
of 220), --refuse-mail REPLY, --refuse-rcpt REPLY and --refuse-data REPLY (the
answer to MAIL FROM, to every RCPT TO, and to the end of the message's data);
--drop STAGE resets the connection there and --stall STAGE never answers
there, STAGE being greeting, mail, rcpt or data. --maildir DIR also delivers
each message, as received, into the Maildir DIR (tmp/, then new/), as a mail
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


async def misbehave(server, stage, args):
    """Drops or stalls at the stage when told to; False when it goes on."""
    if args.drop == stage:
        server.transport.abort()
        return True
    if args.stall == stage:
        await asyncio.Event().wait()
    return False


class FaultySMTP(SMTP):
    """Greets as told: refused, dropped, stalled or as aiosmtpd does."""

    def __init__(self, handler, args, **kwargs):
        super().__init__(handler, **kwargs)
        self.args = args
        self.greeted = False

    async def push(self, status):
        if not self.greeted:
            self.greeted = True
            if await misbehave(self, 'greeting', self.args):
                return
            if self.args.refuse_greeting:
                status = self.args.refuse_greeting
        await super().push(status)


class Handler:
    def __init__(self, out, args):
        self.out = out
        self.args = args
        self.maildir = None
        if args.maildir:
            for sub in ('tmp', 'new', 'cur'):
                os.makedirs(os.path.join(args.maildir, sub), exist_ok=True)
            self.maildir = mailbox.Maildir(args.maildir, create=False)
        self.count = 0

    async def handle_MAIL(self, server, session, envelope, address, mail_options):
        if await misbehave(server, 'mail', self.args):
            return '250 OK'
        if self.args.refuse_mail:
            return self.args.refuse_mail
        envelope.mail_from = address
        envelope.mail_options.extend(mail_options)
        return '250 OK'

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if await misbehave(server, 'rcpt', self.args):
            return '250 OK'
        if self.args.refuse_rcpt:
            return self.args.refuse_rcpt
        envelope.rcpt_tos.append(address)
        return '250 OK'

    async def handle_DATA(self, server, session, envelope):
        if await misbehave(server, 'data', self.args):
            return '250 OK'
        if self.args.refuse_data:
            return self.args.refuse_data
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
    handler = Handler(args.out, args)
    loop = asyncio.get_running_loop()
    server = await loop.create_server(
        lambda: FaultySMTP(handler, args, hostname='mail.test', decode_data=False), host='127.0.0.1', port=0)
    print('PORT %d' % server.sockets[0].getsockname()[1], flush=True)
    async with server:
        await server.serve_forever()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--out', required=True)
    stages = ('greeting', 'mail', 'rcpt', 'data')
    parser.add_argument('--refuse-greeting', default='')
    parser.add_argument('--refuse-mail', default='')
    parser.add_argument('--refuse-rcpt', default='')
    parser.add_argument('--refuse-data', default='')
    parser.add_argument('--drop', choices=stages)
    parser.add_argument('--stall', choices=stages)
    parser.add_argument('--maildir', default='')
    args = parser.parse_args()
    try:
        asyncio.run(serve(args))
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == '__main__':
    sys.exit(main())
