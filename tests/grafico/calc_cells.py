"""Imports CSV files into LibreOffice Calc, as a user's Calc would, or opens
workbooks as Calc finds them to be, and writes what each cell became, for
the spreadsheet tests.

    calc_cells.py LIST

LIST holds one file a line: the file, how to open it and the file to write,
split by tabs. How to open it is the CSV filter's options, or "locale=" and a
locale ("pt-BR") for a workbook: the office is set to that locale, and the
file opened with no filter named, as a double click opens it. The output has one line per row of the sheet
and one field per cell, split by tabs: "V:" and the number in hexadecimal
floating point (float.hex), or "T:" and the text, or "E:" for an empty cell
(or an empty text).
One office is started for the whole list, with a profile of its own.
"""
import os
import signal
import subprocess
import sys
import tempfile
import time

import uno
from com.sun.star.beans import PropertyValue


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def set_locale(context, locale):
    provider = context.ServiceManager.createInstanceWithContext(
        "com.sun.star.configuration.ConfigurationProvider", context)
    access = provider.createInstanceWithArguments(
        "com.sun.star.configuration.ConfigurationUpdateAccess",
        (prop("nodepath", "/org.openoffice.Setup/L10N"),))
    access.setPropertyValue("ooSetupSystemLocale", locale)
    access.setPropertyValue("ooLocale", locale)
    access.commitChanges()


def open_properties(context, how):
    if how.startswith("locale="):
        set_locale(context, how[len("locale="):])
        return (prop("Hidden", True),)
    return (prop("FilterName", "Text - txt - csv (StarCalc)"), prop("FilterOptions", how),
            prop("Hidden", True))


def cells(sheet):
    cursor = sheet.createCursor()
    cursor.gotoEndOfUsedArea(False)
    rows = cursor.RangeAddress.EndRow + 1
    columns = cursor.RangeAddress.EndColumn + 1
    # One call for the whole range, numbers as floats and texts as strings: a
    # call per cell is slow over the bridge.
    data = sheet.getCellRangeByPosition(0, 0, columns - 1, rows - 1).getDataArray()
    lines = []
    for row in data:
        fields = []
        for value in row:
            if isinstance(value, float):
                fields.append("V:" + value.hex())
            elif value == "":
                fields.append("E:")
            else:
                fields.append("T:" + value)
        lines.append("\t".join(fields))
    return lines


def main():
    imports = [line.rstrip("\n").split("\t") for line in open(sys.argv[1], encoding="utf-8")
               if line.strip()]
    with tempfile.TemporaryDirectory() as profile:
        pipe = "pluvo_grafico_calc_%d" % os.getpid()
        office = subprocess.Popen(
            ["soffice", "--headless", "--invisible", "--norestore", "--nologo", "--nolockcheck",
             "-env:UserInstallation=" + uno.systemPathToFileUrl(profile),
             "--accept=pipe,name=%s;urp;" % pipe],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        desktop = None
        try:
            local = uno.getComponentContext()
            resolver = local.ServiceManager.createInstanceWithContext(
                "com.sun.star.bridge.UnoUrlResolver", local)
            context = None
            for _ in range(600):
                try:
                    context = resolver.resolve(
                        "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
                    break
                except Exception:
                    if office.poll() is not None:
                        break
                    time.sleep(0.1)
            if context is None:
                sys.exit("soffice did not answer")
            desktop = context.ServiceManager.createInstanceWithContext(
                "com.sun.star.frame.Desktop", context)
            for path, how, out in imports:
                document = desktop.loadComponentFromURL(
                    uno.systemPathToFileUrl(os.path.abspath(path)), "_blank", 0,
                    open_properties(context, how))
                if document is None:
                    sys.exit("Calc did not open " + path)
                with open(out, "w", encoding="utf-8") as f:
                    for line in cells(document.Sheets.getByIndex(0)):
                        f.write(line + "\n")
                document.close(True)
        finally:
            if desktop is not None:
                try:
                    desktop.terminate()
                except Exception:
                    pass  # the bridge goes as the office ends
            try:
                office.wait(timeout=20 if desktop is not None else 0.1)
            except subprocess.TimeoutExpired:
                # soffice is a launcher: its office is in the same session.
                os.killpg(office.pid, signal.SIGKILL)
                office.wait()


if __name__ == "__main__":
    main()
