#pragma once
#include <optional>
#include <string>
#include <vector>

// The arguments of the tutorial's rows (GuideConfig eventArg), one reader per step type. A reader
// gives nothing, with the reason in `why`, for an argument its step cannot run with.
namespace GuideStepArgs {

// The longest pause a "wait" step may ask for: a longer one would hold every chain behind it.
constexpr float kMaxWaitSeconds = 60.f;

// "start": "<trigger event>;<key>"; no key registers under "0".
struct Trigger {
  std::string event, key;
};
std::optional<Trigger> ReadTrigger(const std::string& arg, std::string* why);

// "wait": seconds, a number from 0 to kMaxWaitSeconds.
std::optional<float> ReadWait(const std::string& arg, std::string* why);

// "wait_event" and "dispatch_event": "<event>;<value>", the value may be left out.
struct Event {
  std::string name, value;
};
std::optional<Event> ReadEvent(const std::string& arg, std::string* why);

// "force_click_button": "<root path>;<button path, or -- for the whole screen>;<1: darken>;<tip
// place>;<tip word>", empty fields left out.
struct ForcedClick {
  std::string root, button;
  bool dark = false;
  std::string tipPlace, tipWord;
};
std::optional<ForcedClick> ReadForcedClick(const std::string& arg, std::string* why);

// "select_reply": "<word>;<row id>/<word>;<row id>...", one entry per reply.
struct Reply {
  std::string word;
  int row = 0;
};
std::optional<std::vector<Reply>> ReadReplies(const std::string& arg, std::string* why);

// "dialogue": "<speaker>;<animation>;<line word>;<line word>...": a pose alone, or lines none of
// which is blank.
struct Dialogue {
  std::string speaker, animation;
  std::vector<std::string> words;
};
std::optional<Dialogue> ReadDialogue(const std::string& arg, std::string* why);

// "role_anim": "<animation>", further fields ignored.
std::optional<std::string> ReadRoleAnimation(const std::string& arg, std::string* why);

// "open_view", "hide_view" (a view path) and "feature_unlock" (a feature name): not blank.
std::optional<std::string> ReadName(const std::string& arg, std::string* why);

// Why a row of that type cannot run with that argument; empty when it can. Types that take no
// argument, and unknown types, are not checked here.
std::string Problem(const std::string& eventType, const std::string& eventArg);

}  // namespace GuideStepArgs
