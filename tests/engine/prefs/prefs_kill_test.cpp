#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/secure_prefs.h"
#include "support/temp_data_dir.h"

using namespace engine;

// A child process sets values, tells the parent it is done and waits; the parent kills it with SIGKILL
// (no exit handlers, no close of the store) and reads everything back.
TEST(PrefsKill, KillRightAfterSetLosesNothing) {
  Engine eng;
  TempDataDir data;
  PlayerPrefs::SetInt("before", 1);
  Prefs::Close();  // a connection must not cross fork()

  int done[2], hold[2];
  ASSERT_EQ(pipe(done), 0);
  ASSERT_EQ(pipe(hold), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(done[0]);
    close(hold[1]);
    bool ok = Prefs::Open();
    for (int i = 0; i < 100; ++i) ok &= PlayerPrefs::SetInt("n" + std::to_string(i), i);
    ok &= SecurePrefs::SetString("userName", "Killed-Right-After");
    ok &= SecurePrefs::SetInt("Currencycoin", 1234);
    ok &= PlayerPrefs::SetFloat("last", 1.5f);
    char c = ok ? 'y' : 'n';
    if (write(done[1], &c, 1) != 1) _exit(4);
    char x;
    while (read(hold[0], &x, 1) != 0) {
    }
    _exit(3);  // not reached: the parent kills first
  }
  close(done[1]);
  close(hold[0]);
  char c = 0;
  EXPECT_EQ(read(done[0], &c, 1), 1);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  close(done[0]);
  close(hold[1]);
  ASSERT_EQ(c, 'y');
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  Log::Clear();
  ASSERT_TRUE(Prefs::Open());
  EXPECT_FALSE(Log::Contains("damaged"));
  EXPECT_EQ(PlayerPrefs::GetInt("before"), 1);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(PlayerPrefs::GetInt("n" + std::to_string(i), -1), i);
  EXPECT_EQ(SecurePrefs::GetString("userName"), "Killed-Right-After");
  EXPECT_EQ(SecurePrefs::GetInt("Currencycoin"), 1234);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("last"), 1.5f);
}
