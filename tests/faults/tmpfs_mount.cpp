/*
 * Gives tests a small disk that can fill up, turn read-only or vanish, by way of tmpfs and bind
 * mounts. Failed steps throw with the text of errno, while the destructors detach without checking
 * the result. fill() and make_room() work as a pair on one filler file.
 */
#include "tests/faults/tmpfs_mount.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace faults {
namespace {

constexpr char kFiller[] = "/FILLER";

[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

}  // namespace

TmpfsMount::TmpfsMount(std::string folder, int size_kib)
    : folder_(std::move(folder)), options_("size=" + std::to_string(size_kib) + "k") {
  if (::mount("veltracor-faults", folder_.c_str(), "tmpfs", 0, options_.c_str()) != 0) {
    fail("cannot mount a tmpfs on " + folder_);
  }
}

TmpfsMount::~TmpfsMount() {
  if (mounted_) {
    ::umount2(folder_.c_str(), MNT_DETACH);
  }
}

void TmpfsMount::unmount() {
  if (::umount2(folder_.c_str(), MNT_DETACH) != 0) {
    fail("cannot unmount " + folder_);
  }
  // Keeps the destructor from detaching whatever has been mounted on the folder since.
  mounted_ = false;
}

BindMount::BindMount(const std::string& source, std::string target) : target_(std::move(target)) {
  if (::mount(source.c_str(), target_.c_str(), nullptr, MS_BIND, nullptr) != 0) {
    fail("cannot bind " + source + " to " + target_);
  }
}

BindMount::~BindMount() { ::umount2(target_.c_str(), MNT_DETACH); }

void TmpfsMount::remount(bool read_only) {
  // Without MS_RDONLY the remount makes it writable again; the same options keep the size limit.
  const unsigned long flags = MS_REMOUNT | (read_only ? MS_RDONLY : 0);
  if (::mount("veltracor-faults", folder_.c_str(), "tmpfs", flags, options_.c_str()) != 0) {
    fail("cannot remount " + folder_);
  }
}

void TmpfsMount::fill() {
  const std::string path = folder_ + kFiller;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    fail("cannot create " + path);
  }
  const std::string block(4096, 'x');
  // A short write still counts as progress, so the loop goes on until a write stores nothing.
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  // Saved because close() may change errno, and put back below for fail() to report.
  const int write_errno = errno;
  ::close(fd);
  if (write_errno != ENOSPC) {
    errno = write_errno;
    fail("filling " + folder_ + " did not end in ENOSPC");
  }
}

void TmpfsMount::make_room() {
  if (::unlink((folder_ + kFiller).c_str()) != 0) {
    fail("cannot remove the filler of " + folder_);
  }
}

bool enter_private_mount_namespace() {
  // The order matters: unshare comes first, so that making the mounts private touches only the new
  // namespace. Without that second step, mounts copied as shared would pass later changes back to
  // the host.
  return ::unshare(CLONE_NEWNS) == 0 &&
         ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

}  // namespace faults
