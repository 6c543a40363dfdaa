#!/usr/bin/env python3
"""Dumps an .xlsx workbook as JSON, read with openpyxl (independent of the program's writer).

{"sheets": [{"name": ..., "cells": {"A1": {"text", "type", "bold", "align"}}, "merges": [...],
             "widths": {"A": 31.0}, "raw_widths": {"A": 31.71}, "column_styles": {"A": {...}},
             "styled_blanks": {"B7": {...}}, "numbers": {"A60": {"value", "format"}},
             "dimension": "A1:E80", "fonts": ["Arial"], "standard_font": {"name", "size"},
             "row_height": {"points", "custom"}, "row_heights": {"33": 25.5}, "page": {...},
             "charts": [...], "images": [...]}]}
A cell's style may add "shrink", "wrap" and "valign" ("top") where the file sets them.

"widths" are in characters of the standard font, as the spreadsheet application shows a
column's width (the file stores them with the cell padding added: 14 -> 14.7109375).
"dimension" is the used range the file states. "page" holds the page setup: paper,
orientation, fit_to_page, fit_width, fit_height, print_area ("$A$1:$E$40", without the
sheet's name), horizontally_centered,
margins, footer (the centre part in the applications' codes) and row_breaks (1-based rows
that start a page). A chart: type, title, x_title, y_title, legend, box (its cells),
x_axis (min, max, major_unit), series (name, categories and values as the formulas it reads, dash, marker); an image: its
format, pixel size, box and rect (left, top, width, height in pixels on the sheet).
"""
import json
import math
import re
import sys
import zipfile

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
    style = {
        "bold": bool(font is not None and font.b),
        "align": (align.horizontal if align is not None and align.horizontal else "general"),
    }
    if align is not None and align.shrinkToFit:
        style["shrink"] = True  # a text too long for the cell is shrunk to fit
    if align is not None and align.wrapText:
        style["wrap"] = True  # a text too long for the cell wraps onto more lines
    if align is not None and align.vertical:
        style["valign"] = align.vertical
    return style


def rich_text(title):
    """The plain text of a chart or axis title."""
    if title is None or title.tx is None or title.tx.rich is None:
        return None
    parts = []
    for para in title.tx.rich.p:
        for run in para.r or []:
            parts.append(run.t)
    return "".join(parts)


def ref_of(source):
    """The formula a series' name, categories or values read."""
    if source is None:
        return None
    for attr in ("strRef", "numRef"):
        ref = getattr(source, attr, None)
        if ref is not None:
            return ref.f
    return None


def column_pixels(ws, col):
    dim = None
    for d in ws.column_dimensions.values():
        if d.min is not None and d.max is not None and d.min <= col <= d.max:
            dim = d
    width = dim.width if dim is not None and dim.width else DEFAULT_WIDTH + PADDING_PX / MAX_DIGIT_PX
    return math.floor(width * MAX_DIGIT_PX + 0.5)


def row_pixels(ws):
    return round(row_points(ws) * 4 / 3)


def row_points(ws):
    return ws.sheet_format.defaultRowHeight or 15


def anchor_cell(marker):
    return get_column_letter(marker.col + 1) + str(marker.row + 1)


def anchor_point(ws, marker):
    """The pixel position of an anchor marker on the sheet (offsets are in EMU)."""
    x = sum(column_pixels(ws, c) for c in range(1, marker.col + 1)) + marker.colOff / 9525
    y = marker.row * row_pixels(ws) + marker.rowOff / 9525
    return x, y


def box_of(ws, anchor):
    start = anchor._from
    end = getattr(anchor, "to", None)
    box = {"from": anchor_cell(start), "to": anchor_cell(end) if end is not None else None}
    x0, y0 = anchor_point(ws, start)
    if end is not None:
        x1, y1 = anchor_point(ws, end)
        box["rect"] = [round(x0, 1), round(y0, 1), round(x1 - x0, 1), round(y1 - y0, 1)]
    return box


def dump_chart(ws, chart):
    legend = chart.legend.position if chart.legend is not None else None
    series = []
    for s in chart.series:
        line = s.spPr.ln if s.spPr is not None else None
        dash = None
        if line is not None and line.prstDash is not None:
            dash = line.prstDash
        # openpyxl reads the symbol "none" (no marks) as None.
        marker = (s.marker.symbol or "none") if s.marker is not None else None
        series.append({
            "name": ref_of(s.tx),
            "categories": ref_of(s.cat) or ref_of(s.xVal),  # x values of a scatter chart
            "values": ref_of(s.val) or ref_of(s.yVal),
            "dash": dash,
            "marker": marker,
        })
    entry = {
        "type": chart.tagname,
        "title": rich_text(chart.title),
        "x_title": rich_text(chart.x_axis.title),
        "y_title": rich_text(chart.y_axis.title),
        "legend": legend,
        "x_axis": {"min": chart.x_axis.scaling.min, "max": chart.x_axis.scaling.max,
                   "major_unit": getattr(chart.x_axis, "majorUnit", None)},
        "series": series,
    }
    entry.update(box_of(ws, chart.anchor))
    return entry


def dump_image(ws, image):
    entry = {"format": (image.format or "").lower(), "size": [image.width, image.height]}
    entry.update(box_of(ws, image.anchor))
    return entry


def dump_page(ws):
    setup = ws.page_setup
    props = ws.sheet_properties.pageSetUpPr
    margins = ws.page_margins
    footer = ws.oddFooter.center.text if ws.oddFooter is not None and ws.oddFooter.center is not None else None
    return {
        "paper": setup.paperSize,
        "orientation": setup.orientation,
        "fit_to_page": bool(props is not None and props.fitToPage),
        # An absent count means 1 page (the file format's default).
        "fit_width": 1 if setup.fitToWidth is None else setup.fitToWidth,
        "fit_height": 1 if setup.fitToHeight is None else setup.fitToHeight,
        "print_area": ",".join(ws.print_area) if isinstance(ws.print_area, list) else ws.print_area,
        "horizontally_centered": bool(ws.print_options.horizontalCentered),
        "margins": {"left": margins.left, "right": margins.right, "top": margins.top,
                    "bottom": margins.bottom, "header": margins.header, "footer": margins.footer},
        "footer": footer,
        "row_breaks": [b.id + 1 for b in ws.row_breaks.brk],
    }


def stated_dimensions(path):
    """The <dimension> each worksheet part states, in the workbook's sheet order."""
    found = {}
    with zipfile.ZipFile(path) as z:
        for name in z.namelist():
            m = re.match(r"xl/worksheets/sheet(\d+)\.xml$", name)
            if m:
                dim = re.search(rb'<dimension ref="([^"]+)"', z.read(name))
                found[int(m.group(1))] = dim.group(1).decode() if dim else None
    return [found[k] for k in sorted(found)]


def dump_sheet(ws):
    cells = {}
    blanks = {}
    numbers = {}
    fonts = set()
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
            if cell.font is not None and cell.font.name:
                fonts.add(cell.font.name)
            if cell.data_type == "n":
                numbers[cell.coordinate] = {"value": cell.value, "format": cell.number_format}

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
        "numbers": numbers,
        "fonts": sorted(fonts),
        "row_height": {"points": row_points(ws), "custom": bool(ws.sheet_format.customHeight)},
        "row_heights": {str(r): d.height for r, d in ws.row_dimensions.items() if d.height is not None},
        "page": dump_page(ws),
        "charts": [dump_chart(ws, c) for c in ws._charts],
        "images": [dump_image(ws, i) for i in ws._images],
    }


def main():
    if len(sys.argv) != 2:
        print("usage: read_xlsx.py WORKBOOK.xlsx", file=sys.stderr)
        return 2
    wb = openpyxl.load_workbook(sys.argv[1])
    out = {"sheets": [dump_sheet(ws) for ws in wb.worksheets]}
    for sheet, dimension in zip(out["sheets"], stated_dimensions(sys.argv[1])):
        sheet["dimension"] = dimension
    standard = wb._fonts[0]
    for sheet in out["sheets"]:
        sheet["standard_font"] = {"name": standard.name, "size": standard.sz}
    json.dump(out, sys.stdout, ensure_ascii=False, indent=1, sort_keys=True)
    sys.stdout.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
