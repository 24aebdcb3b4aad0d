#!/usr/bin/env bash
# Builds folha and the template database, creates the embedded payroll
# database with the sample company on first use, and starts folha with it.
# Existing data is never overwritten.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh folha template_db
DADOS="${ZORV_DADOS:-${XDG_DATA_HOME:-$HOME/.local/share}/Corvanta SQL/Dados}"
# The database and the connection file are the owner's only, from the moment
# they are created.
umask 077
mkdir -p "$DADOS"
if [ ! -f "$DADOS/corvanta.fdb" ]; then
  cp build/template/corvanta.fdb "$DADOS/corvanta.fdb"
  chmod 600 "$DADOS/corvanta.fdb"
  echo "Banco de dados criado em $DADOS/corvanta.fdb"
fi
INI="$DADOS/fb_con.ini"
if [ ! -f "$INI" ]; then
  printf '[ZEDERARE_CORVANTA]\r\nDatabase=%s\r\n' "$DADOS/corvanta.fdb" > "$INI"
  chmod 600 "$INI"
fi
export ZORV_FB_CON="$INI"
exec build/bin/folha "$@"
