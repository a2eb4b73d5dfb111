#!/usr/bin/env python3
"""Runs the window program with Orca and drives it by the keyboard alone, as a blind user
does, then requires what Orca said: read from the SPEECH OUTPUT lines of Orca's debug log.
Needs a D-Bus session of its own and HOME and the XDG folders under ORCA_TEST_DIR
(orca_speaks.sh sets them up).
Usage: orca_speaks.py WINDOW-PROGRAM TESTS-DISPLAY-FOLDER

Each step sends keys and waits, with a generous deadline and no fixed sleeps, until Orca has
said the step's texts in their order; a step may also require that Orca said some text no more
than once since the step began. At the end the whole transcript is printed with the steps
between its lines, and the time from a key to what it made Orca say, for the steps that
measure it."""

import datetime
import os
import re
import subprocess
import sys
import time

from x_display import end_process, find_x_window, start_display, xdotool

# Generous, for a loaded machine: a step waits up to TIMEOUT for what it should make Orca say,
# the whole run up to RUN_TIMEOUT (under CTest's own limit, so that it still ends everything it
# started).
TIMEOUT = 60.0
RUN_TIMEOUT = 480.0
run_deadline = time.monotonic() + RUN_TIMEOUT
work = os.environ["ORCA_TEST_DIR"]
log_path = os.path.join(work, "orca.log")
program_log_path = os.path.join(work, "program.log")
transcript = []  # (time, text) of each SPEECH OUTPUT line, and ("step", name) markers
latencies = []


class Failure(Exception):
    pass


def wait_for(what, probe, timeout=TIMEOUT):
    deadline = min(time.monotonic() + timeout, run_deadline)
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(0.05)


# ---- What Orca said ------------------------------------------------------------------------

SPEECH = re.compile(r"^(\d\d):(\d\d):(\d\d)\.(\d{6}) - SPEECH OUTPUT: '(.*?)'"
                    r"(?: voice=\w+)?\s*(?:\{.*\})?\s*$")


class OrcaLog:
    """Orca's debug log, read as it grows."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.partial = ""
        self.lines = []    # every line so far
        self.spoken = []   # (seconds since the epoch, text)

    def read(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as log:
                log.seek(self.offset)
                chunk = log.read()
                self.offset = log.tell()
        except FileNotFoundError:
            return
        lines = (self.partial + chunk).split("\n")
        self.partial = lines.pop()
        for line in lines:
            self.lines.append(line)
            match = SPEECH.match(line)
            if match:
                when = self.wall_time(*(int(g) for g in match.groups()[:4]))
                text = match.group(5)
                self.spoken.append((when, text))
                transcript.append((when, text))

    @staticmethod
    def wall_time(hours, minutes, seconds, micros):
        now = datetime.datetime.now()
        said = now.replace(hour=hours, minute=minutes, second=seconds, microsecond=micros)
        if said - now > datetime.timedelta(hours=12):  # said before midnight, read after it
            said -= datetime.timedelta(days=1)
        return said.timestamp()

    def contains(self, text):
        self.read()
        return any(text in line for line in self.lines)


def normalise(text):
    return " ".join(text.split())


def heard(phrase, text):
    """A phrase is a text that the utterance holds, or a compiled pattern it matches."""
    text = normalise(text)
    return phrase.search(text) if isinstance(phrase, re.Pattern) else normalise(phrase) in text


def said_in_order(log, start, phrases):
    """The indices of the utterances, from index start on, that hold the phrases in their
    order; None while they are not all there."""
    log.read()
    found = []
    at = start
    for phrase in phrases:
        while at < len(log.spoken) and not heard(phrase, log.spoken[at][1]):
            at += 1
        if at == len(log.spoken):
            return None
        found.append(at)
        at += 1
    return found


# ---- The session: display, speech, Orca, the program -----------------------------------------

def start_speech_dispatcher():
    """speech-dispatcher with espeak-ng, speaking into ALSA's null device: there is no sound
    server and no sound card. Returns the process and the address of its socket."""
    config = os.path.join(work, "speech-dispatcher")
    os.makedirs(config, exist_ok=True)
    with open(os.path.join(config, "speechd.conf"), "w", encoding="utf-8") as conf:
        conf.write(f'LogLevel 4\nLogDir "{work}"\n'
                   'AudioOutputMethod "alsa"\nAudioALSADevice "null"\n'
                   'AddModule "espeak-ng" "sd_espeak-ng" '
                   '"/etc/speech-dispatcher/modules/espeak-ng.conf"\n'
                   'DefaultModule espeak-ng\nDefaultLanguage "en"\n')
    socket = os.path.join(work, "speechd.sock")
    process = subprocess.Popen(["speech-dispatcher", "--run-single", "--timeout", "0",
                                "--config-dir", config, "--socket-path", socket],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    log = os.path.join(work, "speech-dispatcher.log")

    def ready():
        if process.poll() is not None:
            raise Failure(f"speech-dispatcher ended with {process.returncode}")
        if not os.path.exists(socket) or not os.path.exists(log):
            return False
        with open(log, encoding="utf-8", errors="replace") as text:
            return "waiting for clients" in text.read()

    wait_for("speech-dispatcher to listen", ready)
    return process, "unix_socket:" + socket


def require_sound():
    """What Orca said reached espeak-ng, which sent the sound to ALSA's null device."""
    with open(os.path.join(work, "speech-dispatcher.log"), encoding="utf-8",
              errors="replace") as log:
        text = log.read()
    if not re.search(r"Sending \d+ samples to audio", text):
        raise Failure("speech-dispatcher sent no sound to the audio device")


def start_orca(here, speechd_address):
    """Orca with settings of its own (in a folder of the test) and its debug log."""
    prefs = os.path.join(work, "orca")
    os.makedirs(prefs, exist_ok=True)
    env = dict(os.environ, SPEECHD_ADDRESS=speechd_address)
    with open(os.path.join(work, "orca.out"), "w", encoding="utf-8") as orca_output:
        process = subprocess.Popen(["/usr/bin/python3", os.path.join(here, "orca_launcher.py"),
                                    "--disable", "braille", "--user-prefs", prefs,
                                    "--debug-file", log_path], env=env,
                                   stdout=orca_output, stderr=subprocess.STDOUT)
    log = OrcaLog(log_path)

    def started():
        if process.poll() is not None:
            raise Failure(f"Orca ended with {process.returncode}")
        return log.contains("ORCA: Starting ATSPI registry")

    wait_for("Orca to start", started)
    if log.contains("SPEECH: Not available"):
        raise Failure("Orca could not reach speech-dispatcher")
    return process, log


# ---- The keyboard ---------------------------------------------------------------------------

def keys(*names):
    return ("key", names)


def typed(text):
    return ("type", text)


def said(phrase):
    """Waits until Orca has said the phrase since the step began."""
    return ("said", phrase)


def send(log, start, action):
    kind, what = action
    if kind == "said":
        wait_for(f"Orca to say {what!r}", lambda: said_in_order(log, start, [what]))
    elif kind == "type":
        xdotool("type", "--delay", "80", what)
    else:
        xdotool("key", "--delay", "80", *what)


class Step:
    def __init__(self, name, actions, says, unsaid=(), measure=False):
        self.name = name
        self.actions = actions
        self.says = says
        self.unsaid = unsaid
        self.measure = measure


def run_step(log, step):
    log.read()
    start = len(log.spoken)
    transcript.append(("step", step.name))
    sent = time.time()
    for action in step.actions:
        send(log, start, action)
    found = wait_for(f"Orca to say {step.says} after {step.name}",
                     lambda: said_in_order(log, start, step.says))
    if step.measure:
        latencies.append((step.name, log.spoken[found[0]][0] - sent))
    for phrase in step.unsaid:
        if any(heard(phrase, text) for _, text in log.spoken[start:found[-1] + 1]):
            raise Failure(f"Orca said {phrase!r} again after {step.name}")


def main():
    program, here = sys.argv[1], sys.argv[2]
    xvfb = start_display(TIMEOUT)
    if xvfb is None:
        print("FAIL: Xvfb did not start", file=sys.stderr)
        return 1
    speechd = orca = app = None
    status = 1
    try:
        speechd, address = start_speech_dispatcher()
        orca, log = start_orca(here, address)
        # What Orca says of the window, from the start: it may speak before the focus is given.
        log.read()
        transcript.append(("step", "the program starts and its window gets the focus"))
        opened_from = len(log.spoken)
        with open(program_log_path, "w", encoding="utf-8") as program_log:
            app = subprocess.Popen([program], stdout=program_log, stderr=subprocess.STDOUT)
        window = wait_for("a visible X window titled Telvoria", lambda: find_x_window("Telvoria"))
        xdotool("windowfocus", "--sync", window)
        wait_for(f"Orca to say {WINDOW_OPENS}",
                 lambda: said_in_order(log, opened_from, WINDOW_OPENS))
        for step in steps():
            if app.poll() is not None:
                raise Failure(f"the program ended early with {app.returncode}")
            run_step(log, step)
        subprocess.run([sys.executable, os.path.join(here, "close_window.py"), window],
                       check=True, timeout=TIMEOUT)
        try:
            code = app.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Failure("still running after its window was closed")
        if code != 0:
            raise Failure(f"the program ended with {code}")
        end_process(orca)
        end_process(speechd)
        require_sound()
        status = 0
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
    finally:
        end_process(app, grace=5)
        end_process(orca)
        end_process(speechd)
        end_process(xvfb, grace=5)
        print_transcript()
        if status != 0:
            print_tail("Orca's log", log_path, 60)
            print_tail("program output", program_log_path, 60)
            print_tail("Orca's output", os.path.join(work, "orca.out"), 60)
    return status


def print_tail(what, path, count):
    try:
        with open(path, encoding="utf-8", errors="replace") as text:
            lines = text.read().splitlines()[-count:]
    except FileNotFoundError:
        return
    if lines:
        print(f"--- {what}, its last lines:", *lines, sep="\n", file=sys.stderr)


def print_transcript():
    print("--- what Orca said")
    for when, text in transcript:
        if when == "step":
            print(f"--- {text}")
        else:
            clock = datetime.datetime.fromtimestamp(when).strftime("%H:%M:%S.%f")[:-3]
            print(f"{clock}  {text}")
    for name, seconds in latencies:
        print(f"from the key to the first words: {seconds:.2f} s: {name}")


WINDOW_OPENS = ["Telvoria frame", "STD Codes page tab", "Place or STD Code: text"]


def steps():
    return [
        # Every finished search is said, the focus staying in the search box.
        Step("typing pune", [typed("pune")], ["1 matching locations found."]),
        # Entering a list says its current row; the context menu and its items are said.
        Step("Tab into the list", [keys("Tab")], ["table with 1 row", "PUNE, 020, Maharashtra"]),
        Step("the Menu key", [keys("Menu")], [re.compile(r"^Copy\.?$")]),
        Step("Down in the menu", [keys("Down")], [re.compile(r"^Copy Code\.?$")]),
        Step("Escape", [keys("Escape")], ["PUNE, 020, Maharashtra"]),
        Step("Shift+F10", [keys("shift+F10")], [re.compile(r"^Copy\.?$")]),
        Step("Escape", [keys("Escape")], ["PUNE, 020, Maharashtra"]),
        # Switching pages says the page's name.
        Step("Ctrl+Tab", [keys("ctrl+Tab")], ["ISD Codes page tab", "Place or ISD Code: text"]),
        Step("typing india", [typed("india")], ["1 matching locations found."]),
        Step("typing z", [typed("z")], ["0 matching locations found."]),
        Step("Tab into the empty list", [keys("Tab")], ["ISD Codes", "no rows"]),
        Step("Shift+Tab", [keys("shift+Tab")], ["Place or ISD Code: text"]),
        Step("Ctrl+Tab", [keys("ctrl+Tab")],
             ["Vehicle Codes page tab", "Place or Vehicle Code: text"]),
        # The state or the office read from a plate.
        Step("typing a state's letters", [typed("MH")], ["MH: Maharashtra."]),
        Step("typing a whole plate", [typed(" 12 AB 1234")], ["MH-12: 1 matching locations found."]),
        # A search whose text did not change is not said again.
        Step("a blank is the same search, then 5 another", [typed(" "), said("space"), typed("5")],
             ["0 matching locations found."], unsaid=["MH-12"]),
        Step("Ctrl+Tab", [keys("ctrl+Tab")], ["Phone Numbers page tab", "Phone Number: text"]),
        # The phone number page's answer, and its reason when there is none.
        Step("typing a mobile number", [typed("98765 43210")], ["Indian mobile number."]),
        Step("Tab into the list", [keys("Tab")], ["INDIAN MOBILE NUMBER, +91 98765 43210"]),
        Step("the Menu key", [keys("Menu")], [re.compile(r"^Copy\.?$")]),
        # A row without a code: Copy Code is there, greyed.
        Step("Down in the menu", [keys("Down")], ["Copy Code grayed"]),
        Step("Escape", [keys("Escape")], ["INDIAN MOBILE NUMBER"]),
        Step("typing a short number", [keys("shift+Tab"), typed("12")],
             ["Too short for an Indian number"]),
        Step("Ctrl+Shift+Tab", [keys("ctrl+shift+Tab")],
             ["Vehicle Codes page tab", "Place or Vehicle Code: text"]),
        # The arrows on the tab bar say the page's name.
        Step("Shift+Tab to the tabs", [keys("shift+Tab")], ["Vehicle Codes page tab"]),
        Step("Right on the tabs", [keys("Right")], ["Phone Numbers page tab"]),
        Step("Left on the tabs", [keys("Left", "Left", "Left")], ["STD Codes page tab"]),
        Step("Tab into the page", [keys("Tab")], ["Place or STD Code: text"]),
        # The code browser: said at once, its boxes with their values, their items and the
        # counts their changes leave, its list of 2638 rows and each move in it.
        Step("Alt+B opens the code browser", [keys("alt+b")],
             ["Code Browser dialog", "Select State: combo box", "(All States)"], measure=True),
        Step("Down in the state box", [keys("Down")], ["Andaman and Nicobar Islands. 2 Locations"]),
        Step("Up in the state box", [keys("Up")], ["(All States). 2638 Locations"]),
        Step("Tab to the letter box", [keys("Tab")], ["City in: combo box", "(A-Z)"]),
        Step("Down in the letter box", [keys("Down")], ["A-B. 475 filtered locations"]),
        Step("Alt+Down opens the letter box", [keys("alt+Down")], ["List with 14 items"]),
        Step("Down in the open letter box", [keys("Down")], [re.compile(r"^C-D\.?$")]),
        Step("Enter chooses", [keys("Return")], [re.compile(r"^C-D\. \d+ filtered locations$")]),
        Step("Home goes back to all letters", [keys("Home")], ["(A-Z). 2638 Locations"]),
        Step("Tab to the first box", [keys("Tab")], ["Show 2-digit codes check box checked"]),
        Step("Space unticks it", [keys("space")], ["2630 filtered locations"]),
        Step("Space ticks it", [keys("space")], ["2638 Locations"]),
        Step("Tab into the list", [keys("Tab", "Tab", "Tab")],
             ["Code Browser", "table with 2638 rows 3 columns", "Anndman Island"], measure=True),
        Step("Down in the list", [keys("Down")], ["Nicobar Island"], measure=True),
        Step("Down in the list", [keys("Down")], ["Achampet"], measure=True),
        Step("End in the list", [keys("End")], ["Tamluk"], measure=True),
        Step("Escape closes the browser", [keys("Escape")], ["Place or STD Code: text"]),
        # About: its version and every text.
        Step("Tab to the About link", [keys("Tab", "Tab", "Tab")], ["About link"]),
        Step("Enter opens About", [keys("Return")],
             ["About: Telvoria dialog Telvoria version 1.3 Finds ISD codes, STD codes, "
              "Vehicle Codes.", "OK push button"]),
        Step("Tab in About", [keys("Tab")], [re.compile(r"^Send bugs, suggestions to: \S+ link")]),
        Step("Tab in About", [keys("Tab")], [re.compile(r"^Developed by: .+ link")]),
        Step("Escape closes About", [keys("Escape")], ["About link"]),
    ]


if __name__ == "__main__":
    sys.exit(main())
