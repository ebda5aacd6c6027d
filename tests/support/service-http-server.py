#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: Quillmark Software
"""A static HTTP server on 127.0.0.1 for the tests and benchmarks.

Serves --root with Python's http.server on a free port, prints "PORT <n>"
once it listens, and appends every requested path to --log. A few paths may
be told to misbehave: --close (the connection is closed unanswered),
--no-length (the body comes without Content-Length), --redirect FROM=TO (a
302 to TO), --delay PATH=SECONDS (the answer waits first).
"""
import argparse
import functools
import http.server
import os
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
    args = parser.parse_args()

    redirects = dict(r.split('=', 1) for r in args.redirect)
    delays = {p: float(s) for p, s in (d.split('=', 1) for d in args.delay)}
    log_lock = threading.Lock()

    class Handler(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *_):
            pass

        def do_GET(self):
            path = urllib.parse.unquote(self.path.split('?', 1)[0])
            with log_lock, open(args.log, 'a', encoding='utf-8') as log:
                log.write(path + '\n')
            if path in delays:
                time.sleep(delays[path])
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
