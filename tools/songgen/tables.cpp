/*
 * Loads the generator's inputs from two JSON tables and a text table of constants. ReadTables
 * looks up column positions by name first, so the column order in the JSON may change, then turns
 * rows into songs keyed by file name and a set of song ids from the low levels. ReadConstant works
 * on its own, scanning line by line.
 */
#include "tables.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace songgen {
namespace {

nlohmann::json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    return nlohmann::json::parse(ss.str());
  } catch (const std::exception& e) {
    // Rethrown with the path, since the parser's message doesn't name the file.
    throw std::runtime_error(file.string() + ": " + e.what());
  }
}

size_t Column(const nlohmann::json& table, const std::string& name, const std::filesystem::path& file) {
  const auto& cols = table.at("columns");
  for (size_t i = 0; i < cols.size(); ++i)
    if (cols[i] == name) return i;
  throw std::runtime_error(file.string() + " has no column " + name);
}

// A short row yields an empty string, and a non-string cell its JSON text, so 7 and "7" both read
// as 7.
std::string Cell(const nlohmann::json& row, size_t i) {
  if (i >= row.size()) return {};
  return row[i].is_string() ? row[i].get<std::string>() : row[i].dump();
}

// Names become file and folder names: no separators, no "..", nothing empty.
const std::string& PlainName(const std::string& s, const char* what) {
  if (s.empty() || s == "." || s == ".." || s.find_first_of("/\\:") != std::string::npos ||
      s.find('\0') != std::string::npos)
    throw std::runtime_error(std::string("song table: ") + what + " \"" + s + "\" is not a plain name");
  return s;
}

}  // namespace

Tables ReadTables(const std::filesystem::path& songTable, const std::filesystem::path& levelTable) {
  Tables t;
  const nlohmann::json songs = ReadJson(songTable);
  const size_t cId = Column(songs, "id", songTable), cName = Column(songs, "song_name", songTable),
               cCover = Column(songs, "song_cover", songTable), cFolder = Column(songs, "folderName", songTable),
               cFile = Column(songs, "song_filename", songTable);
  for (const auto& row : songs.at("rows")) {
    SongRow r{PlainName(Cell(row, cId), "id"), Cell(row, cName), PlainName(Cell(row, cCover), "song_cover"),
              PlainName(Cell(row, cFolder), "folderName"), PlainName(Cell(row, cFile), "song_filename")};
    // When two rows share a file name, the later one wins.
    t.byFile[r.file] = r;
  }
  const nlohmann::json levels = ReadJson(levelTable);
  const size_t cLevel = Column(levels, "level_id", levelTable), cSong = Column(levels, "song_id", levelTable);
  for (const auto& row : levels.at("rows")) {
    int level = std::stoi(Cell(row, cLevel));
    if (level < 104) t.packedIds.insert(Cell(row, cSong));
  }
  return t;
}

double ReadConstant(const std::filesystem::path& constTable, const std::string& key) {
  std::ifstream in(constTable, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + constTable.string());
  std::string line;
  while (std::getline(in, line)) {
    // Binary mode can leave a carriage return, which would fail the whole-value check below.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t caret = line.find('^');
    // The text before the caret must equal the key in full; the first matching line decides, even
    // if its value is bad.
    if (caret == std::string::npos || line.compare(0, caret, key) != 0 || caret != key.size()) continue;
    const std::string value = line.substr(caret + 1);
    size_t used = 0;
    double v = 0;
    try {
      v = std::stod(value, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    // stod stops at the first character it can't use: "12abc" gives used = 2 of 5 and is rejected.
    if (used == 0 || used != value.size())
      throw std::runtime_error(constTable.string() + ": " + key + " is not a number: " + value);
    return v;
  }
  throw std::runtime_error(constTable.string() + " has no " + key);
}

}  // namespace songgen
