/*
 * Turns the JSON text of a table into a grid of strings in which each row is as wide as the column
 * list. A structural fault rejects the whole table, while a wrong row length is evened out.
 */
#include "Config/AutoSO.h"

#include <nlohmann/json.hpp>

#include "engine/device/log.h"

namespace {

std::optional<std::string> CellText(const nlohmann::json& cell) {
  if (cell.is_string()) return cell.get<std::string>();
  return std::nullopt;
}

}  // namespace

std::optional<TableCells> ParseTableCells(std::string_view json, std::string_view table) {
  // Logs the reason with the table's name and gives the empty result, so a check can return it
  // directly.
  auto fail = [&](const std::string& why) -> std::optional<TableCells> {
    engine::Log::Error("config table " + std::string(table) + ": " + why);
    return std::nullopt;
  };
  // The false argument turns parse exceptions off; bad text gives a discarded value instead.
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded()) return fail("not valid JSON");
  if (!doc.is_object() || !doc.contains("columns") || !doc["columns"].is_array() || !doc.contains("rows") ||
      !doc["rows"].is_array())
    return fail("expected an object with \"columns\" and \"rows\" arrays");
  TableCells out;
  for (const auto& c : doc["columns"]) {
    auto name = CellText(c);
    if (!name) return fail("a column name is not a text");
    out.columns.push_back(*name);
  }
  for (size_t r = 0; r < doc["rows"].size(); ++r) {
    const auto& row = doc["rows"][r];
    if (!row.is_array()) return fail("row " + std::to_string(r) + " is not an array");
    // Logged only, as the resize below does the cutting: with 3 columns, a row of 5 keeps its
    // first 3 cells and a row of 2 gains a blank one.
    if (row.size() > out.columns.size())
      engine::Log::Error("config table " + std::string(table) + ": row " + std::to_string(r) +
                         " has more cells than columns");
    std::vector<std::string>& cells = out.rows.emplace_back();
    for (const auto& c : row) {
      auto text = CellText(c);
      if (!text) return fail("row " + std::to_string(r) + " has a cell that is not a text");
      cells.push_back(std::move(*text));
    }
    cells.resize(out.columns.size());  // missing cells are blank
  }
  return out;
}
