/*
 * Small test helpers: one rewrites the last digit of listed integers, the other sets a sprite on
 * an image.
 */
#include "Tool/TestComponents.h"

#include "Base/AssetManager.h"
#include "Config/NumParse.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"

void MyMathTool::ChangeLast() {
  OutputStr.clear();
  for (const std::string& piece : NumParse::Split(InputStr, ',', true)) {
    auto v = NumParse::TryInt(piece);
    if (!v) continue;
    // Integer division drops the last digit: with change 3, 47 becomes 40 + 3 = 43.
    OutputStr += std::to_string(*v / 10 * 10 + change) + ",";
  }
}

void TestSprites::Load() {
  if (auto* img = gameObject()->GetComponent<engine::Image>())
    img->set_sprite(AssetManager::LoadSpriteResources("Atlas/Avatars[8003]"));
}
