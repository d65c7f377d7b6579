#pragma once

// Energy regeneration: one point of energy (currency 7001) every constant "hpRecoverTime" seconds up
// to the chapter's maximum, with catch-up for the time the game was closed. One per engine, made by
// Init; the caller decides when it runs (Reset at start, SecondUpdate once a second).
class HpRecover {
 public:
  static HpRecover* inst;

  int recoverTime = 0;  // seconds per point
  int tempSecond = 0;   // seconds counted towards the next point

  static void Init();
  // Catch-up for the seconds since "date_last_played".
  static void Reset();
  void SecondUpdate();
  int GetNextRecoverTime() const;
  int GetFullRecoverTime() const;
  // OrderPowerMax of the current task chapter's row.
  int hpMax() const;
  void OnStart() {}
};
