#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets (fuzz/corpus/<name>/): a handful of small
inputs each, typical cases of the program's own use plus a few edge cases."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("utf-8"))


# Values as fuzz::Input::real() reads them: tag 3 is a whole int16, tag 2 an int16 / 100,
# tag 0 the raw bits of a double.
def whole(v):
    return bytes([3]) + struct.pack("<h", v)


def hundredths(v):
    return bytes([2]) + struct.pack("<h", round(v * 100))


def raw(v):
    return bytes([0]) + struct.pack("<d", v)


# numbers: texts as a user types them, and some that must be refused
for i, text in enumerate(["1,5", "-4,6", "1,5E3", " 3,8 ", "220", "0,125", "1.5", "", "1 000", "inf",
                          "1E400", "+007", ",5", "2147483648", "-0"]):
    write("numbers", "text%02d" % i, text)

# teoblank: a typical record, an empty name, a short file, a longer one, flags not 0/1
def record(name, numbers, days=200, flags=(1, 0)):
    b = bytearray(256)
    enc = name.encode("cp1251")[:100]
    b[0] = len(enc)
    b[1:1 + len(enc)] = enc
    offsets = [104, 112, 128, 136, 144, 152, 160, 168, 184, 192, 200, 208, 216, 224, 232, 248]
    for at, v in zip(offsets, numbers):
        b[at:at + 8] = struct.pack("<d", v)
    b[120:124] = struct.pack("<i", days)
    b[176], b[240] = flags
    return bytes(b)


typical = [1606.29, 1500.0, 0.8598, 20.0, 18.0, 16.0, -4.6, -26.0, 8.0, 10.0, 300.0, 0.3, 60.0, 15.0, 5.0, 200.0]
write("teoblank", "typical", record("Школа №5", typical))
write("teoblank", "zero", bytes(256))
write("teoblank", "short", record("Дом", typical)[:100])
write("teoblank", "long", record("Дом", typical) + b"tail" * 20)
write("teoblank", "flags", record("x" * 100, typical, days=-1, flags=(7, 255)))
write("teoblank", "nan", record("", [float("nan"), float("inf")] + typical[2:], days=2**31 - 1))

# sizing: method, type, range, T1, T2, Q, load unit, pressure unit, P1, P2, H, basis, place,
# steam state, steam unit, then the least load, dryness, temperature and drop (each a 1 and
# its value, or a 0 for its start), then R, dH, d
def sizing(method, t, r, T1, T2, Q, P1, P2, H, load=2, pressure=3, state=0, unit=0, extras=(None,) * 4):
    given = b"".join(bytes([0]) if v is None else bytes([1]) + hundredths(v) for v in extras)
    return (bytes([method, t, r]) + hundredths(T1) + hundredths(T2) + hundredths(Q) + bytes([load, pressure])
            + hundredths(P1) + hundredths(P2) + hundredths(H) + bytes([0, 0, state, unit]) + given
            + hundredths(5.5) + whole(20) + whole(7))


write("sizing", "ens", sizing(0, 0, 0, 150, 70, 0.5, 8, 6, 1.5))
write("sizing", "tvu_water", sizing(1, 0, 0, 150, 70, 0.5, 6, 4, 10, extras=(10, None, None, None)))
write("sizing", "tvu_steam", sizing(2, 0, 0, 0, 0, 50, 6, 2, 0, load=0, extras=(None, 0.8, None, None)))
write("sizing", "tvu_superheated", sizing(2, 0, 0, 0, 0, 50, 6, 2, 0, load=0, state=2,
                                          extras=(None, None, 190, None)))
write("sizing", "tvu_steam_load", sizing(2, 0, 0, 0, 0, 0.3, 6, 2, 0, load=0, unit=1))
write("sizing", "dmv", sizing(3, 0, 0, 95, 70, 0.2, 4, 3, 5))
write("sizing", "ldn", sizing(4, 2, 3, 150, 70, 1.2, 8, 2, 10, load=1, pressure=1))
write("sizing", "ldn_drop", sizing(4, 1, 2, 130, 70, 0.5, 10, 6, 10, extras=(None, None, None, 1)))
write("sizing", "zero", bytes([0, 0, 0]) + raw(0.0) * 6)

# teo: mode, then the record's values (see fuzz_teo.cpp), then units and hours
def teo(mode, setback):
    v = typical
    body = (whole(1606) + whole(1500) + bytes([0, 200 + 20]) + hundredths(v[2]) + hundredths(v[3])
            + hundredths(v[4]) + hundredths(v[5]) + hundredths(v[6]) + hundredths(v[7]) + bytes([setback])
            + hundredths(v[8]) + hundredths(v[9]) + whole(300) + hundredths(v[11]) + hundredths(v[12])
            + hundredths(v[13]) + hundredths(v[14]) + bytes([setback]) + hundredths(v[15]))
    name = "Школа".encode("utf-8")
    return bytes([mode]) + body + bytes([len(name)]) + name + bytes([2, 22, 6, 1])


for mode in (1, 2, 3):
    for setback in (0, 1):
        write("teo", "mode%d_%d" % (mode, setback), teo(mode, setback))
write("teo", "zero", bytes([1]) + bytes(80))

# reportsheet: operations as the reports issue them (op, range kind, range bytes, argument)
write("reportsheet", "report", bytes([6, 0, 0, 0, 1, 0, 0, 0, 3, 0x41, 0x42, 0x43, 2, 1, 0, 0, 4, 0, 3, 1, 2, 0, 1,
                                      2, 5, 0, 1, 1]))
write("reportsheet", "columns", bytes([4, 3, 0, 1, 3, 10, 0, 5, 3, 2, 5, 3, 0, 1, 0, 0]))
write("reportsheet", "text", bytes([7, 5, 5]) + b"A1:C3" + bytes([8, 1, 3, 1, 2]))
write("reportsheet", "far", bytes([1, 2, 1, 0, 0, 1, 0, 4, 1, 1]) + b"x")
write("reportsheet", "overlap", bytes([2, 1, 1, 2, 3, 4, 2, 1, 2, 3, 5, 6, 2, 1, 0, 0, 11, 63]))

# kept: the kind (0 selection, 1 questionnaire, 2 study, 3 proposal, 4 another name), whether
# format 0 is read (odd), then either any text (an even byte) or a document made of the bytes
# that follow (an odd byte), changed field by field by the bytes after it
write("kept", "text_format1", bytes([0, 0, 0]) + '{"format": 1, "family": "controlValve", "inputs": {}}'.encode())
write("kept", "text_format0", bytes([0, 1, 0])
      + '{"mode": "ТВУ", "c:load": {"text": "0,5"}, "u:load": {"item": 1, "text": "МВт"}}'.encode())
write("kept", "text_broken", bytes([2, 0, 0]) + b'{"format": 1, "inputs": {"system": {"item": 7')
write("kept", "text_unknown_kind", bytes([4, 9]) + b"pricelist" + b"{}")
write("kept", "text_proposal", bytes([3, 0, 0]) + ('{"format": 1, "inputs": {"number": "2024-001", '
      '"formed": "2024-03-05T09:07:03", "validDays": 30, "discount": "0", "vat": "20", "terms": "", '
      '"manager": "", "managerPosition": "", "managerPhone": "", "managerEmail": "", "priceList": 0, '
      '"rows": [{"document": 1, "version": 1, "included": true, "model": "ЭНС-03", "quantity": 1, '
      '"price": 100, "unit": "шт.", "priceTyped": false}]}}').encode())
for kind, name in ((0, "selection"), (1, "questionnaire"), (2, "study"), (3, "proposal")):
    made = bytes(range(1, 200, 3))
    write("kept", "made_" + name, bytes([kind, 0, 1]) + made)
    write("kept", "made_%s_format0" % name, bytes([kind, 1, 1]) + made)
    write("kept", "changed_" + name, bytes([kind, 0, 1]) + made + bytes([2, 3, 1, 5, 0, 1, 0, 4, 1, 2, 9, 1]))

# pricelist: price lists as .csv files, in UTF-8 and Windows-1251, with ";" and ",", quoted
# values, rows that cannot be read, and no header
write("pricelist", "utf8", "Обозначение;Цена без НДС, руб.;Ед.\nЭНС-03;45 678,90;шт.\nТВУ-25/17;12345.6;компл.\n")
write("pricelist", "cp1251", "Модель,Цена,Ед.\r\nЭНС-03,\"45 678,90\",шт.\r\n".encode("cp1251"))
write("pricelist", "unread", "Прайс-лист\n\nНаименование;Цена\n;100\nЭНС-03;сто\nЭНС-03;1\nЭНС-03;2\n")
write("pricelist", "quoted", 'Обозначение;Цена\n"ТВУ ""25""\nдвухходовой";"1\u00a0000"\n')
write("pricelist", "noheader", "ЭНС-03;100\n")
write("pricelist", "price", "1 234 567,89")
write("pricelist", "stored", "1234.5599999999999")
