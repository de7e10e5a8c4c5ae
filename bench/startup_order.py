#!/usr/bin/env python3
"""Writes cmake/startup-order.txt: the functions of the program that run while
its window starts, which the release link lays out side by side
(cmake/StartupOrder.cmake).

Runs the built program under valgrind's callgrind in a private Xvfb until its
window and all its pages have been made (SECONDS, 60 by default: callgrind is
slow), then lists every function of the program itself that ran, as the
sections that -ffunction-sections gives them. Needs valgrind.

Usage: bench/startup_order.py [build directory] [seconds]
"""
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
from startup import start_xvfb  # noqa: E402

build = sys.argv[1] if len(sys.argv) > 1 else "build/release"
seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 60
program = os.path.abspath(os.path.join(build, "fenwarde"))
target = os.path.join(here, "..", "cmake", "startup-order.txt")


def functions_run(profile, binary):
    """The program's own functions in the callgrind profile, in profile order."""
    lines = open(profile).read().splitlines()
    names = {"ob": {}, "fn": {}}
    for line in lines:
        m = re.match(r"^c?(ob|fn)=\((\d+)\) (.*)$", line)
        if m:
            names[m.group(1)][m.group(2)] = m.group(3)
    current, seen = None, {}
    for line in lines:
        m = re.match(r"^ob=\((\d+)\)", line)
        if m:
            current = names["ob"][m.group(1)]
            continue
        m = re.match(r"^fn=\((\d+)\)", line)
        if m and current == binary:
            seen.setdefault(names["fn"][m.group(1)], None)
    return list(seen)


def main():
    xvfb, display = start_xvfb()
    work = tempfile.mkdtemp()
    try:
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=work, HOME=work)
        profile = os.path.join(work, "callgrind.out")
        run = subprocess.Popen(["valgrind", "--tool=callgrind", "--demangle=no",
                                "--callgrind-out-file=" + profile, program],
                               env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(seconds)
        run.send_signal(signal.SIGTERM)
        run.wait()
        functions = functions_run(profile, program)
    finally:
        xvfb.terminate()
        xvfb.wait()
    sections = {}
    for name in functions:
        name = name.split("'")[0]  # callgrind's mark of a recursion level
        names = [name]
        # A constructor or destructor is compiled once, under one of its two
        # names (an inheriting constructor's too).
        for a, b in (("C1E", "C2E"), ("C2E", "C1E"), ("D1E", "D2E"), ("D2E", "D1E"), ("CI1", "CI2"), ("CI2", "CI1")):
            if a in name:
                names.append(name.replace(a, b, 1))
        for each in names:
            sections.setdefault(".text." + each, None)
            # main and the initializers of statics, which run once, have
            # sections of their own kind.
            if each == "main" or each.startswith("_GLOBAL__sub_I"):
                sections.setdefault(".text.startup." + each, None)
    if not functions:
        sys.exit("callgrind saw no function of " + program + " run")
    with open(target, "w") as out:
        out.write("\n".join(sections) + "\n")
    print(f"{len(functions)} functions, {len(sections)} sections written to {os.path.normpath(target)}")


if __name__ == "__main__":
    main()
