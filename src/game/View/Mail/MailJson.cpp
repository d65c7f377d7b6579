/*
 * Converts the mailbox to and from its JSON text. Writing builds one object per mail, with null
 * for an unset optional. Reading goes through small typed readers that give a default for an
 * absent or null member and throw BadMail for one of the wrong kind. MailsFromJson catches that,
 * so the caller gets either the complete list or a reason, and never part of a mailbox.
 */
#include "View/Mail/MailJson.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

using engine::DateTime;
using json = nlohmann::ordered_json;

namespace {

json AwardsJson(const std::vector<Award>& awards) {
  json list = json::array();
  // Each inner pair starts with a string, which makes the JSON library build an object from the
  // braces and not an array of arrays.
  for (const Award& a : awards) list.push_back({{"type", a.type}, {"id", a.id}, {"count", a.count}, {"coin", a.coin}});
  return list;
}

template <class T>
json OptionalJson(const std::optional<T>& v) {
  // Null keeps an unset list apart from an empty one, and List reads it back as unset.
  return v ? json(*v) : json(nullptr);
}

// Reading: a member of the wrong kind makes the whole text unreadable.
struct BadMail : std::runtime_error {
  using std::runtime_error::runtime_error;
};

int32_t Int(const json& o, const char* key) {
  auto it = o.find(key);
  if (it == o.end() || it->is_null()) return 0;
  // A number written with a fraction, such as 1.0, is a float to the JSON library and is refused
  // here too.
  if (!it->is_number_integer()) throw BadMail(std::string(key) + " is not a whole number");
  return it->get<int32_t>();
}

DateTime Date(const json& o, const char* key) {
  auto it = o.find(key);
  if (it == o.end() || it->is_null()) return DateTime();
  if (!it->is_string()) throw BadMail(std::string(key) + " is not a date");
  auto t = DateTime::Parse(it->get<std::string>());
  if (!t) throw BadMail(std::string(key) + " is not a date: " + it->get<std::string>());
  return *t;
}

template <class T>
std::optional<std::vector<T>> List(const json& o, const char* key, bool (json::*isKind)() const noexcept) {
  auto it = o.find(key);
  if (it == o.end() || it->is_null()) return std::nullopt;
  if (!it->is_array()) throw BadMail(std::string(key) + " is not a list");
  std::vector<T> out;
  for (const json& e : *it) {
    if (!(e.*isKind)()) throw BadMail(std::string(key) + " holds an entry of the wrong kind");
    out.push_back(e.get<T>());
  }
  return out;
}

Mail ReadMail(const json& o) {
  if (!o.is_object()) throw BadMail("an entry is not an object");
  Mail m;
  m.mailId = Int(o, "mailId");
  m.status = Int(o, "status");
  // Awards that are absent or null stay unset, while an empty array gives an empty list.
  if (auto it = o.find("awards"); it != o.end() && !it->is_null()) {
    if (!it->is_array()) throw BadMail("awards is not a list");
    std::vector<Award> awards;
    for (const json& a : *it) {
      if (!a.is_object()) throw BadMail("an award is not an object");
      awards.emplace_back(Int(a, "type"), Int(a, "id"), Int(a, "count"), Int(a, "coin"));
    }
    m.awards = std::move(awards);
  }
  m.time = Date(o, "time");
  m.expirationTime = Date(o, "expirationTime");
  m.levelId = List<int32_t>(o, "levelId", &json::is_number_integer);
  m.chapterId = Int(o, "chapterId");
  if (auto it = o.find("dateTime"); it != o.end() && !it->is_null()) {
    if (!it->is_string()) throw BadMail("dateTime is not a text");
    m.dateTime = it->get<std::string>();
  }
  m.leftTime = Int(o, "leftTime");
  m.ranking = List<std::string>(o, "ranking", &json::is_string);
  return m;
}

}  // namespace

std::string MailDateText(const DateTime& t) {
  std::string text = t.Format("yyyy-MM-dd'T'HH:mm:ss");
  // The fraction is added for non-zero milliseconds, so a UTC time with 250 ms ends in ".250Z" and
  // one on the whole second ends in "Z".
  if (t.Millisecond() != 0) text += t.Format(".fff");
  if (t.Kind() == engine::DateTimeKind::Utc) text += "Z";
  return text;
}

std::string MailsToJson(const std::vector<Mail>& mails) {
  json list = json::array();
  for (const Mail& m : mails) {
    json o;
    o["mailId"] = m.mailId;
    o["status"] = m.status;
    o["awards"] = m.awards ? AwardsJson(*m.awards) : json(nullptr);
    o["time"] = MailDateText(m.time);
    o["expirationTime"] = MailDateText(m.expirationTime);
    o["levelId"] = OptionalJson(m.levelId);
    o["chapterId"] = m.chapterId;
    o["dateTime"] = OptionalJson(m.dateTime);
    o["leftTime"] = m.leftTime;
    o["ranking"] = OptionalJson(m.ranking);
    list.push_back(std::move(o));
  }
  return list.dump();
}

std::optional<std::vector<Mail>> MailsFromJson(const std::string& text, std::string* error) {
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // test turns into a plain reason.
  json parsed = json::parse(text, nullptr, false);
  if (parsed.is_discarded()) {
    if (error) *error = "not JSON";
    return std::nullopt;
  }
  if (!parsed.is_array()) {
    if (error) *error = "not a JSON array";
    return std::nullopt;
  }
  try {
    std::vector<Mail> mails;
    // One unreadable mail throws out of the loop and drops those already read, so the caller does
    // not save a shortened mailbox over the full text.
    for (const json& o : parsed) mails.push_back(ReadMail(o));
    return mails;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}
