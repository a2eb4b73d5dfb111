#!/usr/bin/env python3
"""Runs the window program on an Xvfb display of its own and reads it through AT-SPI, as a
screen reader does. Needs a D-Bus session bus with the accessibility bus, and
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 (screen_reader.sh sets both up).
Usage: screen_reader_view.py PROGRAM CLOSE_WINDOW_SCRIPT

Types "pune" into the STD page with real key events (xdotool), waits for the event that
announces the count, then reads the status text, the search box's name, the rows, the About
link, presses the link through its accessible action and reads the modal About dialog."""

import os
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

from x_display import end_process, find_x_window, start_display, xdotool

TIMEOUT = 30.0
program_log = tempfile.NamedTemporaryFile(prefix="telvoria-", suffix=".log", delete=False)
events = []


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    program_log.flush()
    with open(program_log.name, encoding="utf-8", errors="replace") as log:
        output = log.read()
    if output:
        print("--- program output:\n" + output, file=sys.stderr)
    sys.exit(1)


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, probe, timeout=TIMEOUT):
    """Polls probe (events delivered in between) until it gives something true."""
    deadline = time.monotonic() + timeout
    while True:
        pump()
        try:
            value = probe()
        except Exception:  # an object going away while it is read: ask again
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            fail(f"timed out waiting for {what}")
        time.sleep(0.05)


def on_event(event):
    try:
        data = event.any_data
        source = event.source
        events.append((event.type, "" if data is None else str(data),
                       source.getRoleName() if source else "", source.name if source else ""))
    except Exception:
        pass


def walk(node, depth=0, max_children=64):
    """The node and its descendants; long lists give only their first rows."""
    yield node
    if depth > 12:
        return
    for i in range(min(node.childCount, max_children)):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1, max_children)


def find(root, role, predicate=lambda node: True):
    for node in walk(root):
        if node.getRoleName() == role and predicate(node):
            return node
    return None


def text_of(node):
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return None


def has_state(node, state):
    return node.getState().contains(state)


def main():
    program, close_window = sys.argv[1], sys.argv[2]
    xvfb = start_display(TIMEOUT)
    if xvfb is None:
        fail("Xvfb did not start")
    app = None
    try:
        pyatspi.Registry.registerEventListener(on_event, "object:text-changed:insert",
                                               "object:property-change:accessible-name")
        app = subprocess.Popen([program], stdout=program_log, stderr=subprocess.STDOUT)
        check(app, close_window)
    finally:
        end_process(app, grace=0)
        end_process(xvfb, grace=0)


def check(app, close_window):
    desktop = pyatspi.Registry.getDesktop(0)

    def application():
        if app.poll() is not None:
            fail(f"the program ended early with {app.returncode}")
        for i in range(desktop.childCount):
            candidate = desktop.getChildAtIndex(i)
            if candidate is not None and candidate.get_process_id() == app.pid:
                return candidate
        return None

    accessible_app = wait_for("the program on the accessibility bus", application)
    main_window = wait_for("the main window in the AT-SPI tree",
                           lambda: find(accessible_app, "frame",
                                        lambda n: n.name == "Telvoria" and
                                        has_state(n, pyatspi.STATE_SHOWING)))
    print(f"main window: role {main_window.getRoleName()}, name {main_window.name!r}")

    x_window = wait_for("a visible X window titled Telvoria", lambda: find_x_window("Telvoria"))
    xdotool("windowfocus", "--sync", x_window)

    search_box = wait_for("the focused search box",
                          lambda: find(main_window, "text",
                                       lambda n: has_state(n, pyatspi.STATE_FOCUSED)))
    print(f"search box: name {search_box.name!r}")
    if search_box.name != "Place or STD Code:":
        fail(f"the search box is named {search_box.name!r}, not 'Place or STD Code:'")

    events.clear()
    xdotool("type", "--delay", "60", "pune")
    announced = wait_for("an event announcing the count",
                         lambda: next((e for e in events if "matching location" in e[1]), None))
    print(f"announced: {announced[0]} from a {announced[2]}: {announced[1]!r}")

    status = wait_for("the status label with the count",
                      lambda: find(main_window, "label",
                                   lambda n: "matching location" in n.name))
    status_text = text_of(status)
    print(f"status label: name {status.name!r}, text {status_text!r}")
    if status_text != status.name or status.name != announced[1]:
        fail("the status label's name, text and announcement differ")

    code_list = find(main_window, "table", lambda n: has_state(n, pyatspi.STATE_SHOWING))
    if code_list is None:
        fail("no list on the STD page")
    if not has_state(code_list, pyatspi.STATE_MANAGES_DESCENDANTS):
        fail("the list does not manage its descendants: a screen reader would walk its rows")
    rows = wait_for("rows in the list", lambda: code_list.childCount)
    names = [code_list.getChildAtIndex(i).name for i in range(min(rows, 5))]
    print(f"list {code_list.name!r}: {rows} rows, first {names}")
    if not any(name.startswith("PUNE, 020") for name in names):
        fail("no row reads PUNE, 020")

    about_link = find(main_window, "link")
    if about_link is None or about_link.name != "About":
        fail(f"the About link reads {about_link.name if about_link else None!r}")
    print(f"link: name {about_link.name!r}")
    action = about_link.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    if "press" not in names:
        fail(f"the About link has no press action, only {names}")
    action.doAction(names.index("press"))

    about = wait_for("the About dialog",
                     lambda: find(accessible_app, "dialog",
                                  lambda n: n.name.startswith("About") and
                                  has_state(n, pyatspi.STATE_SHOWING)))
    print(f"dialog: name {about.name!r}, modal {has_state(about, pyatspi.STATE_MODAL)}")
    if not has_state(about, pyatspi.STATE_MODAL):
        fail("the About dialog is not marked modal")
    labels = [node.name for node in walk(about) if node.getRoleName() == "label"]
    links = [node.name for node in walk(about) if node.getRoleName() == "link"]
    print(f"About labels: {labels}")
    print(f"About links: {links}")
    if not any(label.startswith("Telvoria ") for label in labels) or len(links) != 2 or \
            not all(links):
        fail("the About dialog does not read its product name and its two links")

    about_window = wait_for("the About dialog's X window", lambda: find_x_window(about.name))
    xdotool("windowfocus", "--sync", about_window)
    xdotool("key", "--window", about_window, "Escape")
    wait_for("the About dialog to close", lambda: find_x_window(about.name) is None)

    read_the_browser_boxes(accessible_app, x_window, close_window)

    subprocess.run([sys.executable, close_window, x_window], check=True, timeout=TIMEOUT)
    try:
        status = app.wait(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        fail("still running after its window was closed")
    if status != 0:
        fail(f"ended with {status}")
    print("closed; ended with 0")


def read_the_browser_boxes(accessible_app, main_x_window, close_window):
    """Opens the code browser and reads its boxes: their names, values and items."""
    xdotool("windowfocus", "--sync", main_x_window)
    xdotool("key", "--window", main_x_window, "alt+b")
    browser = wait_for("the code browser",
                       lambda: find(accessible_app, "dialog",
                                    lambda n: n.name == "Code Browser" and
                                    has_state(n, pyatspi.STATE_SHOWING)))
    for label, first_item in (("Select State:", "(All States)"), ("City in:", "(A-Z)")):
        box = find(browser, "combo box", lambda n, name=label: n.name == name)
        if box is None:
            fail(f"no combo box named {label!r}")
        value = text_of(box)
        items_list = box.getChildAtIndex(0) if box.childCount > 0 else None
        items = [items_list.getChildAtIndex(i).name
                 for i in range(min(items_list.childCount, 40))] if items_list else []
        print(f"combo box {box.name!r}: value {value!r}, items {items[:6]}")
        if value != first_item or len(items) < 2 or items[0] != first_item:
            fail(f"the combo box {label!r} does not read its value and its items")
    browser_window = wait_for("the code browser's X window", lambda: find_x_window(browser.name))
    subprocess.run([sys.executable, close_window, browser_window], check=True, timeout=TIMEOUT)
    wait_for("the code browser to close", lambda: find_x_window(browser.name) is None)


if __name__ == "__main__":
    main()
    os.unlink(program_log.name)
