#pragma once
#include <string>
#include <utility>

#include "Event/IArg.h"

// The argument of the currency balance view "Prefab/View/Main/CoinBalanceView": which currency runs
// short, and the title and description shown.
struct BalanceViewArg : IArg {
  int CurrencyID = 0;
  std::string title;
  std::string description;
  BalanceViewArg(int currency, std::string t, std::string d)
      : CurrencyID(currency), title(std::move(t)), description(std::move(d)) {}
};
