/*
 * Checks the mailbox as a list in memory that is mirrored in a JSON file, together with the
 * journal that protects claims. A load is started by InitMails and finishes only after the scene
 * has settled, and mails posted in between are merged with those of the file. Changes are then
 * compared in memory and on disk, because either copy could be wrong alone. Sorting, expiry,
 * claiming, deletion and damaged files are tested with mails dated relative to a fixed day.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Config/ConfigManager.h"
#include "Main/Currency.h"
#include "View/Mail/MailJson.h"
#include "View/Mail/MailManager.h"
#include "engine/assets/resources.h"
#include "engine/device/log.h"
#include "engine/prefs/secure_prefs.h"
#include "game/View/services_scene.h"

namespace fs = std::filesystem;
using engine::DateTime;

namespace {

struct Mailbox : ::testing::Test {
  svctest::ServicesScene scene;  // today is 2025-06-10 (UTC)
  // Must be the same day as the scene's clock, since every age in the tests is counted from it.
  DateTime today = DateTime(2025, 6, 10, 0, 0, 0, engine::DateTimeKind::Utc);

  fs::path File() { return MailManager::pointSavedPath(); }
  std::string FileText() { return engine::ReadWholeFile(File()).value_or("<none>"); }
  std::vector<Mail> FileMails() { return MailsFromJson(FileText()).value_or(std::vector<Mail>{}); }
  // Binary mode keeps line ends and odd bytes as given, and the temporary stream closes at the end
  // of the statement, so the text is on disk before a load begins.
  void WriteFile(const std::string& text) { std::ofstream(File(), std::ios::binary) << text; }
  // Status 0 is a new mail, 1 one that is no longer new but still open, and 2 one that is done.
  static Mail Make(int kind, int status, DateTime sent, std::vector<Award> awards = {}) {
    Mail m(kind, std::move(awards), sent);
    m.status = status;
    return m;
  }
  // Tests give the mails of a list different kinds, so the kinds alone show which mails remain and
  // in what order.
  std::vector<int> Kinds(const std::vector<Mail>& mails) {
    std::vector<int> k;
    for (const Mail& m : mails) k.push_back(m.mailId);
    return k;
  }
};

}  // namespace

TEST_F(Mailbox, AMailLivesForTheConfiguredNumberOfDays) {
  // An award lists type, id, count and coin, in that order.
  std::vector<Award> prize{{101, 1001, 10, 0}};
  MailManager::SaveAlbumSettlementMail(3, 101, "5", prize, today.AddDays(-29));
  // With a life of 30 days this mail expires on today's date and is already refused, while the one
  // sent 29 days ago has a day left.
  MailManager::SaveAlbumSettlementMail(4, 101, "0.1", prize, today.AddDays(-30));
  ASSERT_EQ(MailManager::Mails().size(), 1u);
  EXPECT_EQ(MailManager::Mails()[0].mailId, 3);
  EXPECT_EQ(MailManager::Mails()[0].ranking, (std::vector<std::string>{"5"}));
  EXPECT_EQ(MailManager::Mails()[0].chapterId, 101);

  MailManager::SaveSingleSettlementMail(1, {205, 206}, {"1", "0.3"}, prize, today);
  const Mail& song = MailManager::Mails()[0];  // the newest first
  EXPECT_EQ(song.mailId, 1);
  // Levels 205 and 206 belong to chapter 2, the digit of their hundreds.
  EXPECT_EQ(song.chapterId, 2);
  EXPECT_EQ(song.expirationTime, today.AddDays(30));
  EXPECT_EQ(MailManager::mailUnchecked(), 2);
}

TEST_F(Mailbox, NewMailsComeFirstThenTheMostRecentSendDate) {
  // Status comes before date: mail 2, a week old but open, stays ahead of mail 4, sent today but
  // done. Among the new ones 3 and 5 share a date and keep their order, with yesterday's 1 behind
  // them.
  MailManager::SetMails({Make(1, 0, today.AddDays(-1)), Make(2, 1, today.AddDays(-7)), Make(3, 0, today),
                         Make(4, 2, today), Make(5, 0, today)});
  MailManager::RefreshMail();
  EXPECT_EQ(Kinds(MailManager::Mails()), (std::vector<int>{3, 5, 1, 2, 4}));  // stable among equals
}

TEST_F(Mailbox, TheFileHoldsTheWholeListOnOneLineWrittenThroughARename) {
  // The date is written month first, so the reward belongs to June 8 and the mail is dated June 9.
  MailManager::SaveMonthlyMail("06/08/2025 00:00:00", 21, {{101, 1001, 100, 0}});
  std::string text = FileText();
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
  // The ordered JSON type keeps members as they stand in the file. The plain one would sort them
  // by name and hide a change of order.
  auto j = nlohmann::ordered_json::parse(text);
  ASSERT_TRUE(j.is_array());
  ASSERT_EQ(j.size(), 1u);
  std::vector<std::string> keys;
  for (auto& [k, v] : j[0].items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"mailId", "status", "awards", "time", "expirationTime", "levelId",
                                            "chapterId", "dateTime", "leftTime", "ranking"}));
  EXPECT_EQ(j[0]["time"], "2025-06-09T00:00:00");  // the day after the reward's date
  EXPECT_EQ(j[0]["dateTime"], "06/08/2025 00:00:00");
  EXPECT_EQ(j[0]["leftTime"], 21);
  // A member without a value is written as null and not left out, so every mail has the same ten
  // members.
  EXPECT_TRUE(j[0]["levelId"].is_null());
  EXPECT_EQ(j[0]["awards"], nlohmann::ordered_json::parse(R"([{"type":101,"id":1001,"count":100,"coin":0}])"));
  // The searched name ends in a dot, so it matches temporary or set-aside copies beside the
  // mailbox but not the mailbox file itself.
  for (const auto& entry : fs::directory_iterator(File().parent_path()))
    EXPECT_EQ(entry.path().filename().string().find("userMails.json."), std::string::npos) << entry.path();
}

TEST_F(Mailbox, ReadingAcceptsAnyMemberOrderAndUnknownMembers) {
  Mail m = Make(2, 1, today, {{103, 3001, 2, 0}});
  m.levelId = std::vector<int32_t>{101, 102};
  m.ranking = std::vector<std::string>{"3", "0.1"};
  auto back = MailsFromJson(MailsToJson({m}));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, std::vector<Mail>{m});
  // The members are out of order, one is unknown and several are missing. The missing awards stay
  // unset.
  auto loose = MailsFromJson(R"([{"extra":true,"status":2,"mailId":6,"time":"2025-06-01T00:00:00Z"}])");
  ASSERT_TRUE(loose);
  EXPECT_EQ((*loose)[0].mailId, 6);
  EXPECT_EQ((*loose)[0].time, DateTime(2025, 6, 1));
  EXPECT_FALSE((*loose)[0].awards);
  std::string why;
  // A single mail is refused too, because the outer value has to be an array.
  EXPECT_FALSE(MailsFromJson(R"({"mailId":1})", &why));
  EXPECT_EQ(why, "not a JSON array");
  // One member of the wrong type, or a time that is not a date, makes the whole list unreadable.
  EXPECT_FALSE(MailsFromJson(R"([{"mailId":"one"}])", &why));
  EXPECT_FALSE(MailsFromJson(R"([{"time":"yesterday"}])", &why));
}

TEST_F(Mailbox, AMailPostedBeforeTheLoadEndsIsKeptWithTheFilesMails) {
  WriteFile(MailsToJson({Make(3, 1, today.AddDays(-2)), Make(6, 2, today.AddDays(-3))}));
  // Only starts the load. Until the scene settles the file's mails are unknown, so a save now
  // would overwrite them.
  MailManager::InitMails();
  EXPECT_TRUE(MailManager::Loading());
  MailManager::SaveAlbumSettlementMail(4, 102, "7", {{101, 1002, 5, 0}}, today);
  EXPECT_EQ(Kinds(FileMails()), (std::vector<int>{3, 6}));  // nothing written over the unread file
  scene.Settle();
  EXPECT_FALSE(MailManager::Loading());
  // The posted mail is new and leads, then open 3, then done 6, and the merged list is also what
  // reaches the file.
  EXPECT_EQ(Kinds(MailManager::Mails()), (std::vector<int>{4, 3, 6}));
  EXPECT_EQ(Kinds(FileMails()), (std::vector<int>{4, 3, 6}));
  // New mail 4 and open mail 3 count as unchecked, the done one does not.
  EXPECT_EQ(MailManager::mailUnchecked(), 2);
}

TEST_F(Mailbox, ExpiredMailsAreDroppedWhenTheFileIsLoaded) {
  // Sent 31 days ago, this mail is past its 30 days, while the next one has a day left. The drop
  // must also reach the file, not just the list in memory.
  Mail old = Make(1, 0, today.AddDays(-31));
  Mail last = Make(2, 0, today.AddDays(-29));
  WriteFile(MailsToJson({old, last}));
  MailManager::InitMails();
  scene.Settle();
  EXPECT_EQ(Kinds(MailManager::Mails()), (std::vector<int>{2}));
  EXPECT_EQ(Kinds(FileMails()), (std::vector<int>{2}));
}

TEST_F(Mailbox, AFileThatIsNotAListOfMailsIsKeptAsideAndReported) {
  WriteFile("{\"mails\": broken");
  MailManager::InitMails();
  // Posted while the load is still running, so the mail has to survive the failed read.
  MailManager::SaveAlbumSettlementMail(3, 101, "2", {{101, 1001, 1, 0}}, today);
  scene.Settle();
  EXPECT_TRUE(engine::Log::Contains("is not a list of mails"));
  std::vector<fs::path> aside;
  // The name goes on after the hyphen, so the files are found by their prefix.
  for (const auto& entry : fs::directory_iterator(File().parent_path()))
    if (entry.path().filename().string().rfind("userMails.json.corrupt-", 0) == 0) aside.push_back(entry.path());
  ASSERT_EQ(aside.size(), 1u);
  // The damaged text is kept byte for byte, so nothing of the player's old file is lost.
  EXPECT_EQ(engine::ReadWholeFile(aside[0]), "{\"mails\": broken");
  // The mailbox keeps its mails and writes a readable file.
  EXPECT_EQ(Kinds(MailManager::Mails()), (std::vector<int>{3}));
  EXPECT_EQ(Kinds(FileMails()), (std::vector<int>{3}));
}

TEST_F(Mailbox, ADamagedFileKeptAsideIsReplacedSoTheNextLaunchFindsNoDamage) {
  auto asideCount = [&] {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(File().parent_path()))
      if (entry.path().filename().string().rfind("userMails.json.corrupt-", 0) == 0) ++n;
    return n;
  };
  // Three kinds of damage: JSON cut short, bytes that are no text at all, and valid JSON that is
  // not an array.
  for (const char* damaged : {"[{\"mailId\": 1, \"status\": ", "\x89PNG\r\n\x1a\n", "{}"}) {
    SCOPED_TRACE(damaged);
    // Copies left by the previous case are removed, so a count of 1 belongs to the current one.
    for (const auto& entry : fs::directory_iterator(File().parent_path()))
      if (entry.path().filename().string().rfind("userMails.json.corrupt-", 0) == 0) fs::remove(entry.path());
    WriteFile(damaged);
    engine::Log::Clear();
    MailManager::InitMails();  // nothing posted during the load
    scene.Settle();
    EXPECT_TRUE(engine::Log::Contains("is not a list of mails"));
    EXPECT_EQ(asideCount(), 1);
    EXPECT_EQ(FileText(), "[]\n") << "a fresh, valid mailbox file";
    // The next launches read that file: nothing more is kept aside.
    for (int launch = 0; launch < 3; ++launch) {
      // Without clearing, the report of the first launch would still be found in the log.
      engine::Log::Clear();
      MailManager::InitMails();
      scene.Settle();
      EXPECT_FALSE(engine::Log::Contains("is not a list of mails"));
    }
    EXPECT_EQ(asideCount(), 1);
    EXPECT_TRUE(MailManager::Mails().empty());
  }
}

TEST_F(Mailbox, AnEmptyListOrNoFileGivesAnEmptyMailbox) {
  // An empty array is a valid mailbox, not damage.
  WriteFile("[]");
  MailManager::InitMails();
  scene.Settle();
  EXPECT_TRUE(MailManager::Mails().empty());
  EXPECT_EQ(MailManager::mailUnchecked(), 0);

  // With no file at all the load still has to finish and keep the mail posted meanwhile.
  fs::remove(File());
  MailManager::InitMails();
  MailManager::SaveAlbumSettlementMail(3, 101, "2", {}, today);
  scene.Settle();
  EXPECT_EQ(Kinds(MailManager::Mails()), (std::vector<int>{3}));
  EXPECT_EQ(Kinds(FileMails()), (std::vector<int>{3}));
}

TEST_F(Mailbox, TheNewPlayerGiftReplacesTheMailbox) {
  MailManager::SetMails({Make(1, 0, today), Make(2, 1, today), Make(3, 2, today)});
  // The gift takes the place of the whole list, including mails that are still new or open.
  MailManager::NewPlayerMail();
  ASSERT_EQ(MailManager::Mails().size(), 1u);
  const Mail& gift = MailManager::Mails()[0];
  EXPECT_EQ(gift.mailId, 6);
  EXPECT_EQ(gift.time, today);
  EXPECT_EQ(*gift.awards, (std::vector<Award>{{101, 1001, 50, 0}, {101, 1002, 500, 0}, {101, 1003, 3, 0}}));
  EXPECT_EQ(FileMails(), MailManager::Mails());
}

TEST_F(Mailbox, ClaimAllCombinesAwardsAndMarksTheMailsDone) {
  Mail a = Make(1, 0, today, {{101, 1003, 5, 0}, {101, 1001, 2, 0}});
  Mail b = Make(2, 1, today.AddDays(-1), {{101, 1003, 3, 0}});
  // Counts of the same type and id are added, 5 + 3 = 8 for id 1003, and the result is ordered by
  // id, so 1001 comes first.
  EXPECT_EQ(MailManager::CombineAwards({a, b}), (std::vector<Award>{{101, 1001, 2, 0}, {101, 1003, 8, 0}}));
  Mail bare = Make(6, 0, today);
  Mail done = Make(5, 2, today, {{101, 1001, 9, 0}});
  MailManager::SetMails({a, bare, b, done});
  // The counter must exist before the claim, and its value is read afterwards through the returned
  // pointer.
  auto changes = scene.Count("ChangeMailStatus");
  MailManager::ClaimAll();
  // The whole batch announces one change, not one for each mail.
  EXPECT_EQ(*changes, 1);
  const auto& mails = MailManager::Mails();
  ASSERT_EQ(mails.size(), 4u);
  // The list is sorted again after the claim, so the only mail still new moves from second place
  // to the front.
  EXPECT_EQ(mails[0].mailId, 6);  // still new: it has nothing to claim
  EXPECT_EQ(mails[0].status, 0);
  for (size_t i = 1; i < mails.size(); ++i) EXPECT_EQ(mails[i].status, 2) << i;
  EXPECT_EQ(FileMails(), mails);
}

TEST_F(Mailbox, ClaimAllWithNothingToClaimChangesNothing) {
  MailManager::SetMails({Make(6, 0, today), Make(1, 2, today, {{101, 1001, 1, 0}})});
  auto changes = scene.Count("ChangeMailStatus");
  MailManager::ClaimAll();
  EXPECT_EQ(*changes, 0);
  EXPECT_EQ(MailManager::Mails()[0].status, 0);
  // SetMails does not write the file, so its absence shows that ClaimAll did not save either.
  EXPECT_FALSE(fs::exists(File()));
}

TEST_F(Mailbox, DeleteReadKeepsKindsTheTableProtects) {
  MailManager::SetMails({Make(1, 2, today), Make(6, 2, today), Make(2, 0, today), Make(3, 1, today)});
  auto changes = scene.Count("ChangeMailStatus");
  MailManager::DeleteAll();
  // Only mails with status 2 are candidates: kind 1 goes, kind 6 stays because the table protects
  // it, and the new and open ones are not touched.
  EXPECT_EQ(Kinds(MailManager::Mails()), (std::vector<int>{6, 2, 3}));  // no reordering
  EXPECT_EQ(Kinds(FileMails()), (std::vector<int>{6, 2, 3}));
  EXPECT_EQ(*changes, 1);
}

TEST_F(Mailbox, AMonthlyCardMailWithABadDateIsRefused) {
  // A text that cannot be read as a date adds no mail and is reported with the text itself.
  MailManager::SaveMonthlyMail("the ninth", 20, {});
  EXPECT_TRUE(MailManager::Mails().empty());
  EXPECT_TRUE(engine::Log::Contains("the monthly card mail's date is not a date: the ninth"));
}

TEST_F(Mailbox, AClaimGrantsOnceStoresTheFileAndLeavesNoJournal) {
  ConfigManager::InitWordConfig("English");
  Currency::Init();
  MailManager::SetMails({Make(3, 1, today, {{101, 1003, 5, 0}}), Make(4, 0, today)});
  // The balance is noted first so the test does not depend on what a new player starts with.
  const int coins = Currency::GetAmount(1003);
  // Claim takes a position in the list, not a mail kind: 0 is the mail of kind 3 with its 5 coins.
  EXPECT_TRUE(MailManager::Claim(0));
  EXPECT_EQ(Currency::GetAmount(1003), coins + 5);
  EXPECT_EQ(MailManager::Mails()[0].status, 2);
  EXPECT_EQ(FileMails(), MailManager::Mails());
  // The journal is needed only until the file is stored. Left behind, it would replace a newer
  // list at the next load.
  EXPECT_FALSE(engine::SecurePrefs::HasKey(MailManager::kJournalKey));
  // Claimed, without awards, or no such mail: nothing more.
  EXPECT_FALSE(MailManager::Claim(0));
  // Position 1 has no awards and position 7 lies past the end of the list. Both return false and
  // leave the balance alone.
  EXPECT_FALSE(MailManager::Claim(1));
  EXPECT_FALSE(MailManager::Claim(7));
  EXPECT_EQ(Currency::GetAmount(1003), coins + 5);
}

TEST_F(Mailbox, AChangeCutBetweenItsGrantsAndTheFileIsFinishedFromTheJournal) {
  // A claim killed after its grants and journal were stored, before the file was written.
  Mail open = Make(3, 1, today, {{101, 1003, 5, 0}});
  Mail claimed = open;
  claimed.status = 2;
  Mail posted = Make(5, 0, today, {{101, 1001, 1, 0}});
  // The file still shows the mail as open, while the journal holds the whole list after the
  // change. The load must take the journal, store it as the file and then remove it.
  WriteFile(MailsToJson({open}));
  engine::SecurePrefs::SetString(MailManager::kJournalKey, MailsToJson({posted, claimed}));
  MailManager::InitMails();
  scene.Settle();
  EXPECT_EQ(MailManager::Mails(), (std::vector<Mail>{posted, claimed}));
  EXPECT_EQ(FileMails(), MailManager::Mails());
  EXPECT_FALSE(engine::SecurePrefs::HasKey(MailManager::kJournalKey));
  // The restored status 2 is what blocks a second grant, since by the file alone the mail could be
  // claimed again.
  EXPECT_FALSE(MailManager::Claim(1));  // granted before the kill: not again

  // The same with no file written yet at all.
  fs::remove(File());
  // The journal alone must be enough to rebuild the mailbox, and it has to outlast the restart
  // that follows.
  engine::SecurePrefs::SetString(MailManager::kJournalKey, MailsToJson({claimed}));
  scene.Restart();
  MailManager::InitMails();
  scene.Settle();
  EXPECT_EQ(MailManager::Mails(), (std::vector<Mail>{claimed}));
  EXPECT_EQ(FileMails(), MailManager::Mails());
}
