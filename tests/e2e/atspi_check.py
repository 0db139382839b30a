#!/usr/bin/python3
"""The game as a screen reader finds it, read over the desktop's accessibility bus (AT-SPI).

    atspi_check.py REPORT COMMAND [ARG...]

Runs the game with its accessibility always on, inside the caller's D-Bus session (the case
gives it a private one) and on the caller's X display, and plays it from the keyboard alone:
Tab goes from "play" to "exit" and back, Return on "play" opens the field, Return on the catch
message's OK goes on to the results. Reads each window's role and title and its controls; in the
field, waits for a goal and for the notice a reader speaks with the new score, and in the
results for the notice of the catch's points. A match that ends before a goal is followed by
another game, up to four, whose "play" is pressed through its accessible action.
Writes what it found to REPORT, one line a control or notice and one a fault, and ends the
games it started.
Exits 0 when everything is as a screen reader needs it, 1 when not, 2 when AT-SPI cannot be read.
"""
import os
import re
import signal
import subprocess
import sys
import time

try:
    import pyatspi
    from gi.repository import GLib
except ImportError as error:
    print(f"pyatspi: {error}")
    sys.exit(2)

BOUND_S = 20  # for each wait on a window or a focus
# Of 300 simulated matches with the user's seeker left alone (seeds 1 to 300), 2% ran longer
# than 120 s and 13% saw no goal: four games all but never miss either.
MATCH_S = 120
GAMES = 4
CAPTIONS = ("Your Team:", "Opponent Team:")
NOTICE = re.compile(r"^(Your Team:|Opponent Team:) (\d+)$")

# What a reader is told, as it comes: (kind, role, name), read from the event itself, for a
# notice may be gone by the time anyone asks it.
heard = []


def hear(event):
    try:
        heard.append((event.type, event.source_role, event.source_name, event.detail1))
    except Exception:  # an object that went before its event was read
        pass


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(what, find, bound=BOUND_S):
    """find()'s first true answer, asked every 50 ms up to the bound, events heard meanwhile.
    (An accessible object is true when it has children.)"""
    end = time.monotonic() + bound
    while time.monotonic() < end:
        pump()
        try:
            found = find()
        except Exception:  # the tree changes under a reader while windows come and go
            found = None
        if found:
            return found
        time.sleep(0.05)
    raise LookupError(f"no {what} within {bound} s")


def key(name):
    subprocess.run(["xdotool", "key", name], timeout=10, check=True)


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def application(pid):
    for app in children(pyatspi.Registry.getDesktop(0)):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def window(app, title, role=pyatspi.ROLE_FRAME):
    return next((w for w in children(app)
                 if w.name == title and w.getRole() == role and w.childCount > 0), None)


STATES = {pyatspi.STATE_FOCUSABLE: "focusable", pyatspi.STATE_FOCUSED: "focused",
          pyatspi.STATE_EDITABLE: "editable", pyatspi.STATE_READ_ONLY: "read-only"}


def controls(node):
    """Every control under a node, depth first, as (control, role, name, text, actions, states)."""
    found = []
    for child in children(node):
        text = None
        try:
            text = child.queryText().getText(0, -1)
        except NotImplementedError:
            pass
        actions = []
        try:
            action = child.queryAction()
            actions = [action.getName(i) for i in range(action.nActions)]
        except NotImplementedError:
            pass
        state = child.getState()
        states = {name for s, name in STATES.items() if state.contains(s)}
        found.append((child, child.getRoleName(), child.name, text, actions, states))
        found += controls(child)
    return found


def show(title, node, found):
    print(f"{title}: window, role {node.getRoleName()}, title '{node.name}'")
    for _, role, name, text, actions, states in found:
        line = f"{title}: {role} '{name}'"
        if text is not None:
            line += f" text '{text}'"
        if actions:
            line += f" actions {','.join(actions)}"
        if states:
            line += f" {','.join(sorted(states))}"
        print(line)


def expect(found, role, name, text=None, action=None, states=(), not_states=()):
    """The control of that role and name, with that text, action and states where given; or
    None, said."""
    for control, r, n, t, actions, s in found:
        if r == role and n == name and (text is None or t == text):
            if (action is None or action in actions) and set(states) <= s and not set(not_states) & s:
                return control
    print(f"missing: {role} '{name}'" + (f" text '{text}'" if text else "")
          + (f" with action {action}" if action else "")
          + (f" {','.join(states)}" if states else "")
          + (f" not {','.join(not_states)}" if not_states else ""))
    return None


def focused(node):
    return node.getState().contains(pyatspi.STATE_FOCUSED)


def notices():
    return [name for kind, role, name, shown in heard
            if kind == "object:state-changed:showing" and shown and role == pyatspi.ROLE_NOTIFICATION]


def open_field(app, by_keys):
    """From the start window to the field, by the keys or by "play"'s action; whether all was as
    it should be on the way."""
    start = wait_for("start window 'Vantle Demo'", lambda: window(app, "Vantle Demo"))
    found = controls(start)
    show("start", start, found)
    ok = None not in [
        expect(found, "label", "Vantle Demo"),
        expect(found, "push button", "exit", action="Press", states=["focusable"]),
    ]
    play = expect(found, "push button", "play", action="Press", states=["focusable"])
    exit_ = next((c for c, r, n, *_ in found if r == "push button" and n == "exit"), None)
    if play is None or exit_ is None:
        return False
    if by_keys:
        # The window opens with "play" focused; Tab goes to "exit" and on round to "play".
        wait_for("'play' focused as the start window opens", lambda: focused(play))
        for target, name in ((exit_, "exit"), (play, "play")):
            key("Tab")
            wait_for(f"'{name}' focused after Tab", lambda: focused(target))
            print(f"start: Tab reaches '{name}'")
        key("Return")
    else:
        action = play.queryAction()
        action.doAction([action.getName(i) for i in range(action.nActions)].index("Press"))
    return ok


def read_field(app):
    field = wait_for("field window 'Form1'", lambda: window(app, "Form1"))
    found = controls(field)
    show("field", field, found)
    ok = None not in [
        expect(found, "filler", "The playing field"),
        expect(found, "text", "Your Team:", text="0", states=["read-only"],
               not_states=["editable", "focusable"]),
        expect(found, "text", "Opponent Team:", text="0", states=["read-only"],
               not_states=["editable", "focusable"]),
        expect(found, "text", "Steer your seeker with the arrow keys", text="Text1",
               states=["editable", "focused"]),
    ]
    if any(w.name == "Vantle Demo" and w.getState().contains(pyatspi.STATE_SHOWING)
           for w in children(app)):
        print("the start window is still shown after 'play'")
        ok = False
    return field, ok


def box_texts(node):
    return {n: t for _, r, n, t, *_ in controls(node) if r == "text" and n in CAPTIONS}


def spoken_score(node, said):
    """Whether a notice said a caption and the score its box now shows."""
    match = NOTICE.match(said)
    return match is not None and box_texts(node).get(match.group(1)) == match.group(2)


def play_match(app, field, result):
    """Waits for the match to end, pressing OK on the catch message; notes a goal's notice and
    reads the results window into result. Returns once the results are read or time is up."""
    end = time.monotonic() + MATCH_S
    seen = 0
    while time.monotonic() < end:
        pump()
        said = notices()
        for notice in said[seen:]:
            if result.get("goal") is None:
                try:
                    right = spoken_score(field, notice)
                except Exception:  # the field closed as the notice came
                    right = False
                print(f"field: notice '{notice}' " + ("matches its box" if right else
                                                      "does not match its box"))
                if right:
                    result["goal"] = notice
        seen = len(said)
        message = next((w for w in children(app) if w.getRole() == pyatspi.ROLE_ALERT), None)
        if message is not None and message.getState().contains(pyatspi.STATE_ACTIVE):
            key("Return")
            return read_results(app, result)
        time.sleep(0.05)
    print(f"the match ran on for {MATCH_S} s without a catch")


def read_results(app, result):
    before = len(notices())
    results = wait_for("results window 'Vantle'", lambda: window(app, "Vantle"))
    found = controls(results)
    show("results", results, found)
    ok = None not in [
        expect(found, "text", "Your Team:", states=["editable", "focusable"]),
        expect(found, "text", "Opponent Team:", states=["editable", "focusable"]),
        expect(found, "push button", "Click to Continue", action="Press"),
    ]
    said = wait_for("notice of the catch's points",
                    lambda: next((n for n in notices()[before:] if spoken_score(results, n)),
                                 None))
    print(f"results: notice '{said}' matches its box")
    result["results"] = ok


def main():
    # Stopped from outside, it still ends the game it started.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    sys.stdout = open(sys.argv[1], "w", encoding="utf-8")
    for kind in ("object:state-changed:showing", "focus:", "window:activate"):
        pyatspi.Registry.registerEventListener(hear, kind)
    ok = True
    result = {}
    for game_number in range(1, GAMES + 1):
        heard.clear()
        print(f"game {game_number}")
        game = subprocess.Popen(sys.argv[2:], stdout=sys.stderr,
                                env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
        try:
            app = wait_for("game on the accessibility bus", lambda: application(game.pid))
            ok = open_field(app, by_keys=game_number == 1) and ok
            field, field_ok = read_field(app)
            ok = ok and field_ok
            play_match(app, field, result)
        except LookupError as error:
            print(error)
            return 2 if "accessibility bus" in str(error) else 1
        finally:
            game.terminate()
            game.wait(10)
        if result.get("goal") and "results" in result:
            break
    if not result.get("goal"):
        print(f"no goal's notice in {GAMES} games")
    if "results" not in result:
        print(f"no results window in {GAMES} games")
    return 0 if ok and result.get("goal") and result.get("results") else 1


if __name__ == "__main__":
    sys.exit(main())
