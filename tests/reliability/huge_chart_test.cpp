// A chart of 10 million notes is refused before it is read, and the reader still reads a real one.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <string_view>

#include "View/Music/JsonRead.h"
#include "engine/device/log.h"

namespace {

// A valid chart text of `notes` notes, 32 bytes each, held in little memory: one 64 KiB block of
// notes is mapped again and again behind an opening block and before a closing one.
class MappedChart {
 public:
  static constexpr size_t kNote = 32, kBlock = 64 * 1024, kPerBlock = kBlock / kNote;

  explicit MappedChart(size_t blocks) : size_(kBlock * (blocks + 2)) {
    fd_ = memfd_create("chart", 0);
    if (fd_ < 0 || ftruncate(fd_, 3 * kBlock) != 0) return;
    std::string body;
    for (size_t i = 0; i < kPerBlock; ++i) body += R"({"time":"100","pressKey":"tap"},)";  // 32 bytes
    std::string open = body, close = body;
    open.replace(0, kNote, "[" + std::string(kNote - 1, ' '));
    close.replace(close.size() - kNote, kNote, R"({"time":"100","pressKey":"tap"}])");
    for (int b = 0; b < 3; ++b)
      if (pwrite(fd_, (b == 0 ? open : b == 1 ? body : close).data(), kBlock, off_t(b * kBlock)) != off_t(kBlock))
        return;
    void* base = mmap(nullptr, size_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (base == MAP_FAILED) return;
    base_ = static_cast<char*>(base);
    for (size_t b = 0; b < blocks + 2; ++b) {
      off_t from = b == 0 ? 0 : b == blocks + 1 ? 2 * kBlock : kBlock;
      if (mmap(base_ + b * kBlock, kBlock, PROT_READ, MAP_SHARED | MAP_FIXED, fd_, from) == MAP_FAILED) return;
    }
    ok_ = true;
  }
  ~MappedChart() {
    if (base_) munmap(base_, size_);
    if (fd_ >= 0) close(fd_);
  }
  bool ok() const { return ok_; }
  std::string_view text() const { return {base_, size_}; }
  size_t notes() const { return size_ / kNote - 1; }

 private:
  size_t size_;
  int fd_ = -1;
  char* base_ = nullptr;
  bool ok_ = false;
};

TEST(HugeChart, TenMillionNotesAreRefusedUnreadAndTheNextChartReads) {
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  MappedChart huge(10'000'000 / MappedChart::kPerBlock + 1);
  ASSERT_TRUE(huge.ok());
  ASSERT_GE(huge.notes(), 10'000'000u);
  ASSERT_EQ(huge.text().front(), '[');
  ASSERT_EQ(huge.text().back(), ']');

  JsonRead reader;
  EXPECT_FALSE(reader.ParseENJsonToObj(huge.text()));
  EXPECT_TRUE(reader.rhythms.empty());
  EXPECT_NE(reader.error().find("bytes, more than"), std::string::npos) << reader.error();
  EXPECT_TRUE(engine::Log::Contains("JsonRead: chart rejected"));

  // The same kind of text within the limit reads note for note.
  MappedChart fits(40);
  ASSERT_TRUE(fits.ok());
  ASSERT_LE(fits.text().size(), JsonRead::kMaxChartBytes);
  EXPECT_TRUE(reader.ParseENJsonToObj(fits.text())) << reader.error();
  EXPECT_EQ(reader.rhythms.size(), fits.notes());
  engine::Log::SetEcho(true);
}

}  // namespace
