// The save, the listing, a printed sheet and the command line's outputs on
// the file systems a teacher's stick or share really has, each through its FUSE driver: FAT (read
// back afterwards with mtools, as another PC reads the stick), exFAT, NTFS, and a network share
// over sshfs from an sshd on 127.0.0.1. None of them keeps a file's owner and mode as a Linux disk
// does. Runs as root in a mount namespace of its own (main enters it); the images lie on a private
// tmpfs.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "console/host/file_printer.h"
#include "tests/fakes/temp_folder.h"
#include "tests/faults/fault_scenario.h"
#include "tests/faults/helper_process.h"
#include "tests/faults/read_back.h"
#include "tests/faults/tmpfs_mount.h"

namespace {

using faults::bytes_of;
using faults::names_in;
using faults::trimmed;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kSkipped = 77;
constexpr int kScratchKib = 96 * 1024;
constexpr auto kMountPatience = 15s;
const char* const kOldModeFile = "3,\"C:\"\r\n";
const char* const kNewModeFile = "1,\"C:\"\r\n";
const char* const kScoreFile = "PHYSIOLOGY,DOE,JANE,1001,18,2,4,11\r\n";

bool is_mount_point(const fs::path& folder) {
  struct stat own {
  }, parent{};
  return ::stat(folder.c_str(), &own) == 0 && ::stat(folder.parent_path().c_str(), &parent) == 0 &&
         own.st_dev != parent.st_dev;
}

// The mount table wakes a poll when it changes, so this sleeps until the
// driver has mounted its volume, or `patience` is over.
bool wait_for_mount(const fs::path& folder, std::chrono::milliseconds patience) {
  const int table = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
  const auto deadline = std::chrono::steady_clock::now() + patience;
  bool mounted = is_mount_point(folder);
  while (!mounted && table >= 0 && std::chrono::steady_clock::now() < deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd changed{table, POLLPRI, 0};
    ::poll(&changed, 1, static_cast<int>(left.count()) + 1);
    char discard[4096];
    ::lseek(table, 0, SEEK_SET);
    while (::read(table, discard, sizeof discard) > 0) {
    }
    mounted = is_mount_point(folder);
  }
  if (table >= 0) {
    ::close(table);
  }
  return mounted;
}

// A free port on the loopback address, as the kernel hands one out.
int free_loopback_port() {
  const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  int port = 0;
  if (::bind(s, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(s);
  return port;
}

// An sshd on 127.0.0.1 that lets root in with a key of its own; it ends
// with the test.
class LoopbackSshd {
 public:
  explicit LoopbackSshd(const fs::path& folder) : folder_(folder), port_(free_loopback_port()) {
    const std::string log = (folder / "sshd.log").string();
    for (const char* key : {"host_key", "client_key"}) {
      faults::run_command({"ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", path(key)}, log);
    }
    fs::copy_file(folder / "client_key.pub", folder / "authorized_keys");
    std::ofstream(folder / "sshd_config")
        << "ListenAddress 127.0.0.1\nPort " << port_ << "\nHostKey " << path("host_key")
        << "\nAuthorizedKeysFile " << path("authorized_keys")
        << "\nPidFile none\nPermitRootLogin prohibit-password\nPasswordAuthentication no\n"
           "StrictModes no\nUsePAM no\nSubsystem sftp internal-sftp\n";
    // The privilege separation folder that a Debian boot makes.
    made_privsep_ = fs::create_directory("/run/sshd");
    server_.emplace(
        std::vector<std::string>{"/usr/sbin/sshd", "-D", "-e", "-f", path("sshd_config")}, log);
  }
  ~LoopbackSshd() {
    server_.reset();
    if (made_privsep_) {
      fs::remove("/run/sshd");
    }
  }
  LoopbackSshd(const LoopbackSshd&) = delete;
  LoopbackSshd& operator=(const LoopbackSshd&) = delete;

  // sshfs's command for `remote` on this server: ssh tries for a few
  // seconds while the server is still starting.
  std::vector<std::string> sshfs(const fs::path& remote, const fs::path& mount_point) const {
    return {"sshfs",
            "-f",
            "-p",
            std::to_string(port_),
            "-o",
            "IdentityFile=" + path("client_key") +
                ",StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null,BatchMode=yes,"
                "ConnectionAttempts=10",
            "root@127.0.0.1:" + remote.string(),
            mount_point.string()};
  }

 private:
  std::string path(const char* name) const { return (folder_ / name).string(); }

  fs::path folder_;
  int port_;
  bool made_privsep_ = false;
  std::optional<faults::HelperProcess> server_;
};

// One kind of volume: how its image is made, and the driver's command that
// mounts it in the foreground.
struct Volume {
  const char* name;
  std::vector<std::string> (*make)(const std::string& image);
  std::vector<std::string> (*mount)(const std::string& image, const std::string& folder);
};

const Volume kVolumes[] = {
    {"FAT",
     [](const std::string& image) -> std::vector<std::string> {
       return {"mkfs.vfat", "-F", "32", "-C", "-n", "CLASSA", image, "40960"};
     },
     [](const std::string& image, const std::string& folder) -> std::vector<std::string> {
       return {"fusefat", "-f", "-o", "rw+", image, folder};
     }},
    {"exFAT",
     [](const std::string& image) -> std::vector<std::string> {
       return {"sh", "-c", "truncate -s 16M \"$1\" && mkfs.exfat -L CLASSA \"$1\"", "sh", image};
     },
     // As root the driver mounts block devices only: the image through a
     // loop device, given back when the driver ends.
     [](const std::string& image, const std::string& folder) -> std::vector<std::string> {
       return {"sh",
               "-c",
               "device=$(losetup -f --show \"$1\") || exit 1; mount.exfat-fuse -d \"$device\" "
               "\"$2\"; status=$?; losetup -d \"$device\"; exit $status",
               "sh",
               image,
               folder};
     }},
    {"NTFS",
     [](const std::string& image) -> std::vector<std::string> {
       return {"sh", "-c", "truncate -s 16M \"$1\" && mkntfs -F -Q -q -L CLASSA \"$1\"", "sh",
               image};
     },
     [](const std::string& image, const std::string& folder) -> std::vector<std::string> {
       return {"ntfs-3g", "-o", "no_detach", image, folder};
     }},
};

class ForeignFileSystem : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_.emplace(holder_.path().string(), kScratchKib);
    fs::create_directory(mount_point());
  }

  fs::path scratch() const { return holder_.path(); }
  fs::path mount_point() const { return scratch() / "mounted"; }
  std::string log() const { return (scratch() / (log_name_ + ".log")).string(); }
  void log_as(const std::string& name) { log_name_ = name; }

  // Starts the driver and waits for its volume.
  void mount(const std::vector<std::string>& command) {
    driver_.emplace(command, log());
    ASSERT_TRUE(wait_for_mount(mount_point(), kMountPatience))
        << command.front() << " mounted nothing:\n"
        << bytes_of(log());
  }

  // Unmounts and waits for the driver to have written its volume back.
  void unmount() {
    ASSERT_EQ(::umount2(mount_point().c_str(), 0), 0);
    EXPECT_EQ(driver_->wait_for_end(10s), 0) << bytes_of(log());
    driver_.reset();
  }

 private:
  test::TempFolder holder_;
  std::optional<faults::TmpfsMount> scratch_;
  std::string log_name_ = "driver";
  std::optional<faults::HelperProcess> driver_;
};

// Leaving after a change of mode saves MODE.PRG over the old one, and no
// temporary file is left beside it.
void expect_save_lands(const fs::path& folder) {
  std::ofstream(folder / "MODE.PRG", std::ios::binary) << kOldModeFile;
  const auto names_before = names_in(folder);
  faults::FaultScenario g(folder.string());
  g.keys("1\r\x1b\r");
  EXPECT_EQ(g.run(), 0);
  EXPECT_TRUE(g.keyboard.used_up());
  EXPECT_EQ(trimmed(g.row(24)), "");
  EXPECT_EQ(bytes_of(folder / "MODE.PRG"), kNewModeFile);
  EXPECT_EQ(names_in(folder), names_before);
}

// Choice 5 lists the score file, its sheet shows, and Y prints it into a
// printer file on the same volume.
void expect_listing_and_sheet(const fs::path& folder) {
  std::ofstream(folder / "1001.ECG", std::ios::binary) << kScoreFile;
  const fs::path printed = folder / "PRINTED.TXT";
  console::FilePrinter printer(printed.string());
  faults::FaultScenario g(folder.string());
  g.use_printer(printer);
  g.keys("5\r\r");
  g.at_next_wait([&] { EXPECT_EQ(trimmed(g.row(3)), "1001.ECG"); });
  g.keys("\r1001\r");
  g.at_next_wait([&] { EXPECT_NE(g.row(15).find("SCORE : 90.0 %"), std::string::npos); });
  g.keys("Y\x1b\x1b");
  EXPECT_EQ(g.run(), 0);
  EXPECT_TRUE(g.keyboard.used_up());
  const std::string sheet = bytes_of(printed);
  EXPECT_NE(sheet.find("DOE"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("JANE"), std::string::npos) << sheet;
}

// The command line's outputs written onto the stick that holds the class,
// each twice, so that a file made and a file replaced are both tried: the
// gradebook, the report, one PDF and a folder of them (where the second
// run numbers its files rather than replacing them).
void expect_outputs_land(const fs::path& folder, const std::string& log) {
  const auto names_before = names_in(folder);
  fs::create_directory(folder / "SHEETS");
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    for (const auto& [option, target] : {std::pair{"--csv", "CLASS.CSV"},
                                         {"--report", "REPORT.TXT"},
                                         {"--pdf", "CLASS.PDF"},
                                         {"--pdf", "SHEETS/"}}) {
      SCOPED_TRACE(option + std::string(" ") + target);
      fs::remove(log);
      EXPECT_EQ(faults::run_command({"sh", "-c", "cd \"$0\" && exec \"$@\" </dev/null",
                                     folder.string(), GRADORA, option, target},
                                    log),
                0)
          << bytes_of(log);
    }
  }
  EXPECT_NE(bytes_of(folder / "CLASS.CSV").find("DOE"), std::string::npos);
  EXPECT_NE(bytes_of(folder / "REPORT.TXT").find("PHYSIOLOGY"), std::string::npos);
  EXPECT_TRUE(bytes_of(folder / "CLASS.PDF").starts_with("%PDF-"));
  EXPECT_EQ(names_in(folder / "SHEETS"),
            (std::set<std::string>{"1001-DOE-JANE.pdf", "1001-DOE-JANE-2.pdf"}));
  auto names_after = names_before;
  names_after.insert({"CLASS.CSV", "REPORT.TXT", "CLASS.PDF", "SHEETS"});
  EXPECT_EQ(names_in(folder), names_after);
}

TEST_F(ForeignFileSystem, SaveListingSheetAndOutputsOnEachStick) {
  for (const Volume& volume : kVolumes) {
    SCOPED_TRACE(volume.name);
    log_as(volume.name);
    const std::string image = (scratch() / (std::string(volume.name) + ".img")).string();
    ASSERT_EQ(faults::run_command(volume.make(image), log()), 0) << bytes_of(log());
    mount(volume.mount(image, mount_point().string()));
    expect_save_lands(mount_point());
    expect_listing_and_sheet(mount_point());
    expect_outputs_land(mount_point(), (scratch() / "gradora.log").string());
    unmount();
  }
}

// Another PC reads the FAT stick through its own code (mtools, and the
// file system check): MODE.PRG with the new mode, the score file beside
// it, and nothing for a check to mend.
TEST_F(ForeignFileSystem, AnotherPcReadsTheSavedFatStick) {
  const std::string image = (scratch() / "FAT.img").string();
  ASSERT_EQ(faults::run_command(kVolumes[0].make(image), log()), 0) << bytes_of(log());
  mount(kVolumes[0].mount(image, mount_point().string()));
  expect_save_lands(mount_point());
  expect_listing_and_sheet(mount_point());
  unmount();

  const std::string read_back = (scratch() / "read-back").string();
  ASSERT_EQ(faults::run_command({"mtype", "-i", image, "::MODE.PRG"}, read_back), 0)
      << bytes_of(read_back);
  EXPECT_EQ(bytes_of(read_back), kNewModeFile);
  const std::string listing = (scratch() / "listing").string();
  ASSERT_EQ(faults::run_command({"mdir", "-i", image, "-b", "::"}, listing), 0);
  EXPECT_NE(bytes_of(listing).find("MODE.PRG"), std::string::npos) << bytes_of(listing);
  EXPECT_NE(bytes_of(listing).find("1001.ECG"), std::string::npos) << bytes_of(listing);
  EXPECT_EQ(faults::run_command({"fsck.vfat", "-n", image}, log()), 0) << bytes_of(log());
}

TEST_F(ForeignFileSystem, SaveListingSheetAndOutputsOnANetworkShare) {
  const fs::path exported = scratch() / "exported";
  fs::create_directory(exported);
  LoopbackSshd server(scratch());
  mount(server.sshfs(exported, mount_point()));
  expect_save_lands(mount_point());
  expect_listing_and_sheet(mount_point());
  expect_outputs_land(mount_point(), (scratch() / "gradora.log").string());
  unmount();
  EXPECT_EQ(bytes_of(exported / "MODE.PRG"), kNewModeFile);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::geteuid() != 0) {
    std::puts("SKIPPED: mounting volumes needs root");
    return kSkipped;
  }
  if (::access("/dev/fuse", R_OK | W_OK) != 0) {
    std::puts("SKIPPED: no /dev/fuse");
    return kSkipped;
  }
  if (!faults::enter_private_mount_namespace()) {
    std::puts("SKIPPED: no private mount namespace (unshare refused)");
    return kSkipped;
  }
  return RUN_ALL_TESTS();
}
