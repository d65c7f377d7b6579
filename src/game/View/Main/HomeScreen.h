#pragma once

// The home screen as one opening: the chapter room under the home overlay (the combined opening
// "RoomView;MainView"), with the navigation bar on its room selection. Without a room view in the
// build the overlay and the bar open alone.
namespace HomeScreen {

void Open();

}  // namespace HomeScreen
