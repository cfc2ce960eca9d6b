#!/usr/bin/env python3
"""Reads back the workbooks the workbook writer makes, with nothing but the
standard library (zipfile and xml.etree): sheet order, cell texts through
the shared strings, and each hyperlink's cell and location.

  excel_readback.py test <writer> <data folder> <golden data file>
      runs the writer on the checked-in data files and checks what it wrote
  excel_readback.py dump <workbook.xlsx>
      prints the sheets, their cells and links (UTF-8)
"""
import os
import re
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
import zipfile

NS = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main',
      'r': 'http://schemas.openxmlformats.org/officeDocument/2006/relationships',
      'pr': 'http://schemas.openxmlformats.org/package/2006/relationships'}
RID = '{%s}id' % NS['r']


def read_workbook(path):
    """{'order': [names], 'cells': {name: {ref: text}}, 'links': {name: {ref: location}}}"""
    with zipfile.ZipFile(path) as z:
        book = ET.fromstring(z.read('xl/workbook.xml'))
        rels = ET.fromstring(z.read('xl/_rels/workbook.xml.rels'))
        targets = {r.get('Id'): r.get('Target') for r in rels.findall('pr:Relationship', NS)}
        strings = []
        if 'xl/sharedStrings.xml' in z.namelist():
            for si in ET.fromstring(z.read('xl/sharedStrings.xml')).findall('m:si', NS):
                strings.append(''.join(t.text or '' for t in si.iter('{%s}t' % NS['m'])))
        out = {'order': [], 'cells': {}, 'links': {}}
        for sheet in book.find('m:sheets', NS).findall('m:sheet', NS):
            name = sheet.get('name')
            out['order'].append(name)
            xml = ET.fromstring(z.read('xl/' + targets[sheet.get(RID)]))
            cells = {}
            for c in xml.iter('{%s}c' % NS['m']):
                v = c.find('m:v', NS)
                if c.get('t') == 's' and v is not None:
                    cells[c.get('r')] = strings[int(v.text)]
                elif c.get('t') == 'inlineStr':
                    cells[c.get('r')] = ''.join(t.text or '' for t in c.iter('{%s}t' % NS['m']))
            links = {}
            hl = xml.find('m:hyperlinks', NS)
            if hl is not None:
                for h in hl.findall('m:hyperlink', NS):
                    links[h.get('ref')] = h.get('location')
            out['cells'][name] = cells
            out['links'][name] = links
        return out


def split_location(location):
    """"'a''b'!C3" -> ("a'b", "C3")"""
    sheet, _, ref = location.rpartition('!')
    if sheet.startswith("'"):
        sheet = sheet[1:-1].replace("''", "'")
    return sheet, ref


class WriterTest(unittest.TestCase):
    writer = data = golden = None

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.folder = self.tmp.name

    def tearDown(self):
        self.tmp.cleanup()

    def run_writer(self, data_file, output='book.xls', template='ExcelTemplate.xls', args=None):
        cmd = [self.writer] + (args if args is not None else
                               [data_file, template, os.path.join(self.folder, output)])
        return subprocess.run(cmd, capture_output=True)

    def written(self, data_file):
        r = self.run_writer(data_file)
        self.assertEqual(r.returncode, 0, r.stderr.decode(errors='replace'))
        self.assertEqual(sorted(os.listdir(self.folder)), ['book.xlsx'])
        return read_workbook(os.path.join(self.folder, 'book.xlsx'))

    def assert_links_land_on_their_text(self, book, sheet):
        links = book['links'][sheet]
        for ref, location in links.items():
            target, cell = split_location(location)
            self.assertIn(target, book['order'], location)
            self.assertEqual(book['cells'][target].get(cell), book['cells'][sheet][ref], location)
        return links

    def test_whole_document_of_a_small_project(self):
        book = self.written(self.golden)
        self.assertEqual(book['order'], ['表紙', '履歴一覧', '目次', 'テーブル一覧', '受注管理', 'EMP', 'DEPT',
                                         'ORDERS', 'ORDER_ITEM', 'コード表一覧', '共通', '状態', '性別', '区分'])
        cover = book['cells']['表紙']
        self.assertEqual((cover['E13'], cover['F15'], cover['G25'], cover['G44'], cover['G45']),
                         ('販売管理システム', '基本設計書', '第 1.0 版', '2024/01/10', '山田 太郎'))
        self.assertEqual(cover['F19'], 'データベース設計書')  # a label of the template
        emp = book['cells']['EMP']
        self.assertEqual(emp['A1'], '2. テーブル定義')
        self.assertEqual(emp['B3'], '2.1. EMP')
        self.assertEqual((emp['B5'], emp['C5'], emp['F5']), ('No', 'インデックス名', 'キー項目'))
        self.assertEqual((emp['B6'], emp['C6'], emp['F6']), ('1', 'EMP_1', 'DEPT_ID'))
        self.assertEqual((emp['B7'], emp['C7'], emp['E7'], emp['G7'], emp['H7'], emp['I7'], emp['J7']),
                         ('No', '項目名', '論理名', '型', '桁', 'NOT NULL', '主キー'))
        self.assertEqual([emp.get(c + '8') for c in 'BCEGHIJK'],
                         ['1', 'EMP_ID', '社員番号', 'NUMBER', '6', '○', '○', '採番'])
        # The history: version rows, a table row, a column group (heading
        # row from the template, old and new rows), an index group; the
        # template's labels in column C, the values around them.
        hist = book['cells']['履歴一覧']
        def row(r):
            return [hist.get(c + str(r)) for c in 'BCDEFHJK']
        self.assertEqual(row(3), ['日付・No', '区分', 'テーブル・項目', '版', '内容・論理名', '論理名・型と桁',
                                  'NOT NULL', '主キー'])
        self.assertEqual(row(4), ['2024/01/10', 'バージョン', None, '1.0', '初版発行', None, None, None])
        self.assertEqual(row(5), ['2024/02/01', 'バージョン', None, '2.0', 'バージョン 改定', None, None, None])
        self.assertEqual(row(6), ['1', '追加', 'DEPT', None, None, '部署', None, None])
        self.assertEqual(row(7), ['2', 'テーブル', 'EMP', None, None, '社員', None, None])
        self.assertEqual(row(8), ['No', '区分', '項目名', None, '論理名', '型・桁', 'NOT NULL', '主キー'])
        self.assertEqual(row(9), ['2-1', '変更前', 'NAME', None, '氏名', 'VARCHAR2(20)', None, None])
        self.assertEqual(row(10), [None, '変更後', 'NAME', None, '氏名', 'VARCHAR2(40)', None, None])
        self.assertEqual(row(12), [None, None, 'DEPT_ID', None, '部署番号', 'NUMBER(4)', None, None])
        self.assertEqual(row(13)[:5], ['No', '区分', 'インデックス名', None, '項目'])
        self.assertEqual(row(14)[:5], ['2_1', '追加', 'EMP_1', None, 'DEPT_ID'])
        self.assertNotIn('B15', hist)
        # Numbers and dates stay text.
        code = book['cells']['状態']
        self.assertEqual((code['B6'], code['C6'], code['E6']), ('1', '1', '受付'))
        links = self.assert_links_land_on_their_text(book, '目次')
        self.assertEqual(len(links), 15)
        self.assertEqual(links['C4'], "'テーブル一覧'!A1")
        self.assertEqual(links['D8'], 'EMP!B3')
        for name in book['order']:
            if name != '目次':
                self.assertEqual(book['links'][name], {}, name)

    def test_offending_sheet_names_are_renamed_and_links_follow(self):
        book = self.written(os.path.join(self.data, 'renames.txt'))
        long40 = '顧客マスタ売上明細履歴テーブルの設計書あいうえおかきくけこさしすせそABCDEF'
        self.assertEqual(book['order'], ['目次', long40[:31],
                                         'A_1__B____', 'EMP', 'EMP (2)', 'emp (3)', 'Sheet', '_quoted_',
                                         'History (2)'])
        links = self.assert_links_land_on_their_text(book, '目次')
        self.assertEqual(links['C6'], 'EMP!B3')
        self.assertEqual(links['C7'], "'EMP (2)'!B3")
        self.assertEqual(links['C8'], "'emp (3)'!B3")
        self.assertEqual(links['C11'], "'History (2)'!B3")
        self.assertNotIn('C12', links)  # the unresolved link left its cell plain
        self.assertEqual(book['cells']['目次']['C12'], 'plain')

    def test_an_empty_sheet_name_becomes_sheet(self):
        book = self.written(os.path.join(self.data, 'empty_sheet_name.txt'))
        self.assertEqual(book['order'], ['Sheet', '目次'])
        self.assertEqual(book['cells']['Sheet']['E13'], '販売管理システム')
        # An empty target still means a link no sheet took, not one to the
        # sheet that had no name.
        self.assertEqual(book['links']['目次'], {})
        self.assertEqual(book['cells']['目次']['C4'], '1. 表紙')

    def test_malformed_files_write_nothing(self):
        for name, line in [('bad_field_count.txt', 2), ('dt_before_sh.txt', 1), ('invalid_cp932.txt', 2),
                           ('lf_only.txt', 1)]:
            with self.subTest(name=name):
                path = os.path.join(self.data, name)
                r = self.run_writer(path)
                self.assertEqual(r.returncode, 3, name)
                self.assertIn(('%s:%d:' % (path, line)).encode(), r.stderr)
                self.assertEqual(os.listdir(self.folder), [])

    def test_arguments_and_unwritable_workbooks(self):
        r = self.run_writer(None, args=[self.golden, 'ExcelTemplate.xls'])
        self.assertEqual(r.returncode, 2)
        self.assertIn(b'exit codes', r.stderr)
        self.assertEqual(self.run_writer(self.golden, template='Other.xls').returncode, 2)
        r = self.run_writer(self.golden, output='missing/book.xls')
        self.assertEqual(r.returncode, 4)
        self.assertEqual(os.listdir(self.folder), [])
        self.assertEqual(self.run_writer(os.path.join(self.folder, 'none.txt')).returncode, 3)


def dump(path):
    book = read_workbook(path)
    for name in book['order']:
        print('== %s' % name)
        def key(ref):
            m = re.match(r'([A-Z]+)(\d+)', ref)
            return int(m.group(2)), len(m.group(1)), m.group(1)
        for ref in sorted(book['cells'][name], key=key):
            link = book['links'][name].get(ref)
            print('%s\t%s%s' % (ref, book['cells'][name][ref], '\t-> ' + link if link else ''))


if __name__ == '__main__':
    if len(sys.argv) == 3 and sys.argv[1] == 'dump':
        dump(sys.argv[2])
        sys.exit(0)
    if len(sys.argv) != 5 or sys.argv[1] != 'test':
        sys.stderr.write(__doc__)
        sys.exit(2)
    WriterTest.writer, WriterTest.data, WriterTest.golden = sys.argv[2:5]
    result = unittest.main(argv=[sys.argv[0], '-v'], exit=False).result
    sys.exit(0 if result.wasSuccessful() else 1)
