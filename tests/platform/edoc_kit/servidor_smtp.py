#!/usr/bin/env python3
# The tests' loopback SMTP server: STARTTLS or implicit TLS with the given certificate,
# AUTH PLAIN/LOGIN, and each accepted message appended to the record file as one JSON line.
# Usage: servidor_smtp.py record cert key [implicit|starttls|plain] [options...]
#   refuse-auth   answers every AUTH with 535
#   drop=N        closes the first N connections before the greeting
#   cut=N         closes the first N messages' connections half-way through their data
#   stall-data=N  for the first N messages reads the data's first line, says "stall-data" on
#                 its output and reads nothing more (the client is left half-way through)
#   stall-reply=N for the first N messages records the message, says "stall-reply" and never
#                 answers it (the client is left waiting for the 250 of a message taken)
import base64, json, socket, ssl, sys, threading

record, cert, key, mode = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
options = sys.argv[5:]
refuse_auth = "refuse-auth" in options
drops = [int(o.split("=")[1]) for o in options if o.startswith("drop=")]
cuts = [int(o.split("=")[1]) for o in options if o.startswith("cut=")]


def count(name):
    return sum(int(o.split("=")[1]) for o in options if o.startswith(name + "="))


state = {"drops": drops[0] if drops else 0, "cuts": cuts[0] if cuts else 0, "connections": 0,
         "stall-data": count("stall-data"), "stall-reply": count("stall-reply")}
lock = threading.Lock()
never = threading.Event()
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)


def take(name):
    with lock:
        if state[name] > 0:
            state[name] -= 1
            return True
        return False


def serve(conn):
    f = [conn, conn.makefile("rb")]

    def send(line):
        f[0].sendall((line + "\r\n").encode())

    def readline():
        return f[1].readline().decode("utf-8", "replace").rstrip("\r\n")

    tls = mode == "implicit"
    authed = False
    mail_from, rcpts = None, []
    send("220 teste ESMTP")
    while True:
        line = readline()
        if not line and f[1].closed:
            return
        verb = line.split(" ")[0].upper()
        if verb in ("EHLO", "HELO"):
            caps = ["250-teste"]
            if mode == "starttls" and not tls:
                caps.append("250-STARTTLS")
            if tls:
                caps.append("250-AUTH PLAIN LOGIN")
            caps.append("250 8BITMIME")
            for c in caps:
                send(c)
        elif verb == "STARTTLS" and mode == "starttls" and not tls:
            send("220 go ahead")
            f[0] = context.wrap_socket(conn, server_side=True)
            f[1] = f[0].makefile("rb")
            tls = True
        elif verb == "AUTH":
            parts = line.split(" ")
            if parts[1].upper() == "LOGIN":
                send("334 VXNlcm5hbWU6")
                user = base64.b64decode(readline()).decode()
                send("334 UGFzc3dvcmQ6")
                pw = base64.b64decode(readline()).decode()
            else:
                raw = parts[2] if len(parts) > 2 else (send("334 ") or readline())
                _, user, pw = base64.b64decode(raw).decode().split("\0")
            if refuse_auth:
                send("535 5.7.8 Authentication credentials invalid")
            else:
                authed = (user, pw)
                send("235 ok")
        elif verb == "MAIL":
            mail_from, rcpts = line[10:].split(" ")[0].strip(), []
            send("250 ok")
        elif verb == "RCPT":
            rcpts.append(line[8:].strip())
            send("250 ok")
        elif verb == "DATA":
            send("354 end with .")
            with lock:
                cut = state["cuts"] > 0
                if cut:
                    state["cuts"] -= 1
            if cut:
                f[1].readline()
                f[0].close()
                return
            if take("stall-data"):
                f[1].readline()
                print("stall-data", flush=True)
                never.wait()
            data = []
            while True:
                raw = f[1].readline()
                if raw in (b".\r\n", b".\n", b""):
                    break
                data.append(raw[1:] if raw.startswith(b"..") else raw)
            with lock:
                with open(record, "a") as out:
                    out.write(json.dumps({"from": mail_from, "rcpt": rcpts, "tls": tls,
                                          "auth": list(authed) if authed else None,
                                          "data": base64.b64encode(b"".join(data)).decode()}) + "\n")
            if take("stall-reply"):
                print("stall-reply", flush=True)
                never.wait()
            send("250 queued")
        elif verb == "QUIT":
            send("221 bye")
            return
        elif verb in ("RSET", "NOOP"):
            send("250 ok")
        else:
            send("502 not implemented")


def handle(conn):
    try:
        with lock:
            state["connections"] += 1
            drop = state["drops"] > 0
            if drop:
                state["drops"] -= 1
        if drop:
            conn.close()
            return
        if mode == "implicit":
            conn = context.wrap_socket(conn, server_side=True)
        serve(conn)
    except (OSError, ssl.SSLError, ValueError):
        pass
    finally:
        try:
            conn.close()
        except OSError:
            pass


listener = socket.socket()
listener.bind(("127.0.0.1", 0))
listener.listen(8)
print(listener.getsockname()[1], flush=True)
while True:
    c, _ = listener.accept()
    threading.Thread(target=handle, args=(c,), daemon=True).start()
