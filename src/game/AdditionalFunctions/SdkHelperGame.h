#pragma once

// The game services SdkHelper relies on, in one place: the play state's judgement height, the
// shop's monthly card and the toast view.
struct SdkHelperGame {
  // PianoGameManager.decisionP: the judgement line's height as a fraction of the play view.
  static void SetDecisionP(float value);
  // ShopManager.inst.MonthlyDays: days left on the monthly card (0 when the shop is not up).
  static int MonthlyDays();
  // The toast "Tips_AdsDownloading", opened with input blocked while it opens.
  static void ShowAdsDownloadingToast();
};
