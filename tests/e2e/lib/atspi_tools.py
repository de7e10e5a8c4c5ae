"""Helpers for tests that look at the running program through the
accessibility bus (AT-SPI) and drive it with xdotool."""
import subprocess
import sys
import time

import pyatspi


def fail(message):
    sys.exit("FAIL: " + message)


def wait_for(test, what, seconds=10.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = test()
        if value:
            return value
        time.sleep(0.05)
    fail("timed out waiting for " + what)


def application(name="Fenwarde"):
    def find():
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == name:
                return app
        return None
    return wait_for(find, "the application on the accessibility bus")


def role(acc):
    return acc.getRoleName()


def states(acc):
    return set(acc.getState().getStates())


def walk(acc):
    """Every accessible object under acc, acc included, depth first."""
    yield acc
    for child in acc:
        if child is not None:
            yield from walk(child)


def find_all(root, role_name=None, name=None):
    return [a for a in walk(root)
            if (role_name is None or role(a) == role_name) and (name is None or a.name == name)]


def find_one(root, role_name, name):
    found = find_all(root, role_name, name)
    if len(found) != 1:
        fail("expected one %s %r, found %d" % (role_name, name, len(found)))
    return found[0]


def showing(acc):
    return pyatspi.STATE_SHOWING in states(acc)


def do_action(acc, index=0):
    action = acc.queryAction()
    if action.nActions <= index:
        fail("%s %r has no action" % (role(acc), acc.name))
    action.doAction(index)


def focused(root):
    """The control with the keyboard focus: a page tab rather than its list,
    a list rather than its current item."""
    found = None
    for acc in walk(root):
        if pyatspi.STATE_FOCUSED in states(acc):
            if acc.getRoleName() == "list item":
                continue
            found = acc
            if acc.getRoleName() != "page tab list":
                break
    return found


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers"] + list(keys), check=True)
    time.sleep(0.12)


def pump(seconds):
    """Lets events from the program arrive for this long."""
    from gi.repository import GLib
    loop = GLib.MainLoop()
    GLib.timeout_add(int(seconds * 1000), loop.quit)
    loop.run()
