#!/usr/bin/env bash
# Under Xvfb at 1366x768 with a window manager (openbox), the pictures of the
# screens whose deadlines, notices and texts a clerk reads, each made by the
# screenshot script of its screen into one folder:
#   esocial_agenda.png, esocial_agenda_edicao.png   the eSocial deadline days
#   esocial_certificados_*.png                        the certificates screen
#                                                     (its authorities file)
#   impostos_*.png, gps-1.png, ...                    the INSS screen, the notice
#                                                     before the slip and the slip
#   backup.png                                        the backup window's log
#   movimentos_*.png                                  the hours bank from the shift
#   scripts/screenshot_avisos_prazos.sh [build folder] [output folder]
# CAPTURA_TELA chooses the first display tried (99 by default).
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots/avisos_prazos}"
mkdir -p "$saida"
for tela in esocial_agenda esocial_certificados impostos backup movimentos; do
  "$raiz/scripts/screenshot_$tela.sh" "$build" "$saida"
done
