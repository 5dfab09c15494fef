#!/usr/bin/env python3
"""Writes the text map of a square island of N plants of kind 1 (rows of equal width), the
benchmarks' generated island. Usage: square_island.py N OUT.txt"""
import math
import sys

n, out = int(sys.argv[1]), sys.argv[2]
side = max(23, math.ceil(math.sqrt(n)))
rows, left = [], n
while left > 0:
    k = min(side, left)
    rows.append(".." + "1" * k + "." * (side - k) + "..")
    left -= k
rows = [".." + "." * side + ".."] * 2 + rows + [".." + "." * side + ".."] * 2
open(out, "w").write("cell 1.0\nmap\n" + "\n".join(reversed(rows)) + "\n")
