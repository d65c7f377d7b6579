#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "Config/Config.h"
#include "Config/NumParse.h"
#include "engine/device/log.h"

namespace config_import {

// Converts one cell into a field by the field's type: int and bool with blank cells allowed (blank is
// 0 / false, any other text is true), float and int lists with ';' between values, text lists split on
// ';' with empty entries dropped (or kept), text as it is. False when the cell does not convert; the
// field then keeps its value.
bool Convert(std::string_view cell, int& out);
bool Convert(std::string_view cell, float& out);
bool Convert(std::string_view cell, bool& out);
bool Convert(std::string_view cell, std::string& out);
bool Convert(std::string_view cell, std::vector<int>& out);
bool Convert(std::string_view cell, std::vector<float>& out);
bool Convert(std::string_view cell, std::vector<std::string>& out, bool keepEmpty);

}  // namespace config_import

// Builds a row from two parallel arrays of column names and cell texts, matching columns by exact
// name and ignoring unknown ones. A cell that fails to convert is logged and the import goes on.
template <class R>
R ImportConfigRow(const std::vector<std::string>& names, const std::vector<std::string>& cells,
                  std::string_view table) {
  R row{};
  const auto& columns = R::Columns();
  for (size_t i = 0; i < names.size() && i < cells.size(); ++i) {
    for (const ConfigColumn<R>& col : columns) {
      if (names[i] != col.name) continue;
      bool ok = std::visit(
          [&](auto member) {
            auto& field = row.*member;
            if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::vector<std::string>>)
              return config_import::Convert(cells[i], field, col.keepEmpty);
            else
              return config_import::Convert(cells[i], field);
          },
          col.field);
      if (!ok)
        engine::Log::Error("config import " + std::string(table) + ": column " + names[i] + " cannot read \"" +
                           cells[i] + "\"");
      break;
    }
  }
  return row;
}
