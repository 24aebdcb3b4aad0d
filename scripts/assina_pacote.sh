#!/usr/bin/env bash
# Signs what the download server offers for installation (the program
# "folha", the report package "relatorios.zip", the eSocial schema package
# "v2_04_02.zip") with the maker's Ed25519 private key: each file gets
# "<file>.sig" beside it, the 64 raw bytes of the signature of the file's
# bytes; upload both. The program is signed with the version the version
# server announces for it (--versao): the signed message is the version, a
# line feed and the file's bytes, so a program signed for one version is
# refused as any other. The eSocial schema package is signed with its
# version (--pacote): the signed message is the package's file name, a line
# feed, the version, a line feed and the bytes, and "<file>.versao" is
# written beside it with the version (upload the three); the updater keeps
# the installed version and refuses a package whose version is not above
# it. The updaters install, extract or record nothing
# whose signature does not verify under the public key of the
# installation's Config.ini ([ATUALIZACAO] CHAVE_PUBLICA).
#   scripts/assina_pacote.sh chave_privada.pem arquivo [arquivo...]
#   scripts/assina_pacote.sh --versao 7.4.1 chave_privada.pem folha
#   scripts/assina_pacote.sh --pacote 2.4.10 chave_privada.pem v2_04_02.zip
#   scripts/assina_pacote.sh --gera-chave chave_privada.pem
#   scripts/assina_pacote.sh --chave-publica chave_privada.pem
# --gera-chave writes a new private key (mode 0600; keep it off the server
# and out of the repository) and prints the Config.ini line of its public
# key; --chave-publica prints that line for an existing key.
set -euo pipefail

uso() {
  echo "Uso: $0 chave_privada.pem arquivo [arquivo...]" >&2
  echo "     $0 --versao VERSAO chave_privada.pem programa" >&2
  echo "     $0 --pacote VERSAO chave_privada.pem pacote" >&2
  echo "     $0 --gera-chave chave_privada.pem" >&2
  echo "     $0 --chave-publica chave_privada.pem" >&2
  exit 2
}

linha_publica() {
  printf 'CHAVE_PUBLICA=%s\n' "$(openssl pkey -in "$1" -pubout -outform DER | base64 -w0)"
}

versao=""
pacote=""
if [ "${1:-}" = "--versao" ] || [ "${1:-}" = "--pacote" ]; then
  [ $# -ge 4 ] || uso
  [ "$1" = "--pacote" ] && pacote=1
  versao="$2"
  shift 2
  if [ -n "$pacote" ] && ! [[ "$versao" =~ ^[0-9]{1,9}(\.[0-9]{1,9}){0,5}$ ]]; then
    echo "Versão de pacote inválida: $versao (números separados por pontos)." >&2
    exit 2
  fi
fi
[ $# -ge 2 ] || uso
case "$1" in
  --gera-chave)
    if [ -e "$2" ]; then
      echo "$2 já existe; nada foi gravado." >&2
      exit 1
    fi
    (umask 077 && openssl genpkey -algorithm ed25519 -out "$2")
    echo "Chave privada gravada em $2. Linha da seção [ATUALIZACAO] do Config.ini:" >&2
    linha_publica "$2"
    exit 0
    ;;
  --chave-publica)
    linha_publica "$2"
    exit 0
    ;;
  -*)
    uso
    ;;
esac

chave="$1"
shift
publica="$(mktemp)"
mensagem="$(mktemp)"
trap 'rm -f "$publica" "$mensagem"' EXIT
if ! openssl pkey -in "$chave" -pubout -out "$publica" 2>/dev/null; then
  echo "Não foi possível ler a chave privada $chave." >&2
  exit 1
fi
for arquivo in "$@"; do
  if [ ! -f "$arquivo" ]; then
    echo "Arquivo não encontrado: $arquivo" >&2
    exit 1
  fi
  assinado="$arquivo"
  if [ -n "$pacote" ]; then
    # The package's name, a line feed, the version, a line feed and its bytes.
    { printf '%s\n%s\n' "$(basename "$arquivo")" "$versao"; cat "$arquivo"; } >"$mensagem"
    assinado="$mensagem"
  elif [ -n "$versao" ]; then
    # The version, a line feed and the program's bytes.
    { printf '%s\n' "$versao"; cat "$arquivo"; } >"$mensagem"
    assinado="$mensagem"
  fi
  openssl pkeyutl -sign -rawin -inkey "$chave" -in "$assinado" -out "$arquivo.sig"
  # The signature checked the way the updaters check it.
  if ! openssl pkeyutl -verify -rawin -pubin -inkey "$publica" -in "$assinado" -sigfile "$arquivo.sig" >/dev/null; then
    rm -f "$arquivo.sig"
    echo "A assinatura de $arquivo não pôde ser conferida; nada foi gravado." >&2
    exit 1
  fi
  if [ -n "$pacote" ]; then
    printf '%s\n' "$versao" >"$arquivo.versao"
    echo "$arquivo.versao"
  fi
  echo "$arquivo.sig"
done
