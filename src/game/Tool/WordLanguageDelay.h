#pragma once
#include "Tool/WordLanguageBase.h"

// Localises its label only when the launch sequence calls Init, after the word table is loaded.
class WordLanguageDelay : public WordLanguageBase<WordLanguageDelay> {
 public:
  void Init() { Localise(); }
};
