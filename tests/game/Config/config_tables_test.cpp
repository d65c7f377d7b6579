// Cross-checks of the shipped configuration tables: every reference from one row to another, and every
// constant and word key the game names, so a broken row fails here instead of in the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "Config/AllConfigs.h"
#include "Config/ConfigManager.h"
#include "Config/ConstConfig.h"
#include "Config/KeyValueText.h"
#include "Config/NumParse.h"
#include "engine/assets/resources.h"

namespace {

using Grid = std::vector<std::vector<int>>;

// When the text does not parse, the result is an empty grid and a loop over it checks nothing, so
// a test that needs rows has to assert non-emptiness first.
Grid Ints(const std::string& s) { return NumParse::IntArray2(s).value_or(Grid{}); }
std::vector<std::string> Parts(const std::string& s, char sep) { return NumParse::Split(s, sep, true); }
// Integer division drops the position inside the album: level 203 gives 203 / 100 + 100 = 102.
// AlbumsLevelsAndSongsAgree builds level ids by the reverse rule.
int AlbumOf(int level) { return level / 100 + 100; }

// When no text is loaded the map stays empty, so the word checks fail one by one with their keys
// instead of the fixture crashing.
std::unordered_map<std::string, std::string> WordTable(const std::string& language) {
  std::unordered_map<std::string, std::string> words;
  auto text = engine::Resources::LoadText("Config_SO/Word/" + language);
  if (text) ReadKeyValueText(*text, 2, "word config key repeat : ", words);
  return words;
}

// Word keys that the game's code names literally.
const char* const kNamedWords[] = {
    "Tips",
    "DiamondsInsufficient",
    "Tips_downloading",
    "Tips_AdsDownloading",
    "奖励弹窗标题",
    "版本",
    "using_status",
    "use_button",
    "get_button",
    "Tips_NoObtained",
    "头像更换提示",
    "国家变更成功",
    "Tips_LanguageChanged",
    "difficulty_grade1",
    "difficulty_grade2",
    "difficulty_grade3",
    "专辑_已完成歌曲描述",
    "浮窗_音乐币不足",
    "浮窗_音符材料不足",
    "浮窗_未满足购买条件",
    "ChapterDesc12",
    "最高分",
    "GuidedInstruction1_cont",
    "GuidedInstruction2_cont",
    "TaskDesc_C103_33",
    "TastDesc3",
    "TastDesc4",
    "金币不足",
    "挑选喜欢的家具",
    "挑选喜欢的服饰",
    "Unlocking_the_room",
    "PowerDesc3",
    "PowerDesc4",
    "道具购买弹窗_标题",
    "结算流程_挑发型",
    "结算流程_挑裤子",
    "结算流程_挑衣服",
    "ChapterDesc1",
    "ChapterDesc2",
    "ChapterDesc3",
    "ChapterDesc7",
    "ChapterDesc8",
    "Tips_RewardsClaimed",
    "Tips_StarsNoEnough",
    "1001",
    "1002",
    "1003",
    "1004",
    "Scene_ShopButton",
    "功能解锁提示",
    "PurchaseRewards_desc1",
    "免费",
    "下次刷新",
    "道具刷新",
    "CommodityTypes_name1",
    "CommodityTypes_name2",
    "CommodityTypes_name4",
    "CommodityTypes_name5",
    "CommodityTypes_name6",
    "CommodityTypes_name7",
    "CommodityTypes_name8",
    "unlock_condition1",
    "unlock_condition2",
    "unlock_condition3",
    "浮窗_无奖励可领",
    "浮窗_成功删除",
    "浮窗_无可删除邮件",
    "未读邮件",
    "称呼语",
    "单曲榜排名成绩",
    "排行榜邮件通用结尾",
    "有效时间",
    "天",
    "领取",
    "删除",
    "SignIn_tips",
    "SignIn_tipsother",
    "level_mode3",
    "ChartAchieveTips",
    "专辑_解锁描述1",
    "专辑_解锁描述2",
    "专辑_解锁描述3",
    "ChartRankNum_31",
};

// The presence check covers the whole list, while the checks that follow it test the values of
// some of these keys. A key read there but missing from this list would lack the clearer "constant
// ..." message.
const char* const kNamedConstants[] = {"105", "106", "107", "108", "109",          "110",
                                       "111", "112", "113", "114", "hpRecoverTime"};

// FeaturesAndLaunchOrder demands that the feature table holds exactly these names, so adding or
// removing a feature means changing both. The tutorial test also uses the set to check the feature
// names in guide rows.
const std::set<std::string> kFeatureNames = {"main_task",   "daily_bonus",     "skin_shop", "shop",
                                             "game_pause",  "challenge_level", "mail",      "street",
                                             "single_rank", "album_rank"};

// The first argument of a tutorial's "start" row has to be one of these. A new trigger must be
// added here before a row can use it.
const std::set<std::string> kTriggers = {
    "game_start",         "open_view",       "guide_end",   "finish_main_task",      "finish_level",
    "enter_new_room",     "enter_new_level", "guide_break", "finish_feature_unlock", "launch_order_init_before",
    "hide_win_cloth_view"};

// gtest builds a new fixture object for each test, so both word tables are read again for every
// test, whereas the suite set-up runs once before the first of them.
struct ConfigTables : ::testing::Test {
  static void SetUpTestSuite() { ConfigManager::InitConstConfig(); }
  std::unordered_map<std::string, std::string> english = WordTable("English");
  std::unordered_map<std::string, std::string> chinese = WordTable("Chinese");

  // A key counts as present only when both languages have it, so a translation missing on one side
  // fails the same way as an unknown key.
  bool Word(const std::string& key) const { return english.count(key) && chinese.count(key); }
  const ItemInfoConfig* Item(int id) const { return ItemInfoConfig::GetConfig(id); }
  // The accepted styles follow from the item id, as ItemsBoostersSkinsAndLanguages checks: style =
  // id / 1000 + 100, so 1001 is style 101, 6001 is 106 and 7001 is 107. An unknown id gives false
  // rather than a null access.
  bool WalletItem(int id) const {
    const ItemInfoConfig* i = Item(id);
    return i && (i->Items_StyleId == 101 || i->Items_StyleId == 106 || i->Items_StyleId == 107);
  }
  // Rows of "item id;count" naming wallet items with positive counts.
  void ExpectCurrencyGrid(const std::string& cell, const std::string& where, bool allowOtherItems = false) const {
    Grid g = Ints(cell);
    // This failure is non-fatal and the loop below then has nothing to visit, so an empty or
    // unparsable cell is reported once.
    EXPECT_FALSE(g.empty()) << where << ": empty award cell";
    for (const auto& row : g) {
      // A row such as {1001, 50} has an id and a count. The assertion must come before row[1] is
      // read; being fatal inside a helper, it leaves this function only, and the calling test goes
      // on with its next cell.
      ASSERT_EQ(row.size(), 2u) << where << ": \"" << cell << "\"";
      // With allowOtherItems set, an id merely has to exist in the item table; otherwise it must
      // also have one of the three wallet styles.
      EXPECT_TRUE(allowOtherItems ? Item(row[0]) != nullptr : WalletItem(row[0]))
          << where << ": item " << row[0] << " in \"" << cell << "\"";
      EXPECT_GT(row[1], 0) << where;
    }
  }
};

template <class R, class K>
void ExpectUniqueKeys(const std::vector<K>& keys, const char* table) {
  std::set<K> seen;
  for (const K& k : keys) {
    // insert reports false for a value already in the set, so each repetition is named, not just
    // the first.
    EXPECT_TRUE(seen.insert(k).second) << table << ": repeated key " << k;
  }
}

}  // namespace

TEST_F(ConfigTables, EveryTableLoadsWithUniqueKeys) {
// The macro body is expanded for a table type R, with #R giving its name for the messages. The
// null check is fatal and comes first because the later checks need a loaded table. Equal key and
// row counts, together with unique keys, rule out two rows sharing one key.
#define CHECK_TABLE(R)                                                \
  ASSERT_NE(R::Instance(), nullptr) << #R;                            \
  EXPECT_FALSE(R::GetAllConfigs().empty()) << #R;                     \
  EXPECT_EQ(R::GetAllKeys().size(), R::GetAllConfigs().size()) << #R; \
  ExpectUniqueKeys<R>(R::GetAllKeys(), #R);
  QUILL_FOR_EACH_CONFIG(CHECK_TABLE)
#undef CHECK_TABLE
}

TEST_F(ConfigTables, ConstantsAndWordsNamedByTheCodeExist) {
  for (const char* key : kNamedConstants) {
    EXPECT_TRUE(ConstConfig::config().count(key)) << "constant " << key;
  }
  EXPECT_GE(ConstConfig::GetStringArray("107").size(), 10u);
  EXPECT_GT(ConstConfig::GetInt("105"), 0);
  EXPECT_GT(ConstConfig::GetInt("108"), 0);
  EXPECT_GT(ConstConfig::GetInt("109"), 0);
  EXPECT_GT(ConstConfig::GetInt("114"), 0);
  EXPECT_GT(ConstConfig::GetInt("hpRecoverTime"), 0);
  float f = ConstConfig::GetFloat("110");
  // The upper bound is exclusive: 0 passes and 0.5 fails.
  EXPECT_TRUE(f >= 0 && f < 0.5f);
  ExpectCurrencyGrid(ConstConfig::GetString("111"), "constant 111");
  // Constant 113 counts back from the end of a chapter. With n = 30 tasks and k = 5 the position
  // is 30 - 5 + 1 = 26, so chapter 101 needs task 101026. The sum relies on positions running from
  // 1 without gaps, which TasksRoomsAndChapters checks, and k = 0 would point one past the last
  // task.
  int k = ConstConfig::GetInt("113");
  for (int chapter : {101, 102, 103}) {
    int n = 0;
    // The comparison adds 1 for a task of this chapter and 0 for the others.
    for (const auto& t : MainTaskConfig::GetAllConfigs()) n += t.chapter == chapter;
    EXPECT_NE(MainTaskConfig::GetConfig(chapter * 1000 + n - k + 1), nullptr) << "download trigger of " << chapter;
  }
  for (const std::string& label : ConstConfig::GetStringArray("112")) {
    EXPECT_FALSE(label.empty());
  }

  for (const char* key : kNamedWords) {
    EXPECT_TRUE(Word(key)) << "word " << key;
  }
  // These keys are built from a number, so the literal list cannot cover them; the bounds are
  // inclusive, and 31 is also listed there as a literal.
  for (int n = 1; n <= 31; ++n) {
    EXPECT_TRUE(Word("ChartRankNum_" + std::to_string(n))) << n;
  }
  for (int n = 1; n <= 11; ++n) {
    EXPECT_TRUE(Word("ChartRank_" + std::to_string(n))) << n;
  }
  // Both languages carry the same keys.
  for (const auto& [key, value] : english) {
    EXPECT_TRUE(chinese.count(key)) << "Chinese lacks " << key;
  }
  // The loop shows that English is a subset of Chinese; equal sizes then exclude extra Chinese
  // keys, so no second loop in the other direction is needed.
  EXPECT_EQ(english.size(), chinese.size());
}

TEST_F(ConfigTables, AlbumsLevelsAndSongsAgree) {
  // The expected id advances once per row, so this checks row order as well as gaps. A misplaced
  // album makes the comparison fail from that row on.
  int expectedAlbum = 101;
  for (const PianoAlbumConfig& a : PianoAlbumConfig::GetAllConfigs()) {
    EXPECT_EQ(a.album_id, expectedAlbum++) << "albums are numbered without gaps";
    EXPECT_TRUE(Word(a.album_name)) << a.album_id;
    EXPECT_EQ(a.albumlevel_maxnum, 8);
    EXPECT_GE(a.unlock_cost.size(), 2u) << a.album_id;
    for (const std::string* chest : {&a.album_reward1, &a.album_reward2, &a.album_reward3})
      ExpectCurrencyGrid(*chest, "album " + std::to_string(a.album_id));
    for (int pos = 1; pos <= a.albumlevel_maxnum; ++pos) {
      // Album 102 at position 3 gives (102 % 100) * 100 + 3 = 203, the inverse of AlbumOf. With
      // eight positions, album 102 owns levels 201 to 208.
      int id = (a.album_id % 100) * 100 + pos;
      const PianoLevelConfig* level = PianoLevelConfig::GetConfig(id);
      // Fatal because the next check dereferences the level.
      ASSERT_NE(level, nullptr) << "level " << id;
      EXPECT_EQ(level->level_album_id, a.album_id);
      EXPECT_NE(RegionLevelConfig::GetConfig(id), nullptr) << id;
    }
  }
  // The counter ends one past the last album, so 104 means exactly three albums, 101 to 103.
  // Adding an album requires raising this number.
  EXPECT_EQ(expectedAlbum, 104);

  // The begin and end iterators come from two separate calls, so this relies on GetAllKeys handing
  // out the same container each time.
  std::set<int> bags(DropDownConfig::GetAllKeys().begin(), DropDownConfig::GetAllKeys().end());
  int index = 0;
  // The song rule below counts rows, not level ids, so inserting or moving a level shifts the
  // expected song of each row after it.
  for (const PianoLevelConfig& l : PianoLevelConfig::GetAllConfigs()) {
    std::string where = "level " + std::to_string(l.level_id);
    ASSERT_NE(PianoAlbumConfig::GetConfig(AlbumOf(l.level_id)), nullptr) << where;
    // The n-th level plays song (n mod 12) + 1.
    char song[8];
    // The first row expects SG001, the twelfth SG012 and the thirteenth SG001 again. Two letters,
    // three digits and the terminator take six of the eight bytes.
    std::snprintf(song, sizeof song, "SG%03d", index++ % 12 + 1);
    EXPECT_EQ(l.song_id, song) << where;
    const SongConfig* s = SongConfig::GetConfig(l.song_id);
    ASSERT_NE(s, nullptr) << where;
    size_t mode = static_cast<size_t>(l.Difficulty);
    // A difficulty exactly one past the last degree falls back to that last degree: with three
    // degrees, 3 becomes 2, while 4 becomes 3 and still fails. For an empty list, mode 0 wraps
    // round to the largest size_t, so the assertion below stops the test before the list is
    // indexed.
    if (mode >= s->levelDegree.size()) --mode;
    ASSERT_LT(mode, s->levelDegree.size()) << where;
    EXPECT_TRUE(NumParse::TryInt(s->levelDegree[mode])) << where;
    for (const std::string* once :
         {&l.levelrewards_once_ordinary, &l.levelrewards_once_challenge, &l.levelrewards_once_ranking})
      ExpectCurrencyGrid(*once, where);
    // These cells look like the award cells above but their first number is a drop bag id, not an
    // item id, so ExpectCurrencyGrid cannot check them. DropBagsCanAlwaysCompleteTheirDraws
    // compares the second number with what the bag can supply.
    for (const std::string* drops : {&l.levelrewards_ordinary, &l.levelrewards_challenge, &l.levelrewards_ranking}) {
      Grid g = Ints(*drops);
      EXPECT_FALSE(g.empty()) << where;
      for (const auto& row : g) {
        ASSERT_EQ(row.size(), 2u) << where;
        EXPECT_TRUE(bags.count(row[0])) << where << ": drop bag " << row[0];
        EXPECT_GT(row[1], 0) << where;
      }
    }
    const RegionLevelConfig* r = RegionLevelConfig::GetConfig(l.level_id);
    for (const std::string* id : {&r->song_id_BR, &r->song_id_MX, &r->song_id_VN, &r->song_id_TR, &r->song_id_DE,
                                  &r->song_id_TH, &r->song_id_IT, &r->song_id_FR, &r->song_id_RU, &r->song_id_IN})
      EXPECT_NE(SongConfig::GetConfig(*id), nullptr) << where;
  }
  for (const SongConfig& s : SongConfig::GetAllConfigs()) {
    EXPECT_EQ(s.id.size(), 5u) << s.id;  // the remote song list names songs by five characters
    // Three degrees make difficulties 0 to 3 valid in the level check above, the last of them
    // through the one-step fallback.
    EXPECT_EQ(s.levelDegree.size(), 3u) << s.id;
    for (const std::string& d : s.levelDegree) {
      EXPECT_TRUE(NumParse::TryInt(d)) << s.id;
    }
    EXPECT_EQ(s.song_filename, s.song_cover);
    EXPECT_EQ(s.folderName, s.song_filename);
  }
}

TEST_F(ConfigTables, DropBagsCanAlwaysCompleteTheirDraws) {
  // Holds bags with drop_sample 2 only. The level loop at the end skips bags absent from it, so
  // other sampling kinds have no upper bound on their draws.
  std::map<int, int> reachableLimit;
  for (const DropDownConfig& bag : DropDownConfig::GetAllConfigs()) {
    // The weight is the last field in both layouts; the four-field layout has an additional
    // per-item limit at index 2.
    size_t fields = bag.drop_sample == 1 ? 3 : 4;
    // Take weights 10, 30, 20, 40 with limits 1, 2, 5, 3. The third weight does not exceed 30, so
    // its limit is left out and the sum is 1 + 2 + 3 = 6: a level may ask this bag for six draws
    // at most. Since best starts at 0, an entry of weight 0 never counts.
    int best = 0, limit = 0, total = 0;
    for (const std::string& cell : NumParse::Split(bag.drop_items, '/', false)) {
      auto values = NumParse::TryIntArray(cell);
      // Covers both a failed parse and a wrong field count, and has to be fatal because the fields
      // are then read by index.
      ASSERT_TRUE(values && values->size() == fields) << "bag " << bag.dropbag_id << ": \"" << cell << "\"";
      EXPECT_TRUE(WalletItem((*values)[0])) << "bag " << bag.dropbag_id;
      int weight = values->back();
      total += weight;
      if (weight > best) {  // only a weight above every earlier one can be drawn
        best = weight;
        if (fields == 4) limit += (*values)[2];
      }
    }
    EXPECT_GT(total, 0) << "bag " << bag.dropbag_id;
    if (bag.drop_sample == 2) reachableLimit[bag.dropbag_id] = limit;
  }
  // row[1] is the number of draws a level asks for. The count test comes first so that operator[]
  // never adds an empty entry for a bag that has no limit.
  for (const PianoLevelConfig& l : PianoLevelConfig::GetAllConfigs())
    for (const std::string* drops : {&l.levelrewards_ordinary, &l.levelrewards_challenge, &l.levelrewards_ranking})
      for (const auto& row : Ints(*drops))
        if (reachableLimit.count(row[0])) {
          EXPECT_LE(row[1], reachableLimit[row[0]]) << "level " << l.level_id;
        }
}

TEST_F(ConfigTables, ItemsBoostersSkinsAndLanguages) {
  std::set<std::string> names;
  for (const ItemInfoConfig& i : ItemInfoConfig::GetAllConfigs()) {
    // Item 8007 gives 8007 / 1000 + 100 = 108. WalletItem depends on this link between id and
    // style.
    EXPECT_EQ(i.Items_StyleId, i.Items_id / 1000 + 100) << i.Items_id;
    EXPECT_GE(i.Items_StyleId, 101);
    EXPECT_LE(i.Items_StyleId, 111);
    EXPECT_TRUE(names.insert(i.name).second) << "item name " << i.name;
    EXPECT_TRUE(Word(i.name)) << i.Items_id;
    EXPECT_TRUE(Word(i.Items_desc)) << i.Items_id;
    if (!i.ItemsGet_desc.empty()) {
      EXPECT_TRUE(Word(i.ItemsGet_desc)) << i.Items_id;
    }
    EXPECT_EQ(Parts(i.Items_IconFileName, '/').size(), 2u) << i.Items_id;  // atlas name / sprite name
    if (!i.PackDetails_id.empty()) ExpectCurrencyGrid(i.PackDetails_id, "package " + std::to_string(i.Items_id));
  }
  for (int id : {1001, 1002, 1003, 1004, 1005, 1006, 6001, 7001}) {
    EXPECT_TRUE(WalletItem(id)) << id;
  }
  ASSERT_NE(Item(8007), nullptr);
  std::set<int> styles;
  for (const ItemInfoConfig& i : ItemInfoConfig::GetAllConfigs()) styles.insert(i.Items_StyleId);
  // The loop above keeps styles within 101 to 111, eleven possible values, so eleven distinct ones
  // mean that none is missing.
  EXPECT_EQ(styles.size(), 11u) << "an item of every variety";

  // The comparison includes order and length, so a new booster row needs an entry here too.
  EXPECT_EQ(BoosterConfig::GetAllKeys(), (std::vector<int>{101, 102, 103, 104}));
  for (const BoosterConfig& b : BoosterConfig::GetAllConfigs()) {
    EXPECT_TRUE(Word(b.name) && Word(b.describe)) << b.id;
    // A booster and its item share their last two digits: booster 103 needs item 3003.
    EXPECT_NE(Item(3000 + b.id % 100), nullptr) << b.id;
    EXPECT_GT(b.size, 0);
    EXPECT_GT(b.saleNum, 0);
    // rfind with position 0 can match only at the start, so this is a prefix test. Conditions that
    // begin with "1" must end in an integer after the last ';'.
    if (b.condition.rfind("1", 0) == 0) {
      EXPECT_TRUE(NumParse::TryInt(Parts(b.condition, ';').back())) << b.id;
    }
    if (!b.type.empty()) {
      EXPECT_EQ(Parts(b.type, ';').size(), 2u) << b.id;
    }
  }
  EXPECT_FALSE(BoosterConfig::GetConfig(104)->type.empty());
  EXPECT_EQ(EnergyEventConfig::GetAllKeys(), (std::vector<int>{101, 102, 103}));

  EXPECT_EQ(SkinConfig::GetAllKeys(), (std::vector<int>{2001, 2002, 2003, 2004}));
  for (const SkinConfig& s : SkinConfig::GetAllConfigs()) {
    EXPECT_NE(Item(s.SkinId), nullptr) << s.SkinId;
    Grid g = Ints(s.PurchaseMethod);
    ASSERT_FALSE(g.empty()) << s.SkinId;
    for (const auto& row : g) {
      // The first number selects the meaning. Above 1000 it is a wallet item paired with a price,
      // other non-zero values must be a chapter, and 0 needs nothing more. So {1001, 200} and
      // {102} pass, while {500} fails as a chapter.
      if (row[0] > 1000) {
        EXPECT_TRUE(row.size() == 2 && WalletItem(row[0])) << s.SkinId;
      } else if (row[0] != 0) {
        EXPECT_TRUE(row[0] >= 101 && row[0] <= 103) << s.SkinId << ": chapter " << row[0];
      }
    }
  }

  for (const LanguageConfig& l : LanguageConfig::GetAllConfigs()) {
    // The path is the one WordTable builds, so EnumName has to match the name of the word file.
    EXPECT_TRUE(engine::Resources::Exists("Config_SO/Word/" + l.EnumName)) << l.EnumName;
    EXPECT_FALSE(l.LanguageName.empty());
  }
  // Row ids must be 0, 1, 2 and so on in table order; a gap or a reordering would make a list
  // index select another language.
  for (size_t i = 0; i < LanguageConfig::GetAllKeys().size(); ++i)
    EXPECT_EQ(LanguageConfig::GetAllKeys()[i], static_cast<int>(i));  // the list index is the row id
}

TEST_F(ConfigTables, TasksRoomsAndChapters) {
  // Filled while walking the tasks and read in the furniture and clothing loops further down, so
  // the task loop has to run first.
  std::map<int, int> furnitureTargets, clothTargets;
  std::map<int, int> positions;
  std::map<std::pair<int, int>, int> marked;  // (chapter, big batch) -> marked rows
  // Starting from 0 lets the first batch be 0 or 1. Neither value is reset between chapters, so
  // batch numbers run on from one chapter into the next.
  int lastBatch = 0, lastChapter = 0;
  for (const MainTaskConfig& t : MainTaskConfig::GetAllConfigs()) {
    std::string where = "task " + std::to_string(t.id);
    EXPECT_EQ(t.chapter, t.id / 1000) << where;
    EXPECT_TRUE(t.chapter >= 101 && t.chapter <= 103) << where;
    // A task id is its chapter followed by a three-digit position: 101006 is position 6 of chapter
    // 101. The counter starts at zero for a new chapter and is raised before the comparison, so
    // the first task must be position 1.
    EXPECT_EQ(t.id % 1000, ++positions[t.chapter]) << where << ": positions run from 1";
    EXPECT_GE(t.chapter, lastChapter);
    EXPECT_TRUE(t.batch == lastBatch || t.batch == lastBatch + 1) << where << ": batches follow each other";
    lastBatch = t.batch;
    lastChapter = t.chapter;
    EXPECT_TRUE(Word(t.name)) << where;
    EXPECT_GE(t.cost, 0);
    // Fatal because main[0] is used below as the big batch number.
    ASSERT_FALSE(t.main.empty()) << where;
    for (const auto& rule : Ints(t.unlock)) {
      EXPECT_EQ(rule.size(), 2u) << where;
    }
    // A rule whose first number is 2 refers to another task by id; rules of other kinds are
    // checked for length alone.
    for (const auto& rule : Ints(t.unlock))
      if (rule[0] == 2) {
        EXPECT_NE(MainTaskConfig::GetConfig(rule[1]), nullptr) << where;
      }
    // The task type decides which table target points into: furniture for 1, clothing for 2. The
    // counters gathered here later prove that each row of those tables is used exactly once. A
    // type not listed is reported as a failure, so a new one needs a case.
    switch (t.taskType) {
      case 1:
        EXPECT_NE(FurnitureConfig::GetConfig(t.target), nullptr) << where;
        ++furnitureTargets[t.target];
        break;
      case 2:
        EXPECT_NE(ClothingConfig::GetConfig(t.target), nullptr) << where;
        ++clothTargets[t.target];
        break;
      case 4:
        EXPECT_EQ(Parts(t.anim_node, ';').size(), 2u) << where;
        // Type 4 needs an icon as well as its two nodes, so it continues into the check shared
        // with types 5 and 6.
        [[fallthrough]];
      case 5:
      case 6:
        EXPECT_FALSE(t.icon_path.empty()) << where;
        break;
      case 3:
        break;
      default:
        ADD_FAILURE() << where << ": type " << t.taskType;
    }
    // A second value in main marks the row that stands for its big batch.
    if (t.main.size() >= 2) {
      ++marked[{t.chapter, t.main[0]}];
      EXPECT_TRUE(t.taskType == 1 || t.taskType == 2) << where << ": the marked row's target gives the bubble";
    } else {
      // Adding zero creates the entry without counting. A batch with no marked row thereby appears
      // with count 0 and fails below, instead of being absent and going unnoticed.
      marked[{t.chapter, t.main[0]}] += 0;
    }
  }
  for (const auto& [key, count] : marked) {
    EXPECT_EQ(count, 1) << "big batch " << key.second;
  }
  std::map<int, std::set<std::string>> chapterKeys;
  std::map<int, int> modelRows, surfaceKeys;
  for (const FurnitureConfig& f : FurnitureConfig::GetAllConfigs()) {
    // Looking up a furniture id that no task targets yields 0, so an orphaned piece fails just as
    // one targeted twice does.
    EXPECT_EQ(furnitureTargets[f.id], 1) << "furniture " << f.id << " is the target of one task";
    EXPECT_TRUE(Word(f.name)) << f.id;
    int chapter = f.id / 1000;
    EXPECT_TRUE(chapter >= 101 && chapter <= 103) << f.id;
    // Room objects are "pos_<key>_<label>" / "prefab_<key>_<label>": a key is the second '_' part.
    auto keys = Parts(f.skin_pos, ';');
    ASSERT_FALSE(keys.empty()) << f.id;
    EXPECT_EQ(Parts(f.icon, ';').size(), keys.size()) << f.id << ": one icon per key";
    for (const std::string& key : keys) {
      // Object names are split at '_', so a key "a_b" would be read back as "a".
      EXPECT_EQ(key.find('_'), std::string::npos) << f.id << " key " << key;
      // One set per chapter: two rows of chapter 101 cannot share a key, but chapter 102 may use
      // it again.
      EXPECT_TRUE(chapterKeys[chapter].insert(key).second) << f.id << ": key " << key << " twice in the chapter";
    }
    if (!f.prefab.empty()) ++modelRows[chapter];
    for (const std::string& icon : Parts(f.icon, ';'))
      for (const char* surface : {"墙纸", "地板", "地砖", "墙面"})
        if (icon.find(surface) != std::string::npos) ++surfaceKeys[chapter];
    // Dirt is "<chapter>_<parent>_<label>_<key>_<sibling index>".
    for (const std::string& dirt : f.dirty) {
      auto parts = Parts(dirt, '_');
      // Fatal because the parts are indexed up to 4. In "101_wall_stain_12_3" the chapter is 101,
      // the key is "12" and the sibling index is 3, and "12" must be among this row's own keys.
      ASSERT_EQ(parts.size(), 5u) << dirt;
      EXPECT_EQ(parts[0], std::to_string(chapter)) << dirt;
      EXPECT_TRUE(NumParse::TryInt(parts[4]).has_value()) << dirt;
      EXPECT_TRUE(std::find(keys.begin(), keys.end(), parts[3]) != keys.end()) << dirt << ": a key of its row";
    }
  }
  // The chapters are listed explicitly so that one without furniture reads as 0 and fails, rather
  // than being skipped.
  for (int chapter : {101, 102, 103}) {
    EXPECT_GE(modelRows[chapter], 1) << chapter << " has model pieces";
    EXPECT_GE(surfaceKeys[chapter], 2) << chapter << " has walls and a floor";
  }
  for (const char* key : {"1", "2", "101", "200", "201"}) EXPECT_TRUE(chapterKeys[101].count(key)) << key;
  for (const char* key : {"6", "10", "12", "13", "16"}) EXPECT_TRUE(chapterKeys[103].count(key)) << key;
  ASSERT_NE(FurnitureConfig::GetConfig(103013), nullptr);
  EXPECT_EQ(FurnitureConfig::GetConfig(103013)->skin_pos, "13") << "the robot";
  for (const ClothingConfig& c : ClothingConfig::GetAllConfigs()) {
    EXPECT_EQ(clothTargets[c.id], 1) << "clothing " << c.id << " is the target of one task";
    // Slots and attachment groups are matched by position between the '/' signs, so "a/b" needs
    // two groups, each with four ';' separated names.
    EXPECT_EQ(Parts(c.slot_name, '/').size(), Parts(c.attach_name, '/').size()) << c.id;
    for (const std::string& group : Parts(c.attach_name, '/')) {
      EXPECT_EQ(Parts(group, ';').size(), 4u) << c.id << ": three choices and the outfit worn before any";
    }
  }
  // Tasks the code names by id.
  for (int id : {101001, 101002, 101003}) {
    EXPECT_EQ(MainTaskConfig::GetConfig(id)->taskType, 2) << id;
  }
  for (int id : {101006}) {
    EXPECT_NE(ClothingConfig::GetConfig(id), nullptr);
  }
  EXPECT_NE(MainTaskConfig::GetConfig(101004), nullptr);

  for (int chapter : {101, 102, 103}) {
    // Chapter rows have longer ids than the chapter number used elsewhere: chapter 101 is row
    // 100101.
    const ChapterConfig* c = ChapterConfig::GetConfig(100000 + chapter);
    ASSERT_NE(c, nullptr) << chapter;
    for (const auto* range : {&c->ud_range, &c->lr_range, &c->scale_range}) {
      // The length must hold before the two ends are read; the range must then be strictly rising,
      // so equal ends fail.
      ASSERT_EQ(range->size(), 2u);
      EXPECT_LT((*range)[0], (*range)[1]);
    }
    EXPECT_GT(c->OrderPowerMax, 0);
    ExpectCurrencyGrid(c->chapter_finish_awards, "chapter " + std::to_string(chapter), true);
  }
  // Star rows are numbered without gaps from 100001, and each threshold must exceed the one before
  // it, the first being above 0.
  int expected = 100001, lastStars = 0;
  for (const ChapterStarConfig& s : ChapterStarConfig::GetAllConfigs()) {
    EXPECT_EQ(s.id, expected++);
    EXPECT_GT(s.max_star_count, lastStars);
    lastStars = s.max_star_count;
    EXPECT_LE(Ints(s.awardInfo).size(), 3u);
    ExpectCurrencyGrid(s.awardInfo, "chapter stars " + std::to_string(s.id));
  }
  // Allows three stars per level: 24 levels would cap the last threshold at 72. Removing levels
  // can therefore break the star table.
  EXPECT_LE(lastStars, 3 * static_cast<int>(PianoLevelConfig::GetAllConfigs().size()));
}

TEST_F(ConfigTables, FeaturesAndLaunchOrder) {
  std::set<std::string> seen;
  for (const FeatureConfig& f : FeatureConfig::GetAllConfigs()) {
    EXPECT_TRUE(kFeatureNames.count(f.feature_name)) << f.feature_name;
    EXPECT_TRUE(seen.insert(f.feature_name).second) << f.feature_name;
    EXPECT_TRUE(Word(f.word_key)) << f.feature_name;
    auto fields = NumParse::Split(f.unlock_condition, ';', false);
    if (fields[0] == "1") {
      // at() throws when the second field is missing, which gtest reports as a failure. The
      // smallest level id is 101, so a number of 100 or less cannot name a level and is not looked
      // up.
      int n = NumParse::Int(Parts(fields.at(1), '_')[0]);
      if (n > 100) {
        EXPECT_NE(PianoLevelConfig::GetConfig(n), nullptr) << f.feature_name;
      }
    } else if (fields[0] == "2") {
      ASSERT_EQ(fields.size(), 3u) << f.feature_name;
      // A condition "2;101;101006" names the chapter twice: 101006 / 1000 must equal the second
      // field.
      EXPECT_EQ(NumParse::Int(fields[2]) / 1000, NumParse::Int(fields[1])) << f.feature_name;
      EXPECT_NE(MainTaskConfig::GetConfig(NumParse::Int(fields[2])), nullptr) << f.feature_name;
    }
  }
  // Unknown names already fail in the loop; comparing the whole sets also catches a feature
  // missing from the table.
  EXPECT_EQ(seen, kFeatureNames);
  EXPECT_EQ(FeatureConfig::GetConfig(1001)->feature_name, "main_task");
  EXPECT_EQ(FeatureConfig::GetConfig(1002)->feature_name, "daily_bonus");
  const std::set<std::string> steps = {"guide_break", "guide",          "monthly",
                                       "daily_bonus", "feature_unlock", "otherEvent"};
  for (const LaunchOrderConfig& l : LaunchOrderConfig::GetAllConfigs()) {
    EXPECT_TRUE(steps.count(l.feature_name));
  }
}

TEST_F(ConfigTables, TutorialChainsRunFromStartToEnd) {
  // Keeps pointers into the guide table's rows, so they are valid only as long as that table stays
  // loaded. Tutorial steps follow each other by sort, not by id, hence this index.
  std::map<int, const GuideConfig*> bySort;
  for (const GuideConfig& g : GuideConfig::GetAllConfigs())
    EXPECT_TRUE(bySort.emplace(g.sort, &g).second) << "sort " << g.sort << " repeated";
  // Maps a trigger to the keys of the start rows that use it. It is complete only after the loop,
  // which is why the guide_break and guide_end references are checked afterwards.
  std::map<std::string, std::set<std::string>> keys;
  std::set<int> heads;
  for (const GuideConfig& g : GuideConfig::GetAllConfigs()) {
    std::string where = "guide " + std::to_string(g.id);
    if (g.eventType != "end") {
      EXPECT_TRUE(bySort.count(g.sort + 1)) << where << " has no next row";
    }
    auto args = Parts(g.eventArg, ';');
    if (g.eventType == "start") {
      heads.insert(g.id);
      ASSERT_FALSE(args.empty()) << where;
      EXPECT_TRUE(kTriggers.count(args[0])) << where << ": trigger " << args[0];
      // A start row without a second argument is filed under "0", so two such rows with the same
      // trigger collide unless one of them is ignored.
      std::string key = args.size() > 1 ? args[1] : "0";
      // Ignored rows may repeat a key, but they still count as heads and still have their trigger
      // and chain checked.
      if (!g.ignore) {
        EXPECT_TRUE(keys[args[0]].insert(key).second) << where << ": key " << key << " repeated";
      }
      if (args[0] == "finish_level") {
        EXPECT_NE(PianoLevelConfig::GetConfig(NumParse::Int(key)), nullptr) << where;
      }
      if (args[0] == "finish_main_task") {
        EXPECT_NE(MainTaskConfig::GetConfig(NumParse::Int(key)), nullptr) << where;
      }
      if (args[0] == "finish_feature_unlock") {
        EXPECT_TRUE(kFeatureNames.count(key)) << where;
      }
      // Walk the chain to its end row.
      int sort = g.sort, steps = 0;
      while (bySort.count(sort) && bySort[sort]->eventType != "end" && steps++ < 100) ++sort;
      // The walk stops at a missing sort, at an end row or after 100 moves. A gap fails here; a
      // chain that is too long fails in the next check because the row reached is not an end.
      // Starting at sort 40 with the end at 43 takes three moves.
      ASSERT_TRUE(bySort.count(sort)) << where << " never ends";
      EXPECT_EQ(bySort[sort]->eventType, "end") << where;
    } else if (g.eventType == "force_click_button") {
      ASSERT_GE(args.size(), 5u) << where;
      // "--" is accepted in place of a word key.
      if (args[4] != "--") {
        EXPECT_TRUE(Word(args[4])) << where << ": word " << args[4];
      }
    } else if (g.eventType == "dialogue") {
      ASSERT_GE(args.size(), 3u) << where;
      EXPECT_TRUE(args[0] == "Animal" || args[0] == "Player") << where;
      // Word keys begin at the third argument, and a dialogue may have several of them.
      for (size_t i = 2; i < args.size(); ++i) {
        EXPECT_TRUE(Word(args[i])) << where << ": word " << args[i];
      }
    } else if (g.eventType == "select_reply") {
      // Replies are separated by '/', each a word key and the id of a guide row, joined by ';'.
      for (const std::string& reply : Parts(g.eventArg, '/')) {
        auto p = Parts(reply, ';');
        ASSERT_EQ(p.size(), 2u) << where;
        EXPECT_TRUE(Word(p[0])) << where;
        EXPECT_NE(GuideConfig::GetConfig(NumParse::Int(p[1])), nullptr) << where;
      }
    } else if (g.eventType == "wait") {
      EXPECT_TRUE(NumParse::TryFloat(g.eventArg)) << where;
    } else if (g.eventType == "wait_event" || g.eventType == "dispatch_event") {
      EXPECT_EQ(args.size(), 2u) << where;
    } else if (g.eventType == "feature_unlock") {
      EXPECT_TRUE(kFeatureNames.count(g.eventArg)) << where;
    } else if (g.eventType != "end") {
      // Event types without argument checks of their own must be listed here, so a misspelled type
      // fails instead of passing silently.
      const std::set<std::string> actions = {"open_view", "hide_view", "role_anim", "focusing_role",
                                             "change_chapter_room"};
      EXPECT_TRUE(actions.count(g.eventType)) << where << ": " << g.eventType;
    }
  }
  // Repair chains name a chain started by a won level.
  for (const std::string& k : keys["guide_break"]) {
    // The key of a guide_break row is the id of the chain it repairs. For key 15700, row 15700 has
    // to be started by finish_level.
    const GuideConfig* repaired = GuideConfig::GetConfig(NumParse::Int(k));
    ASSERT_NE(repaired, nullptr) << k;
    EXPECT_EQ(Parts(repaired->eventArg, ';')[0], "finish_level") << k;
  }
  for (const std::string& k : keys["guide_end"]) {
    // Existing as a row is not enough: the id must belong to a start row.
    EXPECT_TRUE(heads.count(NumParse::Int(k))) << k;
  }
  // Ids the tutorial code tests.
  for (int head : {10100, 10300, 10800, 15700, 15900, 16000, 16200, 16400}) {
    EXPECT_TRUE(heads.count(head)) << head;
  }
  EXPECT_EQ(GuideConfig::GetConfig(10301)->eventType, "force_click_button");
  EXPECT_EQ(GuideConfig::GetConfig(10401)->eventType, "force_click_button");
  EXPECT_EQ(GuideConfig::GetConfig(14803)->eventType, "end");
  EXPECT_EQ(Parts(GuideConfig::GetConfig(15900)->eventArg, ';'), (std::vector<std::string>{"guide_break", "15700"}));
  EXPECT_EQ(Parts(GuideConfig::GetConfig(16000)->eventArg, ';'), (std::vector<std::string>{"guide_break", "16200"}));
  EXPECT_EQ(Parts(GuideConfig::GetConfig(10300)->eventArg, ';')[0], "guide_end");
}

TEST_F(ConfigTables, ShopMailSignInAndLeaderboards) {
  std::set<std::string> products;
  const PayConfig* firstPeriodic = nullptr;
  std::set<int> followUps;
  for (const PayConfig& p : PayConfig::GetAllConfigs()) {
    std::string where = "pay " + std::to_string(p.id);
    EXPECT_TRUE(p.title >= 101 && p.title <= 107) << where;
    // Rows without a product id are left out, since otherwise the second empty one would count as
    // a repetition.
    if (!p.product_id.empty()) {
      EXPECT_TRUE(products.insert(p.product_id).second) << where;
    }
    // Keeps the first row in table order with a refresh count, so moving pay rows can change which
    // one the check after the loop tests.
    if (!firstPeriodic && p.total_refresh > 0) firstPeriodic = &p;
    if (p.FollowUpCommodity_id > 0) {
      EXPECT_NE(PayConfig::GetConfig(p.FollowUpCommodity_id), nullptr) << where;
      followUps.insert(p.FollowUpCommodity_id);
    }
    ASSERT_FALSE(p.type.empty()) << where;
    if (p.type[0] == 4) {
      EXPECT_EQ(p.type.size(), 2u) << where;
    }
    if (p.type[0] == 1) {
      EXPECT_FALSE(p.product_id.empty()) << where;
    }
    if (!p.pack_tag.empty()) {
      auto tag = Parts(p.pack_tag, ';');
      EXPECT_TRUE(tag[0] >= "1" && tag[0] <= "4") << where;
      EXPECT_TRUE(NumParse::TryFloat(tag.back())) << where;
    }
    EXPECT_EQ(Parts(p.icon_path, '/').size(), 2u) << where;
    // Award elements: "id;count", a leading "1"/"2" layout tag for small cells, "(...)" groups for the card.
    std::string award = p.award;
    // Turning brackets into slashes lets one split serve both layouts: "(1001;50)(1002;1)(3001;2)"
    // becomes "/1001;50//1002;1//3001;2/". The work is done on a copy because the row is const.
    if (p.title == 107) {
      EXPECT_EQ(std::count(award.begin(), award.end(), '('), 3) << where;
      std::replace(award.begin(), award.end(), '(', '/');
      std::replace(award.begin(), award.end(), ')', '/');
    }
    auto parts = Parts(award, '/');
    ASSERT_FALSE(parts.empty()) << where;
    // The layout tag is recognised for these two titles only. In "2/1001;10;50" the "2" is skipped
    // and the next element must have three numbers; with tag "1" or no tag it must have two. Under
    // another title a leading "2" is read as an element and fails, having one number.
    bool tagged = (p.title == 101 || p.title == 104) && (parts[0] == "1" || parts[0] == "2");
    bool random = tagged && parts[0] == "2";
    for (size_t i = tagged ? 1 : 0; i < parts.size(); ++i) {
      auto v = NumParse::TryIntArray(parts[i]);
      ASSERT_TRUE(v && v->size() == (random ? 3u : 2u)) << where << ": \"" << parts[i] << "\"";
      EXPECT_NE(Item((*v)[0]), nullptr) << where << ": item " << (*v)[0];
    }
    if (p.title == 106) {
      EXPECT_EQ(parts.size(), 2u) << where;
    }
  }
  // Fatal because the refresh count is read through this pointer next.
  ASSERT_NE(firstPeriodic, nullptr);
  EXPECT_GE(firstPeriodic->total_refresh, 24);

  EXPECT_EQ(MailConfig::GetAllKeys(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  for (const MailConfig& m : MailConfig::GetAllConfigs())
    EXPECT_TRUE(Word(m.Mail_Title) && Word(m.Mail_Content)) << "mail " << m.Id;

  std::vector<int> days;
  for (const DailyBonusConfig& d : DailyBonusConfig::GetAllConfigs()) {
    days.push_back(d.id);
    Grid g = Ints(d.RewardContent);
    ASSERT_FALSE(g.empty()) << d.id;
    // A sign-in row has three numbers: style, item id and one more. The style repeats what the
    // item table says, so item 1001 has to come with 101.
    for (const auto& row : g) {
      ASSERT_EQ(row.size(), 3u) << d.id;
      const ItemInfoConfig* i = Item(row[1]);
      ASSERT_NE(i, nullptr) << d.id;
      EXPECT_EQ(i->Items_StyleId, row[0]) << d.id;
    }
  }
  EXPECT_EQ(days, (std::vector<int>{101, 102, 103, 104, 105, 106, 107, 201, 202, 203, 204, 205, 206, 207}));

  int rivals = 0;
  for (const RankRobotRuleConfig& r : RankRobotRuleConfig::GetAllConfigs()) {
    ASSERT_GE(r.randomscores_interval.size(), 2u);
    // Equal bounds are allowed, unlike in the chapter ranges.
    EXPECT_LE(r.randomscores_interval[0], r.randomscores_interval[1]);
    rivals += r.robot_num;
  }
  // The rules' robot counts add up to the number of rivals needed, and their ids run on from 1001.
  // A total of 50 requires rows 1001 to 1050, so raising a robot_num may call for more rival rows.
  for (int id = 1001; id <= 1000 + rivals; ++id) {
    const RankRobotInfoConfig* info = RankRobotInfoConfig::GetConfig(id);
    ASSERT_NE(info, nullptr) << "rival " << id;
    EXPECT_NE(Item(NumParse::Int(info->head)), nullptr) << "rival " << id;
  }
  // A reward row for every board: album week/total, and each song's week/total.
  std::vector<long long> boards;
  // A song board id is album, level and period written one after another: album 101, level 101,
  // period 1 gives 1011011.
  for (const PianoLevelConfig& l : PianoLevelConfig::GetAllConfigs())
    for (int period : {1, 2})
      boards.push_back(
          std::stoll(std::to_string(l.level_album_id) + std::to_string(l.level_id) + std::to_string(period)));
  // An album board has four digits in place of the level and period: 1010001 and 1010002 for album
  // 101. Level numbers start at 101, so these never equal a song board id.
  for (int album : PianoAlbumConfig::GetAllKeys())
    for (const char* period : {"0001", "0002"}) boards.push_back(std::stoll(std::to_string(album) + period));
  for (long long board : boards) {
    // The ids have seven digits with the present numbering, so narrowing to int loses nothing.
    const RankingAwardsConfig* r = RankingAwardsConfig::GetConfig(static_cast<int>(board));
    ASSERT_NE(r, nullptr) << "board " << board;
    for (const std::string* tier : {&r->rewards_ranking1, &r->rewards_ranking2, &r->rewards_ranking3,
                                    &r->rewards_ranking4, &r->rewards_percent1, &r->rewards_percent2})
      ExpectCurrencyGrid(*tier, "board " + std::to_string(board), true);
  }
}
