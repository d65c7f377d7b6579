/*
 * Handles purchases, product details and subscription states through the Android host. A request
 * stores its callback and either answers from a cached list or calls the host; the matching On...
 * method later fetches the JSON text, parses it, refreshes the cache and runs the callback.
 * Payments take a separate path: Pay sends one JSON object, and OnPayResult hands the outcome to
 * SdkListener. Each kind of request has one callback slot, so a newer request replaces the older
 * callback.
 */
#include "Runtime/Sdk/Android/QervGoogleSdk.h"
#include "Runtime/Sdk/JsonObject/VoJson.h"
#include "Runtime/Sdk/KovrinSdk.h"

namespace Kovrin {

namespace {
void Note(const std::string& text) { KovrinSdk::Log("[QervGoogleSdk] " + text); }

// A missing key and a value of another type both give an empty string, so callers cannot tell them
// apart.
std::string Str(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A JSON array of products; nullopt when the text is not one.
std::optional<std::vector<ProductInfo>> ReadProducts(const std::string& text) {
  // With exceptions turned off, bad text yields a discarded value, which fails the array test
  // below.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_array()) return std::nullopt;
  std::vector<ProductInfo> out;
  for (auto& e : j) {
    // One entry that is not an object rejects the whole list, while a wrong field inside an entry
    // only leaves that field empty or at its default.
    if (!e.is_object()) return std::nullopt;
    ProductInfo p;
    p.id = Str(e, "id");
    p.name = Str(e, "name");
    p.desc = Str(e, "desc");
    p.price = Str(e, "price");
    p.originalPrice = Str(e, "originalPrice");
    if (auto it = e.find("offerTags"); it != e.end() && it->is_array())
      for (auto& t : *it)
        if (t.is_string()) p.offerTags.push_back(t.get<std::string>());
    p.priceCurrencyCode = Str(e, "priceCurrencyCode");
    if (auto it = e.find("type"); it != e.end() && it->is_number_integer()) p.type = it->get<int>();
    out.push_back(std::move(p));
  }
  return out;
}

// A JSON object of product id -> state, in the object's order; expireTime goes from seconds to ms.
std::optional<std::vector<SubscribeState>> ReadSubscriptions(const std::string& text) {
  // ordered_json keeps the host's order of keys; plain json would sort them by name.
  auto j = nlohmann::ordered_json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  std::vector<SubscribeState> out;
  for (auto& [id, v] : j.items()) {
    if (!v.is_object()) return std::nullopt;
    SubscribeState s;
    // The object's key serves as the id when the entry carries no productId string of its own.
    s.productId = v.contains("productId") && v["productId"].is_string() ? v["productId"].get<std::string>() : id;
    // For example, 1700000000 becomes 1700000000000. The value is read as a 64-bit integer first,
    // because the product does not fit in 32 bits.
    if (v.contains("expireTime") && v["expireTime"].is_number()) s.expireTime = v["expireTime"].get<int64_t>() * 1000;
    if (v.contains("expireVaild") && v["expireVaild"].is_boolean()) s.expireVaild = v["expireVaild"].get<bool>();
    out.push_back(std::move(s));
  }
  return out;
}

// Builds a short log text with just id and price.
std::string ProductsText(const std::vector<ProductInfo>& list) {
  nlohmann::ordered_json a = nlohmann::ordered_json::array();
  for (auto& p : list) a.push_back({{"id", p.id}, {"price", p.price}});
  return a.dump();
}
}  // namespace

// Keys come out in the order they are assigned. The price goes in unchanged, and dump throws on
// text that is not valid UTF-8.
std::string QervGoogleSdk::PayJson(int price, const std::string& productId, const std::string& productName,
                                   const std::string& productDesc) {
  nlohmann::ordered_json j;
  j["productId"] = productId;
  j["productName"] = productName;
  j["productDesc"] = productDesc;
  j["price"] = price;
  j["currency"] = "CNY";
  return j.dump();
}

// Returns nothing about the outcome, which reaches the game through OnPayResult.
void QervGoogleSdk::Pay(int price, const std::string& productId, const std::string& productName,
                        const std::string& productDesc) {
  Note("Pay price=" + std::to_string(price) + " productId=" + productId + " productName=" + productName +
       " productDesc=" + productDesc);
  Host().Call("pay", {PayJson(price, productId, productName, productDesc)});
}

void QervGoogleSdk::OnPayResult(const QervPayResult& r) {
  Note(std::string("OnPayResult state=") + (r.state ? "True" : "False") + " productId=" + r.productId.value_or("") +
       " cpOrderId=" + r.cpOrderId.value_or("") + " code=" + r.code.value_or("") + " msg=" + r.msg.value_or(""));
  // Absent fields reach the listener as empty strings. The token is passed on here but left out of
  // the log line above.
  if (SdkListener)
    SdkListener->InvokeOnPayResult(r.state, r.productId.value_or(""), r.cpOrderId.value_or(""), r.token.value_or(""),
                                   r.code.value_or(""), r.msg.value_or(""));
  Note("发货完成。。");
}

void QervGoogleSdk::RequestProductInfo(RequestProductInfoResult complete) {
  Note("RequestProduct");
  requestProductInfoResult = std::move(complete);
  // A cached list is answered before this method returns, so the callback must be ready to run
  // inside the call.
  if (cacheProducts) {
    Note("RequestProduct use cache:" + ProductsText(*cacheProducts));
    if (requestProductInfoResult) requestProductInfoResult(true, *cacheProducts);
    return;
  }
  Host().Call("reqProductInfo");
}

void QervGoogleSdk::OnReqProductInfoResult(bool ok) {
  if (ok) {
    std::string text = Host().CallReturnString("getProductInfo");
    Note("getProductInfo " + text);
    auto list = ReadProducts(text);
    if (!list) {
      Note("解析商品信息失败:" + text + ",返回空清单");
      // Unreadable text becomes an empty list, and the callback still gets ok as true.
      list.emplace();
    }
    cacheProducts = std::move(list);
  }
  // On failure the cache is left alone, so the callback gets false together with the last known
  // list, or an empty one.
  if (requestProductInfoResult) requestProductInfoResult(ok, cacheProducts.value_or(std::vector<ProductInfo>{}));
}

void QervGoogleSdk::RequestSubscribeStates(RequestSubscribeStatesResult complete, bool requestNew) {
  Note("RequestSubscribeStates");
  requestSubscribeStatesResult = std::move(complete);
  // requestNew goes to the host even when a cached list exists; without it, the cache answers
  // inside the call.
  if (!cacheSubscribeState || requestNew) {
    Host().Call("reqSubStatus");
    return;
  }
  if (requestSubscribeStatesResult) requestSubscribeStatesResult(true, *cacheSubscribeState);
}

void QervGoogleSdk::OnReqSubStateResult(bool ok) {
  Note(std::string("OnReqSubStateResult ") + (ok ? "True" : "False"));
  if (ok) {
    std::string text = Host().CallReturnString("getAllSubInfo");
    auto list = ReadSubscriptions(text);
    if (!list) {
      Note("解析订阅信息失败: " + text);
      list.emplace();
    }
    // Replaces the whole cached list; states from an earlier answer are not merged in.
    cacheSubscribeState = std::move(list);
  }
  if (requestSubscribeStatesResult)
    requestSubscribeStatesResult(ok, cacheSubscribeState.value_or(std::vector<SubscribeState>{}));
}

}  // namespace Kovrin
