#include "View/Shop/BigPackItem.h"

#include "Config/ItemInfoConfig.h"
#include "Config/NumParse.h"
#include "Main/GameArt.h"
#include "engine/device/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

void BigPackItem::Init(const std::vector<std::string>& info) {
  if (info.size() < 2) {
    engine::Log::Error("shop: a pack award needs an id and a count");
    return;
  }
  awardType = info[0].rfind("30", 0) == 0 ? 103 : 101;
  awardID = NumParse::Int(info[0]);
  awardCount = NumParse::Int(info[1]);
  if (img_icon) {
    const ItemInfoConfig* row = ItemInfoConfig::GetConfig(awardID);
    img_icon->set_sprite(row ? GameArt::AtlasSprite(row->Items_IconFileName) : nullptr);
    img_icon->set_preserveAspect(true);
  }
  if (countText) countText->set_text("X" + info[1]);
}
