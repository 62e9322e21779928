#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The lab server bench's model of a seat's screen: where its line number and
caret stand, read from what the seat writes to its pty."""

import re


class Cursor:
    """Where the terminal's cursor is, from a seat's output: enough of a model of
    the screen to see text drawn on a row, whatever way ncurses moved there
    (an address, a row, steps up or down, a new line)."""

    TOKEN = re.compile(rb"\x1b\[([0-9;?]*)([@-~])|\x1b[()#][0-9A-Za-z]|\x1b(.)|([\r\n\b])|"
                       rb"([\x20-\x7e\xc0-\xff])|[\x00-\x1f\x80-\xbf]", re.S)

    KEPT = (8, 11)       # the rows whose text is kept: the line's number, the caret

    def __init__(self, kept=KEPT):
        self.row, self.col, self.saved = 1, 1, (1, 1)
        self.drawn = {}      # row: how many characters were drawn on it
        self.text = {r: bytearray(b" " * 81) for r in kept}
        self.kept = tuple(kept)
        self.top, self.bottom = 1, 25   # the scrolling region
        self.tail = b""
        self.last_char = b" "

    def put(self, ch):
        if self.col > 80:
            self.row, self.col = min(self.row + 1, 25), 1
        self.drawn[self.row] = self.drawn.get(self.row, 0) + 1
        if self.row in self.text:
            self.text[self.row][self.col] = ch if ch < 0x80 else 0x3f
        self.last_char = ch
        self.col += 1

    def clear(self, row, first, last):
        if row in self.text:
            for c in range(max(first, 1), min(last, 80) + 1):
                self.text[row][c] = 0x20

    def scroll(self, first, last, n):
        """Rows `first`..`last` move up `n` rows (down for n < 0); blanks come in."""
        moved = {}
        for r in self.kept:
            if first <= r <= last:
                src = r + n
                moved[r] = (bytearray(self.text[src]) if src in self.text and first <= src <= last
                            else bytearray(b" " * 81))
        self.text.update(moved)

    def row_text(self, row):
        """The text of kept row `row`, 80 characters."""
        return bytes(self.text[row][1:81]).decode("latin-1")

    def line_number(self):
        """The number DRILLS shows after "Line #" on row 8, or None."""
        m = re.search(rb"Line #\s*(\d+)", bytes(self.text[8]))
        return int(m.group(1)) if m else None

    def caret(self):
        """The column of the caret on row 11, or None."""
        at = bytes(self.text[11]).find(b"^")
        return at if at > 0 else None

    def feed(self, data):
        self.last = (getattr(self, "last", b"") + data)[-400:]
        data = self.tail + data
        cut = data.rfind(b"\x1b")
        if cut >= 0 and not re.match(rb"\x1b(\[[0-9;?]*[@-~]|[()#].|[^\[()#])", data[cut:], re.S):
            data, self.tail = data[:cut], data[cut:][-32:]
        else:
            self.tail = b""
        for m in self.TOKEN.finditer(data):
            params, final, esc, ctl, text = m.groups()
            if final is not None:
                nums = [int(x) if x.isdigit() else 0 for x in params.split(b";")]
                n = max(nums[0], 1)
                if final in (b"H", b"f"):
                    self.row = n
                    self.col = max(nums[1], 1) if len(nums) > 1 else 1
                elif final == b"d":
                    self.row = n
                elif final == b"A":
                    self.row -= n
                elif final in (b"B", b"e"):
                    self.row += n
                elif final == b"C":
                    self.col += n
                elif final == b"D":
                    self.col -= n
                elif final in (b"G", b"`"):
                    self.col = n
                elif final == b"K":
                    self.clear(self.row, self.col if nums[0] == 0 else 1,
                               80 if nums[0] in (0, 2) else self.col)
                elif final == b"X":
                    self.clear(self.row, self.col, self.col + n - 1)
                elif final == b"J":
                    for r in self.kept:
                        if nums[0] == 2 or r > self.row:
                            self.clear(r, 1, 80)
                    if nums[0] != 2:
                        self.clear(self.row, self.col, 80)
                elif final == b"@" and self.row in self.text:
                    t = self.text[self.row]
                    t[self.col:81] = (b" " * n + bytes(t[self.col:81]))[:81 - self.col]
                elif final == b"P" and self.row in self.text:
                    t = self.text[self.row]
                    t[self.col:81] = (bytes(t[self.col:81])[n:] + b" " * n)[:81 - self.col]
                elif final == b"r":
                    self.top = nums[0] or 1
                    self.bottom = (nums[1] if len(nums) > 1 and nums[1] else 25)
                    self.row, self.col = 1, 1
                elif final == b"S":
                    self.scroll(self.top, self.bottom, n)
                elif final == b"T":
                    self.scroll(self.top, self.bottom, -n)
                elif final == b"L" and self.top <= self.row <= self.bottom:
                    self.scroll(self.row, self.bottom, -n)
                elif final == b"M" and self.top <= self.row <= self.bottom:
                    self.scroll(self.row, self.bottom, n)
                elif final == b"b":
                    for _ in range(n):
                        self.put(self.last_char)
            elif esc is not None:
                if esc == b"M":
                    if self.row == self.top:
                        self.scroll(self.top, self.bottom, -1)
                    else:
                        self.row -= 1
                elif esc == b"7":
                    self.saved = (self.row, self.col)
                elif esc == b"8":
                    self.row, self.col = self.saved
            elif ctl is not None:
                if ctl == b"\n":
                    if self.row == self.bottom:
                        self.scroll(self.top, self.bottom, 1)
                    else:
                        self.row += 1
                elif ctl == b"\r":
                    self.col = 1
                else:
                    self.col -= 1
            elif text is not None:
                self.put(text[0])
            self.row = min(max(self.row, 1), 25)
            self.col = max(self.col, 1)


class drawn_on:
    """A marker: text drawn on `row` since now."""

    def __init__(self, seat, row, what=""):
        self.seat, self.row, self.what = seat, row, what
        self.start = seat.cursor.drawn.get(row, 0)

    def __call__(self):
        return self.seat.cursor.drawn.get(self.row, 0) > self.start

    def __repr__(self):
        c = self.seat.cursor
        return f"<text on row {self.row} after {self.what}; cursor at {c.row},{c.col}; last {c.last[-120:]!r}>"
