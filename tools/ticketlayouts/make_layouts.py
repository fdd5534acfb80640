#!/usr/bin/env python3
"""Writes the printing library's shipped tables and ticket layouts under resources/printing.

Run it by hand from the repository root after changing a grid here, and commit what it writes:
    python3 tools/ticketlayouts/make_layouts.py

Nobody has measured a real ticket: every position is a regular grid of plausible pitch for its kind
of ticket, so marking real pre-printed tickets needs measured positions. The box names and sections
are those the print types read, so that every bet a print type takes finds its box.
"""

import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "resources", "printing")

UNMEASURED = ("; unmeasured: the positions are regular grids of plausible pitch, not measurements of a real\n"
              "; ticket; written by tools/ticketlayouts/make_layouts.py, edit the grids there.\n")

# Office tickets: 189.2 x 75 mm, the bet blocks side by side. The thermal roll: 78 mm of printable
# width, the bet blocks one under another. A box read on either printer sits where both pages reach.
OFFICE_W, OFFICE_H = 189.2, 75.0
ROLL_W = 78.0
OFFICE_LEFT, OFFICE_TOP, OFFICE_BLOCK = 14.0, 6.0, 34.5
ROLL_LEFT, ROLL_TOP = 6.0, 8.0
MARK_W, MARK_H = 2.6, 1.2
# The band above the bets, on both pages: ticket extras and the boxes a print type reads from the
# roll's sections on either printer.
BAND_1, BAND_2 = 0.5, 3.0

MULTIPLIERS = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20, 30, 50, 99]
# Where the office id line starts: past the last multiplier box along the bottom of the ticket.
ID_LINE_X = 88.0
ISSUES = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20, 30]


def num(v):
    text = ("%.2f" % v).rstrip("0").rstrip(".")
    return text if text not in ("-0", "") else "0"


def pos(x, y):
    return "%s,%s" % (num(x), num(y))


class Layout:
    def __init__(self, name, note):
        self.name = name
        self.note = note
        self.sections = {}
        self.places = {}  # section -> [(x, y, key, read on both printers)]
        self.play_heights = {}
        self.roll_height = None

    def set_roll(self, chipcount, block, box_offset):
        """The roll's bet blocks of Block mm, each bet's own boxes Box_offset mm below its block's top,
        the multiplier boxes under the last block and the page length below them."""
        self.roll_block = block
        self.roll_box_y = [ROLL_TOP + k * block + box_offset for k in range(chipcount)]
        self.roll_mul_y = ROLL_TOP + chipcount * block + 1
        self.roll_height = int(self.roll_mul_y + 13 + 12)

    def put(self, section, key, value):
        sec = self.sections.setdefault(section, {})
        if key in sec:
            raise SystemExit("%s: [%s] %s twice" % (self.name, section, key))
        sec[key] = value

    def box(self, section, key, x, y, shared=False):
        """Shared: the box is read on both printers, so it must lie on both pages."""
        self.put(section, key, pos(x, y))
        self.places.setdefault(section, []).append((x, y, key, shared))

    def grid(self, section, keys, x0, y0, cols, px, py, shared=False):
        """Keys row by row, cols to a row; gives the y below the last row."""
        for i, key in enumerate(keys):
            self.box(section, key, x0 + (i % cols) * px, y0 + (i // cols) * py, shared)
        return y0 + ((len(keys) + cols - 1) // cols) * py

    def page_of(self, section, shared):
        if shared:
            return ROLL_W, min(OFFICE_H, self.roll_height or OFFICE_H)
        if section in self.play_heights:
            return ROLL_W, self.play_heights[section]
        if section.startswith("x"):
            return ROLL_W, self.roll_height
        return OFFICE_W, OFFICE_H

    def check(self):
        for section, places in self.places.items():
            for x, y, key, shared in places:
                w, h = self.page_of(section, shared)
                if x < 0 or y < 0 or x + MARK_W > w + 1e-9 or y + MARK_H > h + 1e-9:
                    raise SystemExit("%s: [%s] %s at %s,%s is off its %sx%s page" % (self.name, section, key, x, y, w, h))
            ordered = sorted(places, key=lambda p: (p[1], p[0]))
            for i, (x, y, key, _) in enumerate(ordered):
                for x2, y2, key2, _ in ordered[i + 1:]:
                    if y2 - y >= MARK_H:
                        break
                    if abs(x2 - x) < MARK_W:
                        raise SystemExit("%s: [%s] %s and %s overlap" % (self.name, section, key, key2))

    def text(self):
        self.check()
        out = [UNMEASURED, "; %s\n" % self.note]
        for section, keys in self.sections.items():
            out.append("\n[%s]\n" % section)
            for key, value in keys.items():
                out.append("%s=%s\n" % (key, value))
        return "".join(out)


def common(l, chipcount=5, thermal=True, x_mul=None, x_ext=None, office_mul=False, vertical_id=False, extra=None):
    c = {"chipcount": str(chipcount), "chipcountfs": "1", "bill.width": num(OFFICE_W), "bill.height": num(OFFICE_H),
         "mul": "1" if office_mul else "", "x.mul": ",".join(str(m) for m in (x_mul or [1])),
         "x.ext": json.dumps(x_ext or {}, ensure_ascii=False, separators=(",", ":")),
         "xprinter": "1" if thermal else "0"}
    if thermal:
        c["x.height"] = str(l.roll_height)
        c["x.ad.y"] = num(l.roll_height - 8)
        c["x.width"] = num(ROLL_W)
        if vertical_id:
            c["x.ad.x"] = "72"
    if extra:
        c.update(extra)
    # The settings window's keys: the shipped values in "User" and the same in "Common", which its
    # restore button loads. x.offset.x is left to its paper rule (1 mm on 80 mm paper, 0 on 72 mm).
    # The office id line ("<game> hh:mm:ss n/m <contact>", bold 9 pt, up to about 95 mm with the
    # bet range) starts right of the multiplier boxes along the bottom, so it ends on the ticket.
    user = {"printpageid": "1", "printchipid": "0",
            "chipid.x": "30" if vertical_id else num(ID_LINE_X), "chipid.y": "1" if vertical_id else "64.8",
            "fill.type": "0", "fill.width": num(MARK_W), "fill.height": num(MARK_H), "fill.wide": "0.4",
            "printredonly": "0", "printsilveronly": "0", "Printer.Index": "0",
            "offset.x": "0", "offset.y": "0", "x.offset.y": "0"}
    for k, v in c.items():
        l.put("Common", k, v)
    for k, v in user.items():
        l.put("Common", k, v)
        l.put("User", k, v)


def multiplier_boxes(l, thermal, single=True, units=False, flag=False):
    """Along the bottom of the office ticket, and under the bet blocks on the roll."""
    places = [("Mul", OFFICE_LEFT, 64.0)] + ([("xMul", ROLL_LEFT, l.roll_mul_y)] if thermal else [])
    for section, x0, y in places:
        if single:
            l.grid(section, ["M%d" % m for m in MULTIPLIERS], x0, y, len(MULTIPLIERS), 4.8, 3.2)
            y += 3.2
        if units:
            l.grid(section, ["MG%d" % d for d in range(10)], x0, y, 10, 4.8, 3.2)
            l.grid(section, ["MS%d" % d for d in range(1, 10)], x0, y + 3.2, 9, 4.8, 3.2)
        if flag:
            l.box(section, "flag", x0 + 12 * 4.8, y + (6.4 if units else 0))


def extras(l, issues=False, by_number=False, append=False):
    """The extras' sections serve both printers: they sit in the band above the bets."""
    if append:
        l.box("xAppend", "flag", 70.0, BAND_1, shared=True)
    if issues:
        if by_number:
            l.grid("xMulIss", ["M%d" % n for n in ISSUES], ROLL_LEFT, BAND_1, len(ISSUES), 4.8, 3.2, shared=True)
        else:
            l.grid("xMulIss", ["MG%d" % d for d in range(10)], ROLL_LEFT, BAND_1, 10, 4.8, 3.2, shared=True)
            l.grid("xMulIss", ["MS%d" % d for d in range(1, 10)], ROLL_LEFT, BAND_2, 9, 4.8, 3.2, shared=True)


# ---- number tickets -------------------------------------------------------------------------

class Grid:
    def __init__(self, x0, y0, cols, px, py):
        self.x0, self.y0, self.cols, self.px, self.py = x0, y0, cols, px, py

    def height(self, zones):
        return sum(((last - first + self.cols) // self.cols) * self.py + 0.8 for _, first, last in zones)

    def place(self, l, section, zones, x0=None, y0=None, shared=False):
        y = self.y0 if y0 is None else y0
        for prefix, first, last in zones:
            y = l.grid(section, ["%s%d" % (prefix, n) for n in range(first, last + 1)],
                       self.x0 if x0 is None else x0, y, self.cols, self.px, self.py, shared) + 0.8
        return y


OFFICE_GRID = Grid(OFFICE_LEFT, OFFICE_TOP, 6, 5.0, 3.0)
ROLL_GRID = Grid(ROLL_LEFT, ROLL_TOP, 10, 6.5, 3.4)
SHARED_GRID = Grid(ROLL_LEFT, ROLL_TOP, 12, 5.5, 3.2)


def number_ticket(name, note, zones, chipcount=5, thermal=True, office=True, shared=False, office_grid=OFFICE_GRID,
                  **common_args):
    """Office sections "Chip" + k; roll sections "xChip" + k; Shared: "xChip" + k read on both printers."""
    l = Layout(name, note)
    roll = SHARED_GRID if shared else ROLL_GRID
    l.set_roll(chipcount, roll.height(zones) + 3.0, roll.height(zones))
    l.office_box_y = OFFICE_TOP + office_grid.height(zones) + 0.5
    common(l, chipcount=chipcount, thermal=thermal, **common_args)
    if office:
        for k in range(1, chipcount + 1):
            office_grid.place(l, "Chip%d" % k, zones, x0=OFFICE_LEFT + (k - 1) * OFFICE_BLOCK)
    if thermal or shared:
        for k in range(1, chipcount + 1):
            roll.place(l, "xChip%d" % k, zones, y0=ROLL_TOP + (k - 1) * l.roll_block, shared=shared)
    return l


def ssq(name, note, variant):
    zones = [("r", 1, 33), ("b", 1, 16)]
    l = number_ticket(name, note, zones, x_mul=MULTIPLIERS, office_mul=True, vertical_id=variant in ("bj", "sz"))
    multiplier_boxes(l, True)
    if variant == "jx":
        # The 江西 ticket's multiplier panel, read from the roll's section on either printer.
        l.box("xMul", "M0", 70.0, BAND_1, shared=True)
    if variant in ("bj", "sz"):
        # The compound ticket's second grid.
        OFFICE_GRID.place(l, "FS", zones, x0=OFFICE_LEFT + 2 * OFFICE_BLOCK)
        ROLL_GRID.place(l, "xFs", zones, y0=ROLL_TOP + l.roll_block)
    elif variant == "sh":
        # Sizes of the compound bet, read from the same section on either printer.
        l.grid("FS", ["r%d" % n for n in range(7, 21)], ROLL_LEFT, BAND_1, 14, 4.8, 3.0, shared=True)
        l.grid("FS", ["b%d" % n for n in range(2, 17)], ROLL_LEFT, BAND_2, 15, 4.8, 3.0, shared=True)
    else:
        keys = ["FS_RED", "FS_BLUE"] if variant in ("cq", "sx") else ["FS"]
        l.grid("Chip1", keys, OFFICE_LEFT, l.office_box_y, 2, 6.0, 3.0)
        l.grid("xChip1", keys, ROLL_LEFT, l.roll_box_y[0], 2, 6.5, 3.0)
    return l


def lotto(name, note, last, flags=(), thermal_key=None, issues=False):
    l = number_ticket(name, note, [("N", 1, last)], x_mul=MULTIPLIERS,
                      x_ext={"mulissue": ",".join(map(str, ISSUES))} if issues else None)
    multiplier_boxes(l, True, flag=True)
    extras(l, issues=issues)
    l.grid("Chip1", ["FS"] + list(flags), OFFICE_LEFT, l.office_box_y, 5, 6.0, 3.0)
    l.grid("xChip1", ["FS"] + list(flags), ROLL_LEFT, l.roll_box_y[0], 5, 6.5, 3.0)
    if thermal_key:
        l.grid("xFlag", [thermal_key + ".1", thermal_key + ".2"], 62.0, BAND_2, 2, 6.5, 3.0)
    return l


def slt(name, note):
    # This ticket's bets are read from the roll's sections on both printers.
    l = number_ticket(name, note, [("r", 1, 35), ("b", 1, 12)], chipcount=3, office=False, shared=True,
                      x_mul=MULTIPLIERS, office_mul=True,
                      x_ext={"mulissue": ",".join(map(str, ISSUES)), "append": True})
    multiplier_boxes(l, True, single=False, units=True)
    extras(l, issues=True, append=True)
    l.grid("xChip1", ["WF1", "WF2", "FS"], ROLL_LEFT, l.roll_box_y[0], 3, 6.5, 3.0)
    return l


def bj_slt(name, note):
    return number_ticket(name, note, [("r", 1, 35), ("b", 1, 12)], thermal=False)


def eleven(name, note):
    l = number_ticket(name, note, [("r", 1, 11)], x_mul=MULTIPLIERS, office_mul=True)
    multiplier_boxes(l, True, single=False, units=True)
    # Read from the roll's section on either printer.
    l.grid("xChip1", ["FS"] + ["RX%d" % n for n in range(3, 9)], 30.0, BAND_1, 7, 6.5, 3.0, shared=True)
    return l


def kl8(name, note):
    l = number_ticket(name, note, [("N", 1, 80)], thermal=False, office_grid=Grid(OFFICE_LEFT, OFFICE_TOP, 10, 3.3, 3.0))
    l.grid("FS", ["N%d" % n for n in range(1, 11)], OFFICE_LEFT, 40.0, 10, 4.8, 3.0)
    return l


def kzc(name, note):
    denominations = [1, 2, 4, 8, 10, 20, 40, 80]
    zones = [("r", 1, 30), ("b", 1, 30)]
    # The front numbers are read from the roll's sections on both printers.
    l = number_ticket(name, note, zones, chipcount=2, shared=True, x_mul=MULTIPLIERS,
                      x_ext={"mulissue": "1,2,3,5,10"}, office_mul=True,
                      extra={"x.mul.v": ",".join(map(str, denominations))})
    # The front numbers past the eighth (past the fifth of a compound bet).
    SHARED_GRID.place(l, "xDan", [("r", 1, 30)], y0=ROLL_TOP + 2 * l.roll_block, shared=True)
    l.grid("xMul", ["M%d" % d for d in denominations], 30.0, BAND_2, len(denominations), 4.8, 3.2, shared=True)
    extras(l, issues=True, by_number=True)
    return l


def lbc(name, note):
    l = number_ticket(name, note, [("r", 1, 20), ("b", 1, 20)], thermal=False)
    l.grid("FS", ["r%d" % n for n in range(5, 21)], OFFICE_LEFT, 50.0, 16, 4.8, 3.0)
    l.grid("FS", ["b%d" % n for n in range(2, 21)], OFFICE_LEFT, 53.0, 19, 4.8, 3.0)
    return l


def jyc(name, note):
    l = number_ticket(name, note, [("r", 1, 30), ("b", 1, 30)], thermal=False)
    l.box("Chip1", "FS", OFFICE_LEFT, l.office_box_y)
    return l


# ---- row tickets: football pools and digit games ---------------------------------------------

def rows_block(l, section, x0, y0, rows, options, px, py):
    for i in range(1, rows + 1):
        for j, c in enumerate(options):
            l.box(section, "R%dC%s" % (i, c), x0 + j * px, y0 + (i - 1) * py)
    return y0 + rows * py


def row_ticket(name, note, rows, options, chipcount, thermal, compound, compound_box=True, **common_args):
    """Compound: the section a compound bet is marked in ("Chip1", "FS", "Chip5"), or None."""
    l = Layout(name, note)
    opx = 3.4 if len(options) > 4 else 5.0
    rpx = 6.0
    py = 3.2 if rows <= 12 else 3.0
    l.set_roll(chipcount, rows * 3.2 + 4.0, rows * 3.2 + 0.2)
    l.office_box_y = OFFICE_TOP + rows * py + 0.5
    common(l, chipcount=chipcount, thermal=thermal, **common_args)
    for k in range(1, chipcount + 1):
        rows_block(l, "Chip%d" % k, OFFICE_LEFT + (k - 1) * OFFICE_BLOCK, OFFICE_TOP, rows, options, opx, py)
        if thermal:
            rows_block(l, "xChip%d" % k, ROLL_LEFT, ROLL_TOP + (k - 1) * l.roll_block, rows, options, rpx, 3.2)
    if compound and compound not in l.sections:
        rows_block(l, compound, OFFICE_LEFT + 3 * OFFICE_BLOCK, OFFICE_TOP, rows, options, opx, py)
        if thermal:
            rows_block(l, "x" + compound, ROLL_LEFT, ROLL_TOP, rows, options, rpx, 3.2)
    if compound and compound_box:
        block = {"FS": 3, "Chip5": 4}.get(compound, 0)
        l.box(compound, "FS", OFFICE_LEFT + block * OFFICE_BLOCK + 24, l.office_box_y)
        if thermal:
            l.box("x" + compound, "FS", ROLL_LEFT + 40, l.roll_box_y[0])
    return l


RESULTS = ["3", "1", "0"]
GOALS = ["0", "1", "2", "3"]
DIGITS = [str(d) for d in range(10)]


def pools(name, note, rows, options, chipcount=5, nine=False, units=False, both=False):
    l = row_ticket(name, note, rows, options, chipcount, True, "Chip1" if rows in (8, 12) else "FS",
                   x_mul=MULTIPLIERS, office_mul=True)
    multiplier_boxes(l, True, single=not units or both, units=units or both)
    if nine:
        l.grid("Chip1", ["zc9", "zc14"], OFFICE_LEFT, l.office_box_y, 2, 6.0, 3.0)
        l.grid("xChip1", ["zc9", "zc14"], ROLL_LEFT + 50, l.roll_box_y[0], 2, 6.5, 3.0)
    return l


def bj_pools(name, note, rows, options):
    # The Beijing tickets: office sections only; a 13- or 14-match compound bet on the fifth block.
    compound = "Chip5" if rows >= 13 else "FS"
    return row_ticket(name, note, rows, options, 5, False, compound, compound_box=(compound == "Chip5"))


def digits(name, note, rows, game_boxes=(), group=True, play_boxes=False, bet_multiplier=False):
    l = row_ticket(name, note, rows, DIGITS, 5, True, "Chip1", compound_box=not play_boxes,
                   x_mul=MULTIPLIERS, office_mul=True)
    multiplier_boxes(l, True, flag=not play_boxes)
    if game_boxes:
        l.grid("Chip1", list(game_boxes), OFFICE_LEFT, l.office_box_y + 3.0, 5, 6.0, 3.0)
        l.grid("xChip1", list(game_boxes), 40.0, BAND_1, 5, 6.5, 3.0)
    if group and not play_boxes:
        # Read from the roll's section on either printer.
        l.box("xChip1", "Zu", 60.0, BAND_1, shared=True)
    if play_boxes:
        for k in range(1, 6):
            l.grid("Chip%d" % k, ["Dan", "Zu"], OFFICE_LEFT + (k - 1) * OFFICE_BLOCK, l.office_box_y, 2, 6.0, 3.0)
            l.grid("xChip%d" % k, ["Dan", "Zu"], ROLL_LEFT, l.roll_box_y[k - 1], 2, 6.5, 3.0)
    if bet_multiplier:
        # The 广东 ticket's multiplier of each bet, read from the roll's sections on either printer:
        # two columns of boxes right of each bet's digits.
        for k in range(1, 6):
            l.grid("xChip%d" % k, ["M%d" % m for m in MULTIPLIERS if m > 1], 64.0,
                   ROLL_TOP + (k - 1) * l.roll_block, 2, 6.5, 1.85, shared=True)
    return l


# ---- match tickets: single match and jingcai (thermal only) ---------------------------------

DC_OPTIONS = {
    "SPF": ["3", "1", "0"],
    "RSP": ["3", "1", "0"],
    "BQC": [a + b for a in "310" for b in "310"],
    "SXP": ["0", "1", "2", "3"],
    "JQS": [str(g) for g in range(8)],
    "CBF": ["10", "20", "21", "30", "31", "32", "40", "41", "42", "90", "00", "11", "22", "33", "99",
            "01", "02", "12", "03", "13", "23", "04", "14", "24", "09"],
}
JC_PASSES = {1: [1], 2: [1], 3: [1, 3, 4], 4: [1, 4, 5, 6, 11], 5: [1, 5, 6, 10, 16, 20, 26],
             6: [1, 6, 7, 15, 20, 22, 35, 42, 50, 57], 7: [1, 7, 8, 21, 35, 120], 8: [1, 8, 9, 28, 56, 70, 247]}
DC_PASSES = {1: [1], 2: [0, 1, 3], 3: [0, 1, 4, 7], 4: [1, 5, 11, 15], 5: [1, 6, 16, 26, 31],
             6: [1, 7, 22, 42, 57, 63]}
# Jingcai's correct score also offers five goals against up to two.
JC_OPTIONS = dict(DC_OPTIONS, CBF=DC_OPTIONS["CBF"] + ["50", "51", "52", "05", "15", "25"])
MUL_DENOMINATIONS = [1, 2, 4, 8, 10, 20, 40, 80]
MC_DENOMINATIONS = [1, 2, 4, 8, 10, 20, 40, 80, 100, 200]


def match_section(l, section, matches, plays, passes, by_value, weekday, options=DC_OPTIONS):
    """One play's ticket on the roll: pass boxes, multiplier, then a band per match."""
    y = ROLL_TOP
    l.box(section, "Pass", ROLL_LEFT, y)
    l.put(section, "Mul", ",".join(map(str, MUL_DENOMINATIONS)))
    l.grid(section, ["Mul.M%d" % d for d in MUL_DENOMINATIONS], ROLL_LEFT + 14, y, 8, 7.0, 3.2)
    y += 4.0
    pass_keys = ["Chip.P%dx%d" % (m, n) for m in sorted(passes) for n in passes[m]]
    y = l.grid(section, pass_keys, ROLL_LEFT, y, 10, 7.0, 3.2) + 1.0
    l.put(section, "Mc", ",".join(map(str, MC_DENOMINATIONS)))
    for i in range(1, matches + 1):
        if weekday:
            y = l.grid(section, ["Chip%d.W%d" % (i, d) for d in range(1, 8)], ROLL_LEFT, y, 7, 7.0, 3.2)
        keys = ["Chip%d.MC%d" % (i, d if by_value else p) for p, d in enumerate(MC_DENOMINATIONS)]
        y = l.grid(section, keys, ROLL_LEFT, y, 10, 7.0, 3.2)
        for play in plays:
            y = l.grid(section, ["Chip%d.%s.C%s" % (i, play, o) for o in options[play]], ROLL_LEFT, y, 10,
                       7.0, 3.2)
        y += 1.0
    height = int(y + 16)
    l.play_heights[section] = height
    l.put(section, "x.height", str(height))
    l.put(section, "x.ad.y", num(height - 8))
    l.put(section, "x.width", num(ROLL_W))


def match_layout(name, note):
    l = Layout(name, note)
    l.roll_height = 100
    common(l, chipcount=1, x_mul=list(range(1, 11)) + [20, 50, 99])
    return l


def single_match(name, note):
    l = match_layout(name, note)
    for play, matches in {"SPF": 6, "BQC": 6, "SXP": 6, "JQS": 6, "CBF": 3}.items():
        match_section(l, play, matches, [play], {m: n for m, n in DC_PASSES.items() if m <= matches}, False, False)
    return l


def jingcai(name, note):
    l = match_layout(name, note)
    for play, most in {"SPF": 8, "RSP": 8, "JQS": 6, "BQC": 4, "CBF": 4, "ZHH": 8}.items():
        plays = ["SPF", "RSP", "JQS", "BQC", "CBF"] if play == "ZHH" else [play]
        for m in range(1, most + 1):
            # A ticket of m-match passes takes up to the most matches of its play.
            match_section(l, "%s.%dx" % (play, m), most, plays, {m: JC_PASSES[m]}, True, True, JC_OPTIONS)
    return l


# ---- the shipped set --------------------------------------------------------------------------

# (layout, what it serves, [(province, lottery)], builder)
def layouts():
    q = "全国"
    sx = ["甘肃", "广西", "山西", "宁夏", "新疆", "广东", "河南"]
    return [
        (lotto("七乐彩.ini", "七乐彩 (全国), TLTPrint", 30, thermal_key="qlc", issues=True), [(q, "七乐彩")]),
        (lotto("南粤风采36选7.ini", "南粤风采36选7 (广东), TLTPrint", 36, flags=("36选7", "M7")),
         [("广东", "南粤风采36选7")]),
        (lotto("体彩36选7.ini", "体彩36选7 (广东), TLTPrint", 36, flags=("M7",)), [("广东", "体彩36选7")]),
        (slt("超级大乐透.ini", "超级大乐透 (全国), TSLTPrintCq"), [(q, "超级大乐透")]),
        (bj_slt("北京超级大乐透.ini", "北京超级大乐透 (北京), TBJSLTPrint"), [("北京", "北京超级大乐透")]),
        (ssq("北京双色球.ini", "双色球福利彩票 (北京, 全国), TSSQBjPrint", "bj"),
         [("北京", "双色球福利彩票"), (q, "双色球福利彩票")]),
        (ssq("深圳双色球.ini", "双色球福利彩票 (深圳), TSSQSzPrint", "sz"), [("深圳", "双色球福利彩票")]),
        (ssq("重庆双色球.ini", "双色球福利彩票 (重庆), TSSQCqPrint", "cq"), [("重庆", "双色球福利彩票")]),
        (ssq("江西双色球.ini", "双色球福利彩票 (江西), TSsqJxPrint", "jx"), [("江西", "双色球福利彩票")]),
        (ssq("上海双色球.ini", "双色球福利彩票 (上海), TSSQPrint", "sh"), [("上海", "双色球福利彩票")]),
        (ssq("福彩双色球.ini", "双色球福利彩票 (%s), TSsqSxPrint" % ", ".join(sx), "sx"),
         [(p, "双色球福利彩票") for p in sx]),
        (pools("中国足球彩票.ini", "足球14场彩票-5注, 中国足球彩票 (全国), TZCPrint", 14, RESULTS),
         [(q, "足球14场彩票-5注"), (q, "中国足球彩票")]),
        (pools("中国足球彩票3注.ini", "足球14场彩票-3注 (全国), TZCPrint", 14, RESULTS, chipcount=3),
         [(q, "足球14场彩票-3注")]),
        (pools("中国足球九场彩票.ini", "足球9场彩票 (全国), TZCR9Print; 14-match bets with # or *, TZCPrint", 14,
               RESULTS, chipcount=3, nine=True), [(q, "足球9场彩票")]),
        (pools("中国足球半全场彩票.ini", "半全场彩票 (全国), TZCBqcPrint; 12-result bets of 中国足球彩票.ini, TZCPrint",
               12, RESULTS, units=True, both=True), [(q, "半全场彩票")]),
        (pools("中国足球进球彩票.ini", "进球彩彩票 (全国), TZCJqPrint", 8, GOALS, units=True), [(q, "进球彩彩票")]),
        (bj_pools("北京足球彩票.ini", "北京足球彩票 (北京), TBJZCPrint", 14, RESULTS), [("北京", "北京足球彩票")]),
        (bj_pools("北京足球九场彩票.ini", "bets with # or * of 北京足球彩票.ini, TBJZCPrint", 14, RESULTS), []),
        (bj_pools("北京足球半全场彩票.ini", "12-result bets of 北京足球彩票.ini, TBJZCPrint", 12, RESULTS), []),
        (bj_pools("北京足球进球彩.ini", "北京足球进球彩 (北京), TBJZCPrint", 8, GOALS), [("北京", "北京足球进球彩")]),
        (digits("七星彩.ini", "七星彩彩票 (全国), TSzcPrint", 7, group=False), [(q, "七星彩彩票")]),
        (digits("体彩排列.ini", "体彩排列3 and 体彩排列5 (全国), TSzcPrint", 5, game_boxes=("PL3", "PL5")),
         [(q, "体彩排列3"), (q, "体彩排列5")]),
        (digits("福彩3D.ini", "福彩3D (河南, 新疆), 北京风采3D (北京), TSzcPrint", 3),
         [("河南", "福彩3D"), ("新疆", "福彩3D"), ("北京", "北京风采3D")]),
        (digits("南粤风采3D.ini", "南粤风采3D (广东), TGd3dPrint", 3, play_boxes=True, bet_multiplier=True),
         [("广东", "南粤风采3D")]),
        (digits("上海福彩3D.ini", "福彩3D (上海), TSh3dPrint", 3, play_boxes=True), [("上海", "福彩3D")]),
        (eleven("广东11选5.ini", "11选5-任选3 to 11选5-任选8 (广东), T11x5Print"),
         [("广东", "11选5-任选%d" % n) for n in range(3, 9)]),
        (kl8("快乐8.ini", "快乐8 (全国), TKl8Print"), [(q, "快乐8")]),
        (kzc("快中彩.ini", "快中彩 (全国), TPrintKzc"), [(q, "快中彩")]),
        (lbc("北京两步彩.ini", "两步彩 (北京), TLbcPrint"), [("北京", "两步彩")]),
        (jyc("金银彩.ini", "金银彩 (全国), TJycPrint"), [(q, "金银彩")]),
        (single_match("北京单场.ini", "北京单场 (广东), TPrintBjDC, thermal printer only"), [("广东", "北京单场")]),
        (jingcai("竞彩足球.ini", "竞彩足球 (全国), TPrintJczq, thermal printer only"), [(q, "竞彩足球")]),
    ]


# The numbers each lottery carries: the highest number of the first zone, its picks, the picks of the
# second zone (digit games: highest digit, positions, 0; match games: options, matches, 0) and, for a
# lottery whose bets have a second zone, its highest number (七乐彩's special number is drawn from the
# first zone and not bet).
LOTTERY_VALUES = {
    "七乐彩": "30,7,1", "双色球福利彩票": "33,6,1,16", "超级大乐透": "35,5,2,12", "北京超级大乐透": "35,5,2,12",
    "足球14场彩票-5注": "3,14,0", "足球14场彩票-3注": "3,14,0", "中国足球彩票": "3,14,0", "足球9场彩票": "3,9,0",
    "半全场彩票": "3,12,0", "进球彩彩票": "4,8,0", "北京足球彩票": "3,14,0", "北京足球进球彩": "4,8,0",
    "七星彩彩票": "9,7,0", "体彩排列3": "9,3,0", "体彩排列5": "9,5,0", "福彩3D": "9,3,0", "北京风采3D": "9,3,0",
    "南粤风采3D": "9,3,0", "南粤风采36选7": "36,7,0", "体彩36选7": "36,7,0", "快乐8": "80,10,0",
    "快中彩": "30,8,1,30", "两步彩": "20,4,1,20", "金银彩": "30,5,1,30", "北京单场": "3,15,0", "竞彩足球": "3,8,0",
}
for _n in range(3, 9):
    LOTTERY_VALUES["11选5-任选%d" % _n] = "11,%d,0" % _n

# The provinces in the order the print window's tables name them, the whole country first.
PROVINCES = ["全国", "北京", "上海", "广东", "重庆", "广西", "山西", "江西", "新疆", "宁夏", "深圳", "河南", "甘肃"]


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + ".tmp", "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    os.replace(path + ".tmp", path)


def main():
    data = os.path.join(OUT, "data")
    if os.path.isdir(data):
        for f in os.listdir(data):
            if f.endswith(".ini"):
                os.remove(os.path.join(data, f))
    by_province = {p: [] for p in PROVINCES}
    index = []
    shipped = layouts()
    for layout, pairs in shipped:
        write(os.path.join(data, layout.name), layout.text())
        for province, lottery in pairs:
            if lottery not in by_province[province]:
                by_province[province].append(lottery)
            index.append((province + lottery, layout.name))
    lot = ["; The lottery list of the print window: one section per province (\"全国\" for the whole\n"
           "; country), a key per lottery name; the value carries three numbers: the highest number of the\n"
           "; first zone, its picks, the picks of the second zone (digit games: highest digit, positions, 0;\n"
           "; match games: options, matches, 0), and a fourth where the bets have a second zone: its highest\n"
           "; number. Written by tools/ticketlayouts/make_layouts.py.\n"]
    for province in PROVINCES:
        lot.append("\n[%s]\n" % province)
        for lottery in by_province[province]:
            lot.append("%s=%s\n" % (lottery, LOTTERY_VALUES[lottery]))
    write(os.path.join(OUT, "Lottery.ini"), "".join(lot))
    idx = ["; The layout index: section \"PrtIniFile\", key = province name + lottery name, value = the name\n"
           "; of the ticket layout file (a logical file of this store).\n"
           "; Written by tools/ticketlayouts/make_layouts.py.\n\n[PrtIniFile]\n"]
    idx += ["%s=%s\n" % pair for pair in index]
    write(os.path.join(OUT, "PrtCfgFile.ini"), "".join(idx))
    write(os.path.join(ROOT, "docs", "ticket-layouts.md"), document(shipped))
    return 0


def document(shipped):
    out = ["# Shipped ticket layouts\n\n",
           "The printing library's store (`qzprt.cfg.v1`, packed from `resources/printing/`) ships one layout\n",
           "file per kind of ticket below. **Every layout is unmeasured**: nobody on the project could measure a\n",
           "real pre-printed ticket, so the box positions are regular grids of plausible pitch written by\n",
           "`tools/ticketlayouts/make_layouts.py`, with the box names and sections the print types read. Marking\n",
           "real tickets needs measured positions; the settings window's offsets only move a whole ticket. The\n",
           "number-list print on the thermal roll does not use these layouts.\n\n",
           "| Layout file | Province and lottery (layout index) | Print type | Printers | Positions |\n",
           "|---|---|---|---|---|\n"]
    for layout, pairs in shipped:
        served = "; ".join("%s %s" % p for p in pairs) or "chosen by the first bet (below)"
        thermal = layout.sections["Common"]["xprinter"] == "1"
        printers = "thermal" if "thermal printer only" in layout.note else ("office, thermal" if thermal else "office")
        # The note names the print type after the lotteries: "..., TName[; ...][, ...]".
        print_type = "T" + layout.note.split(", T", 1)[1].split(",")[0].split(";")[0]
        out.append("| %s | %s | %s | %s | unmeasured grid |\n" % (layout.name, served, print_type, printers))
    out.append("\nThe football tickets \"中国足球彩票.ini\" and \"北京足球彩票.ini\" give way to their half-time/full-time\n"
               "ticket (\"…半全场彩票.ini\") for a first bet of 12 results and to their nine-match ticket\n"
               "(\"…九场彩票.ini\") for a first bet with \"#\" or \"*\".\n")
    return "".join(out)


if __name__ == "__main__":
    sys.exit(main())
