// The mailbox file: any text reads into mails or is refused with a reason; what reads writes back and
// reads again to the same number of mails.
#include <cstdlib>

#include "View/Mail/MailJson.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzQuietLog();
  std::string error;
  auto mails = MailsFromJson(FuzzText(data, size), &error);
  if (!mails) {
    if (error.empty()) std::abort();
    return 0;
  }
  auto again = MailsFromJson(MailsToJson(*mails));
  if (!again || again->size() != mails->size()) std::abort();
  return 0;
}
