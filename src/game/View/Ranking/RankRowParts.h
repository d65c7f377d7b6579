#pragma once
// What the leaderboard rows share: finding their parts, the medal or place plate, avatar and flag,
// the achievement text of song and album rows, star colours, and the rows' appear animation.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace RankRowParts {

template <class T>
T* Part(engine::Transform* root, const std::string& path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  return t ? t->gameObject()->template GetComponent<T>() : nullptr;
}

inline constexpr engine::Color kOwnRow{245 / 255.f, 199 / 255.f, 87 / 255.f, 1};
inline constexpr engine::Color kStarOn{1, 235 / 255.f, 4 / 255.f, 1};
inline constexpr engine::Color kStarOff{0.5f, 0.5f, 0.5f, 1};
inline constexpr engine::Color kSongPerfect{45 / 255.f, 237 / 255.f, 1, 1};
inline constexpr engine::Color kSongCombo{245 / 255.f, 180 / 255.f, 94 / 255.f, 1};

// Positions 1-3 show their medal and hide the number; later ones the plate with the number.
void ShowPlace(engine::Image* medal, engine::Text* number, int position);
// "Avatars/<head>"; the flag "NationalFlag/<country>", or "Aearth" when the atlas lacks it.
void ShowAvatar(engine::Image* avatar, const std::string& head);
void ShowFlag(engine::Image* flag, const std::string& country);
// Song rows: " ALL PERFECT" / "ALL COMBO" in their colours; album rows: "Perfect Master" /
// "PerfectCombo Master" with the gradients; 0 empties the text, other values leave it.
void ShowSongAchievement(engine::Text* text, int achievement);
void ShowAlbumAchievement(engine::Text* text, int achievement);
void ShowStars(engine::Transform* starParent, int stars);
// Kills `seq`, sets alpha 0, moves the row 200 units down and brings it back with a fade in 0.6 s.
void Appear(engine::Sequence& seq, engine::CanvasGroup* group, engine::Transform* row);

}  // namespace RankRowParts
