#include "AdditionalFunctions/SdkHelperGame.h"

#include "Config/WordConfig.h"
#include "engine/device/log.h"
#include "engine/prefs/secure_prefs.h"

void SdkHelperGame::SetDecisionP(float value) { engine::SecurePrefs::SetFloat("decisionP", value); }

int SdkHelperGame::MonthlyDays() { return 0; }

void SdkHelperGame::ShowAdsDownloadingToast() {
  engine::Log::Info("toast: " + WordConfig::GetValue("Tips_AdsDownloading"));
}
