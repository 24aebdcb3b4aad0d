#!/usr/bin/env python3
"""Writes the enciphered server settings of the update check and the program
updaters into a payroll database (rows MySql_* and Ftp_* of SI_PARAMETROS).

Each value is enciphered as the program reads it: "gcm1:" + base64 of a
random 12-byte nonce, the AES-256-GCM ciphertext of the value's UTF-8 and
the 16-byte tag, with the row's PARAMETRO as associated data; the AES key is
PBKDF2-HMAC-SHA256 of the deployment's key (100000 rounds, salt
"zorv.si_parametros.gcm1"). This protects the rows of the database (a copy,
a backup), not a machine whose Config.ini can be read. It needs
SI_PARAMETROS.VALOR of 200 characters (the template has it; an older
database gets it through the schema script that widens the column).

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
import base64
import configparser
import hashlib
import os
import shutil
import subprocess
import sys

CHAVES = ("Ftp_Host", "Ftp_User", "Ftp_Pass", "Ftp_Dir", "MySql_Host", "MySql_User", "MySql_Pass", "MySql_Base")
TAMANHO_MAXIMO = 200  # SI_PARAMETROS.VALOR
PREFIXO = "gcm1:"
SAL = b"zorv.si_parametros.gcm1"
ITERACOES = 100000


def cifra(valor: str, chave: bytes, parametro: str) -> str:
    try:
        from cryptography.hazmat.primitives.ciphers.aead import AESGCM
    except ImportError:
        erro("Falta o módulo cryptography do Python (pacote python3-cryptography; scripts/install-deps.sh o instala).")
    k = hashlib.pbkdf2_hmac("sha256", chave, SAL, ITERACOES, 32)
    nonce = os.urandom(12)
    cifrado = AESGCM(k).encrypt(nonce, valor.encode("utf-8"), parametro.encode("utf-8"))
    return PREFIXO + base64.b64encode(nonce + cifrado).decode("ascii")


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
            cifrado = cifra(valor, chave_b, nome) if valor else ""
            if len(cifrado) > TAMANHO_MAXIMO:
                erro(f"{nome}: o valor é longo demais para SI_PARAMETROS.VALOR depois de cifrado.")
            pares.append((nome, cifrado))

    # The parameter names come from the fixed list above and the values are
    # the prefix and base64 (no quote): nothing typed reaches the statement
    # as SQL.
    sql = ["SET AUTODDL OFF;"]
    for nome, cifrado in pares:
        valor = f"'{cifrado}'" if cifrado else "NULL"
        sql.append(f"UPDATE OR INSERT INTO SI_PARAMETROS (PARAMETRO, VALOR) VALUES ('{nome}', {valor}) "
                   f"MATCHING (PARAMETRO);")
    sql.append("COMMIT;")
    r = subprocess.run([a.isql, "-q", "-bail", a.banco], input="\n".join(sql) + "\n", text=True,
                       capture_output=True, env=os.environ)
    if r.returncode != 0 or "Statement failed" in r.stderr or "error" in r.stderr.lower():
        if "truncation" in r.stderr.lower():
            erro("SI_PARAMETROS.VALOR deste banco ainda tem 50 posições: rode antes o script de versão que o alarga "
                 "(ALTER TABLE SI_PARAMETROS ALTER COLUMN VALOR TYPE VARCHAR(200)).\n" + r.stderr)
        erro("Falha ao gravar no banco:\n" + r.stdout + r.stderr)
    print(f"{len(pares)} parâmetro(s) gravado(s).")


if __name__ == "__main__":
    main()
