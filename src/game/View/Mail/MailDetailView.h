#pragma once
#include <string>

#include "Main/UIView.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class UIButton;

// One mail: its title, a salutation, the body with the leaderboard result or monthly card values
// filled in, its validity and its awards, and a button that claims the awards or deletes the mail.
// Opened with an IntArg holding the mail's index in the mailbox.
class MailDetailView : public UIView {
 public:
  static constexpr const char* kPath = "Prefab/View/Mail/MailDetailView";
  // The font of the body's highlights, registered as a heavier face.
  static constexpr const char* kHighlightFont = "AlibabaPuHuiTi-3-115-Black SDF";

  engine::Text* mailTitle = nullptr;
  engine::Text* title = nullptr;
  engine::Text* content = nullptr;
  engine::Text* rankings = nullptr;
  engine::Text* ending = nullptr;
  engine::Text* ExpirationTime = nullptr;
  engine::RectTransform* awardParent = nullptr;
  engine::RectTransform* mailContentRt = nullptr;
  engine::RectTransform* rankingParent = nullptr;
  engine::GameObject* awardBg = nullptr;
  UIButton* mailBtn = nullptr;
  int idx = -1;

  void OnInit() override;
  void OnShow(ArgPtr arg) override;
  void OnRefresh() override;
  void OnHide() override;
  void Claim();
  void Delete();

  // The last place a board names; below it a rank is a share of the players.
  static constexpr int kLastPlace = 30;
  // What stands for a rank the mail does not hold or holds unreadable.
  static constexpr const char* kNoRank = "---";

  // "ChartRankNum_{v}" for a place 1 to kLastPlace, the word "ChartRankNum_31", a blank and v × 100 "%"
  // for a share (0 to 1); kNoRank for a blank rank and, logged, for any other text.
  static std::string RankText(const std::string& rank);
  // The song-board mail's lines, one per level: "<chapter>-<level>" and its rank.
  static std::string RankLines(const struct Mail& m);
  // The body's placeholders replaced (line breaks, rank, chapter, date, days left, highlight).
  static std::string FillBody(std::string body, const struct Mail& m);

 private:
  void BindButton(bool claim);
  void ShowAwards(bool addCopies);
  void LayOutBody();
};
