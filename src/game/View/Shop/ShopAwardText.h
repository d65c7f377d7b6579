#pragma once
#include <optional>
#include <string>
#include <vector>

#include "Main/Award.h"

// The award cells of the shop table (PayConfig award). An element is "<item id>;<count>": a music
// item (103) when the id starts with "30", else a currency (101); both numbers above 0. An element
// that does not read is left out and logged with the place it came from.
namespace ShopAwardText {

std::optional<Award> ReadElement(const std::string& id, const std::string& count, std::string* why);

// A cell's elements separated by "/", optionally after a tag: "1" (a bundle whose shown count is the
// sum), "2" (one element drawn by weight: "<id>;<count>;<weight>", weights above 0, their sum an int).
struct Pack {
  std::string tag;
  std::vector<Award> awards;
  std::vector<int> weights;  // tag "2": one per award
};
Pack ReadPack(const std::string& cell, const std::string& where);

// The monthly card's cell: "(<total id>;<total count>)(<bought elements>)(<daily elements>)".
struct Monthly {
  std::optional<Award> total;
  std::vector<Award> bought, daily;
};
// Nothing (logged) when the cell has fewer than three groups.
std::optional<Monthly> ReadMonthly(const std::string& cell, const std::string& where);

}  // namespace ShopAwardText
