#!/usr/bin/env python3
"""Refreshes the procedure copies of a schema script from the template.

A schema script of maintenance/scripts_banco/ that carries procedures names
each one in its heading with a line "-- copia: database/<folder>/<file>.sql"
(in the order the template creates them). This writes the script anew: its
heading (every line up to the first blank line after the "-- copia:" lines)
kept, then each named file's text as the template has it. The copies must
match the template's text (tests/database/script_versao_test.cpp checks it):
run this again after changing a copied procedure and commit the output.

Usage: python3 scripts/copia_procedimentos_versao.py maintenance/scripts_banco/101.sql
"""

import pathlib
import sys

RAIZ = pathlib.Path(__file__).resolve().parent.parent


def main(caminho: str) -> int:
    script = pathlib.Path(caminho)
    linhas = script.read_text(encoding="utf-8").splitlines()
    cabecalho = []
    copias = []
    for linha in linhas:
        if linha.startswith("-- copia: "):
            copias.append(linha[len("-- copia: "):].strip())
        elif copias and not linha.strip():
            break
        cabecalho.append(linha)
    if not copias:
        print(f"{script}: nenhuma linha '-- copia:'", file=sys.stderr)
        return 1
    partes = ["\n".join(cabecalho).rstrip() + "\n", "SET SQL DIALECT 3;\n"]
    for copia in copias:
        texto = (RAIZ / copia).read_text(encoding="utf-8").strip()
        partes.append(texto + "\n")
    script.write_text("\n".join(partes), encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]) if len(sys.argv) == 2 else 2)
