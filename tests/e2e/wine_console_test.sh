#!/usr/bin/env bash
# polyvista.exe writing to a console under Wine: for each console output
# code page (chcp 850, 437, 1252, 65001) the help text must show ü, ä, ö and
# ß correctly. Wine's console on a pseudo terminal (script) hands the
# console's characters to the terminal as UTF-8, so the words are looked for
# in UTF-8.
# Usage: wine_console_test.sh POLYVISTA_EXE WINE_LOADER
set -euo pipefail

exe=$1
wine=$2
if ! command -v script >/dev/null 2>&1; then
  echo "SKIP: script is not installed (package bsdutils)"
  exit 77
fi

cd "$(dirname "$exe")"
name=$(basename "$exe")
for codePage in 850 437 1252 65001; do
  shown=$(LANG=C.UTF-8 timeout 60 script -qc \
    "\"$wine\" cmd /c \"chcp $codePage >nul & $name /?\"" /dev/null </dev/null)
  for word in "für" "Größe" "nächste" "möglicherweise" "groß"; do
    if ! grep -q -- "$word" <<<"$shown"; then
      echo "FAIL: code page $codePage: the console does not show \"$word\""
      exit 1
    fi
  done
done
echo "PASS: the console shows the umlauts in code pages 850, 437, 1252 and 65001"
