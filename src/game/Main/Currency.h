#pragma once
#include <string>
#include <unordered_map>

// The wallet: the balance of every item row of variety 101, 106 or 107, kept in the encrypted store
// under "Currency" + the item's name and announced with "change_currency" on every change. Balances
// stay within 0 .. INT_MAX (an add saturates).
class Currency {
 public:
  static constexpr const char* saveName = "Currency";

  // Rebuilds the tables from the item table; a balance never stored starts at its init_num (stored).
  static void Init();
  // The balance; an id outside the wallet logs "not find currencyID:" + id and gives 0.
  static int GetAmount(int id);
  // Adds num (> 0) to the stored balance; ids outside the wallet are logged and change nothing.
  static void AddAmount(int id, int num);
  // Spends num (> 0) when the stored balance covers it.
  static bool SubAmount(int id, int num);
  // The item's name; the empty text (logged) for an id outside the wallet.
  static std::string IDtoName(int id);
  // The item id of a name; 0 (logged) when unknown.
  static int NameToID(const std::string& name);

  static const std::unordered_map<int, int>& amount();

 private:
  struct State {
    std::unordered_map<int, int> amount;
    std::unordered_map<std::string, int> nameToID;
    std::unordered_map<int, std::string> idToName;
  };
  static State& S();
  static int Stored(const std::string& name);
};
