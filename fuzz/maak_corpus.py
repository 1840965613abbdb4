#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (fuzz/corpus/<target>/) from the test fixtures.

Each seed carries the settings bytes its target reads first (see FuzzDoelen.h and the target
sources). Run from anywhere; existing seeds of the same name are overwritten."""
import pathlib
import struct
import zlib

HIER = pathlib.Path(__file__).resolve().parent
TESTS = HIER.parent / "tests"
XAF = [TESTS / "loaders/ledger/fixtures/tweedagboeken.xaf", TESTS / "core/import/fixtures/voorbeeld.xaf",
       TESTS / "core/import/fixtures/kapot.xaf"]
XAS = [TESTS / "core/import/fixtures/voorbeeld.xas", TESTS / "core/fixtures/werkgever_zes_werknemers.xas",
       TESTS / "core/fixtures/zonder_belastingjaar.xas"]
ADF = [TESTS / "core/import/fixtures/voorbeeld.adf"]


def schrijf(doel, naam, inhoud):
    map_ = HIER / "corpus" / doel
    map_.mkdir(parents=True, exist_ok=True)
    (map_ / naam).write_bytes(inhoud)


def gecomprimeerd(tekst, code=b"ASC003"):
    kop = bytearray(76)
    kop[0:6] = code
    kop[14] = 2
    kop[24:28] = struct.pack("<i", len(tekst))
    return bytes(kop) + zlib.compress(tekst, 9)


for pad in XAF:
    tekst = pad.read_bytes()
    schrijf("xaf_document", pad.stem, b"\x00" + tekst)
    schrijf("xaf_document", pad.stem + "_blok7", b"\x07" + tekst)
    schrijf("xaf_document", pad.stem + "_latin1", b"\x00" + tekst.replace(b"UTF-8", b"ISO-8859-1"))
    schrijf("xaf_kop", pad.stem, tekst)
    schrijf("xaf_laden", pad.stem, tekst)

for pad in XAS:
    tekst = pad.read_bytes()
    schrijf("xas_bericht", pad.stem, b"\x00" + tekst)
    schrijf("xas_bericht", pad.stem + "_blok13", b"\x0d" + tekst)
    schrijf("xas_laden", pad.stem, tekst)
    # Compressed here, whole and in three parts; and a finished file as it comes.
    schrijf("xas_gecomprimeerd", pad.stem + "_hier", bytes([0x94, 0, 40]) + tekst)
    schrijf("xas_gecomprimeerd", pad.stem + "_delen", bytes([0x96, 50, 40, 0x20, 0, 0x90, 0]) + tekst)
    schrijf("xas_gecomprimeerd", pad.stem + "_bestand", bytes([0x00, 0, 100]) + gecomprimeerd(tekst))
    schrijf("kop_voorbeeld", pad.stem, b"\x01" + tekst)
    schrijf("tekst_decoder", pad.stem, b"\x00\x10" + tekst)

for pad in ADF:
    tekst = pad.read_bytes()
    schrijf("adf", pad.stem, tekst)
    schrijf("adf", pad.stem + "_crlf", tekst.replace(b"\n", b"\r\n"))
    schrijf("kop_voorbeeld", pad.stem, b"\x00" + tekst)
    schrijf("tekst_decoder", pad.stem, b"\x03\x07" + tekst)

for i, veld in enumerate([b"2005-12-31", b"31122005", b"1-2-05", b"  -1.234,56", b"&H1F", b"1.5D3", b"00012345-"]):
    schrijf("kop_voorbeeld", f"veld{i}", b"\x03" + veld)
    schrijf("kop_voorbeeld", f"datum{i}", b"\x02" + veld)
    schrijf("tekst_decoder", f"veld{i}", b"\x01\x02" + veld)
schrijf("tekst_decoder", "cp1252", b"\x00\x05Caf\xe9 \x80 \x93x\x94 \xef\xbb\xbf")
