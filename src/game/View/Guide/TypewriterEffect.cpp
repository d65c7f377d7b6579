/*
 * Adds up frame time and reveals one more code point of the text whenever the pause has passed,
 * until the position exceeds the length and writting is cleared. StartWrite does not rewind
 * currentPos, so a new text needs it set back by the caller.
 */
#include "View/Guide/TypewriterEffect.h"

#include "engine/loop/time.h"
#include "engine/ui/text.h"

void TypewriterEffect::Clean() {
  if (myText) myText->set_text("");
}

void TypewriterEffect::Show(size_t codePoints) {
  if (!myText) return;
  // For "aé" starts_ is {0, 1}: one code point shows bytes 0 to 1, two show the whole text.
  myText->set_text(codePoints >= starts_.size() ? words : words.substr(0, starts_[codePoints]));
}

void TypewriterEffect::OnStartWriter() {
  if (!writting) return;
  if (cachedFor_ != words) {
    cachedFor_ = words;
    starts_.clear();
    // UTF-8 continuation bytes have the form 10xxxxxx; skipping them keeps a cut from splitting a
    // character.
    for (size_t i = 0; i < words.size(); ++i)
      if ((static_cast<unsigned char>(words[i]) & 0xC0) != 0x80) starts_.push_back(i);
  }
  timer += engine::Time::deltaTime();
  if (timer < charsPerSecond) return;
  timer = 0;
  ++currentPos;
  const int length = static_cast<int>(starts_.size());
  if (currentPos >= 1 && currentPos <= length && words[starts_[static_cast<size_t>(currentPos - 1)]] == '<') {
    size_t gt = words.rfind('>');
    if (gt != std::string::npos) {
      int at = 0;
      while (at < length && starts_[static_cast<size_t>(at)] <= gt) ++at;
      currentPos = at;  // one past the last ">"
    }
  }
  if (currentPos <= length) {
    Show(static_cast<size_t>(currentPos));
  } else {
    Show(starts_.size());
    writting = false;
  }
}
