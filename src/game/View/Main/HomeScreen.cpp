/*
 * Opens the home screen with the room when a room template is registered, otherwise clears other
 * views and opens the overlay alone, then adds the navigation bar.
 */
#include "View/Main/HomeScreen.h"

#include <memory>

#include "Event/IArg.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "engine/core/templates.h"

namespace HomeScreen {

void Open() {
  if (engine::Templates::Has(ViewType::RoomView)) {
    ViewManager::OpenView(ViewType::ReturnHall);
  } else {
    ViewManager::HideAllView(false);
    ViewManager::OpenView(ViewType::MainView);
  }
  ViewManager::OpenView(ViewType::NavigationView, std::make_shared<StringArg>("Room"));
}

}  // namespace HomeScreen
