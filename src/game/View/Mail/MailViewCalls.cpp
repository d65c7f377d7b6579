/*
 * Gives access to the home screen's red dot while it's open.
 */
#include "View/Mail/MailViewCalls.h"

#include "Main/ViewManager.h"
#include "Main/ViewType.h"

IMailRedPoint* OpenMailRedPoint() {
  return ViewManager::IsOpenView(ViewType::MainView) ? LiveView<IMailRedPoint>::Get() : nullptr;
}
