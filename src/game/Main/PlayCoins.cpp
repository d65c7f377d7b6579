#include "Main/DropDownManager.h"

// Seam: the coin count of the play's score bar. The score bar (StarLinePanel) is not in the tree
// yet; until it is, a level's awards carry no play coins unless the caller passes them.
int CurrentPlayCoins() { return 0; }
