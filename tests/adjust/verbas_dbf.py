#!/usr/bin/env python3
"""The DOS rubric file of the tests, and a second reader for it.

  verbas_dbf.py escreve ARQUIVO   writes a small VERBAS.DBF (dBase III, CP850)
  verbas_dbf.py le ARQUIVO        prints the live records that dbfread reads,
                                  as JSON: a list of lists of texts

The writer is independent of the program's reader: the header, the field
descriptors and the records are laid out here byte by byte.
"""
import json
import struct
import sys

CAMPOS = [
    ("NOMVER", "C", 30, 0),
    ("IIRRF", "C", 1, 0),
    ("IINSS", "C", 1, 0),
    ("IFGTS", "C", 1, 0),
    ("IRAIS", "C", 1, 0),
    ("VERBRES", "C", 3, 0),
    ("PERC", "C", 6, 0),
    ("CODIGO", "N", 4, 0),
]

# (deleted, values in field order)
LINHAS = [
    (False, ["GRATIFICAÇÃO", "S", "N", "S", "N", "7", "50,00", 12]),
    (False, ["D'ÁGUA", "N", "S", "N", "S", "", "", 7]),
    (True, ["HORAS EXTRAS APAGADA", "S", "S", "S", "S", "1", "100,00", 3]),
    (False, ["  SALÁRIO FAMÍLIA", "N", "N", "N", "N", "12", "5,5", 1044]),
    (False, ["ÚLTIMA ÇÕES ñ º ª", "", "", "", "", "", "", None]),
]


def escreve(caminho):
    tamanho = 1 + sum(c[2] for c in CAMPOS)
    cabecalho = 32 + 32 * len(CAMPOS) + 1
    out = bytearray(struct.pack("<BBBBIHH", 0x03, 95, 7, 14, len(LINHAS), cabecalho, tamanho))
    out += bytes(17) + bytes([0x02]) + bytes(2)  # byte 29: language driver CP850
    for nome, tipo, largura, decimais in CAMPOS:
        out += nome.encode("ascii").ljust(11, b"\0") + tipo.encode("ascii") + bytes(4)
        out += bytes([largura, decimais]) + bytes(14)
    out += b"\r"
    for apagado, valores in LINHAS:
        out += b"*" if apagado else b" "
        for (nome, tipo, largura, _), v in zip(CAMPOS, valores):
            if tipo == "N":
                texto = "" if v is None else str(v)
                out += texto.rjust(largura).encode("ascii")
            else:
                out += v.encode("cp850").ljust(largura, b" ")
    out += b"\x1a"
    with open(caminho, "wb") as f:
        f.write(out)


def le(caminho):
    from dbfread import DBF

    tabela = DBF(caminho, load=True)
    linhas = []
    for registro in tabela.records:
        linha = []
        for v in registro.values():
            linha.append("" if v is None else str(v))
        linhas.append(linha)
    print(json.dumps({"campos": tabela.field_names, "registros": linhas}))


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in ("escreve", "le"):
        sys.exit(__doc__)
    (escreve if sys.argv[1] == "escreve" else le)(sys.argv[2])
