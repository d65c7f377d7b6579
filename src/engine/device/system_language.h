#pragma once
#include <string>
#include <string_view>

namespace engine {

// The language name of a POSIX locale ("zh_TW.UTF-8" -> "ChineseTraditional", "pt_BR" -> "Portuguese").
// Chinese is "ChineseSimplified" or "ChineseTraditional" when the region or script tells, else "Chinese".
// "C", "POSIX" and an empty locale are "English"; a language without a name here is "Unknown".
std::string SystemLanguageFromLocale(std::string_view locale);

// The language of the process's locale: the first set of LC_ALL, LC_MESSAGES, LANG.
std::string SystemLanguageFromEnvironment();

}  // namespace engine
