// A download that inflates to a gigabyte from one megabyte (many gzip members of zeros) is refused at
// the default inflate limit with a clear error, and the next download inflates as usual.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/net/gzip.h"
#include "engine/net/net_settings.h"
#include "engine/net/web.h"

namespace {

std::vector<uint8_t> GzipOf(const std::string& s) {
  return engine::Gzip(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(s.data()), s.size()));
}

// Each test gets its own engine and temporary folder; downloads are read from that folder through
// file URLs, so no network is involved.
class GzipBomb : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "quillmere-bomb-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the template must be a writable string and dir is
    // taken from it only afterwards.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  engine::WebResponse Fetch(const std::filesystem::path& file) {
    engine::WebRequest req = engine::WebRequest::Get("file://" + file.string());
    req.decodeGzip = true;
    auto task = engine::Web::Send(req);
    // The request has to finish on the workers first; the single frame after that is expected to
    // complete the task, before Result is read.
    eng.workers().WaitIdle();
    eng.Step(1 / 60.0);
    EXPECT_TRUE(task.IsCompleted());
    return task.Result();
  }
  engine::Engine eng;
  std::filesystem::path dir;
};

TEST_F(GzipBomb, GigabyteOfMembersIsRefusedAtTheDefaultLimit) {
  const std::vector<uint8_t> member = GzipOf(std::string(16u << 20, '\0'));  // 16 MiB of zeros
  std::ofstream out(dir / "bomb.gz", std::ios::binary);
  // Gzip members placed end to end form one valid stream, so one compressed block written 64 times
  // inflates to 64 x 16 MiB = 1 GiB.
  for (int i = 0; i < 64; ++i) out.write(reinterpret_cast<const char*>(member.data()), std::streamsize(member.size()));
  // Closing flushes the buffered bytes, which the size check and the download below both need.
  out.close();
  ASSERT_LT(std::filesystem::file_size(dir / "bomb.gz"), 4u << 20);

  const size_t limit = engine::NetSettings{}.maxInflatedBytes;
  // Were the default limit 1 GiB or more, the stream would fit and the refusal would not be
  // exercised.
  ASSERT_LT(limit, size_t(64) * (16u << 20));
  engine::WebResponse bomb = Fetch(dir / "bomb.gz");
  EXPECT_EQ(bomb.result, engine::WebResult::DataProcessingError);
  EXPECT_EQ(bomb.error, "inflated size exceeds " + std::to_string(limit) + " bytes");
  EXPECT_TRUE(bomb.bytes.empty());

  std::vector<uint8_t> fine = GzipOf("a chart");
  // The temporary stream is destroyed at the end of this statement, which closes the file before
  // it is fetched.
  std::ofstream(dir / "fine.gz", std::ios::binary)
      .write(reinterpret_cast<const char*>(fine.data()), std::streamsize(fine.size()));
  engine::WebResponse next = Fetch(dir / "fine.gz");
  ASSERT_TRUE(next.ok()) << next.error;
  EXPECT_EQ(next.text(), "a chart");
}

}  // namespace
