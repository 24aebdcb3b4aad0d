#!/usr/bin/env bash
# Draws the programs' own icons (folha, Mudalor, Plenvik) with ImageMagick:
# a payroll sheet with a round badge (a coin with a "C", an arrow, a check
# mark), drawn at 256 pixels and reduced to the sizes kept here. Run it only
# to change the drawing; the build uses the PNG files.
set -euo pipefail
cd "$(dirname "$0")"
folha=(-fill '#fbfbfb' -stroke '#6b7380' -strokewidth 8 -draw "path 'M 36,12 L 164,12 L 220,68 L 220,244 L 36,244 Z'"
       -fill '#d5dae0' -strokewidth 6 -draw "path 'M 164,12 L 164,68 L 220,68 Z'"
       -stroke none -fill '#2f7d4f' -draw "rectangle 62,42 146,62"
       -fill '#9aa3ad' -draw "rectangle 62,86 194,98" -draw "rectangle 62,114 194,126" -draw "rectangle 62,142 124,154"
       -draw "rectangle 62,170 108,182" -draw "rectangle 62,198 100,210")
# The badge's disc, in its fill and rim colours.
disco() { disco=(-fill "$1" -stroke "$2" -strokewidth 8 -draw "circle 178,188 178,130"); }
desenha() {
  local nome="$1" s
  shift
  convert -size 256x256 xc:none "${folha[@]}" "$@" -strip "/tmp/$nome-256.png"
  for s in 16 24 32 48 128; do
    convert "/tmp/$nome-256.png" -filter Lanczos -resize "${s}x${s}" -depth 8 -strip -define png:exclude-chunks=date,time "$nome-$s.png"
  done
  rm -f "/tmp/$nome-256.png"
}
# folha: a coin with a "C" (a ring opened on the right).
disco '#f4bf3a' '#a86b12'
desenha folha "${disco[@]}" -fill none -stroke '#fff3c4' -strokewidth 4 -draw "circle 178,188 178,142" \
  -stroke '#8a5208' -strokewidth 13 -draw "circle 178,188 178,160" \
  -fill '#f4bf3a' -stroke none -draw "polygon 178,188 210,163 210,213"
# Mudalor, the importer: an arrow into the sheet.
disco '#3b78c4' '#1f4f8a'
desenha mudalor "${disco[@]}" -fill white -stroke none \
  -draw "polygon 146,178 180,178 180,156 214,188 180,220 180,198 146,198"
# Plenvik, the repairer: a check mark.
disco '#3f9a4a' '#26672f'
desenha plenvik "${disco[@]}" -stroke white -strokewidth 16 -draw "line 150,190 170,212" \
  -draw "line 168,212 207,166"
