// The program's command line: what each flag sets, and the reason given for a line it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "support/run_program.h"

namespace {

// Keeps the result, the options and the error text of one parse together; ok starts as false, so
// an unfilled value never looks like a success.
struct Parsed {
  bool ok = false;
  app::AppOptions options;
  std::string error;
};

// Takes the arguments by value to get writable strings of its own. The program name must be
// inserted before the pointers are collected, because an insertion can move the strings and leave
// argv dangling. No null pointer ends argv, so the count is its only bound.
Parsed Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "quillmere");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  Parsed p;
  p.ok = app::ParseArguments(static_cast<int>(argv.size()), argv.data(), &p.options, &p.error);
  return p;
}

}  // namespace

TEST(CommandLine, FlagsSetTheirOptions) {
  Parsed p = Parse({"--headless", "--frames", "30", "--data-dir", "/tmp/q", "--settings", "/tmp/s.json", "--screenshot",
                    "/tmp/shot.png"});
  // Stops here on a refusal, since the options would then say nothing useful, and prints the
  // parser's reason.
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_TRUE(p.options.headless);
  EXPECT_EQ(p.options.frames, 30);
  EXPECT_EQ(p.options.device.dataDir, "/tmp/q");
  EXPECT_EQ(p.options.device.settingsFile, "/tmp/s.json");
  EXPECT_EQ(p.options.screenshot, "/tmp/shot.png");
}

// An empty value and a missing one have separate messages, and -2 is refused in the same words as
// "many". The reason only has to occur somewhere in the error.
TEST(CommandLine, RefusedLinesSayWhy) {
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  } cases[] = {
      {{"--data-dir", ""}, "--data-dir needs a value, not an empty text"},
      {{"--settings", ""}, "--settings needs a value, not an empty text"},
      {{"--screenshot", ""}, "--screenshot needs a value, not an empty text"},
      {{"--data-dir"}, "--data-dir needs a value"},
      {{"--frames", "many"}, "--frames needs a whole number, not many"},
      {{"--frames", "-2"}, "--frames needs a whole number, not -2"},
      {{"--fast"}, "unknown argument --fast"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    Parsed p = Parse(c.args);
    EXPECT_FALSE(p.ok);
    EXPECT_NE(p.error.find(c.reason), std::string::npos) << p.error;
  }
}

// The program as a shell user meets it.
TEST(CommandLine, HelpPrintsTheFlagsAndRefusedLinesPrintTheReasonAndTheUsage) {
  // This runs the real program: help is a success, so the usage goes to standard output and the
  // error stream stays empty.
  testprog::Run help = testprog::RunProgram("quillmere", {"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* flag : {"--headless", "--frames", "--data-dir", "--settings", "--screenshot", "--help"})
    EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
  EXPECT_EQ(help.out, app::Usage());
  EXPECT_TRUE(help.err.empty()) << help.err;

  struct Case {
    std::vector<std::string> args;
    const char* reason;
  } cases[] = {
      {{"--fast"}, "quillmere: unknown argument --fast"},
      {{"--frames", "ten"}, "quillmere: --frames needs a whole number, not ten"},
      {{"--headless", "--data-dir", ""}, "quillmere: --data-dir needs a value, not an empty text"},
      {{"--settings"}, "quillmere: --settings needs a value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    testprog::Run r = testprog::RunProgram("quillmere", c.args);
    EXPECT_EQ(r.status, 2);
    // rfind from position 0 can match only at the very start, so the error output must open with
    // the program name and the reason, with nothing printed before them.
    EXPECT_EQ(r.err.rfind(c.reason, 0), 0u) << r.err;
    EXPECT_NE(r.err.find(app::Usage()), std::string::npos) << "the usage follows the reason";
    EXPECT_TRUE(r.out.empty());
  }
}
