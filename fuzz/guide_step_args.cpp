// The tutorial rows' arguments: "<eventType>\n<eventArg>". Every step type's reader either refuses the
// argument with a reason or gives values its step can run with, and the row check agrees with it.
#include <cmath>
#include <cstdlib>
#include <string>

#include "Config/NumParse.h"
#include "View/Guide/GuideStepArgs.h"
#include "fuzz_common.h"

using namespace GuideStepArgs;

namespace {

// A refusal always says why; an acceptance leaves no reason.
template <class T>
bool Read(const T& value, const std::string& why) {
  // Together the two checks make success equivalent to an empty reason. That holds only when `why`
  // is empty before the reader runs, hence the clear() ahead of each later call.
  if (!value && why.empty()) std::abort();
  if (value && !why.empty()) std::abort();
  return value.has_value();
}

}  // namespace

// Gives the argument to each reader whatever the type says, then compares Problem with the reader
// that the type selects.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzQuietLog();
  const std::string text = FuzzText(data, size);
  const size_t nl = text.find('\n');
  // Only the first newline splits: "wait\n2.5" gives type "wait" and argument "2.5". Without one,
  // the type is empty and the whole text is the argument.
  const std::string type = nl == std::string::npos ? std::string() : text.substr(0, nl);
  const std::string arg = nl == std::string::npos ? text : text.substr(nl + 1);

  std::string why;
  // The reader fills `why` before Read looks at it, and the value is dereferenced only once Read
  // has returned true.
  if (auto t = ReadTrigger(arg, &why); Read(t, why) && (NumParse::IsBlank(t->event) || t->key.empty())) std::abort();
  why.clear();
  // Zero and kMaxWaitSeconds themselves are allowed; NaN and infinity are not.
  if (auto w = ReadWait(arg, &why); Read(w, why) && !(std::isfinite(*w) && *w >= 0 && *w <= kMaxWaitSeconds))
    std::abort();
  why.clear();
  if (auto e = ReadEvent(arg, &why); Read(e, why) && e->name.empty()) std::abort();
  why.clear();
  if (auto c = ReadForcedClick(arg, &why);
      Read(c, why) && (c->root.empty() || c->button.empty() || c->tipPlace.empty() || c->tipWord.empty()))
    std::abort();
  why.clear();
  if (auto r = ReadReplies(arg, &why); Read(r, why)) {
    if (r->empty()) std::abort();
    for (const Reply& reply : *r)
      if (reply.word.empty() || reply.row <= 0) std::abort();
  }
  why.clear();
  // An accepted dialogue may have no words here, unlike the replies above; a blank word aborts.
  if (auto d = ReadDialogue(arg, &why); Read(d, why))
    for (const std::string& w : d->words)
      if (NumParse::IsBlank(w)) std::abort();
  why.clear();
  if (auto a = ReadRoleAnimation(arg, &why); Read(a, why) && NumParse::IsBlank(*a)) std::abort();
  why.clear();
  if (auto n = ReadName(arg, &why); Read(n, why) && NumParse::IsBlank(*n)) std::abort();

  // The row check refuses exactly what the step's own reader refuses.
  const std::string problem = Problem(type, arg);
  why.clear();
  // A type that matches no branch keeps this true and `why` empty, so Problem must return an empty
  // text for it.
  bool reads = true;
  if (type == "wait")
    reads = ReadWait(arg, &why).has_value();
  else if (type == "select_reply")
    reads = ReadReplies(arg, &why).has_value();
  else if (type == "force_click_button")
    reads = ReadForcedClick(arg, &why).has_value();
  else if (type == "dialogue")
    reads = ReadDialogue(arg, &why).has_value();
  else if (type == "start")
    reads = ReadTrigger(arg, &why).has_value();
  else if (type == "wait_event" || type == "dispatch_event")
    reads = ReadEvent(arg, &why).has_value();
  else if (type == "role_anim")
    reads = ReadRoleAnimation(arg, &why).has_value();
  else if (type == "open_view" || type == "hide_view" || type == "feature_unlock")
    reads = ReadName(arg, &why).has_value();
  // The reason must match word for word, so Problem and the reader have to share their messages.
  if (reads != problem.empty() || problem != why) std::abort();
  return 0;
}
