/*
 * Holds the mailbox in memory, sorts it, drops expired mails as they are posted or loaded, and
 * stores it in one JSON file. InitMails starts an asynchronous load; until it is answered, posted
 * mails gather in memory and saves are only noted, and OnLoaded then merges them with the file's
 * mails. Ordinary changes end in SaveNow, which writes, defers the write or leaves it to
 * Journaled. Claims run inside Journaled, which stores the whole mailbox under a prefs key before
 * touching the file, so that a claim cut short is completed by the next load.
 */
#include "View/Mail/MailManager.h"

#include <algorithm>
#include <memory>

#include "AdditionalFunctions/EngineWebLoader.h"
#include "AdditionalFunctions/StaticUtlis.h"
#include "Config/ConstConfig.h"
#include "Config/MailConfig.h"
#include "Config/NumParse.h"
#include "Config/WordConfig.h"
#include "Event/EventManager.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "View/Mail/MailJson.h"
#include "View/Mail/MailViewCalls.h"
#include "engine/assets/atomic_write.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "engine/device/private_file.h"
#include "engine/loop/engine.h"
#include "engine/prefs/prefs_group.h"
#include "engine/prefs/secure_prefs.h"

using engine::DateTime;
using engine::TimeSpan;

namespace {

// The mailbox and the flags that decide when its file may be written, kept as one service of the
// current engine. At most one of the write routes applies at a time: journaling is tested first,
// then loading.
struct MailState {
  std::vector<Mail> mails;
  std::string path = engine::Device::persistentDataPath() + "/userMails.json";
  int mailUnchecked = 0;
  bool loading = false;            // the file has not been read yet: saves wait for it
  bool writePending = false;       // a save came while loading
  bool resetWhileLoading = false;  // NewPlayerMail emptied the mailbox while loading
  bool loaded = false;             // the file has been read (or found missing) once
  int load = 0;                    // the current load: the answer of an earlier one is dropped
  bool journaling = false;         // inside Journaled: the file is written at its end
};

MailState& S() { return engine::Engine::Current()->Service<MailState>(); }

DateTime Today() { return StaticUtlis::UtcNow().Date(); }

// The division drops the part day toward zero: 18 hours ahead gives 0, 30 hours ahead gives 1, and
// 12 hours back gives 0 as well.
int WholeDays(const DateTime& from, const DateTime& to) {
  return static_cast<int>((to - from).ticks / TimeSpan::TicksPerDay);
}

void Alert(const char* wordKey) {
  ViewManager::OpenView(ViewType::AlertView, std::make_shared<StringArg>(WordConfig::GetValue(wordKey)));
}

void ScrollListToTop() {
  // The list view may not be open, in which case there is nothing to scroll.
  if (IMailListView* list = LiveMailListView()) list->ScrollToTop();
}

}  // namespace

std::vector<Mail>& MailManager::Mails() { return S().mails; }

void MailManager::SetMails(std::vector<Mail> mails) {
  S().mails = std::move(mails);
  MailCount();
}

int MailManager::mailUnchecked() { return S().mailUnchecked; }
const std::string& MailManager::pointSavedPath() { return S().path; }
bool MailManager::Loading() { return S().loading; }

// Counts mails that are not yet at status 2, so one that was opened but still holds awards keeps
// the red point lit.
void MailManager::MailCount() {
  MailState& s = S();
  s.mailUnchecked =
      static_cast<int>(std::count_if(s.mails.begin(), s.mails.end(), [](const Mail& m) { return m.status != 2; }));
  if (IMailRedPoint* home = OpenMailRedPoint()) home->SetMailRedPoint(s.mailUnchecked > 0);
}

// Lower status comes first, then the later send day. With today the 13th, mails sent at midnight
// on the 12th and the 10th give -1 and -3, so the 12th leads. Mails that tie keep their present
// order, because the sort is stable.
void MailManager::Order(std::vector<Mail>& mails) {
  // Taken once, so that all comparisons of one sort use the same day even if midnight passes
  // meanwhile.
  DateTime today = Today();
  std::stable_sort(mails.begin(), mails.end(), [today](const Mail& a, const Mail& b) {
    if (a.status != b.status) return a.status < b.status;
    return WholeDays(today, a.time) > WholeDays(today, b.time);
  });
}

// Counted from today's midnight in UTC: a mail that ends today at 18:00 gives 0 and is already
// expired, while one that ends tomorrow at 00:00 gives 1 and is kept.
bool MailManager::Expired(const Mail& mail) { return WholeDays(Today(), mail.expirationTime) <= 0; }

// Sorting changes which mail an index names, so a live list is bound again right after. SetMails
// also renews the count and the red point.
void MailManager::RefreshMail() {
  std::vector<Mail> ordered = std::move(S().mails);
  Order(ordered);
  SetMails(std::move(ordered));
  if (IMailListView* list = LiveMailListView()) list->RebindMails(static_cast<int>(S().mails.size()));
}

bool MailManager::Write() {
  MailState& s = S();
  std::string error;
  if (engine::WriteFileAtomic(s.path, MailsToJson(s.mails) + "\n", &error)) return true;
  engine::Log::Error("mailbox: cannot write " + s.path + ": " + error);
  return false;
}

// Pass false when a caller still relies on a mail's index after the save; true sorts the mailbox
// and rebinds the list first.
void MailManager::SaveNow(bool reorder) {
  if (reorder) RefreshMail();
  MailState& s = S();
  if (s.journaling) {
    // written with the journal when the change ends
  } else if (s.loading)
    s.writePending = true;  // written together with the file's mails once they are read
  else
    Write();
  MailCount();
}

void MailManager::SaveMail(Mail newMail) {
  // A mail that is already past its validity is dropped without being stored.
  if (Expired(newMail)) return;
  S().mails.push_back(std::move(newMail));
  SaveNow(true);
}

void MailManager::InitMails() {
  MailState& s = S();
  s.loading = true;
  s.writePending = false;
  s.resetWhileLoading = false;
  // Both callbacks carry this number, so an answer that arrives after a newer load has begun, or
  // after FinishLoading has read the file itself, no longer matches and is ignored.
  int load = ++s.load;
  EngineWebLoader::LoadAsync(
      s.path,
      [load](const DownloadHandlerBuffer& handler) {
        if (S().load == load && S().loading) OnLoaded(handler.text());
      },
      [load](RequestResultState) {
        if (S().load == load && S().loading) OnLoadFailed();
      });
}

// Ends a load under way at once by reading the file directly, for callers that need the complete
// mailbox before they change it. Without a load under way it does nothing.
void MailManager::FinishLoading() {
  MailState& s = S();
  if (!s.loading) return;
  ++s.load;  // the load under way is answered here
  std::string error;
  if (auto text = engine::ReadWholeFile(std::filesystem::path(s.path), &error))
    OnLoaded(*text);
  else
    OnLoadFailed();
}

// Runs a change to the mailbox so that the mailbox and the prefs written with it can be brought
// back in step after an interruption. The order is: finish loading, run the change, store the new
// mailbox in the journal, write the file, delete the journal.
void MailManager::Journaled(const std::function<void()>& change) {
  MailState& s = S();
  if (s.journaling) {
    // A nested call adds to the outer change, whose end does the storing for both.
    change();  // part of the change under way
    return;
  }
  if (!s.loading && !s.loaded) InitMails();  // the file's mails belong to the mailbox written
  FinishLoading();
  // The text before and after is compared, so a change that leaves the mailbox as it was stores no
  // journal and writes no file.
  const std::string before = MailsToJson(s.mails);
  bool changed = false;
  {
    // The journal is set within this scope, alongside any prefs that change() sets, and the scope
    // closes before the file is written.
    engine::PrefsGroup group;
    s.journaling = true;
    change();
    std::string after = MailsToJson(s.mails);
    changed = after != before;
    if (changed) engine::SecurePrefs::SetString(kJournalKey, after);
  }
  s.journaling = false;
  if (!changed) return;
  // A file that cannot be written keeps the journal: the next load takes the mailbox from it.
  if (Write()) engine::SecurePrefs::DeleteKey(kJournalKey);
  MailCount();
}

void MailManager::OnLoadFailed() {
  // No file yet: the mailbox holds what was posted meanwhile, or what a change cut short left.
  if (engine::SecurePrefs::HasKey(kJournalKey)) {
    // The argument is not used here: OnLoaded takes its text from the journal whenever that key
    // exists.
    OnLoaded(std::string());
    return;
  }
  MailState& s = S();
  s.loading = false;
  s.loaded = true;
  if (s.writePending) Write();
  s.writePending = false;
}

void MailManager::OnLoaded(const std::string& fileText) {
  MailState& s = S();
  s.loading = false;
  s.loaded = true;
  // A change stored in the journal but not yet in the file: the journal holds the whole mailbox.
  const bool fromJournal = engine::SecurePrefs::HasKey(kJournalKey);
  const std::string text = fromJournal ? engine::SecurePrefs::GetString(kJournalKey) : fileText;
  if (fromJournal) engine::Log::Info("mailbox: a change cut short is finished from its journal");
  // The journal is given up only after a successful write, since until then it is the one complete
  // record of the change.
  auto finishJournal = [fromJournal](bool written) {
    if (fromJournal && written) engine::SecurePrefs::DeleteKey(kJournalKey);
  };
  std::string why;
  auto read = MailsFromJson(text, &why);
  if (!read) {
    // The UTC time to the second goes into the name, so copies set aside at different times do not
    // replace each other.
    std::string aside = s.path + ".corrupt-" + DateTime::UtcNow().Format("yyyyMMdd'T'HHmmss");
    std::string error;
    if (engine::WriteFileAtomic(aside, text, &error)) {
      engine::Log::Error("mailbox: " + s.path + " is not a list of mails (" + why + "); kept as " + aside +
                         " and started anew");
      // A valid file (the mails posted meanwhile, or none) takes its place, so the next launch finds
      // no damage to keep aside again.
      finishJournal(Write());
    } else {
      // The damaged file stays where it is until a save replaces it: it is the only copy.
      engine::Log::Error("mailbox: " + s.path + " is not a list of mails (" + why +
                         ") and cannot be kept aside: " + error);
      if (s.writePending) Write();
    }
    s.writePending = false;
    return;
  }
  std::vector<Mail> merged;
  // After NewPlayerMail has emptied the mailbox, the mails read here belong to the old one and are
  // left out.
  if (!s.resetWhileLoading) merged = std::move(*read);
  // Mails posted during the load exist only in memory, so they are added behind those just read;
  // Order then gives them their places.
  for (Mail& posted : s.mails) merged.push_back(std::move(posted));
  size_t before = merged.size();
  merged.erase(std::remove_if(merged.begin(), merged.end(), [](const Mail& m) { return Expired(m); }), merged.end());
  // The file is rewritten only when its content would differ or a write is owed. A new sort order
  // alone is no reason to write, as the next load sorts again.
  bool changed = fromJournal || s.writePending || s.resetWhileLoading || merged.size() != before;
  Order(merged);
  SetMails(std::move(merged));
  if (IMailListView* list = LiveMailListView()) list->RebindMails(static_cast<int>(s.mails.size()));
  if (changed) finishJournal(Write());
  s.writePending = false;
  s.resetWhileLoading = false;
}

void MailManager::NewPlayerMail() {
  MailState& s = S();
  s.mails.clear();
  // A load still under way would bring the old mails back, so OnLoaded is told to drop them.
  if (s.loading) s.resetWhileLoading = true;
  std::vector<Award> awards;
  for (const auto& row : ConstConfig::GetStringArray2("111")) {
    // A row needs an id and a count; a shorter one is skipped.
    if (row.size() < 2) continue;
    awards.emplace_back(AwardType::Currency, NumParse::Int(row[0]), NumParse::Int(row[1]), 0);
  }
  SaveMail(Mail(6, std::move(awards)));
}

void MailManager::SaveSingleSettlementMail(int id, const std::vector<int>& level, const std::vector<std::string>& rank,
                                           const std::vector<Award>& array, const DateTime& sendTime) {
  Mail mail(id, array, sendTime);
  // The chapter is the first level's number without its last two digits: 305 gives 3. An empty
  // list gives 0.
  mail.chapterId = level.empty() ? 0 : level[0] / 100;
  mail.levelId = std::vector<int32_t>(level.begin(), level.end());
  mail.ranking = rank;
  SaveMail(std::move(mail));
}

void MailManager::SaveAlbumSettlementMail(int id, int chapter, const std::string& rank, const std::vector<Award>& array,
                                          const DateTime& sendTime) {
  Mail mail(id, array, sendTime);
  mail.chapterId = chapter;
  // The album mail has one rank for the whole chapter, stored as a list of one, and leaves levelId
  // unset.
  mail.ranking = std::vector<std::string>{rank};
  SaveMail(std::move(mail));
}

void MailManager::SaveMonthlyMail(const std::string& dateTime, int leftTime, const std::vector<Award>& array) {
  auto day = DateTime::Parse(dateTime);
  if (!day) {
    engine::Log::Error("mailbox: the monthly card mail's date is not a date: " + dateTime);
    return;
  }
  // The send time is the day after the given date: 13 March gives 14 March. The mail's dateTime
  // keeps the given text unchanged.
  Mail mail(5, array, day->AddDays(1));
  mail.dateTime = dateTime;
  mail.leftTime = leftTime;
  SaveMail(std::move(mail));
}

// Merges the awards of several mails so that repeated ones show as one entry. For two awards of
// one type, id 3 with counts 5 and 2, and an id 7 with count 1 between them, the result is id 7
// with 1, then id 3 with 7.
std::vector<Award> MailManager::CombineAwards(const std::vector<Mail>& mails) {
  std::vector<Award> combined;
  for (const Mail& m : mails) {
    if (!m.awards) continue;
    for (const Award& a : *m.awards) {
      auto same = std::find_if(combined.begin(), combined.end(), [&](const Award& c) { return c.id == a.id; });
      if (same == combined.end()) {
        combined.push_back(a);
        continue;
      }
      // Built before the erase, which makes `same` invalid. The merged entry goes to the end of
      // the list.
      Award sum(same->type, a.id, same->count + a.count, 0);
      combined.erase(same);
      combined.push_back(sum);
    }
  }
  return combined;
}

void MailManager::ClaimAll() {
  MailState& s = S();
  std::vector<Mail> targets, rest;
  for (Mail& m : s.mails) {
    if (m.status != 2 && m.awards && !m.awards->empty())
      targets.push_back(std::move(m));
    else
      rest.push_back(std::move(m));
  }
  if (targets.empty()) {
    // The split above moved the mails out of the mailbox, so they must be put back even when there
    // is nothing to claim.
    s.mails = std::move(rest);
    Alert("浮窗_无奖励可领");
    return;
  }
  std::vector<Award> combined = CombineAwards(targets);
  Journaled([&] {
    for (Mail& m : targets) {
      m.status = 2;
      rest.push_back(std::move(m));
    }
    s.mails = std::move(rest);
    if (!combined.empty())
      ViewManager::OpenView(ViewType::GetRewardView, std::make_shared<AwardArrayArg>("邮箱", std::move(combined)));
    // The claimed mails were appended behind the rest, so this save sorts them into place; the
    // file itself is written when Journaled ends.
    SaveNow(true);
  });
  ScrollListToTop();
  EventManager::Dispatch("ChangeMailStatus");
}

// Returns false, with nothing changed, while the mailbox is loading, for a bad index, and for a
// mail that is already claimed or has no awards.
bool MailManager::Claim(int index) {
  MailState& s = S();
  if (s.loading || index < 0 || index >= static_cast<int>(s.mails.size())) return false;
  const Mail& m = s.mails[static_cast<size_t>(index)];
  if (m.status == 2 || !m.awards || m.awards->empty()) return false;
  // A copy, because the reward view takes over the list while the mail keeps its own awards.
  std::vector<Award> awards = *m.awards;
  Journaled([&] {
    ViewManager::OpenView(ViewType::GetRewardView, std::make_shared<AwardArrayArg>("邮箱", std::move(awards)));
    s.mails[static_cast<size_t>(index)].status = 2;
    // No sorting here, so the index the caller holds still names this mail afterwards.
    SaveNow(false);
  });
  return true;
}

// Removes finished mails whose config row has a non-zero Mail_Type. Mails with type 0, without a
// config row, or with status below 2 stay.
void MailManager::DeleteAll() {
  MailState& s = S();
  s.mails.erase(std::remove_if(s.mails.begin(), s.mails.end(),
                               [](const Mail& m) {
                                 const MailConfig* row = MailConfig::GetConfig(m.mailId);
                                 return m.status == 2 && row && row->Mail_Type != 0;
                               }),
                s.mails.end());
  SaveNow(false);
  Alert("浮窗_成功删除");
  ScrollListToTop();
  EventManager::Dispatch("ChangeMailStatus");
}
