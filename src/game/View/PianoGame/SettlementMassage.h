#pragma once
#include <string>
#include <utility>

#include "Event/IArg.h"
#include "View/PianoGame/PianoGameMode.h"

// The argument with which the play opens the settlement: the mode the song was played in and
// whether it was won ("胜利") or lost ("失败").
struct SettlementMassage : IArg {
  static constexpr const char* kWon = "胜利";
  static constexpr const char* kLost = "失败";

  ::PianoGameMode PianoGameMode = ::PianoGameMode::Main;
  std::string status;

  SettlementMassage() = default;
  SettlementMassage(::PianoGameMode mode, std::string s) : PianoGameMode(mode), status(std::move(s)) {}
};
