#!/usr/bin/env python3
"""Generates the seed scripts of the official code tables.

Reads the public code lists (one CSV per table, UTF-8, RFC 4180, header row
with the database's column names) and writes one SQL script per table into
database/seed/codigos_<table>.sql, one INSERT per row. The generated scripts
are committed: the build runs them and never needs Python.

Usage (from anywhere):
    python3 scripts/gera_seeds_codigos.py csv_folder [output_folder]
The CSV folder holds the official code lists, one CSV file per table; the
output folder defaults to database/seed of the work tree.

Rules applied to the data:
- Codes keep their leading zeros; texts keep every character.
- A text longer than its column is cut to the column size (in characters;
  the database character set is single-byte) and trailing blanks left by the
  cut are dropped. Each generated script lists its cuts in its header.
- A row whose code does not fit its column is left out rather than cut,
  since the cut code could collide with another row's (listed too).
- Run it again after a CSV changes and commit the regenerated scripts.
"""

import csv
import pathlib
import re
import sys

# Column kinds: ("texto", size) text cut to size; ("codigo", size) text that
# must fit (the row is left out otherwise); ("inteiro",) and ("decimal",)
# numbers written as they are after a format check.
TABELAS = [
    ("ESTADOS", "codigos_estados.sql", [
        ("ID_ESTADO", ("inteiro",)),
        ("NOME", ("texto", 20)),
        ("SIGLA", ("codigo", 2)),
    ]),
    ("MUNICIPIOS", "codigos_municipios.sql", [
        ("CMUCOD", ("inteiro",)),
        ("COD_IBGE", ("codigo", 7)),
        ("COD_FAZENDA", ("codigo", 6)),
        ("NOME", ("texto", 40)),
        ("UF", ("codigo", 2)),
    ]),
    ("ENDERECO_TIPO", "codigos_endereco_tipo.sql", [
        ("ID_ENDTIPO", ("inteiro",)),
        ("TIPO", ("codigo", 3)),
        ("DESCRICAO", ("texto", 20)),
    ]),
    ("CODIGO_ATIVIDADE", "codigos_atividade.sql", [
        ("CN3COD2", ("codigo", 7)),
        ("CN3NOME", ("texto", 100)),
    ]),
    ("CODIGO_FPAS", "codigos_fpas.sql", [
        ("CTECFP", ("codigo", 3)),
        ("DESCRICAO", ("texto", 1400)),
    ]),
    ("CODIGO_TERCEIROS_INSS", "codigos_terceiros_inss.sql", [
        ("CTECFP", ("codigo", 3)),
        ("CTECOD", ("codigo", 4)),
        ("CTEACT", ("decimal",)),
        ("CTENOM", ("texto", 50)),
    ]),
    ("CODIGO_NAT_JURIDICA_1", "codigos_nat_juridica_1.sql", [
        ("JU1COD1", ("codigo", 2)),
        ("JU1NOM", ("texto", 80)),
    ]),
    ("CODIGO_NAT_JURIDICA_2", "codigos_nat_juridica_2.sql", [
        ("JU2COD1", ("codigo", 2)),
        ("JU2COD2", ("codigo", 4)),
        ("JU2NOM", ("texto", 80)),
    ]),
    ("CODIGO_CBO", "codigos_cbo.sql", [
        ("CBOCOD", ("codigo", 6)),
        ("CBONOM", ("texto", 150)),
    ]),
    ("FO_NAT_RUBRICA", "codigos_nat_rubrica.sql", [
        ("CODIGO", ("inteiro",)),
        ("NOME", ("texto", 70)),
        ("DESCRICAO", ("texto", 350)),
    ]),
    ("FO_CATEGORIAS_TRABALHADORES", "codigos_categorias_trabalhadores.sql", [
        ("CODIGO", ("inteiro",)),
        ("GRUPO", ("texto", 30)),
        ("DESCRICAO", ("texto", 80)),
        ("DESCRICAO_COMPLETA", ("texto", 250)),
    ]),
    ("FO_CAT_CODSITGERADORA", "codigos_cat_sit_geradora.sql", [
        ("CODIGO", ("codigo", 9)),
        ("DESCRICAO", ("texto", 150)),
    ]),
    ("FO_TIPO_LOTACAO_TRIB", "codigos_tipo_lotacao_trib.sql", [
        ("CODIGO", ("inteiro",)),
        ("DESCRICAO", ("texto", 350)),
    ]),
]

INTEIRO = re.compile(r"^-?\d+$")
DECIMAL = re.compile(r"^-?\d+(\.\d+)?$")
LIMITE_ARQUIVO = 1024 * 1024


class ErroDados(Exception):
    pass


def texto_sql(valor):
    return "'" + valor.replace("'", "''") + "'"


def gera_tabela(tabela, colunas, pasta_csv, nome_csv):
    caminho = pasta_csv / nome_csv
    with open(caminho, encoding="utf-8", newline="") as f:
        leitor = csv.DictReader(f)
        faltam = [c for c, _ in colunas if c not in leitor.fieldnames]
        if faltam:
            raise ErroDados(f"{nome_csv}: colunas ausentes {faltam}")
        linhas = list(leitor)

    cortes = {}      # column -> list of row keys
    omitidas = []    # (row key, column, value)
    comandos = []
    nomes = ", ".join(c for c, _ in colunas)
    for n, linha in enumerate(linhas, start=2):
        chave = linha[colunas[0][0]]
        valores = []
        omitir = False
        for coluna, tipo in colunas:
            v = linha[coluna]
            v.encode("cp1252")  # the database character set; fails loudly
            if tipo[0] == "inteiro":
                if not INTEIRO.match(v):
                    raise ErroDados(f"{nome_csv}:{n}: {coluna} não é inteiro: {v!r}")
                valores.append(v)
            elif tipo[0] == "decimal":
                if not DECIMAL.match(v):
                    raise ErroDados(f"{nome_csv}:{n}: {coluna} não é decimal: {v!r}")
                valores.append(v)
            elif tipo[0] == "codigo":
                if v == "":
                    raise ErroDados(f"{nome_csv}:{n}: {coluna} vazio")
                if len(v) > tipo[1]:
                    omitidas.append((chave, coluna, v))
                    omitir = True
                valores.append(texto_sql(v))
            else:
                if len(v) > tipo[1]:
                    v = v[: tipo[1]].rstrip()
                    cortes.setdefault(coluna, []).append(chave)
                valores.append(texto_sql(v))
        if not omitir:
            comandos.append(f"INSERT INTO {tabela} ({nomes}) VALUES ({', '.join(valores)});")

    cabecalho = [
        f"-- {tabela}: official code list, {len(comandos)} rows.",
        f"-- Generated by scripts/gera_seeds_codigos.py from {nome_csv}; do not edit by hand.",
    ]
    for coluna, chaves in cortes.items():
        tam = dict(colunas)[coluna][1]
        cabecalho.append(f"-- {coluna} cut to {tam} characters in {len(chaves)} rows: {', '.join(chaves)}.")
    for chave, coluna, v in omitidas:
        cabecalho.append(f"-- Left out: row {chave}, {coluna} {v!r} does not fit the column.")
    return "\n".join(cabecalho + ["SET SQL DIALECT 3;", ""] + comandos) + "\n", cortes, omitidas, len(comandos)


def main(argv):
    raiz = pathlib.Path(__file__).resolve().parent.parent
    if len(argv) < 2:
        sys.exit("Uso: gera_seeds_codigos.py pasta_csv [pasta_saida]")
    pasta_csv = pathlib.Path(argv[1])
    pasta_saida = pathlib.Path(argv[2]) if len(argv) > 2 else raiz / "database" / "seed"
    pasta_saida.mkdir(parents=True, exist_ok=True)
    for tabela, arquivo, colunas in TABELAS:
        sql, cortes, omitidas, total = gera_tabela(tabela, colunas, pasta_csv, tabela + ".csv")
        dados = sql.encode("utf-8")
        if len(dados) > LIMITE_ARQUIVO:
            raise ErroDados(f"{arquivo}: {len(dados)} bytes, acima de 1 MiB")
        (pasta_saida / arquivo).write_bytes(dados)
        resumo = ", ".join(f"{c} {len(k)} cortes" for c, k in cortes.items())
        if omitidas:
            resumo += (", " if resumo else "") + f"{len(omitidas)} omitidas"
        print(f"{arquivo}: {total} linhas" + (f" ({resumo})" if resumo else ""))
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except (ErroDados, UnicodeEncodeError, OSError) as e:
        print(f"erro: {e}", file=sys.stderr)
        sys.exit(1)
