#pragma once

#include <string>
#include <vector>

namespace console {

// The folders that something is mounted on, in the order of mounting
// (the kernel lists mounts so), read with libmount; none when the table
// cannot be read.
std::vector<std::string> mounted_folders(const std::string& mount_table = "/proc/self/mountinfo");

// The folders that the file system table (/etc/fstab, or LIBMOUNT_FSTAB)
// names as mount points; none when it cannot be read.
std::vector<std::string> fstab_mount_points();

}  // namespace console
