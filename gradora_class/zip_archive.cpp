#include "gradora_class/zip_archive.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <ctime>
#include <fstream>

#include "gradora_class/output_file.h"

namespace gradora {
namespace {

constexpr mode_t kEntryMode = 0666;

std::string reason(zip_t* archive) { return zip_strerror(archive); }

// Each file's text into the folder, then into the archive.
std::string add_files(zip_t* archive, const std::vector<CsvFile>& files, const std::string& folder,
                      std::vector<std::string>& made) {
  const std::time_t made_at = std::time(nullptr);
  for (const CsvFile& file : files) {
    const std::string path = folder + "/" + std::to_string(made.size()) + ".csv";
    made.push_back(path);
    std::ofstream text(path, std::ios::binary);
    file.write(text);
    text.close();
    // libzip gives an entry the mode of its file: rw-rw-rw-, as the archive
    // has always had it.
    if (!text || ::chmod(path.c_str(), kEntryMode) != 0) {
      return "cannot write the temporary file " + path;
    }
    zip_source_t* data = zip_source_file(archive, path.c_str(), 0, -1);
    if (data == nullptr) {
      return reason(archive);
    }
    const zip_int64_t index = zip_file_add(archive, file.name.c_str(), data, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(data);
      return reason(archive);
    }
    if (zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), made_at, 0) < 0) {
      return reason(archive);
    }
  }
  return "";
}

// The archive as `zip_path`; an error text when it could not be made.
std::string make_archive(const std::vector<CsvFile>& files, const std::string& folder,
                         const std::string& zip_path, std::vector<std::string>& made) {
  int error = 0;
  zip_t* archive = zip_open(zip_path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) {
    zip_error_t why;
    zip_error_init_with_code(&why, error);
    std::string text = zip_error_strerror(&why);
    zip_error_fini(&why);
    return text;
  }
  const std::string failure = add_files(archive, files, folder, made);
  if (!failure.empty()) {
    zip_discard(archive);
    return failure;
  }
  if (zip_close(archive) < 0) {
    const std::string text = reason(archive);
    zip_discard(archive);
    return text;
  }
  return "";
}

}  // namespace

std::optional<std::string> write_zip_archive(const std::vector<CsvFile>& files,
                                             const std::string& target) {
  const std::string folder = private_temporary_folder("zip");
  if (folder.empty()) {
    return target + ": no temporary folder for the archive";
  }
  const std::string zip_path = folder + "/archive.zip";
  std::vector<std::string> made;
  std::optional<std::string> failure;
  if (const std::string why = make_archive(files, folder, zip_path, made); !why.empty()) {
    failure = target + ": " + why;
  } else {
    failure = copy_to_output(target, zip_path);
  }
  for (const std::string& path : made) {
    std::remove(path.c_str());
  }
  std::remove(zip_path.c_str());
  ::rmdir(folder.c_str());
  return failure;
}

}  // namespace gradora
