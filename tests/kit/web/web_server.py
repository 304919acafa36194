"""A loopback HTTP or HTTPS server for tests.

Usage: web_server.py <folder> [<certificate> <key>]

Prints the port it listens on. <folder>/routes.json holds the scripted answers, read again for each
request; <folder>/root holds files served as they are. Every request is appended to <folder>/requests.jsonl
before it is answered.
"""

import json
import mimetypes
import os
import socket
import ssl
import struct
import sys
import threading
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

NO_BODY = {204, 304}


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    folder = ""
    log_lock = threading.Lock()

    def log_message(self, *arguments):
        pass

    def do_GET(self):
        self.answer(send_body=True)

    def do_HEAD(self):
        self.answer(send_body=False)

    def do_POST(self):
        self.rfile.read(int(self.headers.get("Content-Length", 0)))
        self.answer(send_body=True)

    def record(self):
        entry = {"method": self.command, "path": self.path,
                 "headers": {name.lower(): value for name, value in self.headers.items()}}
        with Handler.log_lock, open(os.path.join(self.folder, "requests.jsonl"), "a", encoding="utf-8") as log:
            log.write(json.dumps(entry) + "\n")

    def route(self):
        try:
            with open(os.path.join(self.folder, "routes.json"), encoding="utf-8") as routes:
                table = json.load(routes)
        except FileNotFoundError:
            table = {}
        return table.get(self.path) or table.get(self.path.split("?", 1)[0])

    def answer(self, send_body):
        self.record()
        route = self.route()
        if route is None:
            self.serve_file(send_body)
        elif route.get("reset"):
            self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            self.connection.close()
            self.close_connection = True
        else:
            self.scripted(route, send_body)

    def scripted(self, route, send_body):
        with open(os.path.join(self.folder, route["body"]), "rb") as body_file:
            body = body_file.read()
        status = route["status"]
        self.send_response(status)
        if route["contentType"]:
            self.send_header("Content-Type", route["contentType"])
        for name, value in route["headers"].items():
            self.send_header(name, value)
        claimed = route["claimedLength"]
        if status not in NO_BODY and route["sendLength"]:
            self.send_header("Content-Length", str(claimed if claimed >= 0 else len(body)))
        if claimed >= 0 or not route["sendLength"]:
            self.send_header("Connection", "close")
            self.close_connection = True
        self.end_headers()
        if route["stall"]:
            self.wfile.flush()
            self.stall()
            return
        if send_body and status not in NO_BODY:
            self.wfile.write(body)

    def stall(self):
        """Says nothing more until the client gives up."""
        self.close_connection = True
        try:
            while self.connection.recv(4096):
                pass
        except OSError:
            pass

    def serve_file(self, send_body):
        root = os.path.realpath(os.path.join(self.folder, "root"))
        relative = urllib.parse.unquote(self.path.split("?", 1)[0]).lstrip("/")
        path = os.path.realpath(os.path.join(root, relative))
        if not path.startswith(root + os.sep) or not os.path.isfile(path):
            self.send_error(404)
            return
        size = os.path.getsize(path)
        self.send_response(200)
        self.send_header("Content-Type", mimetypes.guess_type(path)[0] or "application/octet-stream")
        self.send_header("Content-Length", str(size))
        self.end_headers()
        if send_body:
            self.wfile.flush()
            with open(path, "rb") as contents:
                self.connection.sendfile(contents)


class Server(ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # a client that gives up or refuses the certificate is what the tests are about


def main():
    Handler.folder = sys.argv[1]
    server = Server(("127.0.0.1", 0), Handler)
    if len(sys.argv) > 3:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(sys.argv[2], sys.argv[3])
        server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
