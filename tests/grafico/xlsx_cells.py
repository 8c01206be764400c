"""Reads a workbook's first sheet with openpyxl, a reader of its own, and
writes what each cell holds in calc_cells.py's form, for the spreadsheet
tests.

    xlsx_cells.py WORKBOOK OUTPUT

One line per row, one field per cell, split by tabs: "V:" and the number in
hexadecimal floating point (float.hex), "T:" and the text, or "E:" for an
empty cell.
"""
import sys

import openpyxl


def field(value):
    if value is None:
        return "E:"
    if isinstance(value, str):
        return "T:" + value
    return "V:" + float(value).hex()


def main():
    sheet = openpyxl.load_workbook(sys.argv[1], read_only=True).worksheets[0]
    with open(sys.argv[2], "w", encoding="utf-8") as out:
        for row in sheet.iter_rows(values_only=True):
            out.write("\t".join(field(value) for value in row) + "\n")


if __name__ == "__main__":
    main()
