#pragma once
#include "Tool/WordLanguageBase.h"

// Localises its label when the engine starts it.
class WordLanguage : public WordLanguageBase<WordLanguage> {
 protected:
  void Start() override { Localise(); }
};
