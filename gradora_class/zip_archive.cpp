/*
 * Writes each table to a numbered file in a private temporary folder, has libzip pack those files
 * into an archive beside them, and copies the finished archive to the target. Failures travel up
 * as text, empty meaning success, and the outermost function puts the target's name in front.
 */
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
std::string add_files(zip_t* archive, const std::vector<CsvFile>& files,
                      const std::string& folder) {
  // Read once, so that all entries carry the same time however long the writing takes.
  const std::time_t made_at = std::time(nullptr);
  for (std::size_t i = 0; i < files.size(); ++i) {
    const CsvFile& file = files[i];
    // Numbered by position, so an entry name with a slash or a repeated name cannot disturb the
    // temporary path.
    const std::string path = folder + "/" + std::to_string(i) + ".csv";
    std::ofstream text(path, std::ios::binary);
    file.write(text);
    // Closing flushes the buffer, so a full disk shows in the stream state tested next.
    text.close();
    // libzip gives an entry the mode of its file: rw-rw-rw-, as the archive
    // has always had it.
    if (!text || ::chmod(path.c_str(), kEntryMode) != 0) {
      return "cannot write the temporary file " + path;
    }
    // libzip reads the file only in zip_close, so it must stay in place until then; -1 means up to
    // the file's end.
    zip_source_t* data = zip_source_file(archive, path.c_str(), 0, -1);
    if (data == nullptr) {
      return reason(archive);
    }
    const zip_int64_t index = zip_file_add(archive, file.name.c_str(), data, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      // The archive owns the source only once the add has succeeded.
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
                         const std::string& zip_path) {
  int error = 0;
  zip_t* archive = zip_open(zip_path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) {
    zip_error_t why;
    zip_error_init_with_code(&why, error);
    std::string text = zip_error_strerror(&why);
    zip_error_fini(&why);
    return text;
  }
  const std::string failure = add_files(archive, files, folder);
  if (!failure.empty()) {
    zip_discard(archive);
    return failure;
  }
  // Compressing and writing happen here. A failed close leaves the archive open, so its error text
  // is copied before the discard frees it.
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
  const PrivateTemporaryFolder folder("zip");
  if (folder.path().empty()) {
    return target + ": no temporary folder for the archive";
  }
  const std::string zip_path = folder.path() + "/archive.zip";
  if (const std::string why = make_archive(files, folder.path(), zip_path); !why.empty()) {
    return target + ": " + why;
  }
  return copy_to_output(target, zip_path);
}

}  // namespace gradora
