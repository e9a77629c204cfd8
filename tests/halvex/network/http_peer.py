#!/usr/bin/env python3
"""A scripted HTTP/1.x peer on loopback for the client's tests.

Prints "<port>" on its first line once it listens, then serves each
connection on a thread of its own until killed. The request path picks the
answer:
  /echo            the request's exact bytes as the body
  /raw/<name>      a canned answer from ANSWERS, written byte for byte
  /stall           reads the request and never answers
  /endless         answers with a body that never ends
  /big/<n>         n bytes of body (Content-Length), for downloads
  /record/...      kept, then answered 200 with {"result":"ok"}; after
                   /fail-next the next one is answered 500 instead
  /recorded        every kept request so far, as a JSON array of base64 texts
  /files/<path>    with --root DIR, that file below DIR (404 when missing or
                   when the path would leave DIR); each path asked is kept
  /fetched         the /files/ paths asked so far, as a JSON array
With --tls CERT KEY every connection is TLS.
"""
import base64
import gzip
import json
import os
import socket
import ssl
import sys
import threading
import urllib.parse


def gz(data):
    return gzip.compress(data, mtime=0)


BOMB = gz(bytes(4 << 20))
TEXT = b"compressed text, " * 200

ANSWERS = {
    "plain": b"HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\nhello",
    "notfound": b"HTTP/1.1 404 Not Found\r\n\r\nmissing",
    "notmodified": b"HTTP/1.0 304 Not Modified\r\n\r\n",
    "s199": b"HTTP/1.1 199 Odd\r\n\r\n",
    "s299": b"HTTP/1.1 299 Odd\r\n\r\n",
    "s300": b"HTTP/1.1 300 Odd\r\n\r\n",
    "noreason": b"HTTP/1.1 200\r\n\r\nbare",
    "short": b"HTTP/1.0 5\r\n\r\nx",
    "nocrlf": b"hello without any line end",
    "nobody": b"HTTP/1.0 200 OK\r\nX-A: 1\r\n",
    "headers": b"HTTP/1.1 200 OK\r\nNoColonLine\r\nX-A:tight\r\nX-B:   spaced\r\n\r\nok",
    "chunked": b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
               b"5\r\nhello\r\n6;ext=1\r\n world\r\n0\r\n\r\n",
    "chunked-open": b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n",
    "chunked-huge": b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                    b"ffffffffffffffffffffff\r\nhello\r\n0\r\n\r\n",
    "gzip": b"HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\n\r\n" + gz(TEXT),
    "gzip-chunked": b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Encoding: gzip\r\n\r\n"
                    + b"%x\r\n" % len(gz(TEXT)) + gz(TEXT) + b"\r\n0\r\n\r\n",
    "gzip-damaged": b"HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\n\r\n" + gz(TEXT)[:-30],
    "gzip-bomb": b"HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\n\r\n" + BOMB,
    "cookie1": b"HTTP/1.1 200 OK\r\nSet-Cookie: sid=abc; Path=/\r\n\r\nset",
    "cookie2": b"HTTP/1.1 200 OK\r\nSet-Cookie: sid=def\r\n\r\nset",
    "cookie-secure": b"HTTP/1.1 200 OK\r\nSet-Cookie: sid=tls; Path=/;  SECURE \r\n\r\nset",
    "empty": b"",
    "geo-ok": b'HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n'
              b'{"country":"NZ","region":"WGN","city":"Wellington","ll":[-41.29,174.78],"x":1}',
    "geo-wrong": b'HTTP/1.1 200 OK\r\n\r\n{"country":7,"city":null,"region":["x"],"ll":["a",2]}',
}


def read_request(conn):
    data = b""
    while b"\r\n\r\n" not in data:
        chunk = conn.recv(65536)
        if not chunk:
            return data
        data += chunk
    head, _, rest = data.partition(b"\r\n\r\n")
    length = 0
    for line in head.split(b"\r\n")[1:]:
        name, _, value = line.partition(b":")
        if name.strip().lower() == b"content-length":
            length = int(value.strip())
    while len(rest) < length:
        chunk = conn.recv(65536)
        if not chunk:
            break
        rest += chunk
    return head + b"\r\n\r\n" + rest


recorded = []
fetched = []
fail_next = [0]
root = [None]
lock = threading.Lock()


def record(request):
    with lock:
        recorded.append(base64.b64encode(request).decode())
        if fail_next[0]:
            fail_next[0] -= 1
            return b"HTTP/1.1 500 Server Error\r\n\r\n{}"
    return b'HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n{"result":"ok"}'


def file_answer(name):
    with lock:
        fetched.append(name)
    missing = b"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"
    parts = name.split("/")
    if root[0] is None or not name or name.startswith("/") or any(p in ("", ".", "..") for p in parts):
        return missing
    base = os.path.realpath(root[0])
    path = os.path.realpath(os.path.join(base, *parts))
    if os.path.commonpath([base, path]) != base or not os.path.isfile(path):
        return missing
    with open(path, "rb") as f:
        body = f.read()
    return b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n" % len(body) + body


def serve(conn, tls):
    try:
        if tls is not None:
            conn = tls.wrap_socket(conn, server_side=True)
        request = read_request(conn)
        target = request.split(b" ", 2)[1].decode("latin-1") if b" " in request else "/"
        path = urllib.parse.urlsplit(target).path
        if path == "/echo":
            conn.sendall(b"HTTP/1.0 200 OK\r\n\r\n" + request)
        elif path.startswith("/raw/"):
            conn.sendall(ANSWERS[path[5:]])
        elif path.startswith("/record/"):
            conn.sendall(record(request))
        elif path == "/fail-next":
            with lock:
                fail_next[0] += 1
            conn.sendall(b"HTTP/1.0 200 OK\r\n\r\n")
        elif path.startswith("/files/"):
            conn.sendall(file_answer(urllib.parse.unquote(path[7:])))
        elif path == "/fetched":
            with lock:
                body = json.dumps(fetched).encode()
            conn.sendall(b"HTTP/1.0 200 OK\r\n\r\n" + body)
        elif path == "/recorded":
            with lock:
                body = json.dumps(recorded).encode()
            conn.sendall(b"HTTP/1.0 200 OK\r\n\r\n" + body)
        elif path.startswith("/big/"):
            n = int(path[5:])
            conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n" % n)
            block = bytes(range(256)) * 256
            while n > 0:
                conn.sendall(block[:n])
                n -= min(n, len(block))
        elif path == "/stall":
            while conn.recv(65536):
                pass
        elif path == "/endless":
            conn.sendall(b"HTTP/1.1 200 OK\r\n\r\n")
            block = b"x" * 65536
            while True:
                conn.sendall(block)
    except (OSError, ssl.SSLError, KeyError, ValueError, IndexError):
        pass
    finally:
        try:
            conn.close()
        except OSError:
            pass


def main():
    args = sys.argv[1:]
    if "--root" in args:
        at = args.index("--root")
        root[0] = args[at + 1]
        del args[at:at + 2]
    tls = None
    if len(args) >= 3 and args[0] == "--tls":
        tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        tls.load_cert_chain(args[1], args[2])
    server = socket.socket()
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", 0))
    server.listen(64)
    print(server.getsockname()[1], flush=True)
    while True:
        conn, _ = server.accept()
        threading.Thread(target=serve, args=(conn, tls), daemon=True).start()


if __name__ == "__main__":
    main()
