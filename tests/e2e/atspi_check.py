#!/usr/bin/python3
"""The game as a screen reader finds it, read over the desktop's accessibility bus (AT-SPI).

    atspi_check.py REPORT COMMAND [ARG...]

Runs the game with its accessibility always on, inside the caller's D-Bus session (run.sh gives
it a private one), and reads the start window; presses "play" through its accessible action and
reads the field window. Writes what it found to REPORT, one line a control and one a fault, and
ends the game it started.
Exits 0 when everything is as a screen reader needs it, 1 when not, 2 when AT-SPI cannot be read.
"""
import os
import signal
import subprocess
import sys
import time

try:
    import pyatspi
except ImportError as error:
    print(f"pyatspi: {error}")
    sys.exit(2)

BOUND_S = 20  # for each wait


def wait_for(what, find):
    """find()'s first true answer, asked every 100 ms up to the bound. (An accessible object is
    true when it has children.)"""
    end = time.monotonic() + BOUND_S
    while time.monotonic() < end:
        try:
            found = find()
        except Exception:  # the tree changes under a reader while windows come and go
            found = None
        if found:
            return found
        time.sleep(0.1)
    raise LookupError(f"no {what} within {BOUND_S} s")


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def application(pid):
    for app in children(pyatspi.Registry.getDesktop(0)):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def window(app, title):
    return next((w for w in children(app) if w.name == title and w.childCount > 0), None)


def controls(node):
    """Every control under a node, depth first, as (role, name, text, actions)."""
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
        found.append((child, child.getRoleName(), child.name, text, actions))
        found += controls(child)
    return found


def show(title, found):
    for _, role, name, text, actions in found:
        line = f"{title}: {role} '{name}'"
        if text is not None:
            line += f" text '{text}'"
        if actions:
            line += f" actions {','.join(actions)}"
        print(line)


def expect(found, role, name, text=None, action=None):
    """The control of that role and name, with that text and action where given; or None, said."""
    for control, r, n, t, actions in found:
        if r == role and n == name and (text is None or t == text):
            if action is None or action in actions:
                return control
    print(f"missing: {role} '{name}'" + (f" text '{text}'" if text else "")
          + (f" with action {action}" if action else ""))
    return None


def main():
    # Stopped from outside, it still ends the game it started.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    sys.stdout = open(sys.argv[1], "w", encoding="utf-8")
    game = subprocess.Popen(sys.argv[2:], stdout=sys.stderr,
                            env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
    try:
        app = wait_for("game on the accessibility bus", lambda: application(game.pid))
        start = wait_for("start window 'Vantle Demo'", lambda: window(app, "Vantle Demo"))
        found = controls(start)
        show("start", found)
        ok = None not in [
            expect(found, "label", "Vantle Demo"),
            expect(found, "push button", "exit", action="Press"),
        ]
        play = expect(found, "push button", "play", action="Press")
        if play is None:
            return 1
        action = play.queryAction()
        action.doAction([action.getName(i) for i in range(action.nActions)].index("Press"))

        field = wait_for("field window 'Form1'", lambda: window(app, "Form1"))
        found = controls(field)
        show("field", found)
        ok = ok and None not in [
            expect(found, "filler", "The playing field"),
            expect(found, "text", "Your Team:", text="0"),
            expect(found, "text", "Opponent Team:", text="0"),
            expect(found, "text", "Steer your seeker with the arrow keys", text="Text1"),
        ]
        still = [w.name for w in children(app) if w.name == "Vantle Demo" and
                 w.getState().contains(pyatspi.STATE_SHOWING)]
        if still:
            print("the start window is still shown after 'play'")
            ok = False
        return 0 if ok else 1
    except LookupError as error:
        print(error)
        return 2 if "accessibility bus" in str(error) else 1
    finally:
        game.terminate()
        game.wait(10)


if __name__ == "__main__":
    sys.exit(main())
