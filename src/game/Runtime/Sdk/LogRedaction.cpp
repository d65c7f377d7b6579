/*
 * Masks secret values in two passes, JSON members first and then name=value pairs in the result of
 * the first pass. In both, a broad regex finds candidates and IsSecretName decides which are
 * masked; the rest of the text is copied unchanged.
 */
#include "Runtime/Sdk/LogRedaction.h"

#include <regex>

namespace Kovrin {

namespace {
// A member name that holds a secret.
constexpr const char* kSecretName = R"([A-Za-z0-9_\-]*(?:token|password|passwd|secret|[Kk]ey)[A-Za-z0-9_\-]*)";

// Narrower than the regex, which accepts "key" anywhere in a name. Here "apiKey" counts but
// "keyId" does not, while "tokenCount" does because "token" may stand anywhere.
bool IsSecretName(const std::string& name) {
  std::string n;
  for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (n.find("token") != std::string::npos || n.find("password") != std::string::npos ||
      n.find("passwd") != std::string::npos || n.find("secret") != std::string::npos)
    return true;
  return n.size() >= 3 && n.compare(n.size() - 3, 3, "key") == 0;
}
}  // namespace

std::string RedactSecrets(std::string_view text) {
  static const std::regex json(std::string("\"(") + kSecretName + R"()\"(\s*:\s*)\"(?:[^\"\\]|\\.)*\")",
                               std::regex::ECMAScript | std::regex::icase);
  static const std::regex pair(std::string(R"((^|[\s,{;&?])()") + kSecretName + R"()=([^,}\s;&]*))",
                               std::regex::ECMAScript | std::regex::icase);
  std::string in(text), out;
  // JSON members: keep the name, hide the text value.
  {
    auto begin = std::sregex_iterator(in.begin(), in.end(), json);
    size_t last = 0;
    for (auto it = begin; it != std::sregex_iterator(); ++it) {
      const auto& m = *it;
      out.append(in, last, static_cast<size_t>(m.position()) - last);
      if (IsSecretName(m[1].str()))
        out += "\"" + m[1].str() + "\"" + m[2].str() + "\"***\"";
      else
        out += m.str();
      last = static_cast<size_t>(m.position() + m.length());
    }
    out.append(in, last);
  }
  // The second pass reads what the first wrote, and out must be emptied because it is appended to.
  in.swap(out);
  out.clear();
  {
    auto begin = std::sregex_iterator(in.begin(), in.end(), pair);
    size_t last = 0;
    for (auto it = begin; it != std::sregex_iterator(); ++it) {
      const auto& m = *it;
      out.append(in, last, static_cast<size_t>(m.position()) - last);
      // The match includes the separator before the name, so m[1] is written back: "a=1&token=x"
      // becomes "a=1&token=***". An empty value stays as it is.
      if (IsSecretName(m[2].str()) && !m[3].str().empty())
        out += m[1].str() + m[2].str() + "=***";
      else
        out += m.str();
      last = static_cast<size_t>(m.position() + m.length());
    }
    out.append(in, last);
  }
  return out;
}

}  // namespace Kovrin
