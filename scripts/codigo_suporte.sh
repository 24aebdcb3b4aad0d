#!/usr/bin/env bash
# Prints the day's access code of the support console for staff who hold the
# deployment secret (Config.ini, section [SUPORTE], key CHAVE_CODIGO).
#   scripts/codigo_suporte.sh Config.ini [yyyymmdd]
#   CHAVE_CODIGO=segredo scripts/codigo_suporte.sh - [yyyymmdd]
# The code is HMAC-SHA256 of the date "yyyymmdd" under the secret, cut to
# eight digits the same way the program does it.
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "Uso: $0 Config.ini|- [aaaammdd]" >&2
  exit 2
fi
arquivo="$1"
data="${2:-$(date +%Y%m%d)}"
if ! [[ "$data" =~ ^[0-9]{8}$ ]]; then
  echo "Data inválida: $data (use aaaammdd)." >&2
  exit 2
fi
if [ "$arquivo" = "-" ]; then
  segredo="${CHAVE_CODIGO:-}"
else
  # The key of section SUPORTE, names compared without regard to case.
  segredo="$(awk '
    { sub(/\r$/, "") }
    /^[ \t]*\[/ { s = $0; gsub(/[][ \t]/, "", s); dentro = (toupper(s) == "SUPORTE"); next }
    dentro {
      i = index($0, "=")
      if (i > 0) {
        k = substr($0, 1, i - 1); gsub(/^[ \t]+|[ \t]+$/, "", k)
        if (toupper(k) == "CHAVE_CODIGO") {
          v = substr($0, i + 1); gsub(/^[ \t]+|[ \t]+$/, "", v); print v; exit
        }
      }
    }' "$arquivo")"
fi
if [ -z "$segredo" ]; then
  echo "Sem segredo: falta CHAVE_CODIGO na seção [SUPORTE]." >&2
  exit 1
fi
hex="$(printf '%s' "$data" | openssl dgst -sha256 -mac HMAC -macopt "key:$segredo" | sed 's/^.*= *//')"
deslocamento=$((16#${hex:63:1}))
parte="${hex:$((deslocamento * 2)):8}"
valor=$(((16#$parte & 0x7fffffff) % 100000000))
printf '%08d\n' "$valor"
