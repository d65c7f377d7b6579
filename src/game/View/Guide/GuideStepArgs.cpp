/*
 * Turns the text argument of a tutorial row into a typed value, or into a reason why it cannot be
 * used. The readers split or parse the text with NumParse, check the pieces and leave through
 * Refuse on the first one that fails. Problem picks the reader by event type, drops the value it
 * gives and keeps only the reason, so a rule changed in a reader changes the check as well.
 */
#include "View/Guide/GuideStepArgs.h"

#include <cmath>

#include "Config/NumParse.h"

namespace GuideStepArgs {

namespace {

// T appears only in the return type, so each caller has to name it. `why` may be null when the
// reason is not wanted.
template <class T>
std::optional<T> Refuse(std::string* why, const std::string& reason) {
  if (why) *why = reason;
  return std::nullopt;
}

// The argument as it is quoted in a reason: clipped, so a long cell does not flood the log.
std::string Quoted(const std::string& arg) {
  // The limit counts bytes: an argument of 81 bytes is shown as its first 80 and an ellipsis.
  constexpr size_t kShown = 80;
  return "\"" + (arg.size() > kShown ? arg.substr(0, kShown) + "…" : arg) + "\"";
}

}  // namespace

std::optional<Trigger> ReadTrigger(const std::string& arg, std::string* why) {
  auto pieces = NumParse::Split(arg, ';', false);
  if (pieces.empty() || NumParse::IsBlank(pieces[0])) return Refuse<Trigger>(why, "a start needs a trigger event");
  // A missing key and an empty one both become "0".
  return Trigger{pieces[0], pieces.size() > 1 && !pieces[1].empty() ? pieces[1] : "0"};
}

std::optional<float> ReadWait(const std::string& arg, std::string* why) {
  auto seconds = NumParse::TryFloat(arg);
  // NaN is neither below 0 nor above the limit, so only the isfinite test stops it. Both 0 and the
  // limit itself are accepted. The 60 in the message is written out and has to follow
  // kMaxWaitSeconds.
  if (!seconds || !std::isfinite(*seconds) || *seconds < 0 || *seconds > kMaxWaitSeconds)
    return Refuse<float>(why, "wait needs seconds from 0 to 60, not " + Quoted(arg));
  return *seconds;
}

std::optional<Event> ReadEvent(const std::string& arg, std::string* why) {
  auto pieces = NumParse::Split(arg, ';', false);
  if (pieces.empty() || pieces[0].empty()) return Refuse<Event>(why, "the step needs an event name");
  return Event{pieces[0], pieces.size() > 1 ? pieces[1] : std::string()};
}

std::optional<ForcedClick> ReadForcedClick(const std::string& arg, std::string* why) {
  auto pieces = NumParse::Split(arg, ';', true);
  if (pieces.size() < 5) return Refuse<ForcedClick>(why, "a forced click needs five fields, not " + Quoted(arg));
  // Only the exact text "1" darkens, and fields after the fifth are ignored.
  return ForcedClick{pieces[0], pieces[1], pieces[2] == "1", pieces[3], pieces[4]};
}

std::optional<std::vector<Reply>> ReadReplies(const std::string& arg, std::string* why) {
  std::vector<Reply> replies;
  // "yes;12/no;13" gives two replies, with rows 12 and 13. One bad part refuses the whole list.
  for (const std::string& part : NumParse::Split(arg, '/', false)) {
    auto fields = NumParse::Split(part, ';', false);
    // The row is parsed only when there are exactly two fields; otherwise it stays empty and the
    // next check refuses the part.
    auto row = fields.size() == 2 ? NumParse::TryInt(fields[1]) : std::nullopt;
    if (!row || *row <= 0 || fields[0].empty())
      return Refuse<std::vector<Reply>>(why, "a reply needs a word and a row id, not " + Quoted(part));
    replies.push_back({fields[0], *row});
  }
  if (replies.empty()) return Refuse<std::vector<Reply>>(why, "select_reply needs at least one reply");
  return replies;
}

std::optional<Dialogue> ReadDialogue(const std::string& arg, std::string* why) {
  auto pieces = NumParse::Split(arg, ';', false);
  Dialogue d{pieces[0], pieces.size() > 1 ? pieces[1] : std::string(), {}};
  // Lines start at the third field: "a;b;c;d" gives the words c and d, while "a;b" leaves the list
  // empty, which is a pose alone.
  for (size_t i = 2; i < pieces.size(); ++i) {
    if (NumParse::IsBlank(pieces[i])) return Refuse<Dialogue>(why, "a dialogue line is empty in " + Quoted(arg));
    d.words.push_back(pieces[i]);
  }
  return d;
}

std::optional<std::string> ReadRoleAnimation(const std::string& arg, std::string* why) {
  auto fields = NumParse::Split(arg, ';', false);
  if (fields.empty() || NumParse::IsBlank(fields[0])) return Refuse<std::string>(why, "role_anim needs an animation");
  return fields[0];
}

std::optional<std::string> ReadName(const std::string& arg, std::string* why) {
  if (NumParse::IsBlank(arg)) return Refuse<std::string>(why, "the step needs a view or feature name");
  return arg;
}

std::string Problem(const std::string& eventType, const std::string& eventArg) {
  // Readers write `why` only when they refuse, so it stays empty for a good argument and for a
  // type without a branch below.
  std::string why;
  const std::string& a = eventArg;
  if (eventType == "start")
    ReadTrigger(a, &why);
  else if (eventType == "wait")
    ReadWait(a, &why);
  else if (eventType == "wait_event" || eventType == "dispatch_event")
    ReadEvent(a, &why);
  else if (eventType == "force_click_button")
    ReadForcedClick(a, &why);
  else if (eventType == "select_reply")
    ReadReplies(a, &why);
  else if (eventType == "dialogue")
    ReadDialogue(a, &why);
  else if (eventType == "role_anim")
    ReadRoleAnimation(a, &why);
  else if (eventType == "open_view" || eventType == "hide_view" || eventType == "feature_unlock")
    ReadName(a, &why);
  return why;
}

}  // namespace GuideStepArgs
