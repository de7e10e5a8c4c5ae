#!/usr/bin/env python3
"""Start-up time and peak memory of Fenwarde beside a bare Qt window.

Starts a private Xvfb, then runs each program N times, the two in turn.
Start-up time: from just before the program is started until the X server
maps its top-level window (MapNotify on the root window). Peak memory: the
largest resident set of the process (wait4's ru_maxrss, as /usr/bin/time -v
reports it), taken after the window has been shown and painted for half a
second.

A third program, the bare window holding one line of text, shows what Qt's
font set-up alone costs. The library window (fenwarde --library) is started
over a folder of 1,000 set-ups that the script makes, in turn with the main
window, and timed the same way.

Usage: bench/startup.py [build directory] [runs]
"""
import ctypes
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

build = sys.argv[1] if len(sys.argv) > 1 else "build/release"
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 20
library_folder = tempfile.mkdtemp(prefix="fenwarde-library-bench-")
programs = {
    "fenwarde": [os.path.join(build, "fenwarde")],
    "library": [os.path.join(build, "fenwarde"), "--library", library_folder],
    "bare_window": [os.path.join(build, "bare_window")],
    "bare+text": [os.path.join(build, "bare_window"), "--text"],  # the same with one label
}

x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x11.XPending.argtypes = [ctypes.c_void_p]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]

MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


class MapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("override_redirect", ctypes.c_int)]


class Event(ctypes.Union):
    _fields_ = [("xmap", MapEvent), ("pad", ctypes.c_long * 24)]


def start_xvfb():
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                            pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        number += os.read(read, 16)
    os.close(read)
    return xvfb, ":" + number.decode().strip()


def one_run(display, program, env):
    event = Event()
    while x11.XPending(display):
        x11.XNextEvent(display, ctypes.byref(event))
    start = time.perf_counter()
    child = subprocess.Popen(program, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    shown = None
    deadline = start + 20
    while shown is None and time.perf_counter() < deadline:
        if not x11.XPending(display):
            time.sleep(0.0002)
            continue
        x11.XNextEvent(display, ctypes.byref(event))
        if event.xmap.type == MAP_NOTIFY and not event.xmap.override_redirect:
            shown = time.perf_counter() - start
    time.sleep(0.5)
    child.send_signal(signal.SIGTERM)
    _, _, usage = os.wait4(child.pid, 0)
    child.returncode = 0
    return shown, usage.ru_maxrss  # seconds, kilobytes


RECORD = ("#TRUE#,#FALSE#,#FALSE#,\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
          "0,0,1,0,#TRUE#,#FALSE#,0,#TRUE#,#FALSE#,#FALSE#,#FALSE#,#TRUE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,"
          "#FALSE#,#FALSE#,#FALSE#,0,0,255,0,0,0,#FALSE#,#FALSE#,5,0,0,2,0,0,0\r\n")


def make_library(folder, count=1000):
    """count set-ups in 20 subfolders, as a user's library might hold them."""
    for i in range(count):
        sub = os.path.join(folder, f"games {i % 20}")
        os.makedirs(sub, exist_ok=True)
        with open(os.path.join(sub, f"Game {i}.fwc"), "w", newline="") as f:
            f.write(RECORD)


def main():
    make_library(library_folder)
    xvfb, name = start_xvfb()
    try:
        env = dict(os.environ, DISPLAY=name, QT_QPA_PLATFORM="xcb")
        env["XDG_RUNTIME_DIR"] = tempfile.mkdtemp()
        # Settings of their own: the window's remembered size and the
        # library's records start the same in every run.
        env["XDG_CONFIG_HOME"] = tempfile.mkdtemp()
        # A state folder of its own: what earlier runs left does not change the figures.
        env["XDG_STATE_HOME"] = tempfile.mkdtemp()
        display = x11.XOpenDisplay(name.encode())
        x11.XSelectInput(display, x11.XDefaultRootWindow(display), SUBSTRUCTURE_NOTIFY_MASK)
        x11.XFlush(display)
        results = {key: ([], []) for key in programs}
        for key, program in programs.items():  # one warm-up run each
            one_run(display, program, env)
        for _ in range(runs):
            for key, program in programs.items():
                shown, peak = one_run(display, program, env)
                results[key][0].append(shown * 1000)
                results[key][1].append(peak / 1024)
        print(f"{runs} runs each, Xvfb {name}")
        print(f"{'program':<12} {'shown after (ms) median / mean / min':<40} {'peak RSS (MiB) median / max'}")
        for key, (times, peaks) in results.items():
            print(f"{key:<12} {statistics.median(times):8.1f} / {statistics.mean(times):6.1f} / {min(times):6.1f}"
                  f"{'':<15} {statistics.median(peaks):6.1f} / {max(peaks):6.1f}")
        f = results["fenwarde"]
        lib = results["library"]
        print(f"library (1,000 set-ups) / fenwarde: time {statistics.median(lib[0]) / statistics.median(f[0]):.2f}x,"
              f" memory {statistics.median(lib[1]) / statistics.median(f[1]):.2f}x")
        for base in ("bare_window", "bare+text"):
            b = results[base]
            print(f"fenwarde / {base}: time {statistics.median(f[0]) / statistics.median(b[0]):.2f}x,"
                  f" memory {statistics.median(f[1]) / statistics.median(b[1]):.2f}x")
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(library_folder, ignore_errors=True)


if __name__ == "__main__":
    main()
