/*
 * Passes log lines in JSON and key=value form through RedactSecrets and compares the whole result,
 * so a leaked secret and a damaged neighbouring field both fail.
 */
#include <gtest/gtest.h>

#include "Runtime/Sdk/LogRedaction.h"

namespace {

TEST(LogRedaction, SecretMembersAreHiddenAndEverythingElseKept) {
  struct Case {
    const char* in;
    const char* out;
  };
  // The escaped quote in the second case must not end the value early, and "keyboard" stays
  // although it starts with "key".
  for (auto c : {
           Case{R"(OnLoginSuc {"userId":"u1","token":"abc"})", R"(OnLoginSuc {"userId":"u1","token":"***"})"},
           Case{R"({"Token" : "a\"b", "accessToken":"x"})", R"({"Token" : "***", "accessToken":"***"})"},
           Case{R"({"productKey":"k","keyboard":"q","password":"p"})",
                R"({"productKey":"***","keyboard":"q","password":"***"})"},
           Case{"{packName=pad_a, token=zz, secret=s}", "{packName=pad_a, token=***, secret=***}"},
           Case{"state=True productId=p1", "state=True productId=p1"},
           Case{R"({"token":12})", R"({"token":12})"},  // not a text: nothing secret to hide
       })
    EXPECT_EQ(Kovrin::RedactSecrets(c.in), c.out) << c.in;
}

}  // namespace
