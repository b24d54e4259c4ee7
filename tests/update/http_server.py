#!/usr/bin/python3
"""The update server of the update tests: serves a directory over HTTP on 127.0.0.1.

    http_server.py --root DIR [--slow-prefix PATH] [--slow-rate BYTES_PER_SECOND]

Prints "PORT <n>" once it listens, then one line "GET <path as requested> <status>" per request. Files
whose request path starts with the slow prefix are sent at the slow rate, so a test can act while a
download is under way. Ends when its standard input is closed.
"""
import argparse
import http.server
import os
import sys
import threading
import time
import urllib.parse


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--slow-prefix", default="")
    parser.add_argument("--slow-rate", type=int, default=4096)
    args = parser.parse_args()
    lock = threading.Lock()

    def log(line):
        with lock:
            sys.stdout.write(line + "\n")
            sys.stdout.flush()

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def do_GET(self):
            raw = self.path
            path = urllib.parse.unquote(urllib.parse.urlsplit(raw).path)
            local = os.path.realpath(os.path.join(args.root, path.lstrip("/")))
            inside = local.startswith(os.path.realpath(args.root) + os.sep)
            if not inside or not os.path.isfile(local):
                body = b"<html><body>not found</body></html>"
                self.send_response(404)
                self.send_header("Content-Type", "text/html")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)
                log("GET %s 404" % raw)
                return
            with open(local, "rb") as f:
                data = f.read()
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            log("GET %s 200" % raw)
            try:
                if args.slow_prefix and path.startswith(args.slow_prefix):
                    chunk = max(1, args.slow_rate // 20)
                    for i in range(0, len(data), chunk):
                        self.wfile.write(data[i:i + chunk])
                        self.wfile.flush()
                        time.sleep(0.05)
                else:
                    self.wfile.write(data)
            except (BrokenPipeError, ConnectionResetError):
                log("ABORTED %s" % raw)

        def log_message(self, *unused):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    log("PORT %d" % server.server_address[1])
    sys.stdin.read()
    server.shutdown()


if __name__ == "__main__":
    main()
