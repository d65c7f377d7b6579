/*
 * Maps a locale string, given or taken from the environment, to a language name. The locale is cut
 * down to its language and the subtags after it; Chinese is decided by those subtags, other
 * languages by a table lookup.
 */
#include "engine/device/system_language.h"

#include <cctype>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {

// Codes must be lowercase, since the lookup lowers its input and compares exactly. Several codes
// may share a name, as nb, nn and no do.
constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"af", "Afrikaans"},     {"ar", "Arabic"},    {"eu", "Basque"},    {"be", "Belarusian"},    {"bg", "Bulgarian"},
    {"ca", "Catalan"},       {"cs", "Czech"},     {"da", "Danish"},    {"nl", "Dutch"},         {"en", "English"},
    {"et", "Estonian"},      {"fo", "Faroese"},   {"fi", "Finnish"},   {"fr", "French"},        {"de", "German"},
    {"el", "Greek"},         {"he", "Hebrew"},    {"hi", "Hindi"},     {"hu", "Hungarian"},     {"is", "Icelandic"},
    {"id", "Indonesian"},    {"it", "Italian"},   {"ja", "Japanese"},  {"ko", "Korean"},        {"lv", "Latvian"},
    {"lt", "Lithuanian"},    {"nb", "Norwegian"}, {"nn", "Norwegian"}, {"no", "Norwegian"},     {"pl", "Polish"},
    {"pt", "Portuguese"},    {"ro", "Romanian"},  {"ru", "Russian"},   {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"},
    {"sh", "SerboCroatian"}, {"sk", "Slovak"},    {"sl", "Slovenian"}, {"es", "Spanish"},       {"sv", "Swedish"},
    {"th", "Thai"},          {"tr", "Turkish"},   {"uk", "Ukrainian"}, {"vi", "Vietnamese"},
};

std::string Lower(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative values other than EOF, so a char is made unsigned first.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string Chinese(std::string_view rest) {
  // rest: the subtags after the language, e.g. "TW", "Hant_TW", "Hans".
  std::string tags = Lower(rest);
  // Compares whole subtags, not substrings: "hant_tw" is tested as "hant" and then "tw".
  auto has = [&](std::string_view t) {
    size_t at = 0;
    // An end at tags.size() moves at one past it, which stops the loop; an empty text is still
    // examined once, as one empty subtag.
    while (at <= tags.size()) {
      size_t end = tags.find_first_of("_-", at);
      if (end == std::string::npos) end = tags.size();
      if (std::string_view(tags).substr(at, end - at) == t) return true;
      at = end + 1;
    }
    return false;
  };
  // Script is tested before region because it is the more exact: "Hans_HK" is simplified although
  // HK alone means traditional.
  if (has("hant")) return "ChineseTraditional";
  if (has("hans")) return "ChineseSimplified";
  if (has("tw") || has("hk") || has("mo")) return "ChineseTraditional";
  if (has("cn") || has("sg")) return "ChineseSimplified";
  return "Chinese";
}

}  // namespace

std::string SystemLanguageFromLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]; BCP 47 tags with '-' are accepted too.
  std::string_view name = locale.substr(0, locale.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return "English";
  size_t cut = name.find_first_of("_-");
  std::string lang = Lower(name.substr(0, cut));
  // The npos test matters: npos + 1 wraps to 0, and the whole name would be taken as the rest.
  std::string_view rest = cut == std::string_view::npos ? std::string_view{} : name.substr(cut + 1);
  if (lang == "zh") return Chinese(rest);
  for (const auto& [code, language] : kLanguages)
    if (code == lang) return std::string(language);
  return "Unknown";
}

std::string SystemLanguageFromEnvironment() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    // A variable set to an empty text is skipped like an unset one.
    if (v && *v) return SystemLanguageFromLocale(v);
  }
  // With none set, the empty locale gives "English".
  return SystemLanguageFromLocale("");
}

}  // namespace engine
