#!/usr/bin/env bash
# The Windows packages under wine, each made afresh by cpack and used in a copy of the build's
# wine prefix, so that nothing stays behind in it:
#   zip:       unpacked, it holds exactly the expected files; a program and the menu run from it.
#   installer: installed silently with /S under Program Files; a program and the menu run from
#              there, the Start menu holds the menu's entry, the uninstaller is registered; then
#              uninstalled silently with /S, and the folder, the entry and the key are gone.
#   windows_package_test.sh zip|installer <build folder> <version> <expected list> <wine loader>
#                           <wineserver> <wine prefix>
set -euo pipefail
kind=$1
build=$2
version=$3
expected=$4
wine_loader=$5
wineserver=$6
build_prefix=$7
work=$(mktemp -d)
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
finish() {
  "$wineserver" -k >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap finish EXIT
# Copied while other tests run programs in it: their temporary files are left out, and a file
# that changes or goes while it is read is no fault (tar's status 1).
mkdir "$WINEPREFIX"
{ tar -C "$build_prefix" --exclude='./drive_c/users/*/Temp/*' --ignore-failed-read \
    --warning=no-file-changed --warning=no-file-removed -cf - . || [ $? -eq 1 ]; } |
  tar -C "$WINEPREFIX" -xf -

# The screen of a scripted fibonacci_terms for n = 10, as on every platform.
fibonacci_screen() {
  printf '%s\n' 'Berechnung beliebiger Folgenglieder aus der Fibonacci-Folge' '' \
    'Bitte n eingeben: 10' '' 'Das 10. Folgenglied lautet: 55' '' 'Aufrufe: 9'
  printf '\n%.0s' {8..25}
}
# The programs in a folder run scripted: fibonacci_terms alone, and gcd_recursive through the
# menu, which finds it beside itself.
check_programs_in() {
  local folder=$1 screen row
  screen=$(printf '10\r\r' | "$wine_loader" "$folder/fibonacci_terms.exe"; echo x)
  diff -u <(fibonacci_screen; echo x) - <<<"$screen" ||
    { echo "fibonacci_terms.exe from the $kind gives another screen"; return 1; }
  row=$(printf '10\r12\r18\r\r0' | "$wine_loader" "$folder/schulmathematik.exe" | sed -n 8p)
  [ "$row" = "ggT = 6" ] || { echo "the menu's gcd_recursive from the $kind: row 8 is '$row'"; return 1; }
}
# The files under a folder, one per line in byte order.
files_under() { (cd "$1" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort); }

case $kind in
  zip)
    generator=ZIP
    package_name="schulmathematik-$version-windows-x64.zip"
    ;;
  installer)
    generator=NSIS64
    package_name="schulmathematik-$version-setup.exe"
    ;;
  *)
    echo "no such package: $kind"
    exit 2
    ;;
esac
cpack -G "$generator" -B "$work/packages" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" "$work"/packages/_CPack_Packages/*/*/NSISOutput.log 2>/dev/null; exit 1; }
package="$work/packages/$package_name"
[ -f "$package" ] || { echo "cpack made no $package_name:"; ls "$work/packages"; exit 1; }

if [ "$kind" = zip ]; then
  # One folder named as the zip, which holds everything.
  mkdir "$work/unpacked"
  (cd "$work/unpacked" && cmake -E tar xf "$package")
  folder="$work/unpacked/schulmathematik-$version-windows-x64"
  [ "$(ls "$work/unpacked")" = "$(basename "$folder")" ] ||
    { echo "the zip's top level is not one folder: $(ls "$work/unpacked")"; exit 1; }
  diff -u "$expected" <(files_under "$folder")
  # The texts in Windows' line ends, each line of them.
  for text in LIESMICH.txt README.txt LICENSE.txt; do
    if grep -qv $'\r$' "$folder/$text"; then
      echo "$text has a line without CR LF"
      exit 1
    fi
  done
  check_programs_in "$folder"
  exit 0
fi

drive_c="$WINEPREFIX/drive_c"
folder="$drive_c/Program Files/Schulmathematik"
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Schulmathematik/Schulmathematik.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Schulmathematik'
# A value of the uninstall key, empty when there is none (reg says so on standard output).
registered() {
  local value
  value=$("$wine_loader" reg query "$uninstall_key" /v "$1" 2>/dev/null) || return 0
  tr -d '\r' <<<"$value"
}
key_exists() { "$wine_loader" reg query "$uninstall_key" >/dev/null 2>&1; }

# An installer and an uninstaller may leave processes behind them (the uninstaller runs a copy
# of itself): each step waits for the prefix to be idle.
"$wine_loader" "$package" /S
"$wineserver" -w
[ -d "$folder" ] || { echo "nothing installed under Program Files"; ls "$drive_c/Program Files"; exit 1; }
diff -u <(sed '$a Uninstall.exe' "$expected" | LC_ALL=C sort) <(files_under "$folder")
check_programs_in "$folder"
[ -f "$shortcut" ] || { echo "no Start menu entry: ${shortcut#"$drive_c/"}"; exit 1; }
grep -q 'schulmathematik\.exe' "$shortcut" || { echo "the Start menu entry does not start the menu"; exit 1; }
uninstall_string=$(registered UninstallString)
grep -qF 'C:\Program Files\Schulmathematik\Uninstall.exe' <<<"$uninstall_string" ||
  { echo "the uninstaller is not registered: $uninstall_string"; exit 1; }
grep -qF "Schulmathematik $version" <<<"$(registered DisplayName)" ||
  { echo "the registered name: $(registered DisplayName)"; exit 1; }

"$wine_loader" "$folder/Uninstall.exe" /S
"$wineserver" -w
[ ! -e "$folder" ] || { echo "left behind by the uninstaller:"; (cd "$folder" && find .); exit 1; }
[ ! -e "$(dirname "$shortcut")" ] || { echo "the Start menu folder is left behind"; exit 1; }
! key_exists || { echo "the uninstall key is left behind"; exit 1; }
