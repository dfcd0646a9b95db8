#!/usr/bin/env python3
"""Lists the test writer's ordinary archive with Python's zipfile, as the table of ArchiveListing.h.

Usage: list_archive.py BUILD_DIR  (after building write_listed_archive there)
"""
import os
import subprocess
import sys
import tempfile
import zipfile

build = sys.argv[1]
tool = os.path.join(build, "tests", "engine", "access", "archives", "write_listed_archive")
with tempfile.TemporaryDirectory() as d:
    path = os.path.join(d, "listed.quor")
    subprocess.run([tool, path], check=True)
    with zipfile.ZipFile(path) as z:
        bad = z.testzip()
        if bad is not None:
            sys.exit("testzip: bad member " + bad)
        print("// name, method, header offset, extra length, compressed size, uncompressed size, CRC-32")
        for i in z.infolist():
            print('    {"%s", %d, %d, %d, %d, %d, 0x%08Xu},' % (
                i.filename, i.compress_type, i.header_offset, len(i.extra), i.compress_size, i.file_size, i.CRC))
