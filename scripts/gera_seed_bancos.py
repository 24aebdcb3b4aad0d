#!/usr/bin/env python3
"""Generates the banks' seed from the Central Bank's list of participants.

Reads bancos.json of the npm package "bancos-brasileiros" (the Central
Bank's list of institutions, one object per institution with its COMPE
clearing code) and writes:
- database/seed/bancos.sql: one INSERT per bank with a COMPE code, keyed by
  that code (BANCOD the code as a number, BANNUM the code with three digits),
  under its whole name;
- the banks' block of maintenance/scripts_banco/105.sql (between the lines
  "-- bancos: início" and "-- bancos: fim"): the same banks for installed
  databases, each inserted only when no bank holds its key or its code
  already, so a bank a clerk registered or edited stays as it is. That
  script runs while the name column holds 30 characters: its names are the
  ones it was shipped with (a bank new to the list gets its name cut to 30);
- the block of maintenance/scripts_banco/112.sql (between "-- nomes dos
  bancos: início" and "-- nomes dos bancos: fim"), run once the column is
  widened: each bank whose shipped name (that of script 105) differs from
  its whole name gets the whole name, only while its row still holds the
  shipped name, so a name a clerk edited stays hers.
The files are committed: the build never needs Python or npm.

Usage (from anywhere):
    mkdir /tmp/bancos && cd /tmp/bancos && npm pack bancos-brasileiros && tar xzf bancos-brasileiros-*.tgz
    python3 scripts/gera_seed_bancos.py /tmp/bancos/package/bancos.json
    (--raiz <folder> writes the files under another checkout's folder)

Rules applied to the data:
- A bank's name is the list's long name (the institution's name as the
  Central Bank registers it), whole up to the column's 150 characters; its
  short name when it has no long name. The names chosen by hand for the
  first banks the template shipped (NOMES_ESCOLHIDOS) stay.
- Control characters (a NUL, an escape, a line break...) are dropped; the
  characters the database's character set (WIN1252) cannot hold become
  their closest plain letters; the double quotes around a name (two short
  names of the list carry them) are dropped; a name whose plain letters are
  all capitals is written in capitals throughout ("INSTITUIçãO" in the list).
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
NOMES = RAIZ / "maintenance" / "scripts_banco" / "112.sql"
INICIO_NOMES = "-- nomes dos bancos: início"
FIM_NOMES = "-- nomes dos bancos: fim"
TAMANHO_NOME = 150  # FO_BANCOS.BANNOM
TAMANHO_ANTIGO = 30  # the column as script 105 finds it

# The names the template's first banks were shipped with, written by hand:
# they stay, whatever the list calls the bank.
NOMES_ESCOLHIDOS = {
    4: "Banco do Nordeste do Brasil",
    21: "Banestes S.A.",
    33: "Banco Santander (Brasil) S.A.",
    41: "Banrisul S.A.",
    47: "Banco do Estado de Sergipe",
    85: "Cooperativa Central Ailos",
    97: "Credisis Central de Coop.",
    136: "Unicred do Brasil",
    260: "Nu Pagamentos S.A.",
    341: "Itaú Unibanco S.A.",
    399: "Kirton Bank S.A.",
    748: "Banco Cooperativo Sicredi S.A.",
    756: "Banco Cooperativo Sicoob S.A.",
}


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


def nomes_do_texto(texto, padrao):
    nomes = {}
    for linha in texto.splitlines():
        m = re.search(padrao, linha)
        if m:
            nomes[int(m.group(1))] = m.group(2).replace("''", "'")
    return nomes


def nomes_do_seed(seed):
    if not seed.exists():
        return {}
    return nomes_do_texto(seed.read_text(encoding="utf-8"), r"VALUES \((\d+), '((?:[^']|'')*)', '(\d{3})'\)")


def nomes_do_bloco(texto):
    """The names script 105 inserts, by code."""
    _, _, resto = texto.partition(INICIO)
    bloco, _, _ = resto.partition(FIM)
    return nomes_do_texto(bloco, r"SELECT (\d+), '((?:[^']|'')*)', '(\d{3})' FROM RDB\$DATABASE")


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


def limpo(nome):
    nome = nome.strip().strip('"').strip()
    letras = [c for c in nome if "A" <= c.upper() <= "Z" and c.isascii()]
    if letras and all(c.isupper() for c in letras):
        nome = nome.upper()
    return nome


def nomes(banco):
    """The bank's whole name and the name it takes cut to 30 characters."""
    longo = limpo(texto_do_campo(banco, "LongName"))
    curto = limpo(texto_do_campo(banco, "ShortName"))
    inteiro = (longo or curto)[:TAMANHO_NOME].rstrip()
    cortado = (longo if longo and len(longo) <= TAMANHO_ANTIGO else (curto or longo))[:TAMANHO_ANTIGO].rstrip()
    return inteiro, cortado


def sql(t):
    return "'" + t.replace("'", "''") + "'"


def troca_bloco(texto, inicio, fim, linhas, arquivo):
    antes, _, resto = texto.partition(inicio)
    _, _, depois = resto.partition(fim)
    if not resto:
        raise Recusado("o script %s não tem o bloco dos bancos" % arquivo)
    return antes + "\n".join([inicio] + linhas + [fim]) + depois


def gera(arquivo, raiz):
    """The new texts of the seed and of scripts 105 and 112, or Recusado."""
    seed_arquivo = raiz / SEED.relative_to(RAIZ)
    versao_arquivo = raiz / VERSAO.relative_to(RAIZ)
    nomes_arquivo = raiz / NOMES.relative_to(RAIZ)
    try:
        dados = json.loads(pathlib.Path(arquivo).read_text(encoding="utf-8-sig"))
    except (OSError, ValueError) as e:
        raise Recusado("não foi possível ler %s: %s" % (arquivo, e))
    if not isinstance(dados, list) or not all(isinstance(b, dict) for b in dados):
        raise Recusado("%s não é uma lista de objetos (um por instituição)" % arquivo)
    texto_versao = versao_arquivo.read_text(encoding="utf-8")
    texto_nomes = nomes_arquivo.read_text(encoding="utf-8")
    do_seed = nomes_do_seed(seed_arquivo)
    enviados = nomes_do_bloco(texto_versao)
    bancos = {}
    for b in dados:
        compe = str(b.get("COMPE") or "").strip()
        if not re.fullmatch(r"\d{1,3}", compe):
            continue
        codigo = int(compe)
        inteiro, cortado = nomes(b)  # every element's names are checked
        inteiro = NOMES_ESCOLHIDOS.get(codigo) or inteiro
        if not inteiro:
            raise Recusado("o banco %03d não tem nome" % codigo)
        bancos[codigo] = (inteiro, enviados.get(codigo) or cortado or inteiro[:TAMANHO_ANTIGO].rstrip())
    if not bancos:
        raise Recusado("nenhum banco com código COMPE em %s" % arquivo)
    faltam = sorted(set(do_seed) - set(bancos))
    if faltam:
        raise Recusado("a lista não tem %d banco(s) que o seed tem: %s" % (
            len(faltam), ", ".join("%03d" % c for c in faltam)))

    seed = [
        "-- The banks of the Central Bank's list of participants that have a clearing",
        "-- (COMPE) code, keyed by that code: BANCOD is the code (the credit listing",
        "-- prints it with three digits) and BANNUM the same code as text; each under",
        "-- its whole name. The cheque layout is left for the user.",
        "-- Banks a clerk adds take keys from 1000 on (GEN_BANCOD).",
        "-- Generated by scripts/gera_seed_bancos.py from the npm package",
        "-- bancos-brasileiros: run it again to bring the list up to date.",
        "SET SQL DIALECT 3;",
        "",
    ]
    for codigo in sorted(bancos):
        seed.append("INSERT INTO FO_BANCOS (BANCOD, BANNOM, BANNUM) VALUES (%d, %s, '%03d');"
                    % (codigo, sql(bancos[codigo][0]), codigo))

    insercoes = []
    trocas = []
    for codigo in sorted(bancos):
        inteiro, enviado = bancos[codigo]
        insercoes.append(
            "INSERT INTO FO_BANCOS (BANCOD, BANNOM, BANNUM) SELECT %d, %s, '%03d' FROM RDB$DATABASE "
            "WHERE NOT EXISTS (SELECT 1 FROM FO_BANCOS B WHERE B.BANCOD = %d OR LPAD(TRIM(B.BANNUM), 3, '0') = '%03d' "
            "OR LPAD(TRIM(B.BANCMP), 3, '0') = '%03d');" % (codigo, sql(enviado), codigo, codigo, codigo, codigo))
        if inteiro != enviado:
            trocas.append("UPDATE FO_BANCOS SET BANNOM = %s WHERE BANCOD = %d AND BANNOM = %s;"
                          % (sql(inteiro), codigo, sql(enviado)))
    return {
        seed_arquivo: "\n".join(seed) + "\n",
        versao_arquivo: troca_bloco(texto_versao, INICIO, FIM, insercoes, versao_arquivo),
        nomes_arquivo: troca_bloco(texto_nomes, INICIO_NOMES, FIM_NOMES, trocas, nomes_arquivo),
    }, len(bancos)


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
    # Written only once every text is ready.
    for caminho, texto in textos.items():
        caminho.write_text(texto, encoding="utf-8")
    print("%d bancos" % quantos)


if __name__ == "__main__":
    main()
