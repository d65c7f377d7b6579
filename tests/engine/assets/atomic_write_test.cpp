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

// A temporary file a killed program left behind is removed by the next write of the same file; those
// of live processes and of other files stay.
TEST_F(AtomicWriteTemps, AbandonedTemporaryOfTheSameFileIsRemoved) {
  const std::string dead = ".song.mp3." + std::to_string(DeadPid()) + ".Ab12Cd";
  const std::string live = ".song.mp3." + std::to_string(getppid()) + ".Zz98Yy";
  const std::string own = ".song.mp3." + std::to_string(getpid()) + ".Qq11Ww";
  const std::string other = ".song.mp3.old." + std::to_string(DeadPid()) + ".Ab12Cd";
  const std::string unnumbered = ".song.mp3.Ab12Cd";
  for (const auto& n : {dead, live, own, other, unnumbered}) Touch(n);

  std::string error;
  ASSERT_TRUE(engine::WriteFileAtomic(dir / "song.mp3", "whole", &error)) << error;
  EXPECT_EQ(engine::ReadWholeFile(dir / "song.mp3").value_or(""), "whole");
  EXPECT_FALSE(fs::exists(dir / dead));
  for (const auto& n : {live, own, other, unnumbered}) EXPECT_TRUE(fs::exists(dir / n)) << n;
  int temps = 0;
  for (const auto& e : fs::directory_iterator(dir)) temps += e.path().filename().string()[0] == '.';
  EXPECT_EQ(temps, 4);  // the write's own temporary is gone too
}
