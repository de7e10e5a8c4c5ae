"""Where the focus is after each dialog of the main window, read from the
accessibility bus with listeners attached, as a screen reader has them. Run
by focus_return.sh with the program started and focused."""
import os
import subprocess
import time

import pyatspi

from atspi_tools import application, do_action, fail, find_all, find_one, focused, key, pump, states, wait_for

FILES = os.environ["FILES"]
app = application()
window = wait_for(lambda: next((w for w in app if w is not None and w.name == "Fenwarde v0.2.4"), None),
                  "the main window")

# What a screen reader listens to; each event's source is asked about, as it does.
heard = []


def on_event(event):
    try:
        heard.append((event.type, event.source.getRoleName(), event.source.name))
    except Exception:  # a dialog already gone
        pass


for kind in ["object:state-changed:focused", "focus:", "window:activate", "window:deactivate"]:
    pyatspi.Registry.registerEventListener(on_event, kind)
pump(0.5)  # the program learns of the listeners


def here():
    acc = focused(window)
    return "%s %s" % (acc.getRoleName(), acc.name) if acc is not None else "nothing"


def active():
    return pyatspi.STATE_ACTIVE in states(window)


def top_windows():
    return [w.name for w in app if w is not None and pyatspi.STATE_SHOWING in states(w)]


def tab_to(stop, limit=30):
    for _ in range(limit):
        if here() == stop:
            return
        key("Tab")
    fail("%s not reached with Tab; the focus is on %s" % (stop, here()))


def dialog_named(name):
    return wait_for(lambda: next((w for w in app if w is not None and w.name == name
                                  and pyatspi.STATE_SHOWING in states(w)), None),
                    "the dialog %s (%s)" % (name, top_windows()))


def back_on(stop, after, next_stop):
    """The window is active with `stop` focused, and Tab reaches `next_stop`."""
    wait_for(lambda: len(top_windows()) == 1, "only the main window after %s (%s)" % (after, top_windows()), 5)
    pump(0.5)
    if not active():
        fail("the window is not active after %s" % after)
    if here() != stop:
        fail("after %s the focus is on %s, not on %s" % (after, here(), stop))
    key("Tab")
    if here() != next_stop:
        fail("Tab after %s reached %s, not %s" % (after, here(), next_stop))
    key("shift+Tab")


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "15", text], check=True)
    time.sleep(0.3)


wait_for(lambda: focused(window), "the focus in the window")

# Load, the file's name typed: its completion list shows while Enter ends the dialog.
tab_to("push button Load Configuration")
key("space")
dialog_named("Fenwarde Configuration Load")
type_text(FILES + "/good.fwc")
key("Return")
back_on("push button Load Configuration", "Load", "push button Save Configuration")

# Save under a typed name.
tab_to("push button Save Configuration")
key("space")
dialog_named("Fenwarde Configuration Save")
type_text(FILES + "/saved.fwc")
key("Return")
back_on("push button Save Configuration", "Save", "radio button No action")
wait_for(lambda: os.path.exists(FILES + "/saved.fwc"), "the saved file")

# The "Run settings" dialog, closed with Escape.
key("ctrl+comma")
dialog_named("Run settings")
key("Escape")
back_on("push button Save Configuration", "Run settings", "radio button No action")

# A Browse file dialog on "Locations", cancelled with Escape.
key("ctrl+Tab")
wait_for(lambda: find_all(window, "page tab", "Locations")
         and pyatspi.STATE_SELECTED in states(find_one(window, "page tab", "Locations")), "Locations")
# The configuration loaded above is on the page, made when first shown.
hd1 = find_one(window, "text", "Harddisk 1:")
if hd1.queryText().getText(0, -1) != FILES:
    fail("the configuration was not loaded: Harddisk 1 holds %r" % hd1.queryText().getText(0, -1))
key("Tab")
tab_to("push button Browse")  # the Browse button of Diskette A
key("space")
wait_for(lambda: len(top_windows()) == 2, "the file dialog of Diskette A")
type_text(FILES + "/go")
key("Escape")  # the completion list
key("Escape")  # the dialog
back_on("push button Browse", "the Diskette A dialog", "check box Use PC A: As ST A:")

# A directory picker, left with its Cancel button.
for _ in range(6):
    key("Tab")
if here() != "push button Browse" or focused(window).description != "Harddisk 1:":
    fail("not on the Browse button of Harddisk 1: %s" % here())
key("space")
picker = dialog_named("Harddisk 1 folder")
cancel = find_one(picker, "push button", "Cancel")
do_action(cancel)
wait_for(lambda: pyatspi.STATE_SHOWING not in states(picker), "the picker to close")
back_on("push button Browse", "the Harddisk 1 picker", "text Harddisk 2:")
if focused(window).description != "Harddisk 1:":
    fail("the focus is on another Browse button")
print("ok")
