/*
 * Turns callback texts into plain records. Each parser passes its text through Object, which
 * accepts nothing but a JSON object, then picks the members out with VoJson::Text. No state is
 * kept between calls.
 */
#include "Lib/Qerv/QervResults.h"

#include <stdexcept>

#include "Runtime/Sdk/JsonObject/VoJson.h"

namespace Kovrin {

namespace {
nlohmann::json Object(const std::string& json) {
  // With exceptions switched off, a syntax error comes back as a discarded value and is thrown
  // here as std::runtime_error.
  auto j = nlohmann::json::parse(json, nullptr, false);
  if (j.is_discarded()) throw std::runtime_error("invalid JSON: " + json);
  if (!j.is_object()) throw std::runtime_error("not a JSON object: " + json);
  return j;
}
}  // namespace

QervLoginResult ParseQervLoginResult(const std::string& json) {
  auto j = Object(json);
  // The values are matched by position to uid, name, token, userPic, so the order here must follow
  // the struct.
  return {VoJson::Text(j, "userId"), VoJson::Text(j, "username"), VoJson::Text(j, "token"), VoJson::Text(j, "userpic")};
}

QervPayResult ParseQervPayResult(const std::string& json) {
  auto j = Object(json);
  QervPayResult r;
  auto state = VoJson::Text(j, "state");
  // A missing state counts as false, and so does a text such as "1".
  r.state = state && VoJson::Lower(*state) == "true";
  r.productId = VoJson::Text(j, "productId");
  r.cpOrderId = VoJson::Text(j, "cpOrderId");
  r.token = VoJson::Text(j, "token");
  r.code = VoJson::Text(j, "code");
  r.msg = VoJson::Text(j, "msg");
  return r;
}

QervAdResult ParseQervAdResult(const std::string& json) {
  auto j = Object(json);
  return {VoJson::Text(j, "adType"), VoJson::Text(j, "eventType"), VoJson::Text(j, "adId")};
}

QervSnapshotResult ParseQervSnapshotResult(const std::string& json) {
  auto j = Object(json);
  return {VoJson::Text(j, "type"), VoJson::Text(j, "code"), VoJson::Text(j, "data")};
}

std::pair<OptText, OptText> ParseQervPadResult(const std::string& json) {
  auto j = Object(json);
  return {VoJson::Text(j, "code"), VoJson::Text(j, "data")};
}

}  // namespace Kovrin
