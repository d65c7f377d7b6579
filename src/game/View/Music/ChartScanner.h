#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// One member value of a chart event: present or not, and its text when it was a JSON string or a JSON
// number (the number's own digits). Other JSON values are present but not text.
struct ChartValue {
  bool present = false;
  bool isText = false;
  std::string_view text;
  std::string buffer;  // holds the decoded text of a string with escapes
};

// The members of one event object that the chart reader looks at; other members are skipped.
struct ChartFields {
  ChartValue time, pressKey, index, style, line;
};

// A strict single-pass scanner for a chart: a JSON array whose elements are objects. It checks the
// whole text (strings, escapes, numbers, nesting, nothing after the array) without building a tree.
class ChartScanner {
 public:
  explicit ChartScanner(std::string_view text) : s_(text) {}

  // Calls `onEvent(const ChartFields&)` for each element in order; it returns false to stop (after
  // SetError). False when the text is malformed or the callback stopped; see error().
  template <class F>
  bool ForEachObject(F&& onEvent) {
    if (!Begin()) return false;
    ChartFields fields;
    bool done = false;
    while (true) {
      if (!Next(fields, done)) return false;
      if (done) return true;
      if (!onEvent(static_cast<const ChartFields&>(fields))) return false;
    }
  }

  // Records why the read stops; always false.
  bool SetError(std::string why);
  const std::string& error() const { return error_; }

 private:
  bool Begin();
  bool Next(ChartFields& fields, bool& done);
  bool ParseObject(ChartFields& fields);
  bool ParseString(std::string_view& out, std::string& buffer);
  bool ParseNumber(std::string_view& out);
  bool ParseLiteral(std::string_view word);
  bool SkipValue(int depth);
  void SkipSpace();
  bool Fail(const char* what);

  std::string_view s_;
  size_t pos_ = 0;
  bool finished_ = false;
  std::string scratch_;
  std::string error_;
};
