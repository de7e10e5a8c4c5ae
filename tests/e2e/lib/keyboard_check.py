"""Keyboard-only walks through the window: the Tab order on each page, a
path marker announced to the user typing in its box, and Enter and Space on
"Go !". Run by keyboard.sh with the program started and
focused; reads the focus from the accessibility bus."""
import subprocess
import time

import pyatspi

from atspi_tools import application, fail, focused, key, pump, showing, wait_for

app = application()
window = wait_for(lambda: next((w for w in app if w is not None and w.name == "Fenwarde v0.2.4"), None),
                  "the main window")


def here():
    acc = wait_for(lambda: focused(window), "a focused control")
    return "%s %s" % (acc.getRoleName(), acc.name)


# The Tab stops of each page, from the page tab round to it again.
PAGES = [
    ["text Load/Save Configuation:", "push button Load Configuration", "push button Save Configuration",
     "radio button No action", "push button Go !", "list Pacifist.ini preview"],
    ["text Diskette A:", "push button Browse", "check box Use PC A: As ST A:",
     "text Diskette B:", "push button Browse", "check box Disable ST Drive B:"]
    + sum([["text %s" % row, "push button Browse"] for row in
           ["Harddisk 1:", "Harddisk 2:", "Harddisk 3:", "Harddisk 4:", "Tos v1.00:", "Tos v1.02:",
            "Tos v1.04:", "Tos v1.62:", "Tos v2.06:", "PaCifiST:", "Fenwarde:"]], []),
    ["radio button Screen Mode", "slider Set Refreshrate:", "check box Set Truecolor: On",
     "radio button Colour", "check box Set Fastvideo: On"],
    ["radio button 1 MB", "check box Soundchip", "check box Samples", "slider Volume:", "text Volume:",
     "check box Allocate memory for YM recording: Yes"],
    ["check box Serial Ports: On", "check box Parallel port: On", "check box Set Joystick Emulation: On",
     "check box Internal PaCifiST Mouse-driver", "radio button Com Port 1", "slider Sensitivity:",
     "text Sensitivity:"],
    ["check box Autorun: Yes", "check box Max Speed: Yes"],
    ["slider Delay:", "text Delay:", "check box Set LED Emulation: On"],
    [],
]
CAPTIONS = ["Fenwarde Feature", "Locations", "Display Options", "Memory/Sound",
            "Ports (Coms, LPT)", "System", "Keyboard", "About"]

# The focus moving onto a page tab is announced as the focus of that tab.
focus_events = []


def on_focus(event):
    try:
        if event.detail1 == 1 and event.source is not None:
            focus_events.append("%s %s" % (event.source.getRoleName(), event.source.name))
    except Exception:  # a message box already gone
        pass


pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")

# What the window says without moving the focus: notifications that show.
announced = []


def on_showing(event):
    try:
        if event.detail1 == 1 and event.source.getRoleName() == "notification":
            announced.append(event.source.name)
    except Exception:
        pass


pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
pump(0.5)  # the program learns of the listener

# The focus starts somewhere on the first page; Shift+Tab from the first
# control reaches the tab strip.
wait_for(lambda: focused(window), "the focus in the window")
for _ in range(20):
    if here() == "page tab Fenwarde Feature":
        break
    key("shift+Tab")
else:
    fail("the tab strip is not reached with Shift+Tab; the focus is on %s" % here())

for page, stops in enumerate(PAGES):
    if here() != "page tab " + CAPTIONS[page]:
        fail("on page %d the focus is on %s" % (page, here()))
    walked = []
    for _ in range(len(stops) + 1):
        key("Tab")
        walked.append(here())
    if walked != stops + ["page tab " + CAPTIONS[page]]:
        fail("Tab order of page %d:\n  got      %s\n  expected %s" % (page, walked, stops))
    if page == 0:
        pump(0.3)
        if focus_events[-1:] != ["page tab " + CAPTIONS[0]]:
            fail("the focus on the strip was announced as %s" % focus_events[-3:])
    key("Right")  # the next tab, the focus staying on the strip

# Back on the first page: "Go !" with an unset emulator directory shows its
# message; Enter and Space each press it.
if here() != "page tab Fenwarde Feature":
    fail("Right from the last tab: %s" % here())

# A path box reached with the keyboard shows what its marker says, as
# hovering the marker does; the next key hides it again.
def tooltips():
    return [w.name for w in app if w is not None and w.getRoleName() == "tool tip" and showing(w)]


key("Right")
key("Tab")
if here() != "text Diskette A:":
    fail("Tab from Locations: %s" % here())
subprocess.run(["xdotool", "type", "--delay", "20", "/no/such/disk.st"], check=True)
box = focused(window)
wait_for(lambda: box.description == "File not found", "the marker of Diskette A:")
# The new marker is said to the user at the box.
wait_for(lambda: announced[-1:] == ["File not found"], "the marker announced (%s)" % announced, 3)
key("shift+Tab")
if tooltips():
    fail("a tooltip shows on the tab strip: %s" % tooltips())
key("Tab")
wait_for(lambda: tooltips() == ["File not found"], "the marker's tooltip after Tab (%s)" % tooltips(), 3)
key("End")
wait_for(lambda: not tooltips(), "the tooltip to go at the next key", 3)
key("ctrl+a", "BackSpace")
wait_for(lambda: box.description == "", "the marker to go with the path")
key("shift+Tab")
key("Left")
if here() != "page tab Fenwarde Feature":
    fail("back from Locations: %s" % here())


def message_windows():
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Fenwarde$"],
                           capture_output=True, text=True).stdout.split()
    return found


for press in ["Return", "space", "KP_Enter"]:
    for _ in range(5):
        key("Tab")
        if here() == "push button Go !":
            break
    else:
        fail("Go ! not reached with Tab")
    if message_windows():
        fail("a message shows before %s" % press)
    key(press)
    wait_for(message_windows, "the message after %s on Go !" % press, 5)
    key("Return")  # the message box's OK
    wait_for(lambda: not message_windows(), "the message to close", 5)
    wait_for(lambda: here() == "push button Go !", "the focus back on Go !", 5)
    for _ in range(5):
        key("shift+Tab")
        if here().startswith("page tab"):
            break
print("ok")
