#pragma once
#include "engine/core/component.h"

// The settings scene object's component; it has no behaviour.
class SettingManager : public engine::Component {};
