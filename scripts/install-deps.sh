#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build, the tests and the program need.
# Safe to run again: packages already present are left alone.
set -euo pipefail
PKGS=(
  build-essential cmake ninja-build ccache pkg-config git lld
  qt6-base-dev qt6-base-dev-tools libqt6sql6-ibase qt6-pdf-dev libqt6pdf6 qt6-declarative-dev
  firebird3.0-server-core firebird3.0-server firebird3.0-utils firebird-dev libfbclient2
  libxml2-dev libxml2-utils libxmlsec1-dev xmlsec1 libssl-dev openssl python3 python3-dbfread curl
  libcurl4-openssl-dev libzip-dev libmariadb-dev libxlsxwriter-dev mariadb-server
  python3-pyftpdlib python3-docx python3-odf python3-cryptography
  libgtest-dev googletest
  xvfb xauth fonts-liberation2 poppler-utils imagemagick openbox qt6-translations-l10n
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Instalando: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
  # The server package is there for its program: the tests start their own
  # server on a free loopback port. The system service it may have started
  # (port 3050) is stopped and left off.
  if printf '%s\n' "${missing[@]}" | grep -qx firebird3.0-server; then
    if [ -d /run/systemd/system ]; then
      systemctl disable --now firebird3.0 >/dev/null 2>&1 || true
    else
      /etc/init.d/firebird3.0 stop >/dev/null 2>&1 || true
      update-rc.d firebird3.0 disable >/dev/null 2>&1 || true
    fi
  fi
  # The same for the MariaDB server: the update tests start their own on a
  # private folder and port.
  if printf '%s\n' "${missing[@]}" | grep -qx mariadb-server; then
    if [ -d /run/systemd/system ]; then
      systemctl disable --now mariadb >/dev/null 2>&1 || true
    else
      /etc/init.d/mariadb stop >/dev/null 2>&1 || true
      update-rc.d mariadb disable >/dev/null 2>&1 || true
    fi
  fi
fi
