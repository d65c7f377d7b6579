#pragma once
#include <functional>
#include <string>
#include <vector>

#include "View/Mail/Mail.h"

// The mailbox: every mail in display order, mirrored whole into "/userMails.json" under the data
// folder (written through a temporary file renamed over it). The load started by InitMails merges
// the file with mails posted meanwhile, drops expired mails, and keeps a file it cannot read aside as
// "userMails.json.corrupt-<UTC time>" (reported in the log), then writes a valid file in its place.
// A change that grants or takes value elsewhere (a claim, a gift with its mails) runs in Journaled:
// the whole mailbox after it is stored (encrypted "mailJournal") in the same group of preference
// writes as the grants, the file is written after, and then the journal removed. A load that finds a
// journal takes the mailbox from it, so a kill between the two stores neither loses the change nor
// grants it twice. Per engine; main thread.
class MailManager {
 public:
  static constexpr const char* kJournalKey = "mailJournal";

  // The mailbox list; views change entries in place and then call SaveNow.
  static std::vector<Mail>& Mails();
  // Replaces the list and recounts.
  static void SetMails(std::vector<Mail> mails);
  static int mailUnchecked();
  static const std::string& pointSavedPath();
  // True from InitMails until its load has completed.
  static bool Loading();

  static void InitMails();
  static void MailCount();
  static void SaveNow(bool reorder);
  static void RefreshMail();
  static void NewPlayerMail();
  static void SaveSingleSettlementMail(int id, const std::vector<int>& level, const std::vector<std::string>& rank,
                                       const std::vector<Award>& array, const engine::DateTime& sendTime);
  static void SaveAlbumSettlementMail(int id, int chapter, const std::string& rank, const std::vector<Award>& array,
                                      const engine::DateTime& sendTime);
  static void SaveMonthlyMail(const std::string& dateTime, int leftTime, const std::vector<Award>& array);
  static void ClaimAll();
  // Claims the mail at index: its awards through the reward list, the mail done. False (nothing
  // granted) for a mail done already, one without awards, or while the file is still being read.
  static bool Claim(int index);
  // Runs `change` (mailbox edits and preference writes) as one change stored whole or not at all (see
  // above). A load still running is finished first, from the file, so the mailbox is complete.
  static void Journaled(const std::function<void()>& change);
  static void DeleteAll();

  // The mailbox order: by status, then the most recent send date first; stable.
  static void Order(std::vector<Mail>& mails);
  // The awards of mails claimed together: an award whose id is already listed is summed into one
  // entry that moves to the end.
  static std::vector<Award> CombineAwards(const std::vector<Mail>& mails);
  // Whether a mail's expiration date lies today or earlier.
  static bool Expired(const Mail& mail);

 private:
  static void SaveMail(Mail newMail);
  static bool Write();
  static void FinishLoading();
  static void OnLoaded(const std::string& text);
  static void OnLoadFailed();
};
