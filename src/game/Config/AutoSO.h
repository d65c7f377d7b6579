#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Config/ConfigImport.h"

// The cells of a table file: {"columns": ["id", ...], "rows": [["101", ...], ...]}, every cell a text
// as the design spreadsheet holds it. Nothing when the text is not of that form (logged).
struct TableCells {
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;
};
std::optional<TableCells> ParseTableCells(std::string_view json, std::string_view table);

// A loaded configuration table: the rows of one record class in table order, and the key (first
// field) of each row.
template <class TKey, class TRow>
class AutoSO {
 public:
  std::vector<TKey> dataKey;
  std::vector<TRow> data;

  static std::unique_ptr<AutoSO> FromJson(std::string_view json, std::string_view table) {
    auto cells = ParseTableCells(json, table);
    if (!cells) return nullptr;
    auto so = std::make_unique<AutoSO>();
    auto key = std::get<TKey TRow::*>(TRow::Columns().front().field);
    so->data.reserve(cells->rows.size());
    so->dataKey.reserve(cells->rows.size());
    for (const auto& row : cells->rows) {
      so->data.push_back(ImportConfigRow<TRow>(cells->columns, row, table));
      so->dataKey.push_back(so->data.back().*key);
    }
    return so;
  }
};
