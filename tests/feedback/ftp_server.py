#!/usr/bin/python3
"""FTP server on 127.0.0.1 for the feedback tests (pyftpdlib).

Reads the account from standard input (user name, then password, one a line), serves --root, and prints
"PORT <n>" once it listens on a free port. Then it prints one line per event, flushed at once:
    CMD <command> [<argument>]     every command received (the argument of PASS is not printed)
    STORED <A|I> <path>            a completed upload, its transfer type and its path below --root
    DISCONNECT                     a client's control connection has closed
    RELEASED <command> [gone]      a held command has been answered ("gone": its client had left already)
The server stores what arrives on the wire byte for byte, also in ASCII type, so that a test sees exactly
the bytes the program sent. Further lines on standard input are orders: "release" answers the held
commands (--hold). It ends when its standard input closes (the test, or the test's process, is gone).

Options that make it misbehave for a test:
    --perm PERMS       pyftpdlib permissions of the account (default "elmw": upload only)
    --stall CMD        never answer the command CMD (for example MKD)
    --hold CMD         answer the command CMD only when told to ("release"), however late that is: as a
                       server does that answers after the client has given up
    --pace BYTES       read uploads at about BYTES per second, in small steady steps
    --login-dir DIR    start the session in DIR (below --root) instead of the root
"""

import argparse
import logging
import os
import socket
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer

PACE_STEP = 0.01  # seconds between paced reads


def say(*words):
    sys.stdout.write(" ".join(str(w) for w in words) + "\n")
    sys.stdout.flush()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--perm", default="elmw")
    parser.add_argument("--stall", default="")
    parser.add_argument("--hold", default="")
    parser.add_argument("--pace", type=int, default=0)
    parser.add_argument("--login-dir", default="")
    args = parser.parse_args()

    user = sys.stdin.readline().rstrip("\n")
    password = sys.stdin.readline().rstrip("\n")
    root = os.path.realpath(args.root)

    # Commands held back (--hold), answered from the server's own loop once the test says "release".
    held = []
    release = threading.Event()

    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm=args.perm)

    class RawDTPHandler(DTPHandler):
        chunk = max(1024, int(args.pace * PACE_STEP)) if args.pace else 0

        def __init__(self, sock, cmd_channel):
            if self.chunk:
                sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 16384)
                self.ac_in_buffer_size = self.chunk
            super().__init__(sock, cmd_channel)

        def _posix_ascii_data_wrapper(self, chunk):
            return chunk

        def handle_read(self):
            super().handle_read()
            if self.chunk and not self._closed and self.receive:
                self.del_channel()
                self.ioloop.call_later(PACE_STEP, self._resume, _errback=self.handle_error)

        handle_read_event = handle_read

        def _resume(self):
            if not self._closed:
                self.add_channel(events=self.ioloop.READ)

    class Handler(FTPHandler):
        dtp_handler = RawDTPHandler
        auth_failed_timeout = 0
        banner = "feedback test server ready"

        def pre_process_command(self, line, cmd, arg):
            say("CMD", cmd if cmd == "PASS" else line)
            if cmd == args.stall:
                return
            if cmd == args.hold and not release.is_set():
                held.append((self, line, cmd, arg))
                return
            super().pre_process_command(line, cmd, arg)

        def on_login(self, username):
            if args.login_dir:
                self.fs.cwd = "/" + args.login_dir

        def on_disconnect(self):
            say("DISCONNECT")

        def on_file_received(self, file):
            kind = "A" if self._current_type == "a" else "I"
            say("STORED", kind, os.path.relpath(file, root))

    Handler.authorizer = authorizer
    logging.basicConfig(level=logging.ERROR)
    server = FTPServer(("127.0.0.1", 0), Handler)
    say("PORT", server.socket.getsockname()[1])

    def answer_held():
        while release.is_set() and held:
            handler, line, cmd, arg = held.pop(0)
            if handler._closed:
                say("RELEASED", cmd, "gone")
            else:
                FTPHandler.pre_process_command(handler, line, cmd, arg)
                say("RELEASED", cmd)

    server.ioloop.call_every(0.01, answer_held)

    def watch_stdin():
        for order in sys.stdin:
            if order.strip() == "release":
                release.set()
        os._exit(0)

    threading.Thread(target=watch_stdin, daemon=True).start()
    server.serve_forever(handle_exit=False)


if __name__ == "__main__":
    main()
