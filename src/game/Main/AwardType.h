#pragma once

// The variety of an item (its row's Items_StyleId) and the `type` of an award.
enum class AwardType : int {
  Currency = 101,
  Skin = 102,
  MusicItem = 103,
  Package = 104,
  RandomPackage = 105,
  Ad = 106,
  Hp = 107,
  Avatar = 108,
  Furniture = 109,
  Cloth = 110,
  Music = 111,
};

// The item ids of the wallet.
struct CurrencyID {
  static constexpr int Diamond = 1001;
  static constexpr int Cash = 1002;
  static constexpr int MusicCoin = 1003;
  static constexpr int NoteMaterial = 1004;
  static constexpr int ClothMaterial = 1005;
  static constexpr int FurnitureMaterial = 1006;
  static constexpr int RemoveAD = 6001;
  static constexpr int Hp = 7001;
};

// The variety of the ids the game names: id / 1000 + 100.
constexpr int AwardTypeOfId(int id) { return id / 1000 + 100; }
