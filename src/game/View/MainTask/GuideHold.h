#pragma once
#include <string>

// The tutorial holds an event for a key (a task id or a chapter as decimal text) when its trigger
// table has that event with that key and the tutorial is switched on: its chain then takes over, and
// the view that finished a step leaves the navigation bar as it is.
bool GuideHolds(const std::string& event, int key);
// The chain the tutorial registered for the event and key (0 when none).
int GuideChainFor(const std::string& event, int key);

// Refreshes the navigation bar unless the tutorial holds the event for the key.
void RefreshNavigationUnlessHeld(const std::string& event, int key);
