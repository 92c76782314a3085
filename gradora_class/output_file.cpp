#include "gradora_class/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "console/files/pc_name.h"
#include "console/screen/codepage437.h"

namespace gradora {
namespace {

std::string reason() { return std::strerror(errno); }

bool write_all(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t done = ::write(descriptor, bytes.data(), bytes.size());
    if (done < 0 && errno == EINTR) {
      continue;
    }
    if (done <= 0) {
      if (done == 0) {
        errno = EIO;
      }
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(done));
  }
  return true;
}

// The folder and the name a path stands for, its symbolic links followed
// as far as they lead (a link to a file that is not there yet leads to
// where the file would be made).
struct Place {
  std::string folder;
  std::string name;
};

std::string folder_part(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_part(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

Place place_of(std::string path) {
  char target[PATH_MAX];
  for (int links = 0; links < 40; ++links) {
    const ssize_t length = ::readlink(path.c_str(), target, sizeof target - 1);
    if (length < 0) {
      break;
    }
    const std::string next(target, static_cast<std::size_t>(length));
    path = next.starts_with("/") ? next : folder_part(path) + "/" + next;
  }
  return {folder_part(path), name_part(path)};
}

bool same_folder(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// "MODE.PRG" or "a score file" when the name spells one as an 8.3 name.
std::optional<std::string> data_file_kind(const std::string& name) {
  const auto short_name = console::parse_short_name(console::cp437::from_utf8(name));
  if (!short_name) {
    return std::nullopt;
  }
  if (short_name->text() == "MODE.PRG") {
    return "the mode file";
  }
  if (short_name->extension == "ECG") {
    return "a score file";
  }
  return std::nullopt;
}

std::optional<std::string> write_to_standard_output(std::string_view bytes) {
  if (!write_all(STDOUT_FILENO, bytes)) {
    return "cannot write to standard output: " + reason();
  }
  return std::nullopt;
}

std::optional<std::string> write_directly(const std::string& file, std::string_view bytes) {
  const int descriptor = ::open(file.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    return "cannot write " + file + ": " + reason();
  }
  const bool written = write_all(descriptor, bytes);
  const int write_errno = errno;
  const bool closed = ::close(descriptor) == 0;
  if (!written || !closed) {
    errno = written ? errno : write_errno;
    return "cannot write " + file + ": " + reason();
  }
  return std::nullopt;
}

// The permissions of the file replaced, else those the umask gives a new
// file.
mode_t mode_for(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0) {
    return status.st_mode & 07777;
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

std::optional<std::string> replace_regular(const std::string& file, std::string_view bytes) {
  const Place place = place_of(file);
  const std::string target = place.folder + "/" + place.name;
  std::string temporary = place.folder + "/." + place.name + ".XXXXXX";
  const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (descriptor < 0) {
    return "cannot write " + file + ": " + reason();
  }
  const bool written = ::fchmod(descriptor, mode_for(target)) == 0 &&
                       write_all(descriptor, bytes) && ::fsync(descriptor) == 0;
  const int write_errno = errno;
  const bool closed = ::close(descriptor) == 0;
  if (written && closed && ::rename(temporary.c_str(), target.c_str()) == 0) {
    return std::nullopt;
  }
  if (!written) {
    errno = write_errno;
  }
  const std::string failure = "cannot write " + file + ": " + reason();
  ::unlink(temporary.c_str());
  return failure;
}

}  // namespace

std::optional<std::string> refusal_of_output(const std::string& file,
                                             const std::vector<std::string>& drive_folders) {
  if (file == "-") {
    return std::nullopt;
  }
  const Place place = place_of(file);
  const std::optional<std::string> kind = data_file_kind(place.name);
  if (!kind) {
    return std::nullopt;
  }
  for (const std::string& folder : drive_folders) {
    if (!folder.empty() && same_folder(place.folder, folder)) {
      return "will not write over " + *kind + ": " + file;
    }
  }
  return std::nullopt;
}

std::optional<std::string> write_output(const std::string& file, std::string_view bytes) {
  if (file == "-") {
    return write_to_standard_output(bytes);
  }
  struct stat status {};
  if (::stat(file.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    return write_directly(file, bytes);
  }
  return replace_regular(file, bytes);
}

}  // namespace gradora
