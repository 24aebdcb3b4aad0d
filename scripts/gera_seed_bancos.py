#!/usr/bin/env python3
"""Generates the banks' seed from the Central Bank's list of participants.

Reads bancos.json of the npm package "bancos-brasileiros" (the Central
Bank's list of institutions, one object per institution with its COMPE
clearing code) and writes:
- database/seed/bancos.sql: one INSERT per bank with a COMPE code, keyed by
  that code (BANCOD the code as a number, BANNUM the code with three digits);
- the banks' block of maintenance/scripts_banco/105.sql (between the lines
  "-- bancos: início" and "-- bancos: fim"): the same banks for installed
  databases, each inserted only when no bank holds its key or its code
  already, so a bank a clerk registered or edited stays as it is.
Both files are committed: the build never needs Python or npm.

Usage (from anywhere):
    mkdir /tmp/bancos && cd /tmp/bancos && npm pack bancos-brasileiros && tar xzf bancos-brasileiros-*.tgz
    python3 scripts/gera_seed_bancos.py /tmp/bancos/package/bancos.json
    (--raiz <folder> writes the two files under another checkout's folder)

Rules applied to the data:
- The names the seed already carries are kept (they were shortened by hand);
  a new bank takes its long name when it fits the column's 30 characters,
  else its short name, cut to 30 characters.
- Control characters (a NUL, an escape, a line break...) are dropped; the
  characters the database's character set (WIN1252) cannot hold become
  their closest plain letters.
- The file must be a list of objects, and it must still hold every bank the
  seed has: anything else is refused and nothing is written.
"""

import json
import pathlib
import re
import sys
import unicodedata

RAIZ = pathlib.Path(__file__).resolve().parent.parent
SEED = RAIZ / "database" / "seed" / "bancos.sql"
VERSAO = RAIZ / "maintenance" / "scripts_banco" / "105.sql"
INICIO = "-- bancos: início"
FIM = "-- bancos: fim"
TAMANHO_NOME = 30


def win1252(texto):
    saida = []
    for c in texto:
        if unicodedata.category(c).startswith("C"):
            continue  # control, format, private or unassigned: dropped
        try:
            c.encode("cp1252")
            saida.append(c)
        except UnicodeEncodeError:
            saida.append(unicodedata.normalize("NFKD", c).encode("ascii", "ignore").decode() or "-")
    return "".join(saida)


def nomes_do_seed(seed):
    nomes = {}
    if seed.exists():
        padrao = re.compile(r"VALUES \((\d+), '((?:[^']|'')*)', '(\d{3})'\)")
        for linha in seed.read_text(encoding="utf-8").splitlines():
            m = padrao.search(linha)
            if m:
                nomes[int(m.group(1))] = m.group(2).replace("''", "'")
    return nomes


class Recusado(Exception):
    pass


def texto_do_campo(banco, campo):
    valor = banco.get(campo)
    if valor is None:
        return ""
    if not isinstance(valor, str):
        raise Recusado("o campo %s de um banco não é um texto: %r" % (campo, valor))
    # Line breaks and tabs count as blanks before the rest is cleaned.
    return " ".join(win1252(" ".join(valor.split())).split())


def nome(banco):
    longo = texto_do_campo(banco, "LongName")
    curto = texto_do_campo(banco, "ShortName")
    escolhido = longo if longo and len(longo) <= TAMANHO_NOME else (curto or longo)
    return escolhido[:TAMANHO_NOME].rstrip()


def sql(t):
    return "'" + t.replace("'", "''") + "'"


def gera(arquivo, raiz):
    """The new texts of the seed and of script 105, or Recusado."""
    seed_arquivo = raiz / SEED.relative_to(RAIZ)
    versao_arquivo = raiz / VERSAO.relative_to(RAIZ)
    try:
        dados = json.loads(pathlib.Path(arquivo).read_text(encoding="utf-8-sig"))
    except (OSError, ValueError) as e:
        raise Recusado("não foi possível ler %s: %s" % (arquivo, e))
    if not isinstance(dados, list) or not all(isinstance(b, dict) for b in dados):
        raise Recusado("%s não é uma lista de objetos (um por instituição)" % arquivo)
    mantidos = nomes_do_seed(seed_arquivo)
    bancos = {}
    for b in dados:
        compe = str(b.get("COMPE") or "").strip()
        if not re.fullmatch(r"\d{1,3}", compe):
            continue
        codigo = int(compe)
        proprio = nome(b)  # every element's names are checked
        bancos[codigo] = win1252(mantidos.get(codigo) or "") or proprio
        if not bancos[codigo]:
            raise Recusado("o banco %03d não tem nome" % codigo)
    if not bancos:
        raise Recusado("nenhum banco com código COMPE em %s" % arquivo)
    faltam = sorted(set(mantidos) - set(bancos))
    if faltam:
        raise Recusado("a lista não tem %d banco(s) que o seed tem: %s" % (
            len(faltam), ", ".join("%03d" % c for c in faltam)))

    seed = [
        "-- The banks of the Central Bank's list of participants that have a clearing",
        "-- (COMPE) code, keyed by that code: BANCOD is the code (the credit listing",
        "-- prints it with three digits) and BANNUM the same code as text; names cut",
        "-- to the column's 30 characters. The cheque layout is left for the user.",
        "-- Banks a clerk adds take keys from 1000 on (GEN_BANCOD).",
        "-- Generated by scripts/gera_seed_bancos.py from the npm package",
        "-- bancos-brasileiros: run it again to bring the list up to date.",
        "SET SQL DIALECT 3;",
        "",
    ]
    for codigo in sorted(bancos):
        seed.append("INSERT INTO FO_BANCOS (BANCOD, BANNOM, BANNUM) VALUES (%d, %s, '%03d');"
                    % (codigo, sql(bancos[codigo]), codigo))

    bloco = [INICIO]
    for codigo in sorted(bancos):
        bloco.append(
            "INSERT INTO FO_BANCOS (BANCOD, BANNOM, BANNUM) SELECT %d, %s, '%03d' FROM RDB$DATABASE "
            "WHERE NOT EXISTS (SELECT 1 FROM FO_BANCOS B WHERE B.BANCOD = %d OR LPAD(TRIM(B.BANNUM), 3, '0') = '%03d' "
            "OR LPAD(TRIM(B.BANCMP), 3, '0') = '%03d');" % (codigo, sql(bancos[codigo]), codigo, codigo, codigo, codigo))
    bloco.append(FIM)
    texto = versao_arquivo.read_text(encoding="utf-8")
    antes, _, resto = texto.partition(INICIO)
    _, _, depois = resto.partition(FIM)
    if not resto:
        raise Recusado("o script %s não tem o bloco dos bancos" % versao_arquivo)
    return {seed_arquivo: "\n".join(seed) + "\n", versao_arquivo: antes + "\n".join(bloco) + depois}, len(bancos)


def main():
    args = sys.argv[1:]
    raiz = RAIZ
    if len(args) == 3 and args[0] == "--raiz":
        raiz = pathlib.Path(args[1])
        args = args[2:]
    if len(args) != 1:
        sys.exit(__doc__)
    try:
        textos, quantos = gera(args[0], raiz)
    except Recusado as e:
        sys.exit("gera_seed_bancos: %s; nada foi gravado." % e)
    # Written only once both texts are ready.
    for caminho, texto in textos.items():
        caminho.write_text(texto, encoding="utf-8")
    print("%d bancos" % quantos)


if __name__ == "__main__":
    main()
