"""What a screen reader sees of a program over the desktop's accessibility bus (AT-SPI).

  atspi_client.py tree APP      every object of application APP, one a line:
                                depth|role|name|description|states|labelled by
  atspi_client.py listen APP    the events of APP a screen reader hears, one a line, until killed:
                                event type|role|name|detail1
  atspi_client.py select APP LIST ROW   selects row ROW of the list named LIST, as a reader's
                                        command does
"""
import signal
import sys

import pyatspi


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == name:
            return app
    sys.exit(f"no application {name} on the accessibility bus")


def clean(text):
    return (text or "").replace("|", "¦").replace("\n", " ")


def states(node):
    return ",".join(sorted(pyatspi.stateToString(s) for s in node.getState().getStates()))


def labels(node):
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [clean(relation.getTarget(i).name) for i in range(relation.getNTargets())]
    return ",".join(names)


def tree(app):
    def walk(node, depth):
        print(f"{depth}|{node.getRoleName()}|{clean(node.name)}|{clean(node.description)}|"
              f"{states(node)}|{labels(node)}")
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                walk(child, depth + 1)
    walk(app, 0)


def find_list(node, name):
    if node.getRoleName() == "list" and node.name == name:
        return node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        found = child and find_list(child, name)
        if found:
            return found
    return None


def listen(name):
    def heard(event):
        source = event.source
        try:
            if source.getApplication().name != name:
                return
            print(f"{event.type}|{source.getRoleName()}|{clean(source.name)}|{event.detail1}",
                  flush=True)
        except Exception as e:  # an object gone by the time its event is read
            print(f"unread {event.type}: {e}", file=sys.stderr, flush=True)

    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    pyatspi.Registry.registerEventListener(
        heard, "object:state-changed:selected", "object:state-changed:focused",
        "object:children-changed", "focus:")
    print("listening", flush=True)
    pyatspi.Registry.start()


def main():
    command, name = sys.argv[1], sys.argv[2]
    if command == "listen":
        listen(name)
        return
    app = application(name)
    if command == "tree":
        tree(app)
    elif command == "select":
        found = find_list(app, sys.argv[3])
        if found is None:
            sys.exit(f"no list {sys.argv[3]}")
        # The toolkit carries a list's selection on its table interface.
        if not found.queryTable().addRowSelection(int(sys.argv[4])):
            sys.exit("the row was not selected")
    else:
        sys.exit(__doc__)


main()
