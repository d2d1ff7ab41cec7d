#!/usr/bin/env bash
# `cmake --install` into a temporary prefix, then the installed programs as a user runs
# them, with HOME and XDG_DATA_HOME in a temporary folder and no JARAS_DATA_ROOT:
# - with a read-only program folder (an installed program) the data root and
#   Profiles/Data.txt are in the user's data location, and jaras opens what jaras-cli made;
# - beside a writable program folder (a portable copy) they are beside the program;
# - the installed menu entry and AppStream metainfo pass their validators when present.
#   test_install.sh BUILD_DIR
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'chmod -R u+w "$tmp"; rm -rf "$tmp"' EXIT
fail() {
    echo "test_install: $*" >&2
    exit 1
}

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/jaras bin/jaras-cli bin/jaras-clock-sim \
    share/jaras/bg.png share/jaras/splash.png share/jaras/port.mp3 share/jaras/jaras.png \
    share/applications/jaras.desktop share/metainfo/org.jaras.Jaras.metainfo.xml \
    share/icons/hicolor/scalable/apps/jaras.svg share/icons/hicolor/256x256/apps/jaras.png \
    share/icons/hicolor/48x48/apps/jaras.png share/man/man1/jaras-cli.1.gz; do
    [[ -s "$prefix/$file" ]] || fail "cmake --install did not put $file in place"
done
cli=$prefix/bin/jaras-cli

# The man page is jaras-cli's own help: its options and every command's help.
man_page=$(gzip -dc "$prefix/share/man/man1/jaras-cli.1.gz")
grep -q '^\.TH JARAS\\-CLI 1' <<<"$man_page" || fail "the man page has no title line"
for command in 'init NAME' 'folder import PATH' 'alarm add \[options\]' 'program \[' 'delay \[N\]'; do
    grep -q "^\.SS \"$command" <<<"$man_page" || fail "the man page has no section for '$command'"
done

unset JARAS_DATA_ROOT
export HOME=$tmp/home
export XDG_DATA_HOME=$HOME/.local/share
user_data=$XDG_DATA_HOME/jaras
mkdir -p "$HOME"

# An installed program: its folder is read-only.
chmod a-w "$prefix/bin"
# Read the whole help before matching: `grep -q` stops at the first line, and with
# pipefail the help's later writes into the closed pipe would fail the test.
help_text=$("$cli" --help) || fail "the installed jaras-cli --help failed"
grep -q '^Usage: jaras-cli' <<<"$help_text" || fail "the installed jaras-cli --help printed no usage"
made=$("$cli" init School) || fail "jaras-cli init failed with a read-only program folder"
[[ "$made" == "$user_data/All_Data/School" ]] || fail "init made '$made', not in the user's data location $user_data"
[[ -f "$user_data/All_Data/School/data/Bell_Periods.mdb" ]] || fail "no database in $made"
[[ ! -e "$prefix/bin/All_Data" ]] || fail "an installed program wrote All_Data beside itself"
"$cli" table add "Term 1" >/dev/null
dumped=$("$cli" dump 2>/dev/null) || fail "jaras-cli dump failed"
[[ "$dumped" == "$user_data/Profiles/Data.txt" ]] || fail "dump wrote '$dumped', not Profiles/Data.txt in $user_data"
# The window program finds the data folder that jaras-cli made: it opens it, takes its
# picture and closes, instead of asking for a first data folder.
JARAS_SCREENSHOT=$tmp/jaras.png timeout 120 "$prefix/bin/jaras" || fail "the installed jaras ended with status $?"
[[ -s "$tmp/jaras.png" ]] || fail "the installed jaras saved no picture of its window"
[[ ! -e "$prefix/bin/All_Data" ]] || fail "the installed jaras wrote All_Data beside itself"

# A portable copy: the program folder is writable and takes the data.
chmod u+w "$prefix/bin"
made=$("$cli" init Portable) || fail "jaras-cli init failed beside a writable program folder"
[[ "$made" == "$prefix/bin/All_Data/Portable" ]] || fail "init made '$made', not in All_Data beside the program"
[[ ! -e "$user_data/All_Data/Portable" ]] || fail "a portable copy wrote into the user's data location"
"$cli" table add "Term 1" >/dev/null
dumped=$("$cli" dump 2>/dev/null) || fail "jaras-cli dump failed beside a writable program folder"
[[ "$dumped" == "$prefix/bin/Profiles/Data.txt" ]] || fail "dump wrote '$dumped', not Profiles/Data.txt beside the program"

# JARAS_DATA_ROOT still overrides both.
made=$(JARAS_DATA_ROOT=$tmp/chosen "$cli" init Chosen)
[[ "$made" == "$tmp/chosen/Chosen" ]] || fail "with JARAS_DATA_ROOT, init made '$made'"

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/jaras.desktop"
else
    echo "test_install: desktop-file-validate is missing; the menu entry was not validated" >&2
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$prefix/share/metainfo/org.jaras.Jaras.metainfo.xml"
else
    echo "test_install: appstreamcli is missing; the metainfo was not validated" >&2
fi
echo "test_install: passed"
