#pragma once
#include <string>

// The name field's character check: no spaces and at most 15 characters, counted in code points
// (a CJK character is one letter). Keystrokes are not logged.
class CustomValidator {
 public:
  static constexpr int kMaxLength = 15;
  // True where the text field inserts accepted characters itself (Android); elsewhere the validator
  // appends them to `text`.
  bool fieldInserts = false;

  // The character to insert, or 0 to refuse it.
  char32_t Validate(std::string& text, int& pos, char32_t ch) const;

  static int CodePoints(const std::string& text);
  static void Append(std::string& text, char32_t ch);
};
