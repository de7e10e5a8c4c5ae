"""The window as assistive tools see it on the accessibility bus; run by
accessibility.sh with the program already started."""
import os
import subprocess
import time

import pyatspi

from atspi_tools import application, do_action, fail, find_all, find_one, pump, showing, states, wait_for, walk

CAPTIONS = ["Fenwarde Feature", "Locations", "Display Options", "Memory/Sound",
            "Ports (Coms, LPT)", "System", "Keyboard", "About"]

app = application()
window = wait_for(lambda: next((w for w in app if w is not None and w.name == "Fenwarde v0.2.4"), None),
                  "the main window")
if window.getRoleName() != "frame":
    fail("the main window is a %s" % window.getRoleName())

# The tab strip: a page tab list of eight page tabs named by their captions.
lists = find_all(window, "page tab list")
if len(lists) != 1:
    fail("%d page tab lists" % len(lists))
tabs = [t for t in lists[0]]
if [t.getRoleName() for t in tabs] != ["page tab"] * 8:
    fail("page tabs: %s" % [t.getRoleName() for t in tabs])
if [t.name for t in tabs] != CAPTIONS:
    fail("page tab names: %s" % [t.name for t in tabs])


def selected():
    return [t.name for t in tabs if pyatspi.STATE_SELECTED in states(t)]


if selected() != ["Fenwarde Feature"]:
    fail("selected at start: %s" % selected())

# A page's widgets are made when the page is first shown, and a screen reader
# meets them tab by tab: walk every tab once, then come back to the first.
if find_all(window, "slider"):
    fail("sliders on the bus before their pages were shown")
for tab in tabs[1:] + tabs[:1]:
    do_action(tab)
    wait_for(lambda: selected() == [tab.name], "%s selected" % tab.name)
wait_for(lambda: len(find_all(window, "slider")) == 4, "the four sliders")

# Every text box and slider has a name; the path boxes are named by their labels.
texts = find_all(window, "text")
sliders = find_all(window, "slider")
if len(texts) != 17:
    fail("%d text boxes" % len(texts))
unnamed = [a.getRoleName() for a in texts + sliders if not a.name.strip()]
if unnamed:
    fail("unnamed: %s" % unnamed)
for name in ["Diskette A:", "Harddisk 3:", "Tos v1.04:", "PaCifiST:", "Fenwarde:", "Load/Save Configuation:",
             "Volume:", "Sensitivity:", "Delay:"]:
    if not find_all(window, "text", name):
        fail("no text box named %r" % name)
for name in ["Set Refreshrate:", "Volume:", "Sensitivity:", "Delay:"]:
    find_one(window, "slider", name)
find_one(window, "list", "Pacifist.ini preview")

# Check boxes that read only "On" or "Yes" carry their heading.
for name in ["Set Truecolor: On", "Set Fastvideo: On", "Serial Ports: On", "Parallel port: On",
             "Set Joystick Emulation: On", "Set LED Emulation: On", "Allocate memory for YM recording: Yes",
             "Autorun: Yes", "Max Speed: Yes"]:
    find_one(window, "check box", name)
bare = [a.name for a in find_all(window, "check box") if a.name in ("On", "Yes")]
if bare:
    fail("check boxes named only %s" % bare)
# Push-style check boxes are check boxes.
find_one(window, "check box", "Soundchip")

# Option buttons are radio buttons, round or drawn as push buttons.
radios = find_all(window, "radio button")
if len(radios) != 24:
    fail("%d radio buttons: %s" % (len(radios), [r.name for r in radios]))
for name in ["No action", "Screen Mode", "1 MB", "14 MB", "Com Port 1", "Tos v2.06"]:
    find_one(window, "radio button", name)
# An option group is a group named by its heading, holding its buttons.
for heading, members in [("Fenwarde launch-status:", ["No action", "Minimize", "Fenwarde End"]),
                         ("Set Memory:", ["1 MB", "2 MB", "4 MB", "6 MB", "8 MB", "10 MB", "12 MB", "14 MB"]),
                         ("Set St/Ste Screenmode:", ["Screen Mode", "Line Mode", "Custom Mode", "Mixed Mode"]),
                         ("Set Colour/Monochrome:", ["Colour", "Monochrome"]),
                         ("Default Tos:", ["Tos v1.00", "Tos v1.02", "Tos v1.04", "Tos v1.62", "Tos v2.06"])]:
    group = [g for g in find_all(window, None, heading) if g.getRoleName() == "panel"]
    if len(group) != 1:
        fail("no group named %r" % heading)
    inside = [r.name for r in find_all(group[0], "radio button")]
    if inside != members:
        fail("group %r holds %s" % (heading, inside))
    for r in find_all(group[0], "radio button"):
        if r.parent is None or r.parent.name != heading:
            fail("the parent of %r is not its group %r" % (r.name, heading))

# The number boxes beside the sliders are labelled by the sliders' labels.
for name in ["Volume:", "Sensitivity:", "Delay:"]:
    box = find_one(window, "text", name)
    labels = [t.name for r in box.getRelationSet() if r.getRelationType() == pyatspi.RELATION_LABELLED_BY
              for t in (r.getTarget(i) for i in range(r.getNTargets()))]
    if labels != [name]:
        fail("the box %r is labelled by %s" % (name, labels))

# Pictures have names.
images = find_all(window, "image")
if not images or any(not i.name for i in images):
    fail("pictures: %s" % [i.name for i in images])

# Events: choosing a tab announces the selection of its page tab.
events = []


def on_event(event):
    if event.source is not None and event.source.getRoleName() == "page tab":
        events.append((event.type, event.source.name, event.detail1))


pyatspi.Registry.registerEventListener(on_event, "object:state-changed:selected")


pump(0.5)  # the program learns of the listener
# Choosing "Memory/Sound" through its action shows that page.
do_action(tabs[3])
wait_for(lambda: selected() == ["Memory/Sound"], "Memory/Sound selected")
one_mb = find_one(window, "radio button", "1 MB")
wait_for(lambda: showing(one_mb), "the Memory/Sound page showing")
if showing(find_one(window, "push button", "Go !")):
    fail("the first page still shows")
pump(0.5)
for wanted in [("object:state-changed:selected", "Fenwarde Feature", 0),
               ("object:state-changed:selected", "Memory/Sound", 1)]:
    if wanted not in events:
        fail("no event %s: %s" % (wanted, events))

# Pick "4 MB" through its action: the preview shows it only after a
# composition, which the switch back through the tab's action runs.
four = find_one(window, "radio button", "4 MB")
do_action(four)
wait_for(lambda: pyatspi.STATE_CHECKED in states(four), "4 MB checked")
if pyatspi.STATE_CHECKED in states(one_mb):
    fail("1 MB still checked")
preview = find_one(window, "list", "Pacifist.ini preview")
if not [i for i in preview if i is not None and i.name == "Ramsize = 1  "]:
    fail("the preview does not start with 1 MB")
do_action(tabs[0])
wait_for(lambda: selected() == ["Fenwarde Feature"], "Fenwarde Feature selected")
wait_for(lambda: [i for i in preview if i is not None and i.name == "Ramsize = 4  "], "the preview with 4 MB")

# Text written into a box by an assistive tool counts as typed: the path
# check runs on it, and its marker is a named button described by what is
# wrong, which the box's own description repeats.
do_action(tabs[1])
wait_for(lambda: selected() == ["Locations"], "Locations selected")
hd1 = find_one(window, "text", "Harddisk 1:")
hd1.queryEditableText().setTextContents("/no/such/folder")
marker = wait_for(lambda: next((m for m in hd1 if m is not None and m.name), None), "the marker of Harddisk 1:")
if marker.getRoleName() != "push button" or marker.name != "Problem" or marker.description != "Folder not found":
    fail("the marker is %s %r described %r" % (marker.getRoleName(), marker.name, marker.description))
if not showing(marker):
    fail("the marker does not show")
wait_for(lambda: hd1.description == "Folder not found", "the description of Harddisk 1:")
hd1.queryEditableText().setTextContents("")
wait_for(lambda: not showing(marker) and hd1.description == "", "the marker to go with the path")
do_action(tabs[0])
wait_for(lambda: selected() == ["Fenwarde Feature"], "Fenwarde Feature selected")

# "Go !" writes the preview without a word of focus: no preview line gains
# the focus, none says it has it, and the preview's lines show only on its page.
preview_focus = []


def on_focus(event):
    try:
        if event.detail1 == 1 or event.type.startswith("focus"):
            preview_focus.append("%s %s %r" % (event.type, event.source.getRoleName(), event.source.name))
    except Exception:
        pass


pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
pyatspi.Registry.registerEventListener(on_focus, "focus:")
do_action(tabs[1])
wait_for(lambda: selected() == ["Locations"], "Locations selected")
find_one(window, "text", "PaCifiST:").queryEditableText().setTextContents(os.environ["EMULATOR"])
do_action(tabs[0])
wait_for(lambda: selected() == ["Fenwarde Feature"], "Fenwarde Feature selected")
pump(0.5)
del preview_focus[:]
do_action(find_one(window, "push button", "Go !"))
wait_for(lambda: os.path.exists(os.path.join(os.environ["EMULATOR"], "Pacifist.ini")), "Pacifist.ini")
pump(1.0)
lines = [i for i in preview if i is not None]
if preview_focus:
    fail("Go ! sent focus events: %s" % preview_focus[:5])
if [i.name for i in lines if pyatspi.STATE_FOCUSED in states(i)]:
    fail("preview lines say they have the focus: %s" % [i.name for i in lines if pyatspi.STATE_FOCUSED in states(i)])
# The selection rests on the last line, scrolled into view.
if not showing(lines[-1]) or pyatspi.STATE_SELECTED not in states(lines[-1]):
    fail("the last preview line is not shown selected on its page")
do_action(tabs[2])
wait_for(lambda: selected() == ["Display Options"], "Display Options selected")
wait_for(lambda: not showing(preview), "the preview to hide")
shown = [i.name for i in preview if i is not None and showing(i)]
if shown:
    fail("preview lines show on another page: %s" % shown[:5])
do_action(tabs[0])
wait_for(lambda: selected() == ["Fenwarde Feature"], "Fenwarde Feature selected")

# The "Run settings" dialog (Ctrl+,) is a dialog of that name, its fields named
# or labelled.
main_id = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", r"^Fenwarde v0\.2\.4$"],
                         capture_output=True, text=True).stdout.split()[0]
subprocess.run(["xdotool", "windowfocus", "--sync", main_id], check=True)
subprocess.run(["xdotool", "key", "ctrl+comma"], check=True)
dialog = wait_for(lambda: next((w for w in app if w is not None and w.name == "Run settings"), None),
                  "the Run settings dialog")
if dialog.getRoleName() != "dialog":
    fail("Run settings is a %s" % dialog.getRoleName())
for role_name, name in [("text", "DOSBox program"), ("text", "Your own DOSBox config file"),
                        ("push button", "Browse for the DOSBox program"),
                        ("push button", "Browse for your own DOSBox config file"),
                        ("check box", "DOSBox in full screen"), ("push button", "OK"), ("push button", "Cancel")]:
    find_one(dialog, role_name, name)
combos = find_all(dialog, "combo box")
if len(combos) != 1:
    fail("%d combo boxes in Run settings" % len(combos))
labels = [t.name for r in combos[0].getRelationSet() if r.getRelationType() == pyatspi.RELATION_LABELLED_BY
          for t in (r.getTarget(i) for i in range(r.getNTargets()))]
if labels != ["Way to run:"]:
    fail("the way to run is labelled by %s" % labels)
unnamed = [a.getRoleName() for a in walk(dialog)
           if a.getRoleName() in ("text", "push button", "check box", "combo box") and not a.name.strip()]
if unnamed:
    fail("unnamed in Run settings: %s" % unnamed)
subprocess.run(["xdotool", "key", "Escape"], check=True)
wait_for(lambda: not [w for w in app if w is not None and w.name == "Run settings" and showing(w)],
         "Run settings to close")

# The directory pickers are windows named after what they pick.
browse = [b for b in find_all(window, "push button", "Browse") if b.description == "Harddisk 1:"]
if len(browse) != 1:
    fail("no Browse button described as Harddisk 1:")
do_action(browse[0])
picker = wait_for(lambda: next((w for w in app if w is not None and w.name == "Harddisk 1 folder"), None),
                  "the Harddisk 1 folder picker")
if picker.getRoleName() not in ("frame", "window"):
    fail("the picker is a %s" % picker.getRoleName())
find_one(picker, "list", "Folder")
print("ok")
