#!/usr/bin/python3
"""Makes the roster workbooks the workbook tests read.

openpyxl writes the .xlsx files, LibreOffice (headless) saves them again as .xlsx and
as .xls, and inline.xlsx is written part by part for what neither tool writes (inline
strings, rich text with phonetic runs, cells without references). Needs Debian's python3 with python3-openpyxl
and libreoffice-calc-nogui; run it in this folder and commit the files it makes.
"""
import os
import shutil
import subprocess
import tempfile
import zipfile

import openpyxl

HERE = os.path.dirname(os.path.abspath(__file__))


def title_workbook(path):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "3학년 2반"
    sheet["A1"] = "3학년 2반 명렬표"
    sheet.merge_cells("A1:D1")
    sheet.append([])
    sheet.append(["번호", "성명", "성별", "비고"])
    for row in [(30201, "김민준", "남", "반장"), (30202, "이서연", "여", None),
                (30203, "박지훈", "남", "안경"), (30204, "최수아", "여", "급식 도우미"),
                (30205, "정하늘", "여", None)]:
        sheet.append(list(row))
    book.save(path)


def two_sheets_workbook(path):
    book = openpyxl.Workbook()
    first = book.active
    first.title = "1반"
    first.append(["번호", "이름", "성별"])
    for row in [(1, "강하은", "여자"), (2, "윤서준", "남자"), (3, "임도윤", "남자"), (4, "한지우", "여자")]:
        first.append(list(row))
    second = book.create_sheet("2반")
    second.append(["이름", "성별", "번호", "메모"])
    for row in [("오지민", "여", 1, "전학생"), ("서하준", "남", 2, None), ("신예린", "여", 3, None)]:
        second.append(list(row))
    hidden = book.create_sheet("숨김")
    hidden.append(["이름"])
    hidden.append(["보이지 않음"])
    hidden.sheet_state = "hidden"
    book.save(path)


def two_line_header_workbook(path):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "명단"
    sheet["A1"] = "2026학년도 1학년 3반"
    sheet.merge_cells("A1:E1")
    for column, text in zip("ABC", ["번호", "이름", "성별"]):
        sheet[f"{column}2"] = text
        sheet.merge_cells(f"{column}2:{column}3")
    sheet["D2"] = "연락처"
    sheet.merge_cells("D2:E2")
    sheet["D3"] = "학생"
    sheet["E3"] = "보호자"
    for row in [(1, "문채원", "여자", "010-1111-2222", "010-3333-4444"),
                (2, "배준호", "남자", "010-5555-6666", "010-7777-8888")]:
        sheet.append(list(row))
    book.save(path)


CONTENT_TYPES = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>
<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>
<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>
</Types>"""
ROOT_RELS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>"""
WORKBOOK = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<sheets><sheet name="학생" sheetId="1" r:id="rId1"/></sheets>
</workbook>"""
WORKBOOK_RELS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/sheet1.xml"/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>
</Relationships>"""
SHARED_STRINGS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="2" uniqueCount="2">
<si><t xml:space="preserve"> 이름 </t></si>
<si><r><rPr><b/></rPr><t>김</t></r><r><t>민준</t></r><rPh sb="0" eb="1"><t>キム</t></rPh></si>
</sst>"""
# Row 1 has no reference on its cells; the numbers are written as a program that keeps
# doubles would write them.
SHEET = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<sheetData>
<row><c t="inlineStr"><is><t>번호</t></is></c><c t="s"><v>0</v></c><c t="inlineStr"><is><t>성별</t></is></c><c t="inlineStr"><is><t>비고</t></is></c></row>
<row r="2"><c r="A2"><v>1.0</v></c><c r="B2" t="s"><v>1</v></c><c r="C2" t="inlineStr"><is><r><t>남</t></r><r><t>자</t></r></is></c><c r="D2" t="b"><v>1</v></c></row>
<row r="4"><c r="A4"><v>2</v></c><c r="B4" t="inlineStr"><is><t>이&amp;서연</t></is></c><c r="C4" t="str"><v>여</v></c><c r="D4"><v>2.5</v></c></row>
<row r="5"><c r="A5" t="n"><v>3E0</v></c><c r="B5" t="inlineStr"><is><t>박지훈</t></is></c><c r="C5" t="inlineStr"><is><t>M</t></is></c><c r="D5" t="e"><v>#N/A</v></c></row>
</sheetData>
</worksheet>"""


def inline_workbook(path):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as book:
        book.writestr("[Content_Types].xml", CONTENT_TYPES)
        book.writestr("_rels/.rels", ROOT_RELS)
        book.writestr("xl/workbook.xml", WORKBOOK)
        book.writestr("xl/_rels/workbook.xml.rels", WORKBOOK_RELS)
        book.writestr("xl/sharedStrings.xml", SHARED_STRINGS)
        book.writestr("xl/worksheets/sheet1.xml", SHEET)


def long_sheet_csv(path):
    """A name at the top and a note 20,000 rows down: a sheet beyond the rows a roster may have."""
    with open(path, "w", encoding="utf-8") as out:
        out.write("이름\n김민준\n" + "\n" * 19997 + "끝\n")


def libreoffice(source, target, filter_name):
    with tempfile.TemporaryDirectory() as out, tempfile.TemporaryDirectory() as profile:
        subprocess.run(["soffice", f"-env:UserInstallation=file://{profile}", "--headless",
                        "--convert-to", filter_name, "--outdir", out, source],
                       check=True, stdout=subprocess.DEVNULL)
        made = [name for name in os.listdir(out)]
        shutil.move(os.path.join(out, made[0]), target)


def main():
    os.chdir(HERE)
    title_workbook("openpyxl-title.xlsx")
    two_sheets_workbook("openpyxl-two-sheets.xlsx")
    two_line_header_workbook("openpyxl-two-line-header.xlsx")
    inline_workbook("inline.xlsx")
    libreoffice("openpyxl-title.xlsx", "libreoffice-title.xlsx", 'xlsx:Calc MS Excel 2007 XML')
    libreoffice("openpyxl-title.xlsx", "libreoffice-title.xls", "xls:MS Excel 97")
    libreoffice("openpyxl-two-sheets.xlsx", "libreoffice-two-sheets.xls", "xls:MS Excel 97")
    libreoffice("openpyxl-two-line-header.xlsx", "libreoffice-two-line-header.xlsx", 'xlsx:Calc MS Excel 2007 XML')
    with tempfile.TemporaryDirectory() as work:
        long_csv = os.path.join(work, "long.csv")
        long_sheet_csv(long_csv)
        libreoffice(long_csv, "libreoffice-long-sheet.xls", "xls:MS Excel 97")


if __name__ == "__main__":
    main()
