// Replays saved inputs through one fuzz target, for builds without libFuzzer: every file of the folders
// (or the files) named is fed to the target once, in name order.
//   fuzz_replay TARGET PATH...
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct FuzzTarget {
  const char* name;
  int (*run)(const uint8_t* data, size_t size);
};
// A const at namespace scope has internal linkage unless declared extern, so without it these
// names would not link to the shared table.
extern const FuzzTarget kFuzzTargets[];
extern const size_t kFuzzTargetCount;

namespace {

int Usage() {
  std::fprintf(stderr, "usage: fuzz_replay TARGET PATH...\ntargets:");
  for (size_t i = 0; i < kFuzzTargetCount; ++i) std::fprintf(stderr, " %s", kFuzzTargets[i].name);
  std::fprintf(stderr, "\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const FuzzTarget* target = nullptr;
  for (size_t i = 0; i < kFuzzTargetCount; ++i)
    if (argv[1] == std::string(kFuzzTargets[i].name)) target = &kFuzzTargets[i];
  if (!target) {
    std::fprintf(stderr, "fuzz_replay: no target \"%s\"\n", argv[1]);
    return Usage();
  }
  namespace fs = std::filesystem;
  std::vector<fs::path> inputs;
  for (int i = 2; i < argc; ++i) {
    std::error_code ec;
    // The error_code overloads return false for a missing path instead of throwing, so such a path
    // reaches the message below. Folders are read one level deep.
    if (fs::is_directory(argv[i], ec)) {
      for (const auto& e : fs::directory_iterator(argv[i], ec))
        if (e.is_regular_file()) inputs.push_back(e.path());
    } else if (fs::is_regular_file(argv[i], ec)) {
      inputs.emplace_back(argv[i]);
    } else {
      std::fprintf(stderr, "fuzz_replay: %s is neither a file nor a folder\n", argv[i]);
      return 2;
    }
  }
  // Directory order is unspecified; sorting the whole list, across all arguments, keeps the run
  // order the same each time.
  std::sort(inputs.begin(), inputs.end());
  if (inputs.empty()) {
    std::fprintf(stderr, "fuzz_replay: no inputs for %s\n", target->name);
    return 1;
  }
  for (const fs::path& p : inputs) {
    std::ifstream in(p, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A failed open sets failbit, so neither good() nor eof() holds. An empty file opens normally
    // and goes on with zero bytes.
    if (!in.good() && !in.eof()) {
      std::fprintf(stderr, "fuzz_replay: cannot read %s\n", p.c_str());
      return 1;
    }
    // data() of an empty vector may be null, so an empty input is passed as a valid pointer with
    // size 0.
    static const uint8_t kNone = 0;
    target->run(bytes.empty() ? &kNone : bytes.data(), bytes.size());
  }
  std::printf("%s: %zu inputs replayed\n", target->name, inputs.size());
  return 0;
}
