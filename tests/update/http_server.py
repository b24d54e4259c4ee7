#!/usr/bin/python3
"""The update server of the update tests: serves a directory over HTTP on 127.0.0.1.

    http_server.py --root DIR [--slow-prefix PATH] [--slow-rate BYTES_PER_SECOND] [--certs DIR]

Prints "PORT <n>" once it listens (and before it "SILENT <n>", a port that never answers a connection, and
"HANDSHAKE close <n>" and "HANDSHAKE reset <n>", ports that take a connection, read what the client sends
first, such as the start of a TLS handshake, and then close it or reset it), then one line "GET <path as
requested> <status>" per request, and "ABORTED <path>" when the client gave up a transfer. Files whose request path starts with the slow prefix
are sent at the slow rate, so a test can act while a download is under way. Ends when its standard input
is closed.

A request whose target is a whole address ("GET http://host/path", as a client sends it to a forward
proxy) is answered as one for its path: the server is then also the proxy, and the line shows the address.

With --certs, it also serves the same files over https, on one port for each certificate file of that
folder (good.pem, expired.pem, ...: certificate and key), and prints "TLS <name> <port>" for each before
the PORT line. Like many servers, it ends a TLS connection without a close_notify.

A file FILE.how beside a served FILE (FILE itself may then be missing) holds a JSON object that makes the
server answer for FILE as a broken or hostile one would:
    "status": n          answer with status n (the file is the body)
    "gzip": true         send the file gzip-compressed, with "Content-Encoding: gzip", whatever was asked
    "gzip": "unless identity"  the same, unless the request's Accept-Encoding is "identity"
    "generate": n        send n bytes of a pattern instead of the file
    "drip_ms": n         send the body one byte every n ms (the whole length announced)
    "endless_headers": r send header lines for ever, r bytes a second, and never a body
    "chunked": true      send the file in chunks of 100 bytes ("Transfer-Encoding: chunked")
    "chunked_cut": n     with "chunked": send only the first n bytes of the chunked body, then close
    "redirect": "url"    answer 302 with this Location (and "lines" after it: a second one, a folded line)
    "redirect_body": n   with "redirect": a body of n bytes
    "raw": "text"        send this text instead of an HTTP answer, then close the connection
    "cut": n             announce n bytes more than the file has, send the file and close the connection
    "no_length": true    announce no length (nor chunks): the body ends where the connection ends
    "send_only": n       send only the first n bytes of the body, then end the connection
    "reset": true        end the connection with a reset (RST) instead of a close
    "te_line": "text"    with "chunked": this line instead of "Transfer-Encoding: chunked" (a malformed one)
    "codings": ["c", ...] apply these transfer codings ("chunked", "gzip") in order, name them in one
                         Transfer-Encoding field (in one field each with "te_split": true), and close the
                         connection after the body
    "version": "text"    this version in the status line ("HTTP/1.0"), and the connection closed after the body
    "lines": ["text"]    these header lines, as they are, after the others (a duplicate, a stray status line)
    "range": [a, b]      send bytes a to b of the file as "206 Partial Content", though no range was asked for
    "length": "text"     this Content-Length value instead of the body's length
    "extra": n           n bytes more after the body, beyond its length
    "body_raw": "text"   send this text as the body, as it stands, whatever the header says (chunks of a
                         size that is no number, say)
    "interim": ["text"]  first an interim answer "103 Early Hints" with these header lines, as they are
    "hold_open": true    after the body, keep the connection open until the client closes it
    "silent": true       take the request and send nothing at all, until the client closes the connection

A CONNECT request (a client asking the proxy for a tunnel) is refused with "407 Proxy Authentication
Required", unless its host's name begins with "closing.": that tunnel is granted ("200"), and its
connection then closed at once; "resetting.": the connection is reset before any answer; "babbling.": it
is answered with a line that is no status line.

The https port "h2" (certificate good.pem) also speaks HTTP/2 when the client offers it (ALPN); its
request lines end in " h2". There "send_only" with "reset" ends the stream with RST_STREAM (NO_ERROR)
instead of its last DATA frame, and "no_length" leaves out the content-length.
"""
import argparse
import glob
import gzip
import h2.config
import h2.connection
import h2.events
import http.server
import json
import os
import socket
import ssl
import struct
import sys
import threading
import time
import urllib.parse


def chunked(data):
    """`data` in chunks of 100 bytes, and the last chunk."""
    out = b""
    for i in range(0, len(data), 100):
        part = data[i:i + 100]
        out += b"%x\r\n%s\r\n" % (len(part), part)
    return out + b"0\r\n\r\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--slow-prefix", default="")
    parser.add_argument("--slow-rate", type=int, default=4096)
    parser.add_argument("--certs", default="")
    args = parser.parse_args()
    lock = threading.Lock()

    def log(line):
        with lock:
            sys.stdout.write(line + "\n")
            sys.stdout.flush()

    def resolve(raw):
        """The request target's path, its file and how it is answered; no file: None."""
        path = urllib.parse.unquote(urllib.parse.urlsplit(raw).path)
        local = os.path.realpath(os.path.join(args.root, path.lstrip("/")))
        inside = local.startswith(os.path.realpath(args.root) + os.sep)
        how = {}
        if inside and os.path.isfile(local + ".how"):
            with open(local + ".how") as f:
                how = json.load(f)
        if not inside or not (os.path.isfile(local) or how):
            return path, None, how
        return path, local, how

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def do_CONNECT(self):
            if self.path.startswith("resetting."):
                log("CONNECT %s reset" % self.path)
                self.reset()
                return
            if self.path.startswith("babbling."):
                log("CONNECT %s raw" % self.path)
                self.wfile.write(b"SSH-2.0-OpenSSH_9.2\r\n\r\n")
                self.close_connection = True
                return
            if self.path.startswith("closing."):
                log("CONNECT %s 200" % self.path)
                self.send_response(200)
                self.end_headers()
                self.close_connection = True
                return
            log("CONNECT %s 407" % self.path)
            self.send_response(407)
            self.send_header("Proxy-Authenticate", 'Basic realm="proxy"')
            self.send_header("Content-Length", "0")
            self.end_headers()
            self.close_connection = True

        def do_GET(self):
            raw = self.path
            path, local, how = resolve(raw)
            if local is None:
                body = b"<html><body>not found</body></html>"
                log("GET %s 404" % raw)
                self.send_response(404)
                self.send_header("Content-Type", "text/html")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)
                return
            try:
                self.answer(raw, path, local, how)
            except (BrokenPipeError, ConnectionResetError):
                log("ABORTED %s" % raw)

        def wait_for_close(self):
            """Sends nothing more until the client closes the connection (at most two minutes)."""
            self.wfile.flush()
            self.connection.settimeout(120)
            try:
                while self.connection.recv(4096):
                    pass
            except OSError:
                pass
            self.close_connection = True

        def answer(self, raw, path, local, how):
            # Logged before anything is sent, so that a test sees the request once it has the answer.
            status = how.get("status", 200)
            if how.get("silent"):
                log("GET %s silent" % raw)
                self.wait_for_close()
                return
            if "interim" in how:
                lines = ["HTTP/1.1 103 Early Hints"] + how["interim"]
                self.wfile.write(("\r\n".join(lines) + "\r\n\r\n").encode("latin-1"))
            if "raw" in how:
                log("GET %s raw" % raw)
                self.wfile.write(how["raw"].encode("latin-1"))
                self.close_connection = True
                return
            if "redirect" in how:
                log("GET %s 302" % raw)
                self.send_response(302)
                self.send_header("Location", how["redirect"])
                for line in how.get("lines", []):
                    self.raw_header(line)
                body = b"m" * how.get("redirect_body", 0)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)
                return
            if "endless_headers" in how:
                log("GET %s %d" % (raw, status))
                self.wfile.write(b"HTTP/1.1 200 OK\r\n")
                lines = (b"X-Filler: " + b"x" * 100 + b"\r\n") * 1000
                per_tick = max(1, how["endless_headers"] // 20)
                sent = 0
                while True:
                    start = sent % len(lines)
                    self.wfile.write((lines + lines)[start:start + per_tick])
                    self.wfile.flush()
                    sent += per_tick
                    time.sleep(0.05)
            if "generate" in how:
                length = how["generate"]
                body = None
            else:
                with open(local, "rb") as f:
                    body = f.read()
                if how.get("gzip") == "unless identity":
                    how["gzip"] = self.headers.get("Accept-Encoding", "").strip() != "identity"
                if how.get("gzip"):
                    body = gzip.compress(body)
                length = len(body)
            content_range = None
            if "range" in how and body is not None:
                first, last = how["range"]
                content_range = "bytes %d-%d/%d" % (first, last, len(body))
                body = body[first:last + 1]
                length = len(body)
                status = 206
            log("GET %s %d" % (raw, status))
            if "version" in how:
                self.protocol_version = how["version"]
                self.close_connection = True
            self.send_response(status)
            self.send_header("Content-Type", "application/octet-stream")
            if "codings" in how:
                codings = how["codings"]
                for field in (codings if how.get("te_split") else [", ".join(codings)]):
                    self.send_header("Transfer-Encoding", field)
                self.close_connection = True
            elif how.get("chunked") and "te_line" in how:
                self.raw_header(how["te_line"])
                self.close_connection = True
            elif how.get("chunked"):
                self.send_header("Transfer-Encoding", "chunked")
            elif how.get("no_length"):
                self.send_header("Connection", "close")
                self.close_connection = True
            elif "length" in how:
                self.raw_header("Content-Length: " + how["length"])
            elif status != 204:
                self.send_header("Content-Length", str(length + how.get("cut", 0)))
            if how.get("gzip"):
                self.send_header("Content-Encoding", "gzip")
            if content_range:
                self.send_header("Content-Range", content_range)
            for line in how.get("lines", []):
                self.raw_header(line)
            self.end_headers()
            if "send_only" in how and body is not None:
                body = body[:how["send_only"]]
            if status == 204:
                body = b""
            if "body_raw" in how:
                self.wfile.write(how["body_raw"].encode("latin-1"))
                self.close_connection = True
            elif body is None:
                block = bytes(range(256)) * 4096
                sent = 0
                while sent < length:
                    part = block[:min(len(block), length - sent)]
                    self.wfile.write(part)
                    sent += len(part)
            elif "codings" in how:
                for coding in how["codings"]:
                    body = chunked(body) if coding == "chunked" else gzip.compress(body)
                self.wfile.write(body)
            elif how.get("chunked"):
                framed = chunked(body)
                if "chunked_cut" in how:
                    framed = framed[:how["chunked_cut"]]
                    self.close_connection = True
                self.wfile.write(framed)
            elif "drip_ms" in how:
                for i in range(len(body)):
                    self.wfile.write(body[i:i + 1])
                    self.wfile.flush()
                    time.sleep(how["drip_ms"] / 1000.0)
            elif args.slow_prefix and path.startswith(args.slow_prefix):
                chunk = max(1, args.slow_rate // 20)
                for i in range(0, len(body), chunk):
                    self.wfile.write(body[i:i + chunk])
                    self.wfile.flush()
                    time.sleep(0.05)
            else:
                self.wfile.write(body)
            if "extra" in how:
                self.wfile.write(b"+" * how["extra"])
                self.close_connection = True
            if "cut" in how or "send_only" in how:
                self.close_connection = True
            if how.get("hold_open"):
                self.wait_for_close()
            if how.get("reset"):
                self.reset()

        def reset(self):
            """Closed with a linger time of 0: the connection ends with a reset, and no close before it."""
            self.wfile.flush()
            self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            self.close_connection = True
            self.server.resets.add(self.connection.fileno())

        def raw_header(self, line):
            """A header line as it stands, however malformed."""
            self._headers_buffer.append(line.encode("latin-1") + b"\r\n")

        def log_message(self, *unused):
            pass

    class Server(http.server.ThreadingHTTPServer):
        daemon_threads = True

        def __init__(self):
            self.resets = set()
            super().__init__(("127.0.0.1", 0), Handler)

        def handle_error(self, request, client_address):
            # A client that gives up a connection is no fault of the server's.
            if not isinstance(sys.exc_info()[1], (ConnectionResetError, BrokenPipeError)):
                super().handle_error(request, client_address)

        def shutdown_request(self, request):
            if request.fileno() in self.resets:
                self.resets.discard(request.fileno())
                request.close()
            else:
                super().shutdown_request(request)

    def serve_h2(tls):
        """One HTTP/2 connection: each request is answered on its stream as the file's "how" says."""
        connection = h2.connection.H2Connection(h2.config.H2Configuration(client_side=False))
        connection.initiate_connection()
        tls.sendall(connection.data_to_send())
        while True:
            data = tls.recv(65536)
            if not data:
                return
            for event in connection.receive_data(data):
                if isinstance(event, h2.events.RequestReceived):
                    raw = dict(event.headers)[b":path"].decode("latin-1")
                    path, local, how = resolve(raw)
                    stream = event.stream_id
                    if local is None:
                        log("GET %s 404 h2" % raw)
                        connection.send_headers(stream, [(":status", "404"), ("content-length", "0")], end_stream=True)
                        continue
                    with open(local, "rb") as f:
                        body = f.read()
                    log("GET %s 200 h2" % raw)
                    headers = [(":status", "200"), ("content-type", "application/octet-stream")]
                    if not how.get("no_length"):
                        headers.append(("content-length", str(len(body))))
                    connection.send_headers(stream, headers)
                    cut = "send_only" in how and how.get("reset")
                    if "send_only" in how:
                        body = body[:how["send_only"]]
                    # Within the stream's first window (64 KiB) and in frames of at most 16 KiB.
                    for i in range(0, len(body), 16384):
                        connection.send_data(stream, body[i:i + 16384])
                    if cut:
                        connection.reset_stream(stream, error_code=0)
                    else:
                        connection.end_stream(stream)
            tls.sendall(connection.data_to_send())

    class TlsServer(Server):
        """Serves over TLS; the handshake runs on the request's own thread."""

        def __init__(self, context):
            self.context = context
            super().__init__()

        def finish_request(self, request, client_address):
            try:
                tls = self.context.wrap_socket(request, server_side=True)
            except (ssl.SSLError, OSError):
                return  # the client refused the certificate
            try:
                if tls.selected_alpn_protocol() == "h2":
                    serve_h2(tls)
                    return
                self.RequestHandlerClass(tls, client_address, self)
            finally:
                self.resets.discard(tls.fileno())
                tls.close()  # without close_notify; a reset when the answer asked for one

    servers = []
    if args.certs:
        for pem in sorted(glob.glob(os.path.join(args.certs, "*.pem"))):
            name = os.path.basename(pem)[:-4]
            if name == "ca":
                continue
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            context.load_cert_chain(pem)
            tls = TlsServer(context)
            servers.append(tls)
            log("TLS %s %d" % (name, tls.server_address[1]))
            if name == "good":
                context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
                context.load_cert_chain(pem)
                context.set_alpn_protocols(["h2", "http/1.1"])
                tls = TlsServer(context)
                servers.append(tls)
                log("TLS h2 %d" % tls.server_address[1])
    # A port that takes no connection: its queue of connections not yet accepted is full, so the system
    # drops every further attempt, as a host that never answers does.
    silent = socket.socket()
    silent.bind(("127.0.0.1", 0))
    silent.listen(0)
    waiting = []
    for _ in range(2):
        waiting.append(socket.socket())
        waiting[-1].setblocking(False)
        waiting[-1].connect_ex(silent.getsockname())
    log("SILENT %d" % silent.getsockname()[1])

    def handshake_port(how):
        """A port that reads what a client sends first, then closes the connection or resets it."""
        listener = socket.socket()
        listener.bind(("127.0.0.1", 0))
        listener.listen(16)

        def serve():
            while True:
                connection, _ = listener.accept()
                connection.settimeout(20)
                try:
                    connection.recv(4096)
                except OSError:
                    pass
                if how == "reset":
                    connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                connection.close()

        threading.Thread(target=serve, daemon=True).start()
        log("HANDSHAKE %s %d" % (how, listener.getsockname()[1]))
        return listener

    handshakes = [handshake_port("close"), handshake_port("reset")]
    server = Server()
    servers.append(server)
    for each in servers:
        threading.Thread(target=each.serve_forever, daemon=True).start()
    log("PORT %d" % server.server_address[1])
    sys.stdin.read()
    for each in servers:
        each.shutdown()


if __name__ == "__main__":
    main()
