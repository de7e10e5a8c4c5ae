"""The library window as a screen reader sees it: a table named "Set-ups"
with its column headings and each row named by its set-up, the search box
and the buttons named, and the status line heard when it changes. LIBRARY
is the folder the window shows (three set-ups made by library.sh)."""
import pyatspi

from atspi_tools import application, fail, find_all, find_one, pump, wait_for

app = application()
window = wait_for(lambda: next((w for w in app if w is not None and w.name == "Fenwarde Library"), None),
                  "the library window")
table = find_one(window, "table", "Set-ups")
cells = table.queryTable()
wait_for(lambda: cells.nRows == 3, "three set-ups in the table")
headings = [cells.getColumnDescription(c) for c in range(cells.nColumns)]
if headings != ["Name", "Disk A", "TOS", "Memory", "Last started", "Favourite"]:
    fail("column headings: %s" % headings)
rows = sorted(cells.getRowDescription(r) for r in range(cells.nRows))
if rows != ["Arkanoid", "Pinball Dreams", "Zak McKracken"]:
    fail("row names: %s" % rows)
find_one(window, "table", "Disk images without a set-up")
search = find_one(window, "text", "Search")
buttons = find_all(window, "push button")
names = sorted(b.name for b in buttons)
for wanted in ["Start", "Open in main window", "New set-up from this disk", "Rename...", "Move to trash",
               "Favourite", "Folders..."]:
    if wanted not in names:
        fail("no button %r: %s" % (wanted, names))

# The status line's changes are heard: its name follows its text.
heard = []


def on_event(event):
    if event.source is not None and event.source.getRoleName() in ("label", "status bar"):
        heard.append(event.source.name)


pyatspi.Registry.registerEventListener(on_event, "object:property-change:accessible-name")
pump(0.5)
# Text that an assistive tool writes into the search box counts as typed.
search.queryEditableText().setTextContents("pinball")
wait_for(lambda: cells.nRows == 1, "the search to leave one row")
pump(0.5)
if not any("match" in said and "pinball" in said for said in heard):
    fail("the status line was not heard: %s" % heard)
if cells.getRowDescription(0) != "Pinball Dreams":
    fail("the row found: %s" % cells.getRowDescription(0))
print("ok")
