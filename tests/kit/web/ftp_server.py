"""A loopback FTP server for tests.

Usage: ftp_server.py <home> <user> <password> <command log>

Prints the port it listens on. ASCII uploads are stored as they arrive, so that a test can compare bytes.
Every command received is appended to the log, one a line, the password masked.
"""

import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer


class ExactDTPHandler(DTPHandler):
    def enable_receiving(self, type, cmd):
        super().enable_receiving(type, cmd)
        self._data_wrapper = None


def main():
    home, user, password, log_path = sys.argv[1:5]
    log = open(log_path, "a", encoding="utf-8", buffering=1)

    class Handler(FTPHandler):
        dtp_handler = ExactDTPHandler
        auth_failed_timeout = 0

        def pre_process_command(self, line, cmd, arg):
            log.write(("PASS ****" if cmd == "PASS" else line) + "\n")
            super().pre_process_command(line, cmd, arg)

    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, home, perm="elradfmwMT")
    Handler.authorizer = authorizer
    logging.basicConfig(level=logging.CRITICAL)
    server = FTPServer(("127.0.0.1", 0), Handler)
    print(server.socket.getsockname()[1], flush=True)
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    main()
