#include "engine/assets/atomic_write.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/device/private_file.h"

namespace fs = std::filesystem;

namespace {

struct AtomicWriteTemps : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "quillmere-atomic-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void Touch(const std::string& name) { std::ofstream(dir / name) << "half"; }
  // The id of a process that has ended.
  static pid_t DeadPid() {
    pid_t pid = fork();
    if (pid == 0) _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
  }
};

}  // namespace

// Both atomic writers: the shared one and the owner-only one.
struct Writer {
  const char* name;
  bool (*write)(const fs::path&, std::string_view, std::string*);
  fs::perms mode;
};
const Writer kWriters[] = {
    {"shared", engine::WriteFileAtomic,
     fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read},
    {"private", engine::WritePrivateFileAtomic, fs::perms::owner_read | fs::perms::owner_write},
};

// A temporary file a killed program left behind is removed by the next write of the same file; those
// of live processes and of other files stay.
TEST_F(AtomicWriteTemps, AbandonedTemporaryOfTheSameFileIsRemoved) {
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.name);
    for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
    const std::string dead = ".song.mp3." + std::to_string(DeadPid()) + ".Ab12Cd";
    const std::string live = ".song.mp3." + std::to_string(getppid()) + ".Zz98Yy";
    const std::string own = ".song.mp3." + std::to_string(getpid()) + ".Qq11Ww";
    const std::string other = ".song.mp3.old." + std::to_string(DeadPid()) + ".Ab12Cd";
    const std::string unnumbered = ".song.mp3.Ab12Cd";
    for (const auto& n : {dead, live, own, other, unnumbered}) Touch(n);

    std::string error;
    ASSERT_TRUE(w.write(dir / "song.mp3", "whole", &error)) << error;
    EXPECT_EQ(engine::ReadWholeFile(dir / "song.mp3").value_or(""), "whole");
    EXPECT_EQ(fs::status(dir / "song.mp3").permissions(), w.mode);
    EXPECT_FALSE(fs::exists(dir / dead));
    for (const auto& n : {live, own, other, unnumbered}) EXPECT_TRUE(fs::exists(dir / n)) << n;
    int temps = 0;
    for (const auto& e : fs::directory_iterator(dir)) temps += e.path().filename().string()[0] == '.';
    EXPECT_EQ(temps, 4);  // the write's own temporary is gone too
  }
}

// A write that cannot finish says why and leaves no temporary.
TEST_F(AtomicWriteTemps, FailedWriteReportsAndLeavesNoTemporary) {
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.name);
    ASSERT_TRUE(w.write(dir / "a.txt", "old", nullptr));
    fs::create_directory(dir / "taken");  // a folder cannot be renamed over by a file
    std::string error;
    EXPECT_FALSE(w.write(dir / "taken", "new", &error));
    EXPECT_NE(error.find("cannot rename over"), std::string::npos) << error;
    EXPECT_EQ(engine::ReadWholeFile(dir / "a.txt").value_or(""), "old");
    int temps = 0;
    for (const auto& e : fs::directory_iterator(dir)) temps += e.path().filename().string()[0] == '.';
    EXPECT_EQ(temps, 0);
    fs::remove(dir / "taken");
  }
}
