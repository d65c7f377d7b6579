#pragma once
#include <string>
#include <string_view>

namespace Kovrin {

// Replaces the values of secret members in a log text with "***": JSON members ("token": "...")
// and name=value pairs (token=...) whose name contains "token", "password", "secret" or "key"
// followed by nothing more (case ignored; "productKey" counts, "keyboard" does not).
std::string RedactSecrets(std::string_view text);

}  // namespace Kovrin
