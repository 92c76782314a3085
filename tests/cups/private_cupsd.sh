#!/bin/sh
# Runs a CUPS test binary against a private scheduler: its own ServerRoot in
# a temporary folder, listening only on a socket there, with a raw queue
# "veltest" and an A4 queue "veltest-a4" whose text goes through the
# distribution's text filter to PDF, both fed by a small test backend. The
# backend copies each job to $VELTRACOR_CUPS_JOBS/job-ID.txt, its title to
# job-ID.title and its options to job-ID.options, or does what
# the words in $VELTRACOR_CUPS_CONTROL say:
#   media-empty  reports the printer out of paper and stops the queue
#   hang         takes the job and never finishes it
#   hold SECONDS prints this one job after that many seconds, so that the
#                jobs sent meanwhile wait behind it; they print at once
# Exit 77 (skipped) only when cupsd is not installed.
#
# usage: private_cupsd.sh TEST_BINARY [ARGUMENTS...]
set -eu

cupsd=$(command -v cupsd || true)
if [ -z "$cupsd" ] && [ -x /usr/sbin/cupsd ]; then
  cupsd=/usr/sbin/cupsd
fi
if [ -z "$cupsd" ]; then
  echo "SKIPPED: cupsd is not installed (Debian package cups-daemon)"
  exit 77
fi
for tool in lpadmin lpstat; do
  if ! command -v "$tool" >/dev/null && [ ! -x "/usr/sbin/$tool" ]; then
    echo "private_cupsd.sh: $tool is missing (Debian package cups-client)" >&2
    exit 1
  fi
done
PATH=$PATH:/usr/sbin

# The scheduler's own helpers and filters: the folder cupsd was built with.
system_bin=
for candidate in /usr/lib/cups /usr/libexec/cups /usr/lib64/cups; do
  if [ -x "$candidate/daemon/cups-exec" ]; then
    system_bin=$candidate
    break
  fi
done
if [ -z "$system_bin" ]; then
  echo "private_cupsd.sh: cannot find the CUPS server programs (daemon/cups-exec)" >&2
  exit 1
fi

# A short path: the socket name must fit in sun_path (108 bytes). The
# backend runs from here, so TMPDIR must allow running programs.
root=$(mktemp -d "${TMPDIR:-/tmp}/vcups.XXXXXX")
# The filters run as the scheduler's user, which must reach them and the spool.
chmod 0755 "$root"
cupsd_pid=
stop_scheduler() {
  if [ -n "$cupsd_pid" ]; then
    kill "$cupsd_pid" 2>/dev/null || true
    wait "$cupsd_pid" 2>/dev/null || true
    cupsd_pid=
  fi
}
clean_up() {
  status=$?
  stop_scheduler
  if [ "$status" -ne 0 ] && [ -f "$root/log/error_log" ]; then
    echo "--- scheduler log (last lines) ---" >&2
    tail -n 40 "$root/log/error_log" >&2
  fi
  rm -rf "$root"
}
trap clean_up EXIT
trap 'exit 1' INT TERM HUP

socket=$root/cups.sock
mkdir -p "$root/etc" "$root/spool/tmp" "$root/cache" "$root/state" "$root/log" \
  "$root/bin/backend" "$root/jobs"
for part in cgi-bin daemon driver filter monitor notifier; do
  if [ -e "$system_bin/$part" ]; then
    ln -s "$system_bin/$part" "$root/bin/$part"
  fi
done
printf 'ok\n' >"$root/control"

# cupsd refuses to run jobs as root; as root it runs them as lp, and a
# backend readable by its owner only runs as root and can write here.
if [ "$(id -u)" -eq 0 ]; then
  run_user="lp"
  run_group="lp"
  system_group=root
  id lp >/dev/null 2>&1 || { run_user=daemon; run_group=daemon; }
else
  run_user=$(id -un)
  run_group=$(id -gn)
  system_group=$run_group
fi

cat >"$root/bin/backend/veltest" <<BACKEND
#!/bin/sh
# Device discovery asks without arguments.
if [ \$# -eq 0 ]; then
  echo 'direct veltest "Unknown" "VELTRACOR test backend"'
  exit 0
fi
mode= seconds=
read -r mode seconds <'$root/control' || true
case "\$mode" in
  media-empty)
    echo "STATE: +media-empty-error" >&2
    echo "ERROR: out of paper" >&2
    exit 4 ;;
  hang)
    exec sleep 60 ;;
  hold)
    printf 'ok\\n' >'$root/control'
    sleep "\$seconds" ;;
esac
echo "STATE: -media-empty-error" >&2
job='$root/jobs'/job-\$1
printf '%s' "\$3" >"\$job.title"
printf '%s' "\$5" >"\$job.options"
if [ \$# -ge 6 ]; then cat "\$6"; else cat; fi >"\$job.part"
mv "\$job.part" "\$job.txt"
BACKEND
chmod 0700 "$root/bin/backend/veltest"

cat >"$root/etc/cups-files.conf" <<EOF_FILES
ServerRoot $root/etc
ServerBin $root/bin
DataDir /usr/share/cups
RequestRoot $root/spool
TempDir $root/spool/tmp
CacheDir $root/cache
StateDir $root/state
ErrorLog $root/log/error_log
AccessLog $root/log/access_log
PageLog $root/log/page_log
Printcap $root/printcap
User $run_user
Group $run_group
SystemGroup $system_group
EOF_FILES

cat >"$root/etc/cupsd.conf" <<EOF_CONF
LogLevel debug
Listen $socket
Browsing No
BrowseLocalProtocols none
DefaultShared No
WebInterface No
DefaultAuthType None
ErrorPolicy stop-printer
DefaultPaperSize A4
PreserveJobHistory Yes
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF_CONF

"$cupsd" -f -c "$root/etc/cupsd.conf" -s "$root/etc/cups-files.conf" &
cupsd_pid=$!

export CUPS_SERVER="$socket"
# The clients read client.conf and lpoptions from here, not from /etc/cups.
export CUPS_SERVERROOT="$root/etc"
export HOME="$root"
unset LPDEST PRINTER VELTRACOR_PRINTER || true

tries=0
# lpstat -r ends with 0 also while the scheduler is not answering yet.
until lpstat -r 2>/dev/null | grep -q 'scheduler is running'; do
  tries=$((tries + 1))
  if [ "$tries" -gt 100 ] || ! kill -0 "$cupsd_pid" 2>/dev/null; then
    echo "private_cupsd.sh: the private cupsd did not start" >&2
    exit 1
  fi
  sleep 0.1
done

lpadmin -p veltest -E -v veltest:/jobs
lpadmin -d veltest
# A PDF printer on the scheduler's default paper, A4: text/plain reaches it
# through texttopdf.
pdf_ppd=/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd
if [ -f "$pdf_ppd" ] && [ -x "$system_bin/filter/texttopdf" ]; then
  lpadmin -p veltest-a4 -E -v veltest:/jobs -P "$pdf_ppd" -o PageSize=A4 2>/dev/null
  export VELTRACOR_CUPS_A4_QUEUE=veltest-a4
fi

export VELTRACOR_CUPS_QUEUE=veltest
export VELTRACOR_CUPS_JOBS="$root/jobs"
export VELTRACOR_CUPS_CONTROL="$root/control"

# The tests of a scheduler without printers, then of one that has gone,
# run last, after taking the queues away and then stopping it.
"$@" --gtest_filter='-*SchedulerGone*:*WithoutPrinters*'
lpadmin -x veltest
if [ -n "${VELTRACOR_CUPS_A4_QUEUE:-}" ]; then
  lpadmin -x "$VELTRACOR_CUPS_A4_QUEUE"
fi
"$@" --gtest_filter='*WithoutPrinters*'
stop_scheduler
"$@" --gtest_filter='*SchedulerGone*'
