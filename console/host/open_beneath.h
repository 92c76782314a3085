#pragma once

#include <string>

namespace console {

// How a name is resolved beneath a folder: by the kernel (openat2 with
// RESOLVE_BENEATH), or by a walk that checks each step itself, for
// kernels without openat2 and for its tests.
enum class BeneathResolution { kernel, checked_walk };

// Opens `relative_path` below the folder open as `folder_fd`, following
// symbolic links only while they stay beneath the folder: a link that
// leads out of it (by "..", or an absolute target) fails with EXDEV, more
// than 40 links with ELOOP. `flags` are open(2)'s. The descriptor, or -1
// with errno set.
int open_beneath(int folder_fd, const std::string& relative_path, int flags);
int open_beneath(int folder_fd, const std::string& relative_path, int flags,
                 BeneathResolution resolution);

}  // namespace console
