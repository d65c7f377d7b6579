// The cell parsers: every number, list and grid form of one cell text.
#include "Config/ConfigImport.h"
#include "Config/NumParse.h"
#include "fuzz_common.h"

// Runs one text through the NumParse readers and the config_import::Convert overloads, discarding
// the results. No exception is caught, so one that escapes a parser ends the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzQuietLog();
  const std::string s = FuzzText(data, size);
  for (bool nullAble : {false, true}) {
    NumParse::TryInt(s, nullAble);
    NumParse::TryLong(s, nullAble);
    NumParse::TryFloat(s, nullAble);
    NumParse::TryDouble(s, nullAble);
    NumParse::TryByte(s, nullAble);
    NumParse::TryBoolean(s, nullAble);
  }
  NumParse::TryIntArray(s);
  NumParse::TryFloatArray(s);
  NumParse::IntArray2(s);
  NumParse::StringArray2(s);
  NumParse::IntList2(s);
  // The variable's type picks the Convert overload. The second string-list call receives the
  // vector the first has already used, so it also covers a target that may not be empty.
  int i = 0;
  float f = 0;
  bool b = false;
  std::string t;
  std::vector<int> vi;
  std::vector<float> vf;
  std::vector<std::string> vs;
  config_import::Convert(s, i);
  config_import::Convert(s, f);
  config_import::Convert(s, b);
  config_import::Convert(s, t);
  config_import::Convert(s, vi);
  config_import::Convert(s, vf);
  config_import::Convert(s, vs, false);
  config_import::Convert(s, vs, true);
  return 0;
}
