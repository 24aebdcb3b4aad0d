#!/usr/bin/env python3
"""Writes the enciphered server settings of the update check and the program
updaters into a payroll database (rows MySql_* and Ftp_* of SI_PARAMETROS).

Each value is enciphered byte by byte over its Windows-1252 text with the
deployment's key (each byte plus the key's byte at that position, the key
repeated, modulo 256), the inverse of what the program does when it reads
them.

  ISC_USER=SYSDBA ISC_PASSWORD=... scripts/grava_servidores_atualizacao.py \\
      --banco /dados/corvanta.fdb --config /opt/folha/Config.ini \\
      MySql_Host=versoes.exemplo.com.br MySql_User=folha MySql_Base=versoes
  printf 'MySql_Pass=segredo\\n' | scripts/grava_servidores_atualizacao.py --banco ... --chave ... -

The key comes from --chave or from [ATUALIZACAO] CHAVE of the Config.ini
given with --config. Values given as "-" are read, one KEY=VALUE a line,
from the standard input (so that passwords stay off the command line). The
database's user and password come from ISC_USER and ISC_PASSWORD.
"""
import argparse
import configparser
import os
import shutil
import subprocess
import sys

CHAVES = ("Ftp_Host", "Ftp_User", "Ftp_Pass", "Ftp_Dir", "MySql_Host", "MySql_User", "MySql_Pass", "MySql_Base")
TAMANHO_MAXIMO = 50  # SI_PARAMETROS.VALOR


def cifra(texto: bytes, chave: bytes) -> bytes:
    if not chave:
        return texto
    return bytes((b + chave[i % len(chave)]) % 256 for i, b in enumerate(texto))


def chave_do_config(caminho: str) -> str:
    ini = configparser.ConfigParser(interpolation=None, strict=False)
    ini.optionxform = str.upper
    with open(caminho, "rb") as f:
        bruto = f.read()
    try:
        texto = bruto.decode("utf-8")
    except UnicodeDecodeError:
        texto = bruto.decode("cp1252")
    ini.read_string(texto)
    for secao in ini.sections():
        if secao.upper() == "ATUALIZACAO" and "CHAVE" in ini[secao]:
            return ini[secao]["CHAVE"].strip()
    return ""


def erro(msg: str) -> None:
    print(msg, file=sys.stderr)
    sys.exit(2)


def main() -> None:
    ap = argparse.ArgumentParser(description="Grava os servidores de atualização (cifrados) em SI_PARAMETROS.")
    ap.add_argument("--banco", required=True, help="caminho do banco ou servidor/porta:caminho")
    grupo = ap.add_mutually_exclusive_group(required=True)
    grupo.add_argument("--chave", help="chave da cifra")
    grupo.add_argument("--config", help="Config.ini com [ATUALIZACAO] CHAVE")
    ap.add_argument("--isql", default=shutil.which("isql-fb") or shutil.which("isql") or "isql-fb")
    ap.add_argument("valores", nargs="+", help="CHAVE=VALOR ou - (lê da entrada padrão)")
    a = ap.parse_args()

    chave = a.chave if a.chave is not None else chave_do_config(a.config)
    if not chave:
        erro("Chave da cifra vazia: informe --chave ou [ATUALIZACAO] CHAVE no Config.ini.")
    chave_b = chave.encode("cp1252")

    pares = []
    for v in a.valores:
        linhas = sys.stdin.read().splitlines() if v == "-" else [v]
        for linha in linhas:
            if not linha.strip():
                continue
            nome, sep, valor = linha.partition("=")
            nome = nome.strip()
            if not sep or nome not in CHAVES:
                erro(f"Parâmetro inválido: {nome!r} (use um de {', '.join(CHAVES)}).")
            try:
                bruto = valor.encode("cp1252")
            except UnicodeEncodeError:
                erro(f"{nome}: o valor tem caracteres fora do Windows-1252.")
            if len(bruto) > TAMANHO_MAXIMO:
                erro(f"{nome}: o valor passa de {TAMANHO_MAXIMO} caracteres.")
            pares.append((nome, cifra(bruto, chave_b)))

    # The parameter names come from the fixed list above and the values go
    # in as hexadecimal literals: nothing typed reaches the statement as SQL.
    sql = ["SET AUTODDL OFF;"]
    for nome, cifrado in pares:
        valor = f"CAST(x'{cifrado.hex().upper()}' AS VARCHAR(50) CHARACTER SET WIN1252)" if cifrado else "NULL"
        sql.append(f"UPDATE OR INSERT INTO SI_PARAMETROS (PARAMETRO, VALOR) VALUES ('{nome}', {valor}) "
                   f"MATCHING (PARAMETRO);")
    sql.append("COMMIT;")
    r = subprocess.run([a.isql, "-q", "-bail", a.banco], input="\n".join(sql) + "\n", text=True,
                       capture_output=True, env=os.environ)
    if r.returncode != 0 or "Statement failed" in r.stderr or "error" in r.stderr.lower():
        erro("Falha ao gravar no banco:\n" + r.stdout + r.stderr)
    print(f"{len(pares)} parâmetro(s) gravado(s).")


if __name__ == "__main__":
    main()
