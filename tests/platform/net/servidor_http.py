#!/usr/bin/env python3
"""Loopback HTTP server of the tests: answers as a script says and records
every request it received.

    servidor_http.py SCRIPT.json RECORD.jsonl [CERT.pem KEY.pem [CLIENT_CA.pem]]

SCRIPT is a list of rules, each {"method", "path"} (path: the request's path
without its query, "*" any) with the answer {"status", "body" (text) or
"bodyBase64", "headers", "delay" (seconds before answering), "drop" (close the
connection without an answer), "partial" (announce a longer body than sent), "stall" (announce twice the
body, send it, and wait that many seconds before closing),
"times" (how many requests the rule serves; absent: every one), "cookie" (the
rule serves only requests whose Cookie header is exactly this), "queryContains" (only
requests whose raw query holds this text)}; "{base}" in a text body becomes the
server's own address (scheme, host and port). The first rule
that matches and is not used up answers; no rule: 404 with an empty body.
Each request is appended to RECORD as one JSON line (method, path, query,
headers in order, body in base64) before it is answered. The port is printed
on the first line of the standard output once the server listens. With a
certificate and its key the server speaks HTTPS; with CLIENT_CA it also demands
a client certificate signed by that CA.
"""
import base64
import json
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

script_path, record_path = sys.argv[1], sys.argv[2]
with open(script_path, encoding="utf-8") as f:
    rules = json.load(f)
used = [0] * len(rules)
lock = threading.Lock()


def pick(method, path, cookie, raw_query):
    with lock:
        for i, rule in enumerate(rules):
            if rule.get("method", method) != method:
                continue
            if rule.get("path", "*") not in ("*", path):
                continue
            if "cookie" in rule and rule["cookie"] != cookie:
                continue
            if rule.get("queryContains", "") not in raw_query:
                continue
            if "times" in rule and used[i] >= rule["times"]:
                continue
            used[i] += 1
            return rule
    return {"status": 404, "body": ""}


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def handle_any(self):
        length = int(self.headers.get("Content-Length", "0") or "0")
        body = self.rfile.read(length) if length else b""
        url = urllib.parse.urlsplit(self.path)
        entry = {
            "method": self.command,
            "path": url.path,
            "query": urllib.parse.unquote(url.query),
            "rawQuery": url.query,
            "headers": [[k, v] for k, v in self.headers.items()],
            "body": base64.b64encode(body).decode("ascii"),
        }
        with lock:
            with open(record_path, "a", encoding="utf-8") as f:
                f.write(json.dumps(entry) + "\n")
        rule = pick(self.command, url.path, self.headers.get("Cookie"), url.query)
        if rule.get("delay"):
            time.sleep(rule["delay"])
        if rule.get("drop"):
            self.close_connection = True
            self.connection.shutdown(2)
            return
        if "bodyBase64" in rule:
            payload = base64.b64decode(rule["bodyBase64"])
        else:
            payload = rule.get("body", "").replace("{base}", base_address).encode("utf-8")
        self.send_response(rule.get("status", 200))
        for name, value in rule.get("headers", {}).items():
            self.send_header(name, value)
        announced = len(payload) + (100 if rule.get("partial") else 0)
        if rule.get("stall"):
            announced = 2 * len(payload)
        self.send_header("Content-Length", str(announced))
        self.end_headers()
        self.wfile.write(payload)
        self.wfile.flush()
        if rule.get("stall"):
            time.sleep(rule["stall"])
            self.close_connection = True
            self.connection.shutdown(2)
            return
        if rule.get("partial"):
            self.close_connection = True
            self.connection.shutdown(2)

    do_GET = do_POST = do_PUT = do_DELETE = handle_any


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
if len(sys.argv) > 4:
    import ssl
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[3], sys.argv[4])
    if len(sys.argv) > 5:
        context.verify_mode = ssl.CERT_REQUIRED
        context.load_verify_locations(sys.argv[5])
    server.socket = context.wrap_socket(server.socket, server_side=True)
base_address = "%s://127.0.0.1:%d" % ("https" if len(sys.argv) > 4 else "http", server.server_address[1])
print(server.server_address[1], flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
