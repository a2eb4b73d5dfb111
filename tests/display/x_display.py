"""What the Python display tests share: an Xvfb display of their own, xdotool, and the
program's windows found by exact title."""

import os
import select
import subprocess
import time


def xdotool(*args, timeout=30):
    """xdotool's output, or "" when it failed."""
    result = subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=timeout)
    return result.stdout.strip() if result.returncode == 0 else ""


def find_x_window(title):
    """The program's mapped window with this exact title: among the visible windows, one
    whose title and whose class (the program's name) both match; the never-mapped client
    leader window carries the class too, and xdotool's title search ignores case."""
    of_class = set(xdotool("search", "--onlyvisible", "--classname", "^telvoria-window$").split())
    for window in xdotool("search", "--onlyvisible", "--name", title).split():
        if window in of_class and xdotool("getwindowname", window) == title:
            return window
    return None


def start_display(timeout=30):
    """Xvfb on a display number it picks itself, written to a pipe once it is ready; sets
    DISPLAY. Returns the Xvfb process, or None when it did not start."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x900x24",
                             "-nolisten", "tcp"], pass_fds=(write_end,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + timeout
    while not number.endswith(b"\n") and time.monotonic() < deadline:
        ready, _, _ = select.select([read_end], [], [], 0.5)
        if ready:
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
    os.close(read_end)
    if not number.strip():
        xvfb.kill()
        xvfb.wait()
        return None
    os.environ["DISPLAY"] = ":" + number.decode().strip()
    return xvfb


def end_process(process, grace=10):
    """Asks the process to end, and kills it when it has not within the grace seconds."""
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout=grace)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
