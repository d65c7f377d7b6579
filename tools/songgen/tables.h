#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace songgen {

// What the song table says of one song: where the game looks for its files.
struct SongRow {
  std::string id;      // charts are "<id>_<E|N|H>.json"
  std::string name;    // song_name
  std::string cover;   // song_cover (+ ".jpg")
  std::string folder;  // folderName on the song server
  std::string file;    // song_filename (+ ".mp3")
};

struct Tables {
  std::map<std::string, SongRow> byFile;  // song_filename -> row
  std::set<std::string> packedIds;        // songs of the levels below 104
};

// Reads the song and level tables ({"columns": [...], "rows": [[...], ...]}); throws
// std::runtime_error when a table cannot be read or lacks a column, or a name is not a plain name.
Tables ReadTables(const std::filesystem::path& songTable, const std::filesystem::path& levelTable);

// A number of the constant table (lines "key^value"); throws std::runtime_error when the table
// cannot be read or has no such number.
double ReadConstant(const std::filesystem::path& constTable, const std::string& key);

}  // namespace songgen
