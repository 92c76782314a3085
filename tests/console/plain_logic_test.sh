#!/usr/bin/env bash
# The Console's plain logic must reach the host only through the ports:
# its libraries may not refer to a wrapper of a file, process, device,
# clock or environment call. Arguments: the static libraries to check.
set -euo pipefail
forbidden='^(open|open64|openat|openat2|creat|read|pread|write|pwrite|close|fsync|fdatasync|lseek|stat|lstat|fstat|fstatat|statx|opendir|readdir|closedir|mkstemp|rename|renameat|unlink|unlinkat|mkdir|chmod|fchmod|chown|fchown|execv|execve|execvp|posix_spawn|posix_spawnp|fork|vfork|waitpid|kill|poll|select|ioctl|tcgetattr|tcsetattr|clock_gettime|gettimeofday|time|localtime_r|getenv|secure_getenv|setenv|system|popen|dlopen)(@.*)?$'
status=0
for library in "$@"; do
  found=$(nm -u "$library" | awk '{print $2}' | grep -E "$forbidden" | sort -u || true)
  if [ -n "$found" ]; then
    echo "$library refers to host calls:" $found
    status=1
  fi
done
[ $status -eq 0 ] && echo "plain: $*"
exit $status
