#!/usr/bin/python3
"""Usage: tessaly-unsetup

Gives the picture file types that Tessaly Retouch opens back to the programs that opened them before, for the
user who runs it. Each user does so before the suite is removed. The library and the pictures stay as they are.
"""

import ctypes
import os
import sys

LIBRARY = "libunsetup.so"


def main():
    if len(sys.argv) > 1:
        sys.exit(__doc__.strip())
    folder = os.path.dirname(os.path.realpath(__file__))
    # The library finds the suite from the running program, which here is the interpreter.
    os.environ["TESSALY_INSTALL_FOLDER"] = folder
    try:
        unsetup = ctypes.CDLL(os.path.join(folder, LIBRARY))
    except OSError as error:
        sys.exit(f"tessaly-unsetup: {error}")
    for name in ("UninstInitialize", "UninstUnInitialize"):
        function = getattr(unsetup, name)
        function.argtypes = [ctypes.c_uint32] * 3
        function.restype = ctypes.c_int
        if function(0, 0, 0) != 0:
            sys.exit(f"tessaly-unsetup: {name} failed")


if __name__ == "__main__":
    main()
