#!/usr/bin/env python3
"""Writes the figure's table of advance widths from the font files it names.

    tools/font_widths.py REGULAR.ttf BOLD.ttf > grafico/figure/font_widths.cpp

Each font's advance widths are read from its own tables (cmap format 4 for
the code points of the Basic Multilingual Plane, hhea and hmtx for the
advances, head for the units per em) and written as runs of consecutive code
points of one advance, in font units. Only the standard library: the files
are read with struct. Run on Debian's fonts-dejavu-core:

    tools/font_widths.py /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \\
        /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf > grafico/figure/font_widths.cpp
"""

import os
import struct
import sys

# The code points the figure may write: Latin, Greek, punctuation, super-
# and subscripts, currency, letterlike symbols and number forms, arrows,
# mathematical operators, and the replacement character the XML writer puts
# for bytes that are not text. Anything else is measured as a whole em, the
# width of the widest glyphs that a client's stand-in font gives it.
BLOCKS = [(0x20, 0x24F), (0x370, 0x3FF), (0x2000, 0x20CF), (0x2100, 0x218F),
          (0x2190, 0x22FF), (0xFFFD, 0xFFFD)]


def wanted(code):
    return any(first <= code <= last for first, last in BLOCKS)


def tables(data):
    count = struct.unpack_from(">H", data, 4)[0]
    found = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack_from(">4sIII", data, 12 + 16 * i)
        found[tag.decode("ascii")] = data[offset:offset + length]
    return found


def glyph_of_code_point(cmap):
    """The format 4 subtable of Windows Unicode BMP (3, 1), as a dict."""
    count = struct.unpack_from(">H", cmap, 2)[0]
    for i in range(count):
        platform, encoding, offset = struct.unpack_from(">HHI", cmap, 4 + 8 * i)
        if (platform, encoding) != (3, 1):
            continue
        table = cmap[offset:]
        if struct.unpack_from(">H", table, 0)[0] != 4:
            continue
        segments = struct.unpack_from(">H", table, 6)[0] // 2
        ends = struct.unpack_from(">%dH" % segments, table, 14)
        starts_at = 16 + 2 * segments
        starts = struct.unpack_from(">%dH" % segments, table, starts_at)
        deltas_at = starts_at + 2 * segments
        deltas = struct.unpack_from(">%dh" % segments, table, deltas_at)
        ranges_at = deltas_at + 2 * segments
        range_offsets = struct.unpack_from(">%dH" % segments, table, ranges_at)
        glyphs = {}
        for s in range(segments):
            for code in range(starts[s], ends[s] + 1):
                if code == 0xFFFF:
                    continue
                if range_offsets[s] == 0:
                    glyph = (code + deltas[s]) & 0xFFFF
                else:
                    at = ranges_at + 2 * s + range_offsets[s] + 2 * (code - starts[s])
                    glyph = struct.unpack_from(">H", table, at)[0]
                    if glyph != 0:
                        glyph = (glyph + deltas[s]) & 0xFFFF
                if glyph != 0:
                    glyphs[code] = glyph
        return glyphs
    raise SystemExit("no Unicode BMP cmap (3, 1, format 4)")


def advances(path):
    with open(path, "rb") as f:
        data = f.read()
    t = tables(data)
    units_per_em = struct.unpack_from(">H", t["head"], 18)[0]
    metrics = struct.unpack_from(">H", t["hhea"], 34)[0]
    hmtx = t["hmtx"]
    widths = [struct.unpack_from(">H", hmtx, 4 * i)[0] for i in range(metrics)]
    glyphs = glyph_of_code_point(t["cmap"])
    by_code = {}
    for code, glyph in glyphs.items():
        if wanted(code):
            # Glyphs past the last long metric share its advance.
            by_code[code] = widths[min(glyph, metrics - 1)]
    return units_per_em, by_code


def runs(by_code):
    out = []
    for code in sorted(by_code):
        width = by_code[code]
        if out and out[-1][1] == code - 1 and out[-1][2] == width:
            out[-1][1] = code
        else:
            out.append([code, code, width])
    return out


def write_table(name, path, out):
    units, by_code = advances(path)
    table = runs(by_code)
    out.append("// %s: %d code points in %d runs." % (os.path.basename(path), len(by_code),
                                                       len(table)))
    out.append("// A table, laid out as written.")
    out.append("// clang-format off")
    out.append("constexpr WidthRun %s[] = {" % name)
    line = " "
    for first, last, width in table:
        item = " {0x%X, 0x%X, %d}," % (first, last, width)
        if len(line) + len(item) > 99:
            out.append(line)
            line = " "
        line += item
    out.append(line)
    out.append("};")
    out.append("// clang-format on")
    return units


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    out = [
        "// Written by tools/font_widths.py from %s and %s: do not edit."
        % (os.path.basename(sys.argv[1]), os.path.basename(sys.argv[2])),
        "// The advance width of each code point, in font units, as runs of",
        "// consecutive code points of one width.",
        '#include "font_widths.h"',
        "",
        "#include <algorithm>",
        "#include <iterator>",
        "",
        "namespace grafico {",
        "",
        "namespace {",
        "",
    ]
    units_regular = write_table("regular_runs", sys.argv[1], out)
    out.append("")
    units_bold = write_table("bold_runs", sys.argv[2], out)
    if units_regular != units_bold:
        raise SystemExit("the two fonts differ in units per em")
    out += [
        "",
        "template <std::size_t N>",
        "int width_in(const WidthRun (&table)[N], char32_t code) {",
        "  const WidthRun* run = std::upper_bound(std::begin(table), std::end(table), code,",
        "                                         [](char32_t c, const WidthRun& r) "
        "{ return c < r.first; });",
        "  if (run == std::begin(table)) return -1;",
        "  --run;",
        "  return code <= run->last ? run->width : -1;",
        "}",
        "",
        "}  // namespace",
        "",
        "int font_units_per_em() { return %d; }" % units_regular,
        "",
        "int advance_width(char32_t code, bool bold) {",
        "  return bold ? width_in(bold_runs, code) : width_in(regular_runs, code);",
        "}",
        "",
        "}  // namespace grafico",
    ]
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
