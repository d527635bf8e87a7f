#!/usr/bin/python3
"""Checks lumtar-cli's exports as makers' programs read them.

  maker_exports.py ascii de|en DXF...   every byte is ASCII; ezdxf (recover
                                        mode, which reads \\U+XXXX) audits
                                        each file clean; no text uses the
                                        symbol style; German drawings keep
                                        their letters (a, o, u umlauts and
                                        sharp s), never spelled out
  maker_exports.py bcnc DXF...          bCNC's DXF reader loads each file
  maker_exports.py colours PALETTE DXF...
                                        layer L_n has the colour index
                                        nearest to palette entry n - 1
                                        (PALETTE: 12 hex values 0xBBGGRR
                                        joined by commas), and every entity
                                        on it the same colour
  maker_exports.py signs DXF...         the zodiac signs are written by name
  maker_exports.py edges MM DXF...      no stretch of an edge is drawn twice
                                        on one layer: collinear segments
                                        that overlap by more than MM
                                        millimetres in all on a layer fail
  maker_exports.py cut DXF...           the layer CUT holds closed
                                        polylines only, and bCNC finds each
                                        a closed contour
  maker_exports.py svgcut SVG...        an XML parser finds one group
                                        <g id="cut"> in each drawing, and
                                        drawn lines in it
  maker_exports.py paper SVG...         an XML parser finds nothing white
                                        (fill or stroke) in the drawing
  maker_exports.py dashed SVG...        each drawing has a red dashed line
                                        of 2 mm dashes (the substyle from P
                                        to S)

Exits 1 with the reason at the first file that fails; prints one line per
command saying what was checked.
"""

import math
import os
import sys

SIGN_NAMES = {"Ari", "Tau", "Gem", "Cnc", "Leo", "Vir",
              "Lib", "Sco", "Sgr", "Cap", "Aqr", "Psc"}
BCNC = "/usr/share/bcnc/bCNC"


def fail(message):
    print(message)
    sys.exit(1)


def texts(doc):
    """The TEXT values of a drawing as a reader shows them."""
    import ezdxf

    out = []
    for e in doc.modelspace().query("TEXT"):
        out.append((e.dxf.style, ezdxf.decode_dxf_unicode(e.plain_text())))
    return out


def read(path):
    from ezdxf import recover

    doc, auditor = recover.readfile(path)
    if auditor.has_errors:
        fail("%s: ezdxf audit: %s" % (path, [str(e.message)
                                             for e in auditor.errors][:5]))
    return doc


def ascii_command(language, paths):
    german_letters = 0
    for path in paths:
        with open(path, "rb") as f:
            data = f.read()
        for i, b in enumerate(data):
            if b >= 0x80:
                fail("%s: byte 0x%02x at offset %d is not ASCII" % (path, b, i))
        doc = read(path)
        if doc.header.get("$DWGCODEPAGE") != "ANSI_1252":
            fail("%s: code page %s" % (path, doc.header.get("$DWGCODEPAGE")))
        for style, text in texts(doc):
            if style.lower() != "standard":
                fail("%s: text %r in style %s" % (path, text, style))
            if "\ufffd" in text:
                fail("%s: text %r holds a byte that is no character" %
                     (path, text))
            for spelled in ("Laenge", "hoehe", "Hoehe"):
                if language == "de" and spelled in text:
                    fail("%s: %r spells out an umlaut" % (path, text))
            if any(c in text for c in "\u00e4\u00f6\u00fc\u00df\u00c4\u00d6\u00dc"):
                german_letters += 1
    if language == "de" and german_letters == 0:
        fail("no German letter in any text of %d drawings" % len(paths))
    print("ascii: %d drawings pure ASCII, audited clean; %d texts with "
          "German letters" % (len(paths), german_letters))


def bcnc_command(paths):
    sys.path.insert(0, BCNC)
    sys.path.insert(0, os.path.join(BCNC, "lib"))
    from dxf import DXF

    for path in paths:
        try:
            d = DXF(path, "r")
            d.readFile()
            d.close()
        except Exception as e:  # what bCNC's File > Open would show
            fail("%s: bCNC cannot read it: %r" % (path, e))
    print("bcnc: %d drawings read" % len(paths))


def nearest_aci(rgb):
    from ezdxf.colors import aci2rgb

    if rgb in ((0, 0, 0), (255, 255, 255)):
        return {7}
    best, found = None, set()
    for i in range(1, 256):
        if i == 7:
            continue
        d = sum((a - b) ** 2 for a, b in zip(rgb, aci2rgb(i)))
        if best is None or d < best:
            best, found = d, {i}
        elif d == best:
            found.add(i)
    return found


def colours_command(palette, paths):
    entries = [int(v, 16) for v in palette.split(",")]
    wanted = {}
    for n, c in enumerate(entries, start=1):
        wanted["L_%d" % n] = nearest_aci((c & 0xFF, (c >> 8) & 0xFF,
                                          (c >> 16) & 0xFF))
    checked = 0
    for path in paths:
        doc = read(path)
        layers = {l.dxf.name: l.dxf.color for l in doc.layers}
        for name, allowed in wanted.items():
            if layers.get(name) not in allowed:
                fail("%s: layer %s has colour %s, the palette's nearest is %s"
                     % (path, name, layers.get(name), sorted(allowed)))
        for e in doc.modelspace():
            layer = e.dxf.layer
            if layer in layers and e.dxf.color not in (256, layers[layer]):
                fail("%s: a %s on %s has colour %d, its layer %d" %
                     (path, e.dxftype(), layer, e.dxf.color, layers[layer]))
            checked += 1
    print("colours: %d entities of %d drawings in their layer's palette "
          "colour" % (checked, len(paths)))


def signs_command(paths):
    for path in paths:
        shown = [t for _, t in texts(read(path))]
        named = [t for t in shown if set(t.split()) & SIGN_NAMES]
        if not named:
            fail("%s: no zodiac sign by name among %r" % (path, shown[:20]))
    print("signs: %d drawings name their zodiac signs" % len(paths))


def segments(doc):
    """The straight edges of every layer: (layer, (x0, y0), (x1, y1))."""
    out = []
    for e in doc.modelspace():
        layer = e.dxf.layer
        if e.dxftype() == "POLYLINE":
            pts = [(v.dxf.location.x, v.dxf.location.y) for v in e.vertices]
            if e.is_closed and len(pts) > 2:
                pts.append(pts[0])
            out += [(layer, a, b) for a, b in zip(pts, pts[1:]) if a != b]
        elif e.dxftype() == "LINE":
            out.append((layer, (e.dxf.start.x, e.dxf.start.y),
                        (e.dxf.end.x, e.dxf.end.y)))
    return out


def overlap_length(path, doc):
    """Millimetres of edges drawn twice, by layer.

    Segments are grouped by the line they lie on (direction rounded to
    0.0001 rad, distance from the origin to 0.01 mm, neighbouring groups
    looked into too); within a group their intervals along the line are
    compared, and every stretch covered twice or more counts.
    """
    groups = {}
    for layer, a, b in segments(doc):
        dx, dy = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dx, dy)
        if length < 1e-6:
            continue
        ux, uy = dx / length, dy / length
        if ux < -1e-12 or (abs(ux) <= 1e-12 and uy < 0):
            ux, uy = -ux, -uy
        angle = round(math.atan2(uy, ux), 4)
        offset = round(a[0] * -uy + a[1] * ux, 2)
        t0 = a[0] * ux + a[1] * uy
        t1 = b[0] * ux + b[1] * uy
        groups.setdefault((layer, angle, offset), []).append(
            (min(t0, t1), max(t0, t1)))
    twice = {}
    seen = set()
    for (layer, angle, offset), spans in groups.items():
        if (layer, angle, offset) in seen:
            continue
        merged = list(spans)
        for da in (-0.0001, 0, 0.0001):
            for do in (-0.01, 0, 0.01):
                key = (layer, round(angle + da, 4), round(offset + do, 2))
                if key != (layer, angle, offset) and key in groups \
                        and key not in seen:
                    merged += groups[key]
                    seen.add(key)
        seen.add((layer, angle, offset))
        events = sorted([(t0, 1) for t0, _ in merged] +
                        [(t1, -1) for _, t1 in merged])
        depth, last = 0, None
        for t, step in events:
            if depth >= 2 and last is not None:
                twice[layer] = twice.get(layer, 0) + (t - last)
            depth += step
            last = t
    return twice


def edges_command(limit, paths):
    worst = 0
    for path in paths:
        twice = overlap_length(path, read(path))
        for layer, length in twice.items():
            worst = max(worst, length)
            if length > float(limit):
                fail("%s: %.1f mm of edges on layer %s are drawn twice" %
                     (path, length, layer))
    print("edges: %d drawings, at most %.2f mm drawn twice on one layer" %
          (len(paths), worst))


def cut_command(paths):
    sys.path.insert(0, BCNC)
    sys.path.insert(0, os.path.join(BCNC, "lib"))
    for path in paths:
        doc = read(path)
        outlines = [e for e in doc.modelspace() if e.dxf.layer == "CUT"]
        if not outlines:
            fail("%s: nothing on the layer CUT" % path)
        for e in outlines:
            if e.dxftype() == "POLYLINE" and not e.is_closed:
                fail("%s: an open polyline on CUT" % path)
            if e.dxftype() not in ("POLYLINE", "CIRCLE"):
                fail("%s: a %s on CUT" % (path, e.dxftype()))
        if os.path.exists(BCNC):
            from dxf import DXF
            from bpath import Path
            d = DXF(path, "r")
            d.readFile()
            d.close()
            d.sort()
            d.convert2Polylines()
            d.expandBlocks()
            p = Path("CUT")
            p.fromDxf(d, d.entities("CUT"), DXF.MILLIMETERS)
            p.removeZeroLength()
            contours = p.split2contours(0.0001)
            open_ones = [c for c in contours if not c.isClosed()]
            if not contours or open_ones:
                fail("%s: bCNC finds %d contours on CUT, %d of them open" %
                     (path, len(contours), len(open_ones)))
    print("cut: %d drawings with closed outlines on CUT" % len(paths))


WHITE = {"#ffffff", "#fff", "white"}


def svg_elements(path):
    import xml.etree.ElementTree as ET

    return list(ET.parse(path).getroot().iter())


def svgcut_command(paths):
    """The outline to cut grouped as <g id="cut">, lines in it."""
    drawn = ("polyline", "path", "line", "polygon", "ellipse", "circle",
             "rect")
    for path in paths:
        groups = [e for e in svg_elements(path)
                  if e.tag.endswith("}g") and e.get("id") == "cut"]
        if len(groups) != 1:
            fail("%s: %d groups <g id=\"cut\">" % (path, len(groups)))
        shapes = [e for e in groups[0].iter()
                  if e.tag.rsplit("}", 1)[-1] in drawn]
        if not shapes:
            fail("%s: nothing drawn in <g id=\"cut\">" % path)
    print("svgcut: %d drawings group their outline to cut" % len(paths))


def paper_command(paths):
    count = 0
    for path in paths:
        for e in svg_elements(path):
            for attribute in ("fill", "stroke"):
                if e.get(attribute, "").lower() in WHITE:
                    fail("%s: a %s with %s white" % (path, e.tag, attribute))
            count += 1
    print("paper: %d elements of %d drawings, none white" % (count, len(paths)))


def dashed_command(paths):
    """A dashed line: red dashes of 2 mm (20 units of 0.1 mm) in a row."""
    for path in paths:
        dashes = 0
        for e in svg_elements(path):
            if not e.tag.endswith("polyline") or \
                    e.get("stroke", "").lower() != "#ff0000":
                continue
            pts = [tuple(float(v) for v in p.split(","))
                   for p in e.get("points").split()]
            if len(pts) == 2 and 18.5 <= math.dist(*pts) <= 21.5:
                dashes += 1
        if dashes < 2:
            fail("%s: %d red dashes of 2 mm, no dashed line" % (path, dashes))
    print("dashed: %d drawings draw the substyle dashed" % len(paths))


def main():
    command, args = sys.argv[1], sys.argv[2:]
    if command == "ascii":
        ascii_command(args[0], args[1:])
    elif command == "bcnc":
        bcnc_command(args)
    elif command == "colours":
        colours_command(args[0], args[1:])
    elif command == "signs":
        signs_command(args)
    elif command == "edges":
        edges_command(args[0], args[1:])
    elif command == "cut":
        cut_command(args)
    elif command == "svgcut":
        svgcut_command(args)
    elif command == "paper":
        paper_command(args)
    elif command == "dashed":
        dashed_command(args)
    else:
        fail("unknown command " + command)


main()
