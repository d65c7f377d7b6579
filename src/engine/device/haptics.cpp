/*
 * Turns vibration requests into entries of the current engine's record, stamped with the frame
 * count.
 */
#include "engine/device/haptics.h"

#include "engine/loop/engine.h"

namespace engine {

namespace {
Haptics& Self() { return Engine::Current()->Service<Haptics>(); }
}  // namespace

void Haptics::ShortPulse() { Play(HapticPattern::ShortPulse); }
void Haptics::Failure() { Play(HapticPattern::Failure); }

void Haptics::Play(HapticPattern pattern) {
  auto& s = Self();
  // Erasing 500 at once makes the shift of the remaining entries rare: a full record of 1000 holds
  // 501 after this request.
  if (s.record.size() >= kMaxRecord) s.record.erase(s.record.begin(), s.record.begin() + kMaxRecord / 2);
  s.record.push_back({pattern, Engine::Current()->time().frameCount});
}

const std::vector<HapticRecord>& Haptics::Record() { return Self().record; }
void Haptics::ClearRecord() { Self().record.clear(); }

}  // namespace engine
