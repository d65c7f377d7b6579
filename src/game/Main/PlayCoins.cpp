#include "Main/DropDownManager.h"
#include "View/PianoGame/StarLinePanel.h"

// The coins collected in the running play: the score bar's count.
int CurrentPlayCoins() { return StarLinePanel::Instance ? StarLinePanel::Instance->GetCoin() : 0; }
