#pragma once
#include <string>

#include "AdditionalFunctions/OrderedMap.h"

// The player's portraits in dialogue: the name a dialogue row gives → the sprite under "Player/".
namespace PlayerAnimName {

const OrderedMap<std::string, std::string>& Anim();

}  // namespace PlayerAnimName
