#!/usr/bin/env python3
"""Dumps an .xlsx workbook as JSON, read with openpyxl (independent of the program's writer).

{"sheets": [{"name": ..., "cells": {"A1": {"text", "type", "bold", "align"}}, "merges": [...],
             "widths": {"A": 31.0}, "raw_widths": {"A": 31.71}, "column_styles": {"A": {...}},
             "styled_blanks": {"B7": {...}}}]}

"widths" are in characters of the standard font, as the spreadsheet application shows a
column's width (the file stores them with the cell padding added: 14 -> 14.7109375).
"""
import json
import math
import sys

import openpyxl
from openpyxl.utils import get_column_letter

DEFAULT_WIDTH = 8.43
MAX_DIGIT_PX = 7  # Calibri 11, the default font of a new workbook
PADDING_PX = 5


def shown_width(stored):
    pixels = math.floor(stored * MAX_DIGIT_PX + 0.5)
    chars = (pixels - PADDING_PX) / MAX_DIGIT_PX
    return round(chars, 2) if chars > 0 else 0.0


def style_of(obj):
    font = obj.font
    align = obj.alignment
    return {
        "bold": bool(font is not None and font.b),
        "align": (align.horizontal if align is not None and align.horizontal else "general"),
    }


def dump_sheet(ws):
    cells = {}
    blanks = {}
    for row in ws.iter_rows():
        for cell in row:
            if type(cell).__name__ == "MergedCell":
                continue
            entry = style_of(cell)
            if cell.value is None:
                if cell.has_style:
                    blanks[cell.coordinate] = entry
                continue
            entry["text"] = cell.value if isinstance(cell.value, str) else str(cell.value)
            entry["type"] = cell.data_type
            cells[cell.coordinate] = entry

    max_col = max(26, ws.max_column)
    raw = {}
    col_styles = {}
    for dim in ws.column_dimensions.values():
        lo, hi = dim.min, dim.max
        if lo is None or hi is None:
            continue
        for col in range(lo, min(hi, max_col) + 1):
            letter = get_column_letter(col)
            if dim.width:
                raw[letter] = dim.width
            if dim.has_style:
                col_styles[letter] = style_of(dim)
    widths = {}
    for col in range(1, max_col + 1):
        letter = get_column_letter(col)
        widths[letter] = shown_width(raw[letter]) if letter in raw else DEFAULT_WIDTH

    return {
        "name": ws.title,
        "cells": cells,
        "merges": sorted(str(r) for r in ws.merged_cells.ranges),
        "widths": widths,
        "raw_widths": raw,
        "column_styles": col_styles,
        "styled_blanks": blanks,
    }


def main():
    if len(sys.argv) != 2:
        print("usage: read_xlsx.py WORKBOOK.xlsx", file=sys.stderr)
        return 2
    wb = openpyxl.load_workbook(sys.argv[1])
    out = {"sheets": [dump_sheet(ws) for ws in wb.worksheets]}
    json.dump(out, sys.stdout, ensure_ascii=False, indent=1, sort_keys=True)
    sys.stdout.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
