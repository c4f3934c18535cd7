#!/bin/sh
# Words per CPU-second of ej-translate over a large English text (the machine's licence texts and
# manual pages), beside Debian's apertium eng-spa on the same text when it is installed (it is not
# a build or CI dependency: apt-get install apertium apertium-eng-spa).
#   bench/translation/throughput.sh BUILD_DIR [WORK_DIR]
set -eu
build=${1:?build dir}
work=${2:-$(mktemp -d)}
text=$work/english.txt
if [ ! -s "$text" ]; then
  for f in /usr/share/common-licenses/*; do [ -L "$f" ] || cat "$f"; done > "$text"
  for p in bash gcc cmake ninja git tar find grep sed make gdb ssh rsync curl wget python3 perl ls cp mv \
           man apt dpkg systemctl journalctl less ps top openssl sudo mount ip tmux xargs sort diff patch \
           gzip xz zip unzip objdump readelf ccache flex bison m4 gpg; do
    MANWIDTH=100 man -P cat "$p" 2>/dev/null | col -b >> "$text" || true
  done
fi
echo "text: $(wc -w < "$text") words"
/usr/bin/time -f "ej-translate: %U s user, %S s system, peak %M KB" \
  "$build/tools/ej-translate/ej-translate" --text "$text" > "$work/japanese.txt"
if command -v apertium > /dev/null && apertium -l | grep -qx ' *eng-spa'; then
  /usr/bin/time -f "apertium eng-spa: %U s user, %S s system, peak %M KB" \
    apertium eng-spa "$text" > "$work/spanish.txt"
else
  echo "apertium eng-spa is not installed"
fi
