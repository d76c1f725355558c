#!/usr/bin/python3
"""Reads and works the client's windows through the desktop's accessibility bus, as a screen
reader would: the test names widgets by role and text, never by position.

  window_driver.py windows                      top-level window names, one a line
  window_driver.py toolbar [--unnamed]         tool bar buttons on screen, one a line; with
                                                --unnamed, a button without a name as <unnamed>
  window_driver.py press WINDOW ROLE NAME       presses the first such widget on screen
  window_driver.py field WINDOW LABEL           the text of the field that follows a label
  window_driver.py rows WINDOW HEADER           rows of the table whose first column is HEADER,
                                                cells joined by tabs
  window_driver.py select WINDOW HEADER TEXT    selects that table's row whose first cell is TEXT
  window_driver.py where WINDOW HEADER TEXT     the screen point at the middle of that cell
  window_driver.py point WINDOW ROLE NAME [ROLE]
                                                the screen point at the middle of the first such
                                                widget on screen; with a second ROLE, of the nearest
                                                widget of that role before it among its siblings
  window_driver.py box WINDOW ROLE NAME         the screen box of the first such widget on screen,
                                                as x y width height
  window_driver.py cell WINDOW HEADER TEXT      the screen box of the first cell whose text is TEXT,
                                                in any column of any table whose first column is
                                                HEADER, as x y width height

WINDOW is a top-level window's name. Exit status 1 when nothing matched.
"""
import sys

import pyatspi


def windows():
    for application in pyatspi.Registry.getDesktop(0):
        if application is None:
            continue
        for window in application:
            if window is not None:
                yield window


def descendants(accessible):
    # Iterative: a deep tree must not exhaust Python's recursion limit.
    pending = [accessible]
    while pending:
        current = pending.pop()
        if current is None:
            continue
        yield current
        pending.extend(reversed([current.getChildAtIndex(i) for i in range(current.childCount)]))


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def window_named(name):
    for window in windows():
        if window.name == name:
            return window
    return None


def middle(accessible):
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return "%d %d" % (box.x + box.width // 2, box.y + box.height // 2)


def extents(accessible):
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return "%d %d %d %d" % (box.x, box.y, box.width, box.height)


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def tables_headed(window, header):
    # Widgets on hidden pages may still read as showing, so a table is known by its first header.
    for accessible in descendants(window):
        try:
            table = accessible.queryTable()
        except NotImplementedError:
            continue
        first = table.getColumnHeader(0) if table.nColumns else None
        if first is not None and first.name == header:
            yield table


def table_headed(window, header):
    return next(tables_headed(window, header), None)


def rows(table):
    result = []
    for row in range(table.nRows):
        cells = [table.getAccessibleAt(row, column) for column in range(table.nColumns)]
        result.append([cell.name if cell is not None else "" for cell in cells])
    return result


def main(arguments):
    command = arguments[0]
    if command == "windows":
        for window in windows():
            print(window.name)
        return 0
    if command == "toolbar":
        unnamed = "--unnamed" in arguments[1:]
        for window in windows():
            for accessible in descendants(window):
                if accessible.getRoleName() == "tool bar" and showing(accessible):
                    for button in accessible:
                        if button.getRoleName() == "push button" and showing(button):
                            if button.name:
                                print(button.name)
                            elif unnamed:
                                print("<unnamed>")
        return 0
    window = window_named(arguments[1])
    if window is None:
        return 1
    if command in ("press", "box"):
        role, name = arguments[2], arguments[3]
        for accessible in descendants(window):
            if accessible.getRoleName() == role and accessible.name == name and showing(accessible):
                if command == "box":
                    print(extents(accessible))
                else:
                    accessible.queryAction().doAction(0)
                return 0
        return 1
    if command == "cell":
        # Several tables may share a first header, as the transfers page's two trees do.
        for table in tables_headed(window, arguments[2]):
            for row in range(table.nRows):
                for column in range(table.nColumns):
                    cell = table.getAccessibleAt(row, column)
                    if cell is not None and cell.name == arguments[3]:
                        print(extents(cell))
                        return 0
        return 1
    if command == "point":
        role, name = arguments[2], arguments[3]
        for accessible in descendants(window):
            if accessible.getRoleName() == role and accessible.name == name and showing(accessible):
                target = accessible
                if len(arguments) > 4:
                    # A field without a label of its own is known by the widget beside it.
                    parent = accessible.parent
                    earlier = [parent.getChildAtIndex(i) for i in range(accessible.getIndexInParent())]
                    target = next((sibling for sibling in reversed(earlier)
                                   if sibling is not None and sibling.getRoleName() == arguments[4]), None)
                    if target is None:
                        return 1
                print(middle(target))
                return 0
        return 1
    if command == "field":
        for accessible in descendants(window):
            if accessible.getRoleName() == "label" and accessible.name == arguments[2]:
                parent = accessible.parent
                following = [parent.getChildAtIndex(i)
                             for i in range(accessible.getIndexInParent() + 1, parent.childCount)]
                for candidate in following:
                    if candidate.getRoleName() == "text":
                        print(text_of(candidate))
                        return 0
        return 1
    table = table_headed(window, arguments[2])
    if table is None:
        return 1
    if command == "rows":
        for cells in rows(table):
            print("\t".join(cells))
        return 0
    if command == "where":
        for index, cells in enumerate(rows(table)):
            if cells and cells[0] == arguments[3]:
                print(middle(table.getAccessibleAt(index, 0)))
                return 0
        return 1
    if command == "select":
        for index, cells in enumerate(rows(table)):
            if cells and cells[0] == arguments[3]:
                return 0 if table.addRowSelection(index) else 1
        return 1
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
