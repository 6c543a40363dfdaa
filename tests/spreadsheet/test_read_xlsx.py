#!/usr/bin/env python3
"""Checks the test reader itself on a workbook made by openpyxl alone."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

import openpyxl
from openpyxl.styles import Alignment, Font

HERE = os.path.dirname(os.path.abspath(__file__))


def read(path):
    out = subprocess.run([sys.executable, os.path.join(HERE, "read_xlsx.py"), path],
                         check=True, capture_output=True, text=True).stdout
    return json.loads(out)


class ReaderTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.path = os.path.join(self.dir.name, "book.xlsx")
        wb = openpyxl.Workbook()
        ws = wb.active
        ws.title = "Опросник ИТП"
        ws["A1"] = "Заголовок"
        ws["A1"].font = Font(b=True)
        ws["A1"].alignment = Alignment(horizontal="center")
        ws.merge_cells("A1:C1")
        ws["A2"] = "  с пробелами  "
        ws["B2"] = "=1+2"  # a formula
        ws["C2"] = 5
        ws["C3"].alignment = Alignment(horizontal="left")  # formatted, no value
        # Widths as the spreadsheet applications store them (with the cell padding).
        ws.column_dimensions["A"].width = 31.7109375
        ws.column_dimensions["B"].width = 14.7109375
        wb.save(self.path)
        self.sheet = read(self.path)["sheets"][0]

    def tearDown(self):
        self.dir.cleanup()

    def test_name_and_merges(self):
        self.assertEqual(self.sheet["name"], "Опросник ИТП")
        self.assertEqual(self.sheet["merges"], ["A1:C1"])

    def test_cells(self):
        cells = self.sheet["cells"]
        self.assertEqual(sorted(cells), ["A1", "A2", "B2", "C2"])
        self.assertEqual(cells["A1"], {"text": "Заголовок", "type": "s", "bold": True, "align": "center"})
        self.assertEqual(cells["A2"]["text"], "  с пробелами  ")
        self.assertEqual(cells["A2"]["align"], "general")
        self.assertEqual(cells["B2"]["type"], "f")  # a formula is told from text
        self.assertEqual(cells["C2"], {"text": "5", "type": "n", "bold": False, "align": "general"})
        self.assertEqual(self.sheet["styled_blanks"]["C3"]["align"], "left")

    def test_widths_in_characters(self):
        widths = self.sheet["widths"]
        self.assertEqual(widths["A"], 31.0)
        self.assertEqual(widths["B"], 14.0)
        self.assertEqual(widths["C"], 8.43)
        self.assertEqual(self.sheet["raw_widths"]["A"], 31.7109375)


if __name__ == "__main__":
    unittest.main()
