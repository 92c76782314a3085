/*
 * Translates errno values into the program's own error numbers through a constant table searched
 * from the top. Several errno values may share one number, as ENOSPC, EDQUOT and EFBIG do. The
 * value comes in as an argument and errno itself is not read here, so a caller must save errno
 * before another call can change it.
 */
#include "console/host/errno_number.h"

#include <cerrno>

#include "console/error_numbers.h"

namespace console {
namespace {

struct ErrnoNumber {
  int errno_value;
  int number;
};
// How the host's failures read on the PC; anything else is a device I/O
// error.
// clang-format off
constexpr ErrnoNumber errno_numbers[] = {
  {ENOENT,       error::file_not_found},
  {EACCES,       error::permission_denied},
  {EPERM,        error::permission_denied},
  {EROFS,        error::permission_denied},
  {EBUSY,        error::permission_denied},
  {ETXTBSY,      error::permission_denied},
  {EAGAIN,       error::permission_denied},
  {ENOSPC,       error::disk_full},
  {EDQUOT,       error::disk_full},
  {EFBIG,        error::disk_full},
  {EIO,          error::disk_media_error},
  {ENOMEM,       error::out_of_memory},
  {EMFILE,       error::too_many_files},
  {ENFILE,       error::too_many_files},
  {EMLINK,       error::too_many_files},
  {ENOMEDIUM,    error::disk_not_ready},
  {ENXIO,        error::disk_not_ready},
  {ENODEV,       error::disk_not_ready},
  {ESTALE,       error::disk_not_ready},
  {ETIMEDOUT,    error::device_timeout},
  {EISDIR,       error::path_file_access_error},
  {ELOOP,        error::path_file_access_error},
  {EXDEV,        error::path_file_access_error},  // a link leading out of its folder
  {ENOTDIR,      error::path_not_found},
  {ENAMETOOLONG, error::bad_file_name},
  {EINVAL,       error::bad_file_name},
};
// clang-format on

}  // namespace

int error_number_for_errno(int errno_value) {
  // The first matching row wins, so a second row for the same errno value would have no effect. A
  // value without a row, 0 included, falls through to device_io_error.
  for (const auto& entry : errno_numbers) {
    if (entry.errno_value == errno_value) {
      return entry.number;
    }
  }
  return error::device_io_error;
}

}  // namespace console
