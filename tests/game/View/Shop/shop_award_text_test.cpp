// The shop's award cells: elements that do not read are left out with the row named in the log, and
// the rest of the cell is still sold.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Config/PayConfig.h"
#include "View/Shop/ShopAwardText.h"
#include "engine/device/log.h"
#include "engine/ui/text.h"
#include "game/View/Shop/shop_scene.h"

using ShopAwardText::ReadElement;
using ShopAwardText::ReadMonthly;
using ShopAwardText::ReadPack;

// ReadElement ignores blanks around both texts and derives the first Award field from the id: 103
// for 3001, 101 for 1001. A refusal gives nullopt and writes its reason to the third argument.
TEST(ShopAwardText, ElementsReadAsCurrencyOrMusicItemsWithCountsAboveZero) {
  EXPECT_EQ(ReadElement("3001", "2", nullptr), Award(103, 3001, 2, 0));
  EXPECT_EQ(ReadElement(" 1001", "50 ", nullptr), Award(101, 1001, 50, 0));
  const struct {
    const char *id, *count, *why;
  } bad[] = {{"abc", "5", "the item id abc is not a number above 0"},
             {"0", "5", "the item id 0 is not a number above 0"},
             {"1001", "-500", "the count -500 is not a number above 0"},
             {"1001", "0", "the count 0 is not a number above 0"},
             {"1001", "2.5", "the count 2.5 is not a number above 0"},
             {"1001", "99999999999", "the count 99999999999 is not a number above 0"}};
  // Each row breaks one part only, so the reason can name it. 99999999999 is past the int range
  // and is refused in the same words as 2.5.
  for (const auto& c : bad) {
    std::string why;
    EXPECT_EQ(ReadElement(c.id, c.count, &why), std::nullopt) << c.id << ";" << c.count;
    EXPECT_EQ(why, c.why);
  }
}

TEST(ShopAwardText, PackCellsKeepWhatReadsAndLogWhatIsLeftOut) {
  engine::Log::Clear();
  // The leading 1 has no semicolon and becomes the tag; the five parts after it are read as id and
  // count. Only 3001;1 and 3002;1 are kept, in their order.
  ShopAwardText::Pack bundle = ReadPack("1/3001;1/abc;2/1001;-5/3002;1/7", "row 1013");
  EXPECT_EQ(bundle.tag, "1");
  EXPECT_EQ(bundle.awards, (std::vector<Award>{{103, 3001, 1, 0}, {103, 3002, 1, 0}}));
  EXPECT_TRUE(bundle.weights.empty());
  EXPECT_TRUE(
      engine::Log::Contains("shop: row 1013: the award \"abc;2\" is refused: the item id abc is not a number above 0"));
  EXPECT_TRUE(engine::Log::Contains("the award \"1001;-5\" is refused: the count -5 is not a number above 0"));
  EXPECT_TRUE(engine::Log::Contains("the award \"7\" is refused: it needs an item id and a count"));

  // Weights above 0 whose sum stays an int: a sum past INT_MAX overflowed the draw.
  engine::Log::Clear();
  ShopAwardText::Pack draw =
      ReadPack("2/1001;10;3/1001;50;0/1002;500;2147483647/1002;5;-1/1001;1/1002;7;4", "row 1041");
  // Under tag 2 a third number is the weight, and awards and weights share their index. The first
  // part brings the sum to 3, so adding 2147483647 would pass INT_MAX. Refused parts leave the sum
  // alone, and the last part ends it at 7.
  EXPECT_EQ(draw.awards, (std::vector<Award>{{101, 1001, 10, 0}, {101, 1002, 7, 0}}));
  EXPECT_EQ(draw.weights, (std::vector<int>{3, 4}));
  EXPECT_TRUE(engine::Log::Contains("the award \"1002;500;2147483647\" is refused: its weight"));
  EXPECT_TRUE(engine::Log::Contains("the award \"1001;1\" is refused: a drawn award needs an item id, a count"));

  // Here the first part already is an id and count pair, so it is read as an award and not as a
  // tag.
  EXPECT_EQ(ReadPack("1001;300/1002;2000/3001;2", "row 1021").awards,
            (std::vector<Award>{{101, 1001, 300, 0}, {101, 1002, 2000, 0}, {103, 3001, 2, 0}}));
}

TEST(ShopAwardText, TheMonthlyCardCell) {
  auto card = ReadMonthly("(1001;3000)(1001;300/7001;5)(1001;100/7001;2)", "row 1071");
  ASSERT_TRUE(card);
  EXPECT_EQ(card->total, Award(101, 1001, 3000, 0));
  EXPECT_EQ(card->bought, (std::vector<Award>{{101, 1001, 300, 0}, {101, 7001, 5, 0}}));
  EXPECT_EQ(card->daily, (std::vector<Award>{{101, 1001, 100, 0}, {101, 7001, 2, 0}}));

  engine::Log::Clear();
  // The groups are told apart by position, so a missing one refuses the whole card.
  EXPECT_EQ(ReadMonthly("(1001;3000)(1001;300)", "row 1071"), std::nullopt);
  EXPECT_TRUE(engine::Log::Contains("shop: row 1071: the monthly card's award text needs three groups"));

  // With three groups present the card is read although parts fail: the unreadable total becomes
  // nullopt, and 1001;-3 drops out while 7001;5 stays in its group.
  card = ReadMonthly("(x)(1001;-3/7001;5)(1001;100)", "row 1071");
  ASSERT_TRUE(card);
  EXPECT_EQ(card->total, std::nullopt);
  EXPECT_EQ(card->bought, (std::vector<Award>{{101, 7001, 5, 0}}));
  EXPECT_EQ(card->daily, (std::vector<Award>{{101, 1001, 100, 0}}));
}

TEST(ShopAwardText, ACellWithABadAwardStillSellsItsGoodOnes) {
  shoptest::ShopScene shop;
  std::vector<PayConfig> rows = PayConfig::GetAllConfigs();
  for (PayConfig& r : rows)
    if (r.id == 1013) r.award = "1/3001;1/abc;2/3002;-1";
  // The changed rows go in before the shop starts, so the cell is built from them.
  PayConfig::UseRows(rows);
  shop.Start();
  // Cleared after the start, so the refusal checked below was logged while the shop opened.
  engine::Log::Clear();
  shop.Open();
  ShopLittlePackItem* cell = shop.Cell(1013);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->awards, (std::vector<Award>{{103, 3001, 1, 0}}));
  EXPECT_EQ(cell->countText->text(), "1");
  EXPECT_TRUE(engine::Log::Contains("shop: row 1013: the award \"abc;2\" is refused"));
  // Covers the row's price of 50, so the press gets as far as the reward view.
  Currency::AddAmount(1001, 50);
  cell->OnBtnClick();
  auto* reward = dynamic_cast<GetRewardView*>(ViewManager::GetView(GetRewardView::kPath));
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->awards, (std::vector<Award>{{103, 3001, 1, 0}}));
}
