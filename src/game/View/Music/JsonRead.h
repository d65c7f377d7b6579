#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "View/Music/Rhythm.h"

// Reads one chart text (a JSON array of {"time", "pressKey", "index", "style", "line"} objects) into
// the events the play spawns: every time shifted by `kTimeShift`, a tap doubled by the pair just
// before it dropped, and a hold or high-section start that comes too late moved back one place.
class JsonRead {
 public:
  static constexpr float kTimeShift = 2180.0f;
  // A longer chart text is refused unread; real charts are a small fraction of it.
  static constexpr size_t kMaxChartBytes = 16u << 20;

  std::vector<Rhythm> rhythms;
  std::string localPath;
  std::string readData;

  // Replaces `rhythms` with the events of the text. A text that is not a JSON array of objects, an
  // object without "time" or "pressKey", or a value that does not parse as its number fails the whole
  // read (as does a text longer than kMaxChartBytes): the error is logged, `rhythms` is left empty and false is
  // returned. "[]" gives no events.
  bool ParseENJsonToObj(std::string_view jsonStr);
  // Why the last read failed; empty after a successful one.
  const std::string& error() const { return error_; }

  // The text of the built-in text asset at `url`; empty when there is none.
  static std::string ReadJsonDataByResources(const std::string& url);
  // The whole text of the file at the data folder + `url`; empty when it cannot be read.
  static std::string ReadJsonDataByLocal(const std::string& url);

 private:
  std::string error_;
};
