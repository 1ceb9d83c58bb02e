#!/usr/bin/env bash
# Cuts the site's screen font out of Debian's Unifont (fonts-unifont, GPL-2+): the glyphs the
# text screen can show (code page 437 as Unicode) and a few neighbours, as WOFF2.
# Needs fonts-unifont, python3-fonttools and python3-brotli; the result is kept in the repository.
set -euo pipefail
cd "$(dirname "$0")"
/usr/bin/python3 -m fontTools.subset /usr/share/fonts/opentype/unifont/unifont.otf \
  --unicodes='U+0020-007E,U+00A0-00FF,U+0192,U+0393-03C9,U+2000-206F,U+207F,U+20A7,U+2190-21FF,U+2200-22FF,U+2302,U+2310,U+2320-2321,U+2500-25FF,U+263A-266B' \
  --flavor=woff2 --layout-features='' --no-hinting --desubroutinize --no-prune-unicode-ranges \
  --output-file=screen.woff2
cp /usr/share/doc/fonts-unifont/copyright screen-font-copyright.txt
cp /usr/share/common-licenses/GPL-2 screen-font-GPL-2.txt
