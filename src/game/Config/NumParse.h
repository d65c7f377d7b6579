#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Parsers of configuration cells. Numbers follow the invariant number rules whatever the process
// locale: white space around, a leading sign, for floats a '.' decimal point, an exponent and ','
// group separators. ';' separates values and '/' rows. "Blank" means empty or only white space.
//
// A text that is not a number of the asked kind (or a blank one where blank is not allowed) is an
// error: the plain forms log it and give 0 (false, an empty list); the Try forms give nothing.
class NumParse {
 public:
  static int Int(std::string_view s, bool nullAble = false);
  static int64_t Long(std::string_view s, bool nullAble = false);
  static float Float(std::string_view s, bool nullAble = false);
  static double Double(std::string_view s, bool nullAble = false);
  static uint8_t Byte(std::string_view s, bool nullAble = false);
  // With nullAble: true exactly when s is not blank, whatever it says. Without: "True" or "False"
  // in any letter case.
  static bool Boolean(std::string_view s, bool nullAble = false);

  // s split on ';' with empty entries dropped, each entry parsed without blanks allowed.
  static std::vector<int> IntArray(std::string_view s);
  static std::vector<float> FloatArray(std::string_view s);
  // A grid: rows split on '/', cells on ';', empty entries dropped at both levels; as many columns as
  // the first row has cells, missing cells of shorter rows are 0. Nothing when s has no row.
  static std::optional<std::vector<std::vector<int>>> IntArray2(std::string_view s);
  // The same grid of text; a missing cell is the empty text (present cells are never empty).
  static std::optional<std::vector<std::vector<std::string>>> StringArray2(std::string_view s);
  // One list per '/'-row (empties dropped) of that row's ';'-cells; rows may differ in length.
  static std::vector<std::vector<int>> IntList2(std::string_view s);

  static std::optional<int> TryInt(std::string_view s, bool nullAble = false);
  static std::optional<int64_t> TryLong(std::string_view s, bool nullAble = false);
  static std::optional<float> TryFloat(std::string_view s, bool nullAble = false);
  static std::optional<double> TryDouble(std::string_view s, bool nullAble = false);
  static std::optional<uint8_t> TryByte(std::string_view s, bool nullAble = false);
  static std::optional<bool> TryBoolean(std::string_view s, bool nullAble = false);
  static std::optional<std::vector<int>> TryIntArray(std::string_view s);
  static std::optional<std::vector<float>> TryFloatArray(std::string_view s);

  static bool IsBlank(std::string_view s);
  // s split on `sep`; with dropEmpty the empty entries are left out.
  static std::vector<std::string> Split(std::string_view s, char sep, bool dropEmpty);
};
