#!/usr/bin/env bash
# The Debian package, built with CPack from the build tree: its fields and
# files, its manual pages and desktop entries, its programs run from a
# scratch root in a real terminal (no library path, nothing of the build
# tree), and, as root in CI, a real install and removal.
# Arguments: the build tree, the source tree.
set -euo pipefail
# A text is handed to grep -q whole (<<<), never through a pipe: grep stops
# reading at its match, and the writer's next write would then end it by
# SIGPIPE, which pipefail counts as a failed check.
build_dir=$1
source_dir=$2
. "$source_dir/tests/e2e/tmux_harness.sh"

scratch=$e2e_dir/scratch
mkdir -p "$scratch"

# --- The package and its fields.
cpack --config "$build_dir/CPackConfig.cmake" -B "$scratch/cpack" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack failed"; }
debs=("$scratch"/cpack/veltracor_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single veltracor_*.deb: ${debs[*]}"
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = veltracor ] || fail "Package is '$(field Package)'"
case "$(field Maintainer)" in *?" <"*@*">") ;; *) fail "Maintainer is '$(field Maintainer)'" ;; esac
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
depended_packages=$(echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//')
for library in libtinfo6 libsdl2-2.0-0 libcups2 libstdc++6; do
  grep -qxF "$library" <<<"$depended_packages" || fail "Depends lacks $library: $depends"
done

# --- Its files: every one expected is there, owned by root, and nothing
# lies outside /usr.
dpkg-deb --contents "$deb" >"$scratch/contents"
while read -r mode path; do
  grep -qE "^$mode root/root .* \./usr/$path( |$)" "$scratch/contents" ||
    fail "package lacks ./usr/$path ($mode, root/root)"
done <<'EOF'
-rwxr-xr-x bin/gradora
-rwxr-xr-x bin/lumivent
-rwxr-xr-x bin/ECG
-rwxr-xr-x bin/veltracor-quiz
-rwxr-xr-x bin/veltracor-teacher
-rwxr-xr-x sbin/veltracor-classroom
-rwxr-xr-x lib/veltracor/veltracor-print
-rwxr-xr-x lib/veltracor/gradora-class
-rw-r--r-- share/veltracor/PHEART.PIC
-rw-r--r-- share/veltracor/demo/MODE.PRG
-rw-r--r-- share/veltracor/demo/1001.ECG
-rw-r--r-- share/man/man1/gradora.1.gz
-rw-r--r-- share/man/man1/lumivent.1.gz
-rw-r--r-- share/man/man8/veltracor-classroom.8.gz
lrwxrwxrwx share/man/man1/veltracor-quiz.1.gz -> lumivent.1.gz
lrwxrwxrwx share/man/man1/veltracor-teacher.1.gz -> gradora.1.gz
lrwxrwxrwx share/man/man1/ECG.1.gz -> lumivent.1.gz
-rw-r--r-- share/applications/veltracor-quiz.desktop
-rw-r--r-- share/applications/veltracor-teacher.desktop
-rw-r--r-- share/icons/hicolor/scalable/apps/veltracor.svg
-rw-r--r-- share/bash-completion/completions/gradora
-rw-r--r-- share/metainfo/org.example.veltracor.metainfo.xml
-rw-r--r-- share/doc/veltracor/copyright
-rw-r--r-- share/doc/veltracor/changelog.gz
EOF
outside=$(awk '{print $6}' "$scratch/contents" | grep -vE '^\./usr/' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"

# --- Debian's own checks: no error or warning from lintian, which reads a
# package's copyright, changelog, binaries and manual pages.
lintian --fail-on error,warning --no-tag-display-limit "$deb" >"$scratch/lintian" 2>&1 ||
  fail "lintian: $(cat "$scratch/lintian")"

root=$scratch/root
dpkg-deb -x "$deb" "$root"

# The machine-readable copyright and the changelog where Debian wants them.
doc=$root/usr/share/doc/veltracor
head -1 "$doc/copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "copyright is not machine-readable: $(head -1 "$doc/copyright")"
grep -q "^veltracor ($(dpkg-deb -f "$deb" Version))" <<<"$(zcat "$doc/changelog.gz" | sed -n 1p)" ||
  fail "the changelog does not start with this version: $(zcat "$doc/changelog.gz" | head -1)"

# The software centre's description of the two desktop entries.
metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
[ -f "${metainfo[0]}" ] || fail "no AppStream metainfo"
report=$(appstreamcli validate --no-net --pedantic "${metainfo[@]}" 2>&1) ||
  fail "appstreamcli validate: $report"
for entry in veltracor-quiz veltracor-teacher; do
  grep -qF "<launchable type=\"desktop-id\">$entry.desktop</launchable>" "${metainfo[@]}" ||
    fail "the metainfo does not launch $entry.desktop"
done

# The print helper runs from the package and answers for a scheduler that
# is not there with its status for a printer not set up (100).
status=0
CUPS_SERVER=$scratch/no-scheduler "$root/usr/lib/veltracor/veltracor-print" check NOSUCHQUEUE "" \
  2>/dev/null || status=$?
[ "$status" -eq 100 ] || fail "the print helper ended with $status"
usr=$root/usr

# The installed gradora finds its command line in the libexec folder.
version=$("$usr/bin/gradora" --version) || fail "the installed gradora --version failed"
[ "$version" = "gradora (VELTRACOR) $(dpkg-deb -f "$deb" Version | sed 's/-.*//')" ] ||
  fail "the installed gradora --version said: $version"

# cmake --install to another prefix lays out the same tree as the package.
cmake --install "$build_dir" --prefix "$scratch/prefix" >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log"; fail "cmake --install failed"; }
layout_difference=$(diff <(cd "$usr" && find . | sort) <(cd "$scratch/prefix" && find . | sort)) ||
  fail "cmake --install and the package differ: $layout_difference"

# The title picture: its header, then exactly one display memory.
[ "$(stat -c %s "$usr/share/veltracor/PHEART.PIC")" = 16391 ] || fail "PHEART.PIC is not 16391 bytes"
[ "$(head -c 7 "$usr/share/veltracor/PHEART.PIC" | od -An -tx1 | tr -d ' \n')" = fd00b800000040 ] ||
  fail "PHEART.PIC header is not FD, B800, 0, 16384"

# The demo data is the one kept in the repository, and nothing that trying
# the demo or the chain left beside it: a score file typed into the
# stand-in quiz is a student's, and would reach every new quiz folder.
shipped_demo=$(cd "$usr/share/veltracor/demo" && find . -mindepth 1 | sed 's|^\./||' | sort)
expected_demo=$(printf '%s\n' 1001.ECG 1002.ECG 1003.ECG 1004.ECG 1005.ECG MODE.PRG | sort)
[ "$shipped_demo" = "$expected_demo" ] || fail "the package's demo folder holds: $shipped_demo"
if git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
  for file in $expected_demo; do
    git -C "$source_dir" show "HEAD:demo/$file" | cmp -s - "$usr/share/veltracor/demo/$file" ||
      fail "the package's demo/$file is not the one in the repository"
  done
fi

# --- Manual pages: gzipped, rendered without a warning, with their names.
for file in "$usr"/share/man/man1/gradora.1.gz "$usr"/share/man/man1/lumivent.1.gz \
  "$usr"/share/man/man8/veltracor-classroom.8.gz; do
  page=$(basename "$file" | sed 's/\.[18]\.gz$//')
  gzip -t "$file" || fail "$(basename "$file") is not gzip"
  warnings=$(zcat "$file" | groff -ww -man -Tutf8 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "groff warns on $(basename "$file" .gz): $warnings"
  warnings=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l "$file" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man warns on $(basename "$file" .gz): $warnings"
  grep -qF "\"$page - " <<<"$(lexgrog "$file")" || fail "no whatis line for $(basename "$file" .gz)"
done
grep -qF VELTRACOR_PRINTER <<<"$(MANWIDTH=80 man -l "$usr/share/man/man1/gradora.1.gz" 2>/dev/null)" ||
  fail "gradora(1) does not describe VELTRACOR_PRINTER"

# --- Desktop entries: valid, both in a terminal (gradora's screen, and the
# quiz after the title), each running its launcher found through PATH.
for entry in "$usr"/share/applications/*.desktop; do
  report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate $entry: $report"
  [ -z "$report" ] || fail "desktop-file-validate $entry: $report"
  grep -qx 'Terminal=true' "$entry" || fail "$entry does not run in a terminal"
done
# The entry's own command, before any action's.
exec_line() { sed -n '1,/^\[Desktop Action/ s/^Exec=//p' "$usr/share/applications/$1.desktop"; }
teacher_command=$(exec_line veltracor-teacher)
quiz_command=$(exec_line veltracor-quiz)
[ "${teacher_command%% *}" = veltracor-teacher ] || fail "teacher entry runs '$teacher_command'"
[ "${quiz_command%% *}" = veltracor-quiz ] || fail "quiz entry runs '$quiz_command'"

# --- The extracted programs in a real terminal, with no library path.
e2e_start
run_in() { e2e_run "unset LD_LIBRARY_PATH; cd '$1' && $2"; }

# Waits up to 20 s for a fixed text (the title runs a few seconds).
wait_long_for() {
  tries=0
  while ! e2e_screen | grep -qF -- "$1"; do
    tries=$((tries + 1))
    [ "$tries" -le 200 ] || fail "no '$1' on the screen"
    sleep 0.1
  done
}

# gradora in an empty folder: no MODE.PRG, so the first screen says so.
empty=$e2e_dir/empty
mkdir "$empty"
run_in "$empty" "VELTRACOR_PRINTER=file:$e2e_dir/sheets.txt '$usr/bin/gradora'"
wait_for "RESET DATA DISK DRIVE!"
e2e_tmux send-keys -t e2e Enter
wait_for "TEACHER OPTIONS"
e2e_tmux send-keys -t e2e Escape
expect_terminal_restored 0 "gradora from the package"
[ -z "$(ls -A "$empty")" ] || fail "gradora left files in an empty folder: $(ls -A "$empty")"

# The teacher's launcher's first start makes the quiz folder with MODE.PRG
# alone (test mode, drive C:), so that no demo student reaches a class's
# gradebook, and gradora there reads it.
home=$e2e_dir/home
mkdir "$home"
# As the desktop menu runs it: the entry's command, found through PATH.
run_in "$empty" "HOME='$home' VELTRACOR_PRINTER=file:$e2e_dir/sheets.txt PATH='$usr/bin':\$PATH $teacher_command"
wait_for "TEACHER OPTIONS"
quiz=$home/VELTRACOR
[ "$(ls -A "$quiz")" = MODE.PRG ] || fail "the first start made a quiz folder holding: $(ls -A "$quiz")"
cmp -s "$quiz/MODE.PRG" "$source_dir/demo/MODE.PRG" || fail "the launcher did not copy MODE.PRG"
[ -w "$quiz/MODE.PRG" ] || fail "the quiz folder's MODE.PRG is not the teacher's to save"
# Its first start wrote the settings file, every setting there and commented.
settings=$home/.config/veltracor/settings
[ -f "$settings" ] || fail "the launcher wrote no settings file"
for name in VELTRACOR_PRINTER VELTRACOR_DRIVE_C VELTRACOR_DRIVE_B VELTRACOR_FULLSCREEN VELTRACOR_TITLE; do
  grep -q "^#$name=" "$settings" || fail "$name is not in the settings file commented"
done
grep -q '^[^#]' "$settings" && fail "the settings file sets something: $(grep '^[^#]' "$settings")"
grep -qF "RESET DATA DISK DRIVE!" <<<"$(e2e_screen)" && fail "gradora found no MODE.PRG in the quiz folder"
e2e_row 10 | grep -qE '^ {8}----> +║  4\.  TEST MODE' || fail "mode 4 not marked: $(e2e_row 10)"
e2e_row 13 | grep -qF "[ = C:]" || fail "drive C: not shown: $(e2e_row 13)"
e2e_tmux send-keys -t e2e Escape
expect_terminal_restored 0 "gradora through its launcher"
[ "$(ls -A "$home" | tr "\n" " ")" = ".config VELTRACOR " ] || fail "the first start left in HOME: $(ls -A "$home")"
[ "$(ls -A "$home/.config/veltracor")" = settings ] || fail "the first start left in the settings folder: $(ls -A "$home/.config/veltracor")"

# The demo is the entry's action of its own: a folder apart with the five
# demo students, where gradora lists their score files; the class's folder
# stays as it was.
demo_command=$(sed -n '/^\[Desktop Action demo\]/,/^\[/ s/^Exec=//p' \
  "$usr/share/applications/veltracor-teacher.desktop")
[ "$demo_command" = "veltracor-teacher --demo" ] || fail "the teacher's demo action runs '$demo_command'"
run_in "$empty" "HOME='$home' VELTRACOR_PRINTER=file:$e2e_dir/sheets.txt PATH='$usr/bin':\$PATH $demo_command"
wait_for "TEACHER OPTIONS"
e2e_tmux send-keys -t e2e 5 Enter
wait_for "SCORES WILL BE READ FROM DRIVE C"
e2e_tmux send-keys -t e2e Enter
wait_for "THIS DISK CONTAINS THE FOLLOWING TEST FILES"
wait_for "1005.ECG"
e2e_tmux send-keys -t e2e Escape
wait_for "TEACHER OPTIONS"
e2e_tmux send-keys -t e2e Escape
expect_terminal_restored 0 "gradora in the demo folder"
[ "$(cd "$home/VELTRACOR-demo" && ls -A | sort | tr '\n' ' ')" = \
  "1001.ECG 1002.ECG 1003.ECG 1004.ECG 1005.ECG MODE.PRG " ] ||
  fail "the demo folder holds: $(ls -A "$home/VELTRACOR-demo")"
[ "$(ls -A "$quiz")" = MODE.PRG ] || fail "the demo reached the quiz folder: $(ls -A "$quiz")"

# The quiz entry's command in the same folder: lumivent (headless), Enter,
# and the ECG beside it takes over, reads MODE.PRG and writes a score file
# there; then the launcher holds the window until Enter.
run_in "$empty" "HOME='$home' VELTRACOR_ALLOW_HEADLESS=1 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy PATH='$usr/bin':\$PATH $quiz_command"
sleep 0.5
e2e_tmux send-keys -t e2e Enter
wait_long_for "ECG QUIZ (STAND-IN)"
wait_for "MODE 4: TEST MODE"
wait_for "I.D. NUMBER :"
e2e_tmux send-keys -t e2e 4321 Enter
wait_for "LAST NAME :"
e2e_tmux send-keys -t e2e DOE Enter
wait_for "FIRST NAME :"
e2e_tmux send-keys -t e2e JANE Enter
wait_for "SCORE FILE C:4321.ECG WRITTEN"
wait_for "Press Enter to close this window."
grep -qF "status=" <<<"$(e2e_screen)" && fail "the quiz window was not held open"
e2e_tmux send-keys -t e2e Enter
wait_for "status=0"
grep -qF '"DOE","JANE","4321"' "$quiz/4321.ECG" || fail "no score file 4321.ECG in the quiz folder"

# The printer chosen in the settings file, with no variable set: the sheets
# go where the file says; a variable set wins over it.
sed "s|^#VELTRACOR_PRINTER=.*|VELTRACOR_PRINTER=file:$e2e_dir/from-settings.txt|" \
  "$settings" >"$settings.new" && mv "$settings.new" "$settings"
(cd "$quiz" && env -u VELTRACOR_PRINTER HOME="$home" "$usr/bin/gradora" --print-all </dev/null) ||
  fail "--print-all with the printer in the settings file failed"
grep -qF "NUMBER : 4321" "$e2e_dir/from-settings.txt" || fail "no sheet where the settings file says"
(cd "$quiz" && HOME="$home" VELTRACOR_PRINTER="file:$e2e_dir/from-variable.txt" \
  "$usr/bin/gradora" --print-all </dev/null) || fail "--print-all with the variable failed"
cmp -s "$e2e_dir/from-settings.txt" "$e2e_dir/from-variable.txt" ||
  fail "the variable did not win over the settings file"

# --- A real install and removal, as root in CI only, never over a veltracor
# already installed; the trap takes it away again if a check fails.
if [ "$(id -u)" != 0 ] || [ -z "${CI:-}${VELTRACOR_REAL_INSTALL:-}" ]; then
  echo "real install skipped (needs root and CI or VELTRACOR_REAL_INSTALL=1)"
elif dpkg-query -W -f='${Status}' veltracor 2>/dev/null | grep -q installed; then
  echo "real install skipped: veltracor is installed on this machine already"
else
  installed_here=0
  remove_again() {
    if [ "$installed_here" = 1 ]; then
      dpkg -r veltracor >/dev/null 2>&1 || true
    fi
    e2e_cleanup
  }
  trap remove_again EXIT
  installed_here=1
  dpkg -i "$deb" >"$scratch/dpkg-i.log" 2>&1 || { cat "$scratch/dpkg-i.log"; fail "dpkg -i failed"; }
  [ "$(dpkg-query -W -f='${Status}' veltracor)" = "install ok installed" ] || fail "not installed"
  [ "$(man -w gradora)" = /usr/share/man/man1/gradora.1.gz ] || fail "man does not find gradora(1)"
  dpkg -L veltracor >"$scratch/owned"
  grep -qx /usr/share/veltracor/PHEART.PIC "$scratch/owned" || fail "dpkg -L lacks PHEART.PIC"

  # Installed, through PATH, in a fresh quiz folder.
  rm -rf "$home" && mkdir "$home"
  run_in "$empty" "HOME='$home' VELTRACOR_PRINTER=file:$e2e_dir/sheets.txt PATH=/usr/bin:/bin veltracor-teacher"
  wait_for "TEACHER OPTIONS"
  e2e_row 13 | grep -qF "[ = C:]" || fail "installed gradora: drive C: not shown"
  e2e_tmux send-keys -t e2e Escape
  expect_terminal_restored 0 "installed gradora"

  dpkg -r veltracor >"$scratch/dpkg-r.log" 2>&1 || { cat "$scratch/dpkg-r.log"; fail "dpkg -r failed"; }
  installed_here=0
  if dpkg-query -W -f='${Status}' veltracor 2>/dev/null | grep -q 'ok installed'; then
    fail "still installed after dpkg -r"
  fi
  while read -r path; do
    if [ -e "$path" ] && [ ! -d "$path" ] || [ -L "$path" ]; then
      fail "$path is left after removal"
    fi
  done <"$scratch/owned"
  [ ! -e /usr/share/veltracor ] || fail "/usr/share/veltracor is left after removal"
  echo "real install and removal: done"
fi

echo "package end-to-end: all checks passed"
