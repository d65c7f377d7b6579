#pragma once
#include <string>
#include <vector>

// The chapter-star milestones: the player's total of best normal-mode stars over every album level,
// and one claimed flag per row of the chapter-star table (plain bool "chapterStar" + row id). One
// per engine, made by Init in the launch sequence.
class ChapterStarManager {
 public:
  static constexpr const char* chapterStar = "chapterStar";
  static ChapterStarManager* inst;

  std::vector<int> configIds;  // every row id, in table order
  int AllStarsCount = 0;       // as last counted

  static void Init();
  void CalculateAllStar();
  // Recounts; true when a reached row is not claimed yet.
  bool HasNoClaimed();
  int GetConfigCount() const { return static_cast<int>(configIds.size()); }
  int GetConfigIDByIndex(int index) const { return configIds.at(static_cast<size_t>(index)); }
  static bool GetChapterStarClaimedState(int id);
  static void SetChapterStarClaimed(int id);
};
