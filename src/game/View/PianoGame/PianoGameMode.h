#pragma once

// The mode of a play: the normal mode with three lives, or the hard mode with the energy bar and
// boosters.
enum class PianoGameMode { Main = 0, Hard = 1 };
