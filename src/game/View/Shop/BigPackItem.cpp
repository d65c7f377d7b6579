/*
 * Copies one award into the tile and shows its icon and count, skipping any widget that is not
 * bound.
 */
#include "View/Shop/BigPackItem.h"

#include "Config/ItemInfoConfig.h"
#include "Main/GameArt.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

void BigPackItem::Init(const Award& award) {
  awardType = award.type;
  awardID = award.id;
  awardCount = award.count;
  if (img_icon) {
    const ItemInfoConfig* row = ItemInfoConfig::GetConfig(awardID);
    // An id without a config row clears the icon instead of leaving the previous one.
    img_icon->set_sprite(row ? GameArt::AtlasSprite(row->Items_IconFileName) : nullptr);
    img_icon->set_preserveAspect(true);
  }
  if (countText) countText->set_text("X" + std::to_string(awardCount));
}
