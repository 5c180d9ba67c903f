# What a screen reader finds of the program and the controls' demo on the accessibility bus (AT-SPI),
# for scripts/accessibility-desktop.sh. Run by the system's Python, which has the bus's GObject
# bindings. Each command prints what it checked and exits 1 at the first thing that is not so.
#
#   main-tree       the main window: each field's role, name, label and value
#   main-counts     the remaining time counts, going out as text changes; the gauge reads the percent
#   demo-tree       the demo: buttons, spin buttons, spin bars and faders with their names and values
#   demo-fader      sets the first fader's value through the value interface; the label beside it follows
#   demo-press      presses a classic button through its action; the status label shows its click
#   demo-events     the focus, a key and a click of the user (xdotool), heard as focus, value and name
#                   changes
#   focusables APP  the focusable controls (role:name:index), one a line, in the tree's order
#   focused APP     the focused control's extents on the screen (x y width height), and role:name:index
#   focus APP ROLE NAME   gives the control the focus
#   press APP NAME  presses the push button
#   seconds APP     prints the field of the seconds left and in all
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


def walk(node):
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child)


def application(name):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == name:
            return app
    fail(f"no application {name!r} on the bus")


def fail(message):
    print(f"FAILED: {message}")
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)
    print(f"ok: {message}")


def find(app, role, name, index=0):
    found = [n for n in walk(app) if n.get_role_name() == role and n.get_name() == name]
    if len(found) <= index:
        fail(f"no {role} named {name!r}")
    return found[index]


def text(node):
    return Atspi.Text.get_text(node, 0, -1)


def value(node):
    if "Value" not in node.get_interfaces():
        fail(f"{node.get_role_name()} {node.get_name()!r} has no value")
    return Atspi.Value.get_current_value(node), Atspi.Value.get_minimum_value(node), Atspi.Value.get_maximum_value(node)


def labelled_by(node):
    names = []
    for relation in node.get_relation_set() or []:
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
            names += [relation.get_target(i).get_name() for i in range(relation.get_n_targets())]
    return names


def has_state(node, state):
    return node.get_state_set().contains(state)


def actions(node):
    if "Action" not in node.get_interfaces():
        return []
    return [Atspi.Action.get_action_name(node, i) for i in range(Atspi.Action.get_n_actions(node))]


def do_action(node, name):
    names = actions(node)
    if name not in names:
        fail(f"{node.get_name()!r} has no action {name!r}")
    Atspi.Action.do_action(node, names.index(name))


def wait_until(condition, seconds=5):
    end = time.time() + seconds
    while time.time() < end:
        if condition():
            return True
        time.sleep(0.1)
    return condition()


def seconds_of(clock):
    sign = -1 if clock.startswith("-") else 1
    h, m, s = (int(x) for x in clock.lstrip("-").split(":"))
    return sign * (h * 3600 + m * 60 + s)


TIME = r"-?\d\d:\d\d:\d\d"

# The main window: role, name (the label before it), what its text or value looks like.
MAIN_FIELDS = [
    ("text", "Remaining Time:", TIME),
    ("text", "Elapsed Time:", TIME),
    ("spin button", "Work Start Time:", TIME),
    ("spin button", "Work End Time:", TIME),
    ("text", "Work Hours:", r"\d\d\.\d\d"),
    ("text", "Days left in month :", r"\d+ / \d+"),
    ("text", "Seconds left today :", r"-?\d+ / \d+"),
]


def main_tree():
    app = application("Varnel")
    for role, name, pattern in MAIN_FIELDS:
        node = find(app, role, name)
        check(re.fullmatch(pattern, text(node)), f"{role} {name!r} reads {text(node)!r}")
        check(labelled_by(node) == [name], f"{role} {name!r} is labelled by the label {name!r}")
    check(has_state(find(app, "text", "Remaining Time:"), Atspi.StateType.READ_ONLY), "the remaining time is read-only")
    gauge = find(app, "progress bar", "Precent Done:")
    current, low, high = value(gauge)
    check((low, high) == (0, 100) and 0 <= current <= 100, f"progress bar 'Precent Done:' reads {current:g} of 0..100")
    check(labelled_by(gauge) == ["Precent Done:"], "the gauge is labelled by 'Precent Done:'")
    spin = [n for n in walk(app) if n.get_role_name() == "spin button" and n.get_name() == ""]
    check(len(spin) == 1 and {"Increase", "Decrease"} <= set(actions(spin[0])),
          "the hours' arrows are a spin button with Increase and Decrease")
    for name in ("Close", "Hide", "-", "Options", "Un/Hide Pay"):
        check("Press" in actions(find(app, "push button", name)), f"push button {name!r} can be pressed")


def main_counts():
    app = application("Varnel")
    remaining = find(app, "text", "Remaining Time:")
    elapsed = find(app, "text", "Elapsed Time:")
    gauge = find(app, "progress bar", "Precent Done:")
    # Text changes of the remaining time, as a reader hears them, over three seconds.
    heard = []

    def on_change(event):
        if event.source is not None and event.source.get_name() == "Remaining Time:":
            heard.append(event.type)

    listener = Atspi.EventListener.new(on_change)
    listener.register("object:text-changed")
    before = text(remaining)
    loop = GLib.MainLoop()
    GLib.timeout_add(3000, loop.quit)
    loop.run()
    listener.deregister("object:text-changed")
    after = text(remaining)
    check(before != after, f"the remaining time counts: {before} then {after}")
    check(len(heard) >= 2, f"its changes go out as text changes ({len(heard)} heard in 3 s)")
    # The gauge's value is the share of the day done, as the two times give it (one tick apart at most).
    for _ in range(3):
        e, r = seconds_of(text(elapsed)), seconds_of(text(remaining))
        current = value(gauge)[0]
        share = int(100 * e / (e + r)) if e + r else None
        if share is not None and abs(current - share) <= 1:
            break
        time.sleep(0.3)
    check(share is not None and abs(current - share) <= 1, f"the gauge reads {current:g}%, the times give {share}%")
    return current


def demo_tree():
    app = application("Dovrane controls")
    for name, shortcut in (("Plain", "Alt+P"), ("Lamp", "Alt+L"), ("Engraved", ""), ("Disabled", "Alt+D")):
        button = find(app, "push button", name)
        keys = Atspi.Action.get_key_binding(button, actions(button).index("Press"))
        check(keys == shortcut, f"push button {name!r}, shortcut {shortcut or 'none'!r}")
    check(not has_state(find(app, "push button", "Disabled"), Atspi.StateType.ENABLED), "'Disabled' is disabled")
    check(find(app, "label", "Classic buttons") is not None, "the 3D label reads 'Classic buttons'")
    for role, name, expected in (("spin button", "Plain", (0, 0, 100)), ("spin button", "Paging", (500, 0, 1000)),
                                 ("spin button", "Limits", (5, -5, 5)), ("slider", "Normal", (25, 0, 100)),
                                 ("slider", "Mid zone", (-20, -50, 50))):
        node = find(app, role, name)
        check(value(node) == expected, f"{role} {name!r} reads {value(node)}")
    faders = [n for n in walk(app) if n.get_role_name() == "slider" and n.get_name().startswith("Faders")]
    check(len(faders) == 8, f"{len(faders)} faders, each a slider")
    check(value(faders[0]) == (30, 0, 100), f"the first fader reads {value(faders[0])}")


def labels_beside(app, fader):
    box = fader.get_parent()
    return [box.get_child_at_index(i).get_name() for i in range(box.get_child_count())
            if box.get_child_at_index(i).get_role_name() == "label"]


def demo_fader():
    app = application("Dovrane controls")
    fader = [n for n in walk(app) if n.get_role_name() == "slider" and n.get_name().startswith("Faders")][0]
    Atspi.Value.set_current_value(fader, 42)
    check(wait_until(lambda: value(fader)[0] == 42), "the fader takes 42 through the value interface")
    # The label beside it shows the value its OnChange gives.
    check(wait_until(lambda: labels_beside(app, fader)[0] == "42"), "the label beside it reads 42")
    Atspi.Value.set_current_value(fader, 250)
    check(wait_until(lambda: value(fader)[0] == 100 and labels_beside(app, fader)[0] == "100"),
          "a value past Max comes to 100, and so does the label")


def demo_press():
    app = application("Dovrane controls")
    do_action(find(app, "push button", "Plain"), "Press")
    check(wait_until(lambda: any(n.get_name() == "Clicked: Plain" for n in walk(app) if n.get_role_name() == "label")),
          "pressing 'Plain' clicks it: the status reads 'Clicked: Plain'")
    do_action(find(app, "push button", "Disabled"), "Press")
    time.sleep(0.3)
    check(not any(n.get_name() == "Clicked: Disabled" for n in walk(app)), "pressing 'Disabled' does nothing")


def demo_events():
    """The user's focus, keys and click, as a reader hears them."""
    app = application("Dovrane controls")
    bar = find(app, "slider", "Normal")
    lamp = find(app, "push button", "Lamp")
    box = Atspi.Component.get_extents(lamp, Atspi.CoordType.SCREEN)
    heard = []

    def on_event(event):
        if event.source is not None:
            heard.append((event.type, event.source.get_role_name(), event.source.get_name()))

    listener = Atspi.EventListener.new(on_event)
    kinds = ("focus:", "object:property-change:accessible-value", "object:property-change:accessible-name")
    for kind in kinds:
        listener.register(kind)
    steps = [lambda: Atspi.Component.grab_focus(bar),
             lambda: subprocess.run(["xdotool", "key", "Right"], check=True),
             lambda: subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2),
                                     "click", "1"], check=True)]
    loop = GLib.MainLoop()
    for i, step in enumerate(steps):
        GLib.timeout_add(300 + 500 * i, lambda step=step: step() and False)
    GLib.timeout_add(300 + 500 * len(steps) + 700, loop.quit)
    loop.run()
    for kind in kinds:
        listener.deregister(kind)
    check(("focus:", "slider", "Normal") in heard, "the spin bar taking the focus is heard")
    check(("object:property-change:accessible-value", "slider", "Normal") in heard, "Right on it is heard as its new value")
    check(("focus:", "push button", "Lamp") in heard, "a click on 'Lamp' is heard as its focus")
    check(("object:property-change:accessible-name", "label", "Clicked: Lamp") in heard,
          "and as the status label's new name")


def focusable(node):
    states = node.get_state_set()
    return (states.contains(Atspi.StateType.FOCUSABLE) and states.contains(Atspi.StateType.ENABLED) and
            states.contains(Atspi.StateType.SHOWING) and node.get_role_name() not in ("frame", "filler", "panel"))


def key(node, index):
    return f"{node.get_role_name()}:{node.get_name()}:{index}"


def keyed(app):
    seen = {}
    for node in walk(app):
        if focusable(node):
            k = (node.get_role_name(), node.get_name())
            seen[k] = seen.get(k, -1) + 1
            yield key(node, seen[k]), node


def focusables(name):
    for k, _ in keyed(application(name)):
        print(k)


def focused(name):
    for k, node in keyed(application(name)):
        if has_state(node, Atspi.StateType.FOCUSED):
            box = Atspi.Component.get_extents(node, Atspi.CoordType.SCREEN)
            print(box.x, box.y, box.width, box.height, k)
            return
    sys.exit(1)


def seconds(name):
    # Of the two "n / m" fields of the main window, the days of the month come first, the seconds last.
    counts = [text(n) for n in walk(application(name))
              if n.get_role_name() == "text" and re.fullmatch(r"-?\d+ / \d+", text(n))]
    if not counts:
        sys.exit(1)
    print(counts[-1])


if __name__ == "__main__":
    command = sys.argv[1]
    commands = {"main-tree": main_tree, "main-counts": main_counts, "demo-tree": demo_tree,
                "demo-fader": demo_fader, "demo-press": demo_press, "demo-events": demo_events}
    if command in commands:
        commands[command]()
    elif command == "focusables":
        focusables(sys.argv[2])
    elif command == "focused":
        focused(sys.argv[2])
    elif command == "focus":
        Atspi.Component.grab_focus(find(application(sys.argv[2]), sys.argv[3], sys.argv[4]))
    elif command == "press":
        do_action(find(application(sys.argv[2]), "push button", sys.argv[3]), "Press")
    elif command == "seconds":
        seconds(sys.argv[2])
    else:
        fail(f"unknown command {command}")
