// Every control path the tutorial and feature-unlock tables name resolves in the built view
// templates: the first segment names the view, the rest its object tree. A segment "item<N>" stands
// for an item of the recycled list before it, built from the list's item template.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "Config/FeatureConfig.h"
#include "Config/GuideConfig.h"
#include "Config/NumParse.h"
#include "Main/ViewType.h"
#include "UIList/UIList.h"
#include "View/Chapter/ChapterStarItem.h"
#include "View/MainTask/MainTaskView.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "game/support/view_scene.h"

namespace {

std::string TemplateOf(const std::string& viewName) {
  for (const auto& [name, path] : ViewType::Fields())
    if (name == viewName) return path;
  return {};
}

// Resolves `path`; empty when it resolves, else what is missing.
std::string Resolve(engine::GameObject* holder, const std::string& path) {
  std::vector<std::string> parts = NumParse::Split(path, '/', true);
  if (parts.empty()) return "empty path";
  std::string tpl = TemplateOf(parts[0]);
  if (tpl.empty() || !engine::Templates::Has(tpl)) return "no template for view " + parts[0];
  engine::GameObject* root = engine::Templates::Instantiate(tpl, holder->transform());
  if (!root) return "template " + tpl + " did not build";
  engine::Transform* at = root->transform();
  static const std::regex kItem("item[0-9]+");
  for (size_t i = 1; i < parts.size(); ++i) {
    if (std::regex_match(parts[i], kItem)) {
      if (!at->gameObject()->GetComponent<UIList>()) return "\"" + parts[i] + "\" does not follow a list";
      const char* itemPath = parts[0] == "ChapterStarView" ? ChapterStarItem::kPath : MainTaskView::kItemPath;
      engine::GameObject* item = engine::Templates::Instantiate(itemPath, holder->transform());
      if (!item) return "no item template";
      at = item->transform();
      continue;
    }
    engine::Transform* next = at->Find(parts[i]);
    if (!next) return "no \"" + parts[i] + "\" under \"" + at->gameObject()->name() + "\"";
    at = next;
  }
  return {};
}

}  // namespace

TEST(TablePaths, EveryGuideAndFeaturePathResolvesInTheBuiltTemplates) {
  viewtest::ViewScene scene;
  engine::GameObject* holder = engine::GameObject::Create("holder", scene.canvas->transform());
  holder->SetActive(false);
  std::vector<std::string> paths;
  for (const GuideConfig& row : GuideConfig::GetAllConfigs()) {
    if (row.eventType != "force_click_button") continue;
    std::vector<std::string> args = NumParse::Split(row.eventArg, ';', false);
    for (size_t i = 0; i < 2 && i < args.size(); ++i)
      if (args[i] != "--") paths.push_back(args[i]);
  }
  for (const FeatureConfig& row : FeatureConfig::GetAllConfigs())
    if (!row.move_target.empty()) paths.push_back(row.move_target);
  ASSERT_GT(paths.size(), 10u);
  for (const std::string& p : paths) EXPECT_EQ(Resolve(holder, p), "") << p;
}
