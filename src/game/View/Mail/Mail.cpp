/*
 * Stamps a new mail with status 0 and an expiry a configured number of days after its send date,
 * by default today in UTC.
 */
#include "View/Mail/Mail.h"

#include "AdditionalFunctions/StaticUtlis.h"
#include "Config/ConstConfig.h"

Mail::Mail(int id, std::vector<Award> array) : Mail(id, std::move(array), StaticUtlis::UtcNow().Date()) {}

Mail::Mail(int id, std::vector<Award> array, engine::DateTime sendTime)
    : mailId(id), status(0), awards(std::move(array)), time(sendTime) {
  expirationTime = sendTime.AddDays(ConstConfig::GetInt("105"));
}
