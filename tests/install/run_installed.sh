# Checks that the suite installed under the prefix works: a program and the menu run scripted,
# every name opens the one manual page, --version answers, and the links of the README and its
# pages lead somewhere.
# Sourced by the install tests.

# The expected list with the site's files under share/schulmathematik/site/ when the web build
# has made the site (its list of files, sw.js last), in byte order.
#   expected_files <expected list> <the web build's site_files.txt>
expected_files() {
  local expected=$1 site_list=$2
  {
    cat "$expected"
    if [ -f "$site_list" ]; then
      { cat "$site_list"; echo sw.js; } | sed 's|^|share/schulmathematik/site/|'
    fi
  } | LC_ALL=C sort
}

# The installed site is the web build's, file for file; without a web build, none is installed.
check_installed_site() {
  local prefix=$1 site_list=$2
  local site="$prefix/share/schulmathematik/site" file
  if [ ! -f "$site_list" ]; then
    echo "no web build: the site is not installed"
    return 0
  fi
  for file in $(cat "$site_list") sw.js; do
    cmp -s "$(dirname "$site_list")/site/$file" "$site/$file" ||
      { echo "the installed site's $file is not the web build's"; return 1; }
  done
}
check_installed_suite() {
  local prefix=$1
  local row
  row=$(printf '12\r18\r\r' | "$prefix/bin/gcd_recursive" | sed -n 8p)
  [ "$row" = "ggT = 6" ] || { echo "installed gcd_recursive: row 8 is '$row'"; return 1; }
  row=$(printf '10\r12\r18\r\r0' | "$prefix/bin/schulmathematik" | sed -n 8p)
  [ "$row" = "ggT = 6" ] || { echo "installed menu's gcd_recursive: row 8 is '$row'"; return 1; }
  # Outputs are taken whole before they are matched: a grep -q that stops early would cut the
  # writer's pipe, which pipefail counts as a failure.
  grep -q '^schulmathematik (schulmathematik) ' <<<"$("$prefix/bin/schulmathematik" --version)" ||
    { echo "installed menu: no --version"; return 1; }
  local link
  link=$(readlink "$prefix/share/man/man1/gcd_recursive.1.gz")
  [ "$link" = "schulmathematik.1.gz" ] || { echo "gcd_recursive.1.gz links to '$link'"; return 1; }
  grep -q '^\.TH SCHULMATHEMATIK 1' <<<"$(gzip -dc "$prefix/share/man/man1/schulmathematik.1.gz")" ||
    { echo "the manual page has no title line"; return 1; }
  # Every file the installed README and its pages link to lies where the link points.
  local doc="$prefix/share/doc/schulmathematik" page target
  for page in "$doc/README.md" "$doc"/docs/*.md; do
    for target in $(grep -oE '\]\([^):#]+[)#]' "$page" | sed 's/^](//; s/[)#]$//' | sort -u); do
      [ -f "$(dirname "$page")/$target" ] ||
        { echo "the installed ${page#"$doc/"} links to $target, which is not installed"; return 1; }
    done
  done
}
