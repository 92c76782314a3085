#!/bin/sh
# Every screen of gradora as a real terminal (tmux) shows it, colours,
# blinking and the cursor's place included, against the recorded goldens,
# for one terminal type. VELTRACOR_RECORD_GOLDENS=1 writes the goldens
# instead of comparing. With ROWS 24 the window is a row short: every
# screen must be its golden without one blank row.
#   screen_goldens_test.sh GRADORA DEMO_FOLDER GOLDEN_FOLDER TERM [ROWS]
set -eu
gradora=$1
demo=$2
goldens=$3/$4
term=$4
e2e_rows=${5:-25}
. "$(dirname "$0")/tmux_harness.sh"

data="$e2e_dir/data"
mkdir "$data"
cp "$demo"/*.ECG "$data/"
printf 'PHYSIOLOGY,DOE\r\n' > "$data/1009.ECG"  # ends before its fields do
[ "${VELTRACOR_RECORD_GOLDENS:-0}" = 1 ] && mkdir -p "$goldens"

# The screen with its colours, then where the cursor stands and whether it
# shows.
screen_now() {
  e2e_screen_with_colours
  echo "cursor $(e2e_pane '#{cursor_y},#{cursor_x} shown=#{cursor_flag}')"
}

# Waits until the screen holds `text` and has stopped changing, then
# compares it with (or records it as) the golden `name`.
snap() {
  wait_for "$2"
  snaps=$((snaps + 1))
  previous=""
  current=$(screen_now)
  while [ "$current" != "$previous" ]; do
    sleep 0.2
    previous=$current
    current=$(screen_now)
  done
  if [ "${VELTRACOR_RECORD_GOLDENS:-0}" = 1 ]; then
    printf '%s\n' "$current" > "$goldens/$1.txt"
    return
  fi
  printf '%s\n' "$current" > "$e2e_dir/$1.txt"
  python3 "$(dirname "$0")/screen_cells.py" "$goldens/$1.txt" "$e2e_dir/$1.txt" $own_colours $short_window > "$e2e_dir/$1.diff" ||
    fail "screen $1 differs from its golden on $term: $(head -20 "$e2e_dir/$1.diff")"
}

# The Linux console's own colours are light grey on black.
own_colours=
case $term in linux*) own_colours=own-colours-are-grey-on-black ;; esac

short_window=
[ "$e2e_rows" = 25 ] || short_window=one-blank-row-left-out

snaps=0

keys() { e2e_tmux send-keys -t e2e "$@"; }

e2e_start "$term"
e2e_run "cd '$data' && VELTRACOR_DRIVE_B='$e2e_dir/no-diskette' VELTRACOR_PRINTER=file:$e2e_dir/printed $gradora"
snap no_mode_file "RESET DATA DISK DRIVE!"
keys x
snap menu "ENTER CHOICE :"
keys 3
snap menu_typed "ENTER CHOICE : 3"
keys Enter
snap menu_mode_3 "---->"
keys 6 Enter
snap drive_choice "SPECIFY DISK DRIVES"
keys 2 Enter
snap menu_drive_c "[ = C:]"
keys 5 Enter
snap score_drive "READY PRINTER AND PAPER"
keys Enter
snap listing "FOLLOWING TEST FILES"
keys Enter
snap id_entry "ENTER I.D. NUMBER :"
keys 1 0 0 2
snap id_typed "ENTER I.D. NUMBER :  1002"
keys Enter
snap sheet_1002 "DO YOU WISH TO PRINT"
keys Y
snap after_print "ENTER I.D. NUMBER :"
keys 1 0 0 4 Enter
snap sheet_1004 "DO YOU WISH TO PRINT"
keys N
wait_for "ENTER I.D. NUMBER :"
keys 7 7 Enter
snap file_not_found "FILE NOT FOUND"
keys Enter
wait_for "READY PRINTER AND PAPER"
keys Escape
snap menu_again "ENTER CHOICE :"
keys 6 Enter 1 Enter
wait_for "[ = B:]"
keys 5 Enter
wait_for "READY PRINTER AND PAPER"
keys Enter
snap no_diskette "DISK DRIVE NOT READY"
mkdir "$e2e_dir/no-diskette"
cp "$data/1001.ECG" "$e2e_dir/no-diskette/"
keys x
snap listing_b "1001"
keys Enter
wait_for "ENTER I.D. NUMBER :"
keys Escape
wait_for "ENTER CHOICE :"
keys Escape
snap leave_question "CHANGE CONFIGURATION"
keys Escape
expect_terminal_restored 0 "leaving without a save"

# A score file that ends early: named on the message line, then the drive
# screen for the next I.D.
printf '4,"C:"\r\n' > "$data/MODE.PRG"
e2e_run "cd '$data' && $gradora"
keys 5 Enter
wait_for "READY PRINTER AND PAPER"
keys Enter
wait_for "FOLLOWING TEST FILES"
keys Enter
wait_for "ENTER I.D. NUMBER :"
keys 1 0 0 9 Enter
snap damaged_score_file "IS DAMAGED"
keys Space
wait_for "READY PRINTER AND PAPER"
e2e_tmux kill-server

echo "screen goldens on $term at $e2e_rows rows: all $snaps screens as recorded"
