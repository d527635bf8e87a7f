#!/usr/bin/env python3
"""Writes the synthetic elevation tile of the terrain benchmark
(bench/terrain_bench.cpp): 3601 x 3601 heights of one arc second from
N47 E9, a few ranges and valleys with a little roughness, as an ESRI
ASCII grid. The heights are those of the benchmark, value for value.

    tools/make_relief_tile.py OUTPUT.asc
"""
import math
import sys

TILE = 3601


def round_half_away(x):
    return int(math.floor(x + 0.5)) if x >= 0 else -int(math.floor(-x + 0.5))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_relief_tile.py OUTPUT.asc")
    sin, cos = math.sin, math.cos
    with open(sys.argv[1], "w", newline="\n") as out:
        out.write("ncols        %d\nnrows        %d\n" % (TILE, TILE))
        out.write("xllcorner    8.999861111111\nyllcorner    46.999861111111\n")
        out.write("cellsize     0.000277777777778\nNODATA_value -9999\n")
        for r in range(TILE):
            y = r / 3600.0
            rn = (r * 2654435761) & 0xFFFFFFFF
            cy = cos(5.3 * y)
            row = []
            for c in range(TILE):
                x = c / 3600.0
                h = (1500 + 700 * sin(7.1 * x + 1.3) * cy
                     + 450 * sin(23.0 * x + 17.0 * y)
                     + 180 * cos(61.0 * x - 43.0 * y + 0.7) + 900 * y)
                noise = rn ^ ((c * 2246822519) & 0xFFFFFFFF)
                h += (noise >> 7) % 25 - 12
                row.append(str(round_half_away(h)))
            out.write(" ".join(row))
            out.write("\n")


if __name__ == "__main__":
    main()
