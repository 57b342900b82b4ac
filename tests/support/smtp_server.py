#!/usr/bin/python3
"""Local SMTP server for the mail tests (Debian's python3-aiosmtpd).

Listens on 127.0.0.1 on two free ports: one speaking TLS from the first byte
and one that requires STARTTLS before authentication.  Both accept only AUTH
LOGIN-style credentials USER/PASSWORD given on the command line, and store
each message received as <outdir>/<n>.eml with <n>.json beside it (envelope
sender, recipients, authenticated user).  Prints "READY <implicit> <starttls>"
once both listen, then runs until its standard input closes.

usage: smtp_server.py CERT KEY OUTDIR USER PASSWORD
"""
import json
import os
import socket
import ssl
import sys
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


def free_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


cert, key, outdir, user, password = sys.argv[1:6]
counter = [0]
lock = threading.Lock()


class Handler:
    async def handle_DATA(self, server, session, envelope):
        with lock:
            counter[0] += 1
            n = counter[0]
        with open(os.path.join(outdir, f"{n}.eml"), "wb") as f:
            f.write(envelope.original_content or envelope.content)
        with open(os.path.join(outdir, f"{n}.json"), "w") as f:
            json.dump({"from": envelope.mail_from, "rcpt": envelope.rcpt_tos,
                       "user": (session.auth_data.login.decode()
                                if isinstance(session.auth_data, LoginPassword) else "")}, f)
        return "250 OK"


def authenticator(server, session, envelope, mechanism, auth_data):
    ok = (mechanism == "LOGIN" and isinstance(auth_data, LoginPassword)
          and auth_data.login.decode() == user and auth_data.password.decode() == password)
    return AuthResult(success=ok, handled=False, auth_data=auth_data)


def context():
    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    ctx.load_cert_chain(cert, key)
    return ctx


implicit_port, starttls_port = free_port(), free_port()
implicit = Controller(Handler(), hostname="127.0.0.1", port=implicit_port,
                      ssl_context=context(), authenticator=authenticator,
                      auth_require_tls=False, auth_exclude_mechanism=["PLAIN"])
starttls = Controller(Handler(), hostname="127.0.0.1", port=starttls_port,
                      tls_context=context(), require_starttls=True,
                      authenticator=authenticator, auth_require_tls=True,
                      auth_exclude_mechanism=["PLAIN"])
implicit.start()
starttls.start()
print(f"READY {implicit_port} {starttls_port}", flush=True)
try:
    sys.stdin.read()
finally:
    implicit.stop()
    starttls.stop()
