#pragma once
#include <optional>
#include <string>
#include <vector>

#include "View/Mail/Mail.h"

// The mailbox file's text: one JSON array of mails on one line. Date-times are ISO 8601 to the second
// ("2024-03-13T00:00:00", with a trailing "Z" for values marked UTC).
std::string MailsToJson(const std::vector<Mail>& mails);
// The mails of a file's text; members in any order, unknown members ignored, missing ones at their
// defaults. Nothing (with the reason in `error`) when the text is not an array of mails.
std::optional<std::vector<Mail>> MailsFromJson(const std::string& text, std::string* error = nullptr);

std::string MailDateText(const engine::DateTime& t);
