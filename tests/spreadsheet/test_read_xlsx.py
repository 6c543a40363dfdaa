#!/usr/bin/env python3
"""Checks the test reader itself on a workbook made by openpyxl alone."""
import json
import os
import subprocess
import sys
import tempfile
import unittest
import warnings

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


class PrintedReaderTest(unittest.TestCase):
    """Page setup, numbers, a chart and a picture, as openpyxl writes them."""

    def setUp(self):
        from openpyxl.chart import LineChart, Reference
        from openpyxl.drawing.image import Image
        from openpyxl.worksheet.pagebreak import Break
        from PIL import Image as PILImage

        warnings.simplefilter("ignore", ResourceWarning)  # openpyxl leaves the picture file open
        self.dir = tempfile.TemporaryDirectory()
        self.path = os.path.join(self.dir.name, "book.xlsx")
        wb = openpyxl.Workbook()
        ws = wb.active
        ws.title = "ТЭО Дом"
        ws["A1"] = "Год"
        ws["B1"] = "Экономия"
        for year in range(4):
            ws.cell(row=2 + year, column=1, value=year)
            ws.cell(row=2 + year, column=2, value=year * 12.5).number_format = "0.00"
        ws.page_setup.paperSize = 9
        ws.page_setup.orientation = "portrait"
        ws.page_setup.fitToWidth = 1
        ws.page_setup.fitToHeight = 0
        ws.sheet_properties.pageSetUpPr.fitToPage = True
        ws.print_options.horizontalCentered = True
        ws.print_area = "A1:E20"
        ws.page_margins.left = 0.7
        ws.oddFooter.center.text = "Страница &P из &N"
        ws.row_breaks.append(Break(id=6))

        chart = LineChart()
        chart.title = "Окупаемость"
        chart.x_axis.title = "Годы"
        chart.y_axis.title = "тыс. руб."
        chart.add_data(Reference(ws, min_col=2, min_row=1, max_row=5), titles_from_data=True)
        chart.set_categories(Reference(ws, min_col=1, min_row=2, max_row=5))
        ws.add_chart(chart, "A7")

        png = os.path.join(self.dir.name, "p.png")
        PILImage.new("RGB", (40, 80), "white").save(png)
        ws.add_image(Image(png), "D1")
        wb.save(self.path)
        self.sheet = read(self.path)["sheets"][0]

    def tearDown(self):
        self.dir.cleanup()

    def test_page(self):
        page = self.sheet["page"]
        self.assertEqual(page["paper"], 9)
        self.assertEqual(page["orientation"], "portrait")
        self.assertTrue(page["fit_to_page"])
        self.assertEqual((page["fit_width"], page["fit_height"]), (1, 0))
        self.assertTrue(page["horizontally_centered"])
        self.assertEqual(page["print_area"], "$A$1:$E$20")
        self.assertEqual(page["margins"]["left"], 0.7)
        self.assertEqual(page["footer"], "Страница &P из &N")
        self.assertEqual(page["row_breaks"], [7])

    def test_numbers_and_dimension(self):
        self.assertEqual(self.sheet["numbers"]["B4"], {"value": 25, "format": "0.00"})
        self.assertEqual(self.sheet["dimension"], "A1:B5")
        self.assertEqual(self.sheet["standard_font"]["name"], "Calibri")

    def test_chart(self):
        chart, = self.sheet["charts"]
        self.assertEqual(chart["type"], "lineChart")
        self.assertEqual((chart["title"], chart["x_title"], chart["y_title"]), ("Окупаемость", "Годы", "тыс. руб."))
        self.assertEqual(chart["from"], "A7")
        series, = chart["series"]
        self.assertEqual(series["name"], "'ТЭО Дом'!B1")
        self.assertEqual(series["values"], "'ТЭО Дом'!$B$2:$B$5")
        self.assertEqual(series["categories"], "'ТЭО Дом'!$A$2:$A$5")

    def test_image(self):
        image, = self.sheet["images"]
        self.assertEqual(image["format"], "png")
        self.assertEqual(image["size"], [40, 80])
        self.assertEqual(image["from"], "D1")


if __name__ == "__main__":
    unittest.main()
