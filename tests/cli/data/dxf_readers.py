#!/usr/bin/python3
"""Checks a DXF drawing of lumtar-cli with what other programs make of it.

  dxf_readers.py entities DXF COORDS   ezdxf reads every entity; each block of
                                       the coordinate list COORDS is a
                                       polyline (or, for marks, circles) of
                                       the DXF, in order, within 0.01 mm
  dxf_readers.py entities DXF PLT      the same against the polylines of the
                                       plot file PLT (40 plot units per mm)
  dxf_readers.py pdf PDF DXF           the longest horizontal line of the PDF
                                       (the frame) is as long in mm as in
                                       the DXF
  dxf_readers.py svg SVG DXF           the same for an SVG at 96 px per inch,
                                       whose dashes are a few mm long

Each command takes one pair of files or more. Prints one line for each pair
saying what was compared; exits 1 with the reason at the first pair whose
files disagree.
"""

import math
import re
import sys
import zlib

TOLERANCE_MM = 0.01


current = ""  # the pair of files being compared


def fail(message):
    print("%s%s" % (current, message))
    sys.exit(1)


def raw_pairs(path):
    """The (group code, value) pairs of a DXF file, read by hand."""
    with open(path, "rb") as f:
        text = f.read().decode("cp1252")
    if "\r\n" not in text or text.replace("\r\n", "").count("\r"):
        fail("%s: lines must end with CR LF" % path)
    lines = text.split("\r\n")
    if lines and lines[-1] == "":
        lines.pop()
    if len(lines) % 2:
        fail("%s: odd number of lines" % path)
    return [(lines[i].strip(), lines[i + 1]) for i in range(0, len(lines), 2)]


def raw_entities(path):
    """The count of each entity and the labels of the TEXT entities."""
    counts, labels = {}, []
    in_entities, entity = False, None
    for code, value in raw_pairs(path):
        if code == "2" and value == "ENTITIES":
            in_entities = True
        elif in_entities and code == "0":
            if value == "ENDSEC":
                break
            entity = value
            counts[value] = counts.get(value, 0) + 1
        elif entity == "TEXT" and code == "1":
            labels.append(value)
    return counts, labels


def read_dxf(path):
    """Polylines, circle centres and the entity counts as ezdxf reads them."""
    import ezdxf

    doc = ezdxf.readfile(path)
    if doc.dxfversion != "AC1009":
        fail("%s: version %s" % (path, doc.dxfversion))
    if doc.header.get("$INSUNITS") != 4 or doc.header.get("$MEASUREMENT") != 1:
        fail("%s: units are not millimetres" % path)
    if doc.header.get("$DWGCODEPAGE") != "ANSI_1252":
        fail("%s: code page %s" % (path, doc.header.get("$DWGCODEPAGE")))
    counts = {}
    polylines, circles, closed, labels = [], [], [], []
    for e in doc.modelspace():
        kind = e.dxftype()
        counts[kind] = counts.get(kind, 0) + 1
        if kind == "POLYLINE":
            counts["VERTEX"] = counts.get("VERTEX", 0) + len(e.vertices)
            counts["SEQEND"] = counts.get("SEQEND", 0) + 1
            polylines.append(distinct([(v.dxf.location.x, v.dxf.location.y)
                                       for v in e.vertices]))
            closed.append(e.is_closed)
        elif kind == "CIRCLE":
            circles.append((e.dxf.center.x, e.dxf.center.y))
        elif kind == "TEXT":
            labels.append(e.dxf.text)
    raw, raw_labels = raw_entities(path)
    if counts != raw:
        fail("ezdxf read %s, the file holds %s" % (counts, raw))
    # Labels in the code page the header names: a degree sign stays one.
    if labels != raw_labels:
        fail("ezdxf read the labels %s, the file holds %s" %
             (labels[:5], raw_labels[:5]))
    return polylines, circles, counts, closed


def coordinate_blocks(path):
    """(name, points) of every block of a coordinate list."""
    with open(path, "rb") as f:
        lines = f.read().decode("cp1252").splitlines()
    blocks, name, points = [], None, []
    number = re.compile(r"^\s*(-?\d+\.\d+)\s+(-?\d+\.\d+)\s*$")
    for line in lines + [""]:
        m = number.match(line)
        if m:
            points.append((float(m.group(1)), float(m.group(2))))
            continue
        if name is not None and points:
            blocks.append((name, distinct(points)))
        name, points = (line.strip() or None), []
    return blocks


def plot_blocks(path):
    """(name, points) of every drawn run of a plot file, in millimetres."""
    with open(path, "rb") as f:
        text = f.read().decode("cp1252")
    blocks, run, pos, down = [], [], (0.0, 0.0), False
    for command in re.finditer(r"([A-Z]{2})([^;\x03]*)[;\x03]?", text):
        name, params = command.group(1), command.group(2)
        if name == "LB":
            continue
        values = [float(v) for v in re.findall(r"[-+]?\d*\.?\d+", params)]
        pts = [(values[i] / 40, values[i + 1] / 40)
               for i in range(0, len(values) - 1, 2)]
        if name in ("PU", "PD", "PA"):
            if name == "PU":
                down = False
            elif name == "PD":
                down = True
            for p in pts:
                if down:
                    if not run:
                        run = [pos]
                    run.append(p)
                else:
                    if len(run) > 1:
                        blocks.append(("plot run %d" % len(blocks), run))
                    run = []
                pos = p
        elif name in ("SP", "IN", "CI", "EA", "AA"):
            if len(run) > 1:
                blocks.append(("plot run %d" % len(blocks), run))
            run = []
    if len(run) > 1:
        blocks.append(("plot run %d" % len(blocks), run))
    return blocks


def distinct(points):
    """The points without repeats of the one before (a segment of no
    length draws nothing)."""
    out = []
    for p in points:
        if not out or abs(p[0] - out[-1][0]) > 1e-9 or \
                abs(p[1] - out[-1][1]) > 1e-9:
            out.append(p)
    return out


def same(a, b, shift):
    return len(a) == len(b) and all(
        abs(p[0] + shift[0] - q[0]) <= TOLERANCE_MM and
        abs(p[1] + shift[1] - q[1]) <= TOLERANCE_MM for p, q in zip(a, b))


def in_order(lines, polylines, shift):
    """The first line that is not found among the polylines after the one
    before it, or None."""
    k = 0
    for name, points in lines:
        while k < len(polylines) and not same(points, polylines[k], shift):
            k += 1
        if k == len(polylines):
            return name, points
        k += 1
    return None


def entities(dxf, reference):
    polylines, circles, counts, closed = read_dxf(dxf)
    if reference.endswith(".txt"):
        blocks = coordinate_blocks(reference)
        # A dial's plot begins with its frame, a closed rectangle.
        if not polylines or not closed[0] or len(polylines[0]) != 5:
            fail("the frame is not a closed rectangle")
    else:
        blocks = plot_blocks(reference)
    lines = [b for b in blocks if not b[0].endswith(", marks")]
    marks = [b for b in blocks if b[0].endswith(", marks")]
    if not lines:
        fail("%s holds no line" % reference)
    # The coordinate list counts from the gnomon foot, the DXF from the
    # frame's corner: one shift holds for every line. The candidates are
    # the polylines that are the first line shifted.
    first = lines[0][1]
    # Each candidate shift is the mean over the points of the first line, so
    # that the rounding of one point does not carry into the others.
    shifts = []
    for p in polylines:
        if len(p) != len(first):
            continue
        shift = (sum(q[0] - r[0] for q, r in zip(p, first)) / len(p),
                 sum(q[1] - r[1] for q, r in zip(p, first)) / len(p))
        if same(first, p, shift):
            shifts.append(shift)
    if not shifts:
        fail("no polyline of the DXF is the line '%s'" % lines[0][0])
    missing = None
    for shift in shifts:
        missing = in_order(lines, polylines, shift)
        if missing is None:
            break
    if missing is not None:
        name, points = missing
        fail("the line '%s' (%d points from (%.2f, %.2f)) is not in the "
             "DXF, in order, within %.2f mm" %
             (name, len(points), points[0][0], points[0][1], TOLERANCE_MM))
    for name, points in marks:
        for x, y in points:
            if not any(abs(x + shift[0] - cx) <= TOLERANCE_MM and
                       abs(y + shift[1] - cy) <= TOLERANCE_MM
                       for cx, cy in circles):
                fail("the mark (%.2f, %.2f) of '%s' is no circle of the DXF" %
                     (x, y, name))
    print("%sezdxf read %s; %d lines and %d marks blocks found within %.2f mm" %
          (current,
           ", ".join("%d %s" % (n, k) for k, n in sorted(counts.items())),
           len(lines), len(marks), TOLERANCE_MM))


def longest_dxf_horizontal(dxf):
    polylines = read_dxf(dxf)[0]
    best = 0.0
    for p in polylines:
        for a, b in zip(p, p[1:]):
            if abs(a[1] - b[1]) < 1e-6:
                best = max(best, abs(a[0] - b[0]))
    return best


def pdf_streams(path):
    with open(path, "rb") as f:
        data = f.read()
    for m in re.finditer(rb"stream\r?\n", data):
        end = data.find(b"endstream", m.end())
        try:
            yield zlib.decompress(data[m.end():end]).decode("latin-1")
        except zlib.error:
            continue


def longest_pdf_horizontal(path):
    """The longest horizontal line the page content strokes, in mm."""
    best = 0.0
    for stream in pdf_streams(path):
        ctm = [1, 0, 0, 1, 0, 0]
        stack, operands, last, path = [], [], None, 0.0
        for token in stream.split():
            try:
                operands.append(float(token))
                continue
            except ValueError:
                pass
            if token == "q":
                stack.append(list(ctm))
            elif token == "Q" and stack:
                ctm = stack.pop()
            elif token == "cm" and len(operands) >= 6:
                a, b, c, d, e, f = operands[-6:]
                m = ctm
                ctm = [a * m[0] + b * m[2], a * m[1] + b * m[3],
                       c * m[0] + d * m[2], c * m[1] + d * m[3],
                       e * m[0] + f * m[2] + m[4], e * m[1] + f * m[3] + m[5]]
            elif token in ("m", "l") and len(operands) >= 2:
                x, y = operands[-2:]
                p = (ctm[0] * x + ctm[2] * y + ctm[4],
                     ctm[1] * x + ctm[3] * y + ctm[5])
                if token == "l" and last is not None and \
                        abs(p[1] - last[1]) < 1e-3:
                    path = max(path, abs(p[0] - last[0]))
                last = p
            elif token in ("S", "s", "B", "B*", "b", "b*"):
                best = max(best, path)  # stroked
                path = 0.0
            elif token == "n":
                path = 0.0  # a clip path, not drawn
            operands = []
    return best * 25.4 / 72


def longest_svg_horizontal(path):
    """The longest horizontal segment of the paths of an SVG, in mm at 96
    px per inch (user units as px)."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    best = 0.0
    for d in re.findall(r'\sd="([^"]*)"', text):
        last = None
        for command, x, y in re.findall(
                r"([MLml])\s*(-?[\d.]+(?:e-?\d+)?)[ ,](-?[\d.]+(?:e-?\d+)?)",
                d):
            p = (float(x), float(y))
            if command in "ml" and last is not None:
                p = (last[0] + p[0], last[1] + p[1])
            if command in "Ll" and last is not None and \
                    abs(p[1] - last[1]) < 1e-3:
                best = max(best, abs(p[0] - last[0]))
            last = p
    return best * 25.4 / 96


def width_check(kind, drawing, dxf):
    want = longest_dxf_horizontal(dxf)
    got = (longest_pdf_horizontal(drawing) if kind == "pdf" else
           longest_svg_horizontal(drawing))
    line = "the frame: %.3f mm in the DXF, %.3f mm in the %s" % (
        want, got, kind.upper())
    # LibreCAD puts the ends of a line on its device pixels (1200 per inch)
    # after rounding of its own: up to 0.07 mm seen, far below any error of
    # scale (inches for millimetres, a fit to the page).
    if want <= 0 or abs(got - want) > 0.1:
        fail(line)
    if kind == "svg":
        line += dash_check(drawing)
    print(current + line)


def dash_check(svg):
    """Dashes and gaps of the dashed lines are a few millimetres long (a dot
    is 0.5 px)."""
    with open(svg, encoding="utf-8") as f:
        patterns = set(re.findall(r"stroke-dasharray:\s*([^;\"]*)", f.read()))
    for pattern in patterns:
        for value in pattern.replace(",", " ").split():
            mm = float(value) * 25.4 / 96
            if float(value) != 0.5 and not 1.5 <= mm <= 4.5:
                fail("a dashed line's pattern is %s px: %.4f mm" %
                     (pattern, mm))
    return "; %d dash patterns of 1.5 to 4.5 mm" % len(patterns)


def main():
    # Each command takes pairs of files, so that one run checks them all.
    args = sys.argv[2:]
    if len(sys.argv) < 2 or not args or len(args) % 2:
        fail(__doc__)
    pairs = [(args[i], args[i + 1]) for i in range(0, len(args), 2)]
    global current
    for a, b in pairs:
        current = "%s, %s: " % (a, b)
        if sys.argv[1] == "entities":
            entities(a, b)
        elif sys.argv[1] in ("pdf", "svg"):
            width_check(sys.argv[1], a, b)
        else:
            fail(__doc__)


if __name__ == "__main__":
    main()
