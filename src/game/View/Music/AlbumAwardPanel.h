#pragma once
#include <vector>

#include "Event/IArg.h"
#include "engine/core/component.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine
class AlbumAwardItem;
class AwardItem;
class MusicListView;
class TipClose;

// The three chests of the selected album under the song list, and the bar of its cleared share.
class AlbumAwardPanel : public engine::Component {
 public:
  engine::CanvasGroup* cg = nullptr;                   // faded by the song list
  engine::RectTransform* albumAwardItemsRt = nullptr;  // the preview popup's award row
  std::vector<AwardItem*> awardShowItems;              // the award icons of the preview popup
  std::vector<AlbumAwardItem*> albumAwardItems;        // the chests, in child order
  float width = 0;
  engine::RectTransform* progress = nullptr;  // the bar's fill
  MusicListView* view = nullptr;

  // Called by the song list (the view above the panel) when it initialises: lays the chests out at
  // thirds of the width.
  void Init();
  // The bar's width follows the selected album's cleared levels (on "AlbumChange").
  void UpdateProgress(ArgPtr arg);
  // The album the chests show.
  int AlbumId() const;
};
