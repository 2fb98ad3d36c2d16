"""A real SMTP server on 127.0.0.1 for the mailing tests, built on aiosmtpd.

Prints "PORT <n>" once it listens, then stores every accepted message as <dir>/<k>.eml and
every AUTH command it hears, with whether TLS was on, in <dir>/auth.log.
Options: --reject ADDRESS (refuse that recipient), --tls CERT KEY (offer STARTTLS and
require it), --login USER PASSWORD (require that login).
"""
import argparse
import asyncio
import os
import ssl
import sys
import warnings

warnings.simplefilter("ignore")

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


class Store:
    def __init__(self, directory, rejected):
        self.directory = directory
        self.rejected = set(a.lower() for a in rejected)
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower() in self.rejected:
            return "550 5.1.1 Mailbox unavailable"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        path = os.path.join(self.directory, "%d.eml" % self.count)
        with open(path + ".part", "wb") as f:
            f.write(envelope.original_content or envelope.content)
        os.rename(path + ".part", path)
        return "250 Message accepted"


class LoggingSMTP(SMTP):
    directory = "."

    async def smtp_AUTH(self, arg):
        with open(os.path.join(self.directory, "auth.log"), "a") as f:
            f.write("AUTH %s tls=%s\n" % (arg, self._tls_protocol is not None))
        return await super().smtp_AUTH(arg)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("directory")
    parser.add_argument("--reject", action="append", default=[])
    parser.add_argument("--tls", nargs=2)
    parser.add_argument("--login", nargs=2)
    args = parser.parse_args()

    handler = Store(args.directory, args.reject)
    kwargs = {"auth_require_tls": bool(args.tls)}
    if args.tls:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.tls[0], args.tls[1])
        kwargs.update(tls_context=context, require_starttls=True)
    if args.login:
        user, password = args.login

        def authenticate(server, session, envelope, mechanism, data):
            ok = isinstance(data, LoginPassword) and data.login.decode() == user \
                and data.password.decode() == password
            return AuthResult(success=ok, handled=False)

        kwargs.update(authenticator=authenticate, auth_required=True)

    async def serve():
        loop = asyncio.get_running_loop()
        LoggingSMTP.directory = args.directory
        server = await loop.create_server(lambda: LoggingSMTP(handler, **kwargs), "127.0.0.1", 0)
        print("PORT %d" % server.sockets[0].getsockname()[1], flush=True)
        await server.serve_forever()

    try:
        asyncio.run(serve())
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    sys.exit(main())
