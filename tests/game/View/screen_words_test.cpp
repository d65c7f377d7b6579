// The words the shop, mail, sign-in and skin shop screens show are in both word tables.
#include <gtest/gtest.h>

#include "Config/ConfigManager.h"
#include "Config/WordConfig.h"
#include "engine/loop/engine.h"

// Checks presence only: a key whose text is empty would still pass. The list is kept by hand, so a
// word newly shown on one of these screens is covered only once its key is added here.
TEST(ScreenWords, EveryWordOfTheScreensIsInBothTables) {
  engine::Engine eng;
  const char* keys[] = {"CommodityTypes_name1",
                        "CommodityTypes_name2",
                        "CommodityTypes_name5",
                        "CommodityTypes_name7",
                        "CommodityTypes_name8",
                        "道具刷新",
                        "下次刷新",
                        "免费",
                        "Tips",
                        "DiamondsInsufficient",
                        "PurchaseRewards_desc1",
                        "Shop_SoldOut",
                        "FeatureName_shop",
                        "FeatureName_mail",
                        "FeatureName_skin_shop",
                        "NoMailAlert",
                        "Mail_ClaimAll",
                        "Mail_DeleteRead",
                        "Mail_DeleteConfirm",
                        "Mail_Confirm",
                        "Mail_Cancel",
                        "未读邮件",
                        "称呼语",
                        "有效时间",
                        "天",
                        "领取",
                        "删除",
                        "排行榜邮件通用结尾",
                        "单曲榜排名成绩",
                        "ChartRankNum_31",
                        "浮窗_无可删除邮件",
                        "浮窗_成功删除",
                        "浮窗_无奖励可领",
                        "SignIn_Title",
                        "SignIn_tips",
                        "SignIn_tipsother",
                        "get_button",
                        "use_button",
                        "unlock_condition3",
                        "浮窗_音乐币不足",
                        "浮窗_音符材料不足",
                        "浮窗_未满足购买条件",
                        "Tips_SceneUnlocked",
                        "Tips_SceneChanged",
                        "Skin_InUse"};
  // The table has to be loaded before the inner loop, so that config() answers for the language of
  // this pass.
  for (const char* language : {"English", "Chinese"}) {
    ConfigManager::InitWordConfig(language);
    for (const char* key : keys) {
      // Adds the language and key to a failure message, for example "Chinese Shop_SoldOut";
      // without it, a failure would show only a count of 0 against 1. The trace ends with each
      // pass of the loop.
      SCOPED_TRACE(std::string(language) + " " + key);
      // count() looks a key up without inserting it, so one check can't make a later one pass.
      // EXPECT rather than ASSERT lets the loop go on, and a single run reports every missing
      // word.
      EXPECT_EQ(WordConfig::config().count(key), 1u);
    }
  }
}
