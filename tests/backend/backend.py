#!/usr/bin/env python3
"""Runs the game's REST backend on loopback: a throwaway PostgreSQL cluster
with PostGIS, and server.js over HTTPS with a test CA made by openssl.

  backend.py cluster-start DIR [--watch-parent]
      Makes a cluster in DIR (initdb as the postgres user when run as root),
      listening on a Unix socket in DIR and on 127.0.0.1 at a free port.
      With --watch-parent a watcher stops it once the caller (ctest) is gone.
  backend.py cluster-stop DIR
      Stops that cluster and removes DIR.
  backend.py serve [--cluster DIR] [--data DIR] [--frozen-at UNIX]
                   [--app-id A] [--rest-key R] [--port P]
      Starts one server with a database of its own and prints one JSON line:
      {"port", "url", "files", "ca"}; then each line of standard input,
      {"control": name, "body": {...}}, goes to the server's master-key
      controls and its answer comes back as one line. Without --cluster it makes a cluster
      of its own. With --data the cluster, database, files and certificates
      live in DIR and are kept for the next run; otherwise everything goes
      when the server stops. It stops when its standard input closes (the
      caller has gone, however it ended), on SIGTERM or SIGINT.

  backend.py beside --data DIR [--frozen-at UNIX] [--port P] [--records FILE]
                    [--avatars DIR] -- CMD...
      Runs CMD (given --ca-file with the server's test CA) with a server
      beside it whose cluster, database and files are kept in DIR; once CMD
      has ended, DIR/calls.json holds the calls the server got. With
      --records, a database made by this run first gets the records of FILE
      ({"classes": [{"className", "records": [...]}, ...]}, as the "seed"
      control takes them); a kept one keeps what it has. With --avatars the
      server also gives the files of DIR under "/avatars/".

Keys never reach a log: the master key is made fresh for each server and
stays in this process.
"""
import argparse
import hashlib
import json
import os
import pwd
import secrets
import shutil
import signal
import socket
import ssl
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.parse
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
PG_BIN = os.environ.get("HALVEX_PG_BIN", "/usr/lib/postgresql/15/bin")
MAKE_CERTS = os.path.join(ROOT, "tests", "halvex", "network", "make_certs.sh")
AS_ROOT = os.geteuid() == 0


def log(text):
    sys.stderr.write("backend: %s\n" % text)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def as_postgres(cmd, **kw):
    """Runs a cluster tool; as root it runs as the postgres user."""
    if AS_ROOT:
        cmd = ["runuser", "-u", "postgres", "--"] + cmd
    return subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, **kw)


def postgres_can_reach(folder):
    """Whether the cluster's own user may work in the folder."""
    if not AS_ROOT:
        return True
    return subprocess.run(["runuser", "-u", "postgres", "--", "test", "-x", folder],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0


def give_to_postgres(path):
    if AS_ROOT:
        pw = pwd.getpwnam("postgres")
        os.chown(path, pw.pw_uid, pw.pw_gid)


class Cluster:
    def __init__(self, folder):
        self.folder = os.path.abspath(folder)
        # The server runs as the postgres user when we are root; a build
        # folder it cannot reach (under a 0700 mktemp folder, say) keeps only
        # the info file, and the server's own files go to a folder of their
        # own under the system's temporary folder, named after this one.
        reach = self.folder
        while not os.path.exists(reach):
            reach = os.path.dirname(reach)
        if postgres_can_reach(reach):
            self.server = self.folder
        else:
            digest = hashlib.sha1(self.folder.encode()).hexdigest()[:16]
            self.server = os.path.join(tempfile.gettempdir(), "halvex-pg-" + digest)
        self.data = os.path.join(self.server, "pgdata")
        self.sock = os.path.join(self.server, "sock")
        self.info = os.path.join(self.folder, "cluster.json")

    def port(self):
        if getattr(self, "_port", None) is None:
            with open(self.info) as f:
                self._port = json.load(f)["port"]
        return self._port

    def running(self):
        return os.path.exists(os.path.join(self.data, "postmaster.pid"))

    def make(self):
        os.makedirs(self.folder, exist_ok=True)
        os.makedirs(self.server, exist_ok=True)
        # The server user must reach the folder it is given.
        os.chmod(self.server, 0o755)
        if not os.path.isdir(self.data):
            os.makedirs(self.data)
            give_to_postgres(self.data)
            as_postgres([os.path.join(PG_BIN, "initdb"), "-D", self.data, "-U", "postgres",
                         "--auth=trust", "-E", "UTF8", "--locale=C", "--no-sync"])
        os.makedirs(self.sock, exist_ok=True)
        give_to_postgres(self.sock)

    def start(self):
        self.make()
        for attempt in range(5):
            port = free_port()
            opts = ("-c listen_addresses=127.0.0.1 -p %d -k %s -c fsync=off -c synchronous_commit=off"
                    " -c full_page_writes=off -c max_connections=200" % (port, self.sock))
            logfile = os.path.join(self.sock, "server.log")
            try:
                as_postgres([os.path.join(PG_BIN, "pg_ctl"), "-D", self.data, "-o", opts, "-l",
                             logfile, "-w", "-t", "30", "start"])
            except subprocess.CalledProcessError:
                if attempt == 4:
                    raise
                continue
            self._port = port
            break
        self.psql("template1", "CREATE EXTENSION IF NOT EXISTS postgis")
        # Written last: a cluster with its info file is ready.
        with open(self.info + ".tmp", "w") as f:
            json.dump({"port": self._port, "socket": self.sock}, f)
        os.replace(self.info + ".tmp", self.info)

    def stop(self):
        if self.running():
            try:
                as_postgres([os.path.join(PG_BIN, "pg_ctl"), "-D", self.data, "-m", "immediate",
                             "-w", "stop"])
            except subprocess.CalledProcessError as e:
                log("the cluster would not stop: %s" % e.stderr.decode(errors="replace").strip())

    def remove(self):
        shutil.rmtree(self.folder, ignore_errors=True)
        shutil.rmtree(self.server, ignore_errors=True)

    def psql(self, db, sql):
        subprocess.run([os.path.join(PG_BIN, "psql"), "-X", "-q", "-v", "ON_ERROR_STOP=1", "-h",
                        self.sock, "-p", str(self.port()), "-U", "postgres", "-d", db, "-c", sql],
                       check=True, stdout=subprocess.DEVNULL)

    def has_database(self, db):
        out = subprocess.run([os.path.join(PG_BIN, "psql"), "-X", "-tA", "-h", self.sock, "-p",
                              str(self.port()), "-U", "postgres", "-d", "postgres", "-c",
                              "SELECT 1 FROM pg_database WHERE datname = '%s'" % db],
                             check=True, capture_output=True, text=True)
        return out.stdout.strip() == "1"


def parent_alive(pid):
    """False once the process has gone or only waits to be reaped."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            stat = f.read()
    except OSError:
        return False
    return stat[stat.rindex(")") + 2:][:1] != "Z"


def cluster_start(args):
    watched = os.getppid()
    cluster = Cluster(args.dir)
    # What a run that was cut short left.
    if os.path.exists(cluster.folder) or os.path.exists(cluster.server):
        cluster.stop()
        cluster.remove()
    cluster.start()
    if args.watch_parent:
        if os.fork() == 0:
            # The watcher outlives this command; it goes with its caller.
            os.setsid()
            devnull = os.open(os.devnull, os.O_RDWR)
            for fd in (0, 1, 2):
                os.dup2(devnull, fd)
            while parent_alive(watched) and os.path.exists(cluster.info):
                time.sleep(0.2)
            if os.path.exists(cluster.folder) or os.path.exists(cluster.server):
                cluster.stop()
                cluster.remove()
            os._exit(0)
    return 0


def cluster_stop(args):
    cluster = Cluster(args.dir)
    cluster.stop()
    cluster.remove()
    return 0


def make_certs(folder):
    os.makedirs(folder, exist_ok=True)
    subprocess.run(["sh", MAKE_CERTS, folder], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)


class Relay:
    """Hands {"control": name, "body": {...}} lines to the server's controls
    with the master key, which so never leaves this process."""

    def __init__(self, port, ca, master_key):
        self.base = "https://127.0.0.1:%d/rig/" % port
        self.context = ssl.create_default_context(cafile=ca)
        self.master_key = master_key

    def send(self, text):
        try:
            line = json.loads(text)
            name = line["control"]
            body = json.dumps(line.get("body") or {}).encode()
        except (ValueError, KeyError, TypeError):
            return {"error": "a control line is {\"control\": name, \"body\": {...}}"}
        request = urllib.request.Request(self.base + urllib.parse.quote(name), data=body, headers={
            "X-Parse-Master-Key": self.master_key, "Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, context=self.context, timeout=60) as answer:
                return json.loads(answer.read())
        except urllib.error.HTTPError as e:
            try:
                return json.loads(e.read())
            except ValueError:
                return {"error": "HTTP %d" % e.code}
        except (OSError, ValueError) as e:
            return {"error": str(e)}


class Backend:
    """One server with its database, and the cluster it made when it was
    given none. stop() leaves nothing of a throwaway one."""

    def __init__(self, args):
        self.args = args
        self.keep = args.data is not None
        self.work = None
        self.cluster = self.own_cluster = None
        self.db = self.node = self.relay = None
        self.scratch = None
        self.fresh = False  # the database was made by this run

    def start(self):
        """The line for the caller: {"port", "url", "files", "ca", "pid"}."""
        args = self.args
        self.work = (os.path.abspath(args.data) if self.keep
                     else tempfile.mkdtemp(prefix="halvex-backend-"))
        os.makedirs(self.work, exist_ok=True)
        # The cluster's own user must reach its folder inside.
        os.chmod(self.work, 0o755)
        if args.cluster and os.path.exists(os.path.join(args.cluster, "cluster.json")):
            self.cluster = Cluster(args.cluster)
        else:
            where = self.work
            if not postgres_can_reach(where):
                # A folder under a private home: the records cannot be kept
                # there, so they go with this run.
                log("the postgres user cannot reach %s; its records last for this run only" % where)
                where = self.scratch = tempfile.mkdtemp(prefix="halvex-backend-")
                os.chmod(where, 0o755)
            self.cluster = self.own_cluster = Cluster(os.path.join(where, "cluster"))
            self.cluster.start()
        if self.keep:
            self.db = "halvex"
            if not self.cluster.has_database(self.db):
                self.cluster.psql("postgres", 'CREATE DATABASE "%s" TEMPLATE template1' % self.db)
                self.fresh = True
        else:
            self.fresh = True
            self.db = "rig_%d_%s" % (os.getpid(), secrets.token_hex(4))
            self.cluster.psql("postgres", 'CREATE DATABASE "%s" TEMPLATE template1' % self.db)
        certs = os.path.join(self.work, "certs")
        if not os.path.exists(os.path.join(certs, "good.pem")):
            make_certs(certs)
        ca = os.path.join(certs, "ca.pem")
        master_key = secrets.token_hex(20)
        uri = "postgres://postgres@127.0.0.1:%d/%s" % (self.cluster.port(), self.db)
        cmd = ["node", os.path.join(HERE, "server.js"), "--app-id", args.app_id, "--rest-key",
               args.rest_key, "--master-key", master_key, "--database", uri, "--cert",
               os.path.join(certs, "good.pem"), "--key", os.path.join(certs, "good.key"),
               "--port", str(args.port)]
        if args.frozen_at is not None:
            cmd += ["--frozen-at", str(args.frozen_at)]
        if getattr(args, "avatars", None):
            cmd += ["--avatars", os.path.abspath(args.avatars)]
        # The server stops when its standard input closes, so it goes with
        # this process however that ends.
        env = dict(os.environ, NODE_EXTRA_CA_CERTS=ca)
        self.node = subprocess.Popen(cmd, cwd=self.work, env=env, stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE)
        line = []
        for text in self.node.stdout:
            line = text.decode(errors="replace").split()
            if len(line) == 2 and line[0] == "listening":
                break
            log(text.decode(errors="replace").rstrip())
        if len(line) != 2 or line[0] != "listening":
            raise RuntimeError("the server did not start")
        port = int(line[1])
        # Whatever the server says later must not fill its pipe.
        threading.Thread(target=lambda: [log(t.decode(errors="replace").rstrip())
                                         for t in self.node.stdout], daemon=True).start()
        self.relay = Relay(port, ca, master_key)
        return {"port": port, "url": "https://127.0.0.1:%d/1/functions/" % port,
                "files": os.path.join(self.work, "files"), "ca": ca, "pid": os.getpid()}

    def stop(self):
        node = self.node
        if node and node.poll() is None:
            node.terminate()
            try:
                node.wait(10)
            except subprocess.TimeoutExpired:
                node.kill()
                node.wait()
        if self.cluster and self.db and not self.keep:
            try:
                self.cluster.psql("postgres", 'DROP DATABASE IF EXISTS "%s" WITH (FORCE)' % self.db)
            except (subprocess.CalledProcessError, OSError):
                pass
        if self.own_cluster:
            self.own_cluster.stop()
        if self.scratch:
            shutil.rmtree(self.scratch, ignore_errors=True)
        if self.work and not self.keep:
            shutil.rmtree(self.work, ignore_errors=True)


def stopping_with(backend, code=0):
    """Signals end the run the same way as its end does."""
    def stop(*_):
        backend.stop()
        os._exit(code)
    for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP, signal.SIGPIPE):
        signal.signal(sig, stop)
    return stop


def serve(args):
    backend = Backend(args)
    stop = stopping_with(backend)
    try:
        print(json.dumps(backend.start()), flush=True)
        # Until the caller goes (its end closes our standard input), each
        # line is a control for the server and gets one line back.
        for text in sys.stdin:
            if text.strip():
                print(json.dumps(backend.relay.send(text)), flush=True)
    except Exception as e:  # noqa: BLE001 - whatever failed, leave nothing behind
        log("%s" % e)
    stop()


def seed_records(backend, path):
    """The classes of a records file, seeded through the server's controls."""
    with open(path, encoding="utf-8") as f:
        classes = json.load(f)["classes"]
    for c in classes:
        answer = backend.relay.send(json.dumps({"control": "seed", "body": c}))
        if "result" not in answer:
            raise RuntimeError("seeding %s: %s" % (c.get("className"), answer.get("error")))
    log("seeded %s" % ", ".join(c["className"] for c in classes))


def beside(args):
    """Runs the command with the backend beside it: the command is told the
    test CA with --ca-file and the backend's address in HALVEX_SERVER_URL,
    the call log is written to calls.json in the data folder once it has
    ended, and the backend stops with it."""
    cmd = args.cmd[1:] if args.cmd[:1] == ["--"] else args.cmd
    if not cmd:
        log("beside needs a command after --")
        return 2
    backend = Backend(args)
    running = []
    env = dict(os.environ)

    def stop(*_):
        for proc in running:
            if proc.poll() is None:
                proc.terminate()
        backend.stop()
        os._exit(1)
    for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(sig, stop)
    try:
        info = backend.start()
        if args.records and backend.fresh:
            seed_records(backend, args.records)
        cmd = cmd + ["--ca-file", info["ca"]]
        env["HALVEX_SERVER_URL"] = info["url"]
    except Exception as e:  # noqa: BLE001 - the game runs on without it
        log("no backend beside the game: %s" % e)
        backend.stop()
        backend = None
    try:
        running.append(subprocess.Popen(cmd, env=env))
        code = running[0].wait()
    except OSError as e:
        log("cannot run %s: %s" % (cmd[0], e))
        code = 127
    if backend:
        calls = backend.relay.send(json.dumps({"control": "log"}))
        if "result" in calls:
            path = os.path.join(backend.work, "calls.json")
            with open(path + ".tmp", "w") as f:
                json.dump(calls["result"], f, indent=1, sort_keys=True)
                f.write("\n")
            os.replace(path + ".tmp", path)
        backend.stop()
    return code


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    sub = p.add_subparsers(dest="command", required=True)
    s = sub.add_parser("cluster-start")
    s.add_argument("dir")
    s.add_argument("--watch-parent", action="store_true")
    s.set_defaults(run=cluster_start)
    s = sub.add_parser("cluster-stop")
    s.add_argument("dir")
    s.set_defaults(run=cluster_stop)
    s = sub.add_parser("serve")
    s.add_argument("--cluster")
    s.add_argument("--data")
    s.add_argument("--frozen-at", type=int)
    s.add_argument("--app-id", default="local-app-id")
    s.add_argument("--rest-key", default="local-rest-key")
    s.add_argument("--port", type=int, default=0)
    s.set_defaults(run=serve)
    s = sub.add_parser("beside")
    s.add_argument("--data", required=True)
    s.add_argument("--frozen-at", type=int)
    s.add_argument("--app-id", default="local-app-id")
    s.add_argument("--rest-key", default="local-rest-key")
    s.add_argument("--port", type=int, default=0)
    s.add_argument("--cluster")
    s.add_argument("--records")
    s.add_argument("--avatars")
    s.add_argument("cmd", nargs=argparse.REMAINDER)
    s.set_defaults(run=beside)
    args = p.parse_args()
    return args.run(args)


if __name__ == "__main__":
    sys.exit(main())
