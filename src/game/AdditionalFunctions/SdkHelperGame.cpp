#include "AdditionalFunctions/SdkHelperGame.h"

#include <memory>

#include "Config/WordConfig.h"
#include "Event/IArg.h"
#include "Main/ViewManager.h"
#include "View/Shop/ShopManager.h"
#include "engine/prefs/secure_prefs.h"

// The play state reads its judgement height from this encrypted entry each time.
void SdkHelperGame::SetDecisionP(float value) { engine::SecurePrefs::SetFloat("decisionP", value); }

// Before the shop starts no monthly card is running.
int SdkHelperGame::MonthlyDays() { return ShopManager::inst ? ShopManager::inst->MonthlyDays : 0; }

void SdkHelperGame::ShowAdsDownloadingToast() {
  ViewManager::OpenView("Prefab/View/Other/AlertView",
                        std::make_shared<StringArg>(WordConfig::GetValue("Tips_AdsDownloading")), true);
}
