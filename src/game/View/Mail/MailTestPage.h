#pragma once
#include <vector>

#include "Main/Award.h"
#include "UIList/UIComponent.h"
#include "engine/core/component.h"

class DebugDropdown;
class NameInputField;
class UIList;
namespace engine {
class Text;
}

// Developer builds only: a page that composes test mails. The kind (1 to 5) chooses the inputs
// (level ids and ranks, or the monthly card's date and days left); awards are added one by one by
// type, id and count; "confirmMail" posts the mail.
class MailTestPage : public engine::Component {
 public:
  static constexpr const char* kPath = "Prefab/View/Mail/MailTestPage";
  static constexpr const char* kRowPath = "Prefab/View/Mail/awardUIComponent";
  static MailTestPage* Instance;

  std::vector<Award> awards;
  UIList* uilist = nullptr;
  NameInputField *id = nullptr, *ranking = nullptr, *date = nullptr, *leftDay = nullptr, *itemid = nullptr,
                 *count = nullptr, *sendTime = nullptr;
  DebugDropdown* mailType = nullptr;
  DebugDropdown* awardType = nullptr;

  void Init();
  void ChangeStatus(int i);
  void ConfirmAward();
  void ConfirmMail();

  // The names of the award types in declaration order, and the type of a name.
  static const std::vector<std::pair<std::string, int>>& AwardTypeNames();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool inited_ = false;
};

// One test award row: "{type name} {id} {count}".
class awardUIComponent : public UIComponent {
 public:
  engine::Text* text = nullptr;
  void OnInit() override;
  void SetData(int index) override;
};
