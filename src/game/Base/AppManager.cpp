#include "Base/AppManager.h"

AppManager* AppManager::inst = nullptr;

void AppManager::Awake() { inst = this; }

void AppManager::OnDestroy() {
  if (inst == this) inst = nullptr;
}
