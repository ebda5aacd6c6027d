#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: Quillmark Software
"""A static HTTP server on 127.0.0.1 for the tests and benchmarks.

Serves --root with Python's http.server on a free port, prints "PORT <n>"
once it listens, and appends every requested path to --log. A few paths may
be told to misbehave: --close (the connection is closed unanswered),
--no-length (the body comes without Content-Length), --redirect FROM=TO (a
302 to TO), --delay PATH=SECONDS (the answer waits first). The faults below
work on the whole answer as it would go out (status line, headers, body):
--stall PATH=BYTES (that many bytes, then silence until the client leaves),
--drop PATH=BYTES (that many bytes, then the connection is reset),
--trickle PATH=BYTES:SECONDS (that many bytes at a time, one batch every
SECONDS, for as long as the client stays).
"""
import argparse
import functools
import http.server
import os
import socket
import struct
import sys
import threading
import time
import urllib.parse


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--root', required=True)
    parser.add_argument('--log', required=True)
    parser.add_argument('--close', action='append', default=[])
    parser.add_argument('--no-length', action='append', default=[])
    parser.add_argument('--redirect', action='append', default=[])
    parser.add_argument('--delay', action='append', default=[])
    parser.add_argument('--stall', action='append', default=[])
    parser.add_argument('--drop', action='append', default=[])
    parser.add_argument('--trickle', action='append', default=[])
    args = parser.parse_args()

    def pairs(values):
        return dict(v.split('=', 1) for v in values)

    redirects = pairs(args.redirect)
    delays = {p: float(s) for p, s in pairs(args.delay).items()}
    stalls = {p: int(n) for p, n in pairs(args.stall).items()}
    drops = {p: int(n) for p, n in pairs(args.drop).items()}
    trickles = {p: (int(n), float(s)) for p, (n, s) in
                ((p, v.split(':', 1)) for p, v in pairs(args.trickle).items())}
    log_lock = threading.Lock()

    class Handler(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *_):
            pass

        def whole_answer(self):
            try:
                with open(self.translate_path(self.path), 'rb') as f:
                    body = f.read()
                status = '200 OK'
            except OSError:
                body = b'<html><body>Not found</body></html>'
                status = '404 File not found'
            head = ('HTTP/1.0 %s\r\nContent-Type: application/octet-stream\r\n'
                    'Content-Length: %d\r\n\r\n' % (status, len(body)))
            return head.encode('latin-1') + body

        def wait_for_client_to_leave(self):
            try:
                while self.connection.recv(4096):
                    pass
            except OSError:
                pass

        def misbehave(self, path):
            answer = self.whole_answer()
            self.close_connection = True
            if path in stalls:
                self.wfile.write(answer[:stalls[path]])
                self.wfile.flush()
                self.wait_for_client_to_leave()
            elif path in drops:
                self.wfile.write(answer[:drops[path]])
                self.wfile.flush()
                # A reset, not an orderly close.
                self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack('ii', 1, 0))
            else:
                size, seconds = trickles[path]
                try:
                    for start in range(0, len(answer), size):
                        self.wfile.write(answer[start:start + size])
                        self.wfile.flush()
                        time.sleep(seconds)
                except OSError:
                    pass

        def do_GET(self):
            path = urllib.parse.unquote(self.path.split('?', 1)[0])
            with log_lock, open(args.log, 'a', encoding='utf-8') as log:
                log.write(path + '\n')
            if path in delays:
                time.sleep(delays[path])
            if path in stalls or path in drops or path in trickles:
                self.misbehave(path)
                return
            if path in args.close:
                self.close_connection = True
                return
            if path in redirects:
                self.send_response(302)
                self.send_header('Location', redirects[path])
                self.send_header('Content-Length', '0')
                self.end_headers()
                return
            if path in args.no_length:
                local = self.translate_path(self.path)
                try:
                    with open(local, 'rb') as f:
                        body = f.read()
                except OSError:
                    self.send_error(404)
                    return
                self.send_response(200)
                self.send_header('Content-Type', 'application/octet-stream')
                self.end_headers()
                self.wfile.write(body)
                self.close_connection = True
                return
            super().do_GET()

    handler = functools.partial(Handler, directory=os.path.abspath(args.root))
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
    server.daemon_threads = True
    print('PORT %d' % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == '__main__':
    sys.exit(main())
