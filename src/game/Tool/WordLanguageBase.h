#pragma once
#include <string>
#include <unordered_set>

#include "AdditionalFunctions/Utility.h"
#include "Config/WordConfig.h"
#include "Event/EventManager.h"
#include "engine/core/component.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/ui/text.h"

// A label localiser: the label's authored text is a word key, replaced by the word of the current
// language and replaced again on every "ChangeLanguage". Each class keeps its own set of the
// components that localised.
template <class Self>
class WordLanguageBase : public engine::Component {
 public:
  engine::Ref<engine::Text> text;  // the label beside it
  std::string id;                  // the word key

  // The components of this class that localised, per engine.
  static std::unordered_set<Self*>& list() { return engine::Engine::Current()->Service<Members>().set; }

  // Re-localises every component of the class; the argument is ignored.
  static void ChangeLanguage(ArgPtr) {
    auto members = list();  // a copy: a component may go while the pass runs
    for (Self* s : members)
      if (list().count(s)) s->ResetWord();
  }
  static std::string Word(const std::string& key) { return WordConfig::GetValue(key); }

  void ResetWord() {
    std::string w = WordConfig::GetValue(id);
    if (w.empty()) {
      engine::Log::Error(" not find WordLanguage :" + Utility::GetTransformPath(transform()));
      return;
    }
    if (engine::Text* t = text.Get()) t->set_text(w);
  }

 protected:
  // Localises the label and registers the class's ChangeLanguage under this object.
  void Localise() {
    if (auto* label = GetComponent<engine::Text>()) {
      text = label;
      if (!label->text().empty()) {
        id = label->text();
        std::string w = WordConfig::GetValue(id);
        if (w.empty()) {
          engine::Log::Error(" not find WordLanguage: " + Utility::GetTransformPath(transform()));
        } else {
          label->set_text(w);
          list().insert(static_cast<Self*>(this));
        }
      }
    }
    EventManager::AddListener("ChangeLanguage", &WordLanguageBase::ChangeLanguage, gameObject());
  }
  void OnDestroy() override { list().erase(static_cast<Self*>(this)); }

 private:
  struct Members {
    std::unordered_set<Self*> set;
  };
};
