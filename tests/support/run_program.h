#pragma once
// Runs one of the built programs (quillmere, prefs-tool) with arguments, as a shell user would, and
// returns its exit status and what it printed on stdout and stderr.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testprog {

struct Run {
  int status = -1;  // the exit status; -1 when the program did not exit normally
  std::string out, err;
};

inline std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// `program` is a file name in the build folder.
inline Run RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& env = {}) {
  namespace fs = std::filesystem;
  const char* tmp = std::getenv("TMPDIR");
  std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/quill-run-XXXXXX";
  Run r;
  if (!mkdtemp(dir.data())) return r;
  const fs::path out = fs::path(dir) / "out", err = fs::path(dir) / "err";
  const std::string path = (fs::path(QUILL_BINARY_DIR) / program).string();
  // Everything the child needs is made before the fork: it only opens files and execs.
  std::vector<char*> argv{const_cast<char*>(path.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> envText(env.begin(), env.end());  // first, so they win over the inherited ones
  for (char** e = environ; *e; ++e) envText.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& kv : envText) envp.push_back(kv.data());
  envp.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int in = open("/dev/null", O_RDONLY);
    if (o < 0 || e < 0 || in < 0) _exit(127);
    dup2(in, 0);
    dup2(o, 1);
    dup2(e, 2);
    execve(path.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  int wstatus = 0;
  if (pid > 0 && waitpid(pid, &wstatus, 0) == pid && WIFEXITED(wstatus)) r.status = WEXITSTATUS(wstatus);
  r.out = ReadAll(out);
  r.err = ReadAll(err);
  std::error_code ec;
  fs::remove_all(dir, ec);
  return r;
}

}  // namespace testprog
