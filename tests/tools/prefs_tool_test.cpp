// prefs-tool as a maintainer's script uses it: get prints the bare value, list keeps its columns, and a
// refused command line says why, shows the usage and exits 2.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder that Tool passes to the program. Every call is a separate process,
// so a value that a test reads back has gone through the stores on disk.
struct PrefsTool : ::testing::Test {
  fs::path data;
  void SetUp() override {
    const char* tmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/quill-prefs-tool-XXXXXX";
    // mkdtemp fills in the X's of tmpl in place, so data is taken from it only afterwards.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    data = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(data, ec);
  }
  testprog::Run Tool(std::vector<std::string> args) {
    // The folder flag goes in front of the command word, so the arguments of a test follow it
    // unchanged.
    args.insert(args.begin(), {"--data-dir", data.string()});
    return testprog::RunProgram("prefs-tool", args);
  }
  void Set(std::vector<std::string> args) {
    args.insert(args.begin(), "set");
    testprog::Run r = Tool(args);
    // A failed ASSERT leaves only Set, not the calling test, which then goes on without the value.
    ASSERT_EQ(r.status, 0) << r.err;
  }
};

}  // namespace

TEST_F(PrefsTool, GetPrintsJustTheValueAndListKeepsItsColumns) {
  Set({"name", "Ada Lovelace"});
  Set({"--secure", "--type", "int", "coins", "250"});
  Set({"--type", "float", "volume", "0.5"});
  Set({"note", "two\tparts\nand a line"});
  struct Case {
    const char* key;
    // The whole of stdout, final newline included. The stored tab and line break must come out as
    // a backslash with t or n, so a value stays on one line.
    const char* value;
  } cases[] = {
      {"name", "Ada Lovelace\n"}, {"coins", "250\n"}, {"volume", "0.5\n"}, {"note", "two\\tparts\\nand a line\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    testprog::Run r = Tool({"get", c.key});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.value);
  }
  testprog::Run list = Tool({"list"});
  EXPECT_EQ(list.status, 0) << list.err;
  // Rows are searched for one by one, so the test does not fix their order.
  for (const char* line : {"plain\tstring\tname\tAda Lovelace\n", "secure\tint\tcoins\t250\n",
                           "plain\tfloat\tvolume\t0.5\n", "plain\tstring\tnote\ttwo\\tparts\\nand a line\n"})
    EXPECT_NE(list.out.find(line), std::string::npos) << line;

  // A key in both stores is named by its store.
  Set({"--secure", "name", "Grace"});
  testprog::Run both = Tool({"get", "name"});
  EXPECT_EQ(both.status, 2);
  EXPECT_NE(both.err.find("in both stores"), std::string::npos) << both.err;
  // The same key holds a separate value in each store: setting the secure one left the plain one
  // as it was.
  EXPECT_EQ(Tool({"get", "--secure", "name"}).out, "Grace\n");
  EXPECT_EQ(Tool({"get", "--plain", "name"}).out, "Ada Lovelace\n");
  // A missing key: nothing on stdout, exit 1.
  testprog::Run missing = Tool({"get", "nothing"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(missing.out.empty());
}

TEST_F(PrefsTool, RefusedLinesPrintTheReasonAndTheUsage) {
  // With a value stored, the empty stdout checked below shows that a refused list or get printed
  // none of it.
  Set({"name", "Ada"});
  struct Case {
    std::vector<std::string> args;  // after --data-dir
    const char* reason;
  } cases[] = {
      {{"list", "--all"}, "unknown flag --all"},
      {{"get"}, "get takes 1 argument, not 0"},
      {{"fetch", "name"}, "unknown command fetch"},
      {{"set", "--type", "bool", "name", "x"}, "--type must be int, float or string, not bool"},
      {{"--settings", "", "list"}, "--settings needs a value, not an empty text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    testprog::Run r = Tool(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(std::string("prefs-tool: ") + c.reason), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("usage: prefs-tool"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
  // Run directly, because Tool would put its own valid --data-dir in front.
  testprog::Run empty = testprog::RunProgram("prefs-tool", {"--data-dir", "", "list"});
  EXPECT_EQ(empty.status, 2);
  EXPECT_NE(empty.err.find("--data-dir needs a value, not an empty text"), std::string::npos) << empty.err;
  testprog::Run help = testprog::RunProgram("prefs-tool", {"--help"});
  EXPECT_EQ(help.status, 0);
  // rfind from position 0 can match only at the start, so asking for help prints the usage first
  // on stdout, while refused lines print it on stderr.
  EXPECT_EQ(help.out.rfind("usage: prefs-tool", 0), 0u);
}
