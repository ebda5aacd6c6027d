#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: Quillmark Software
"""A port on 127.0.0.1 whose connections never come up, for the tests.

Listens with a backlog of none and fills it with connections of its own that
it never accepts: the kernel then drops every further SYN, so a client's
connect waits as it would for a server that has gone from the network.
Prints "PORT <n>" and waits until it is ended.
"""
import socket
import sys
import time


def main():
    server = socket.socket()
    server.bind(('127.0.0.1', 0))
    server.listen(0)
    port = server.getsockname()[1]
    fillers = []
    for _ in range(3):
        filler = socket.socket()
        filler.setblocking(False)
        try:
            filler.connect(('127.0.0.1', port))
        except BlockingIOError:
            pass
        fillers.append(filler)
    time.sleep(0.2)
    print('PORT %d' % port, flush=True)
    try:
        while True:
            time.sleep(3600)
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == '__main__':
    sys.exit(main())
