#pragma once
#include <string>
#include <vector>

#include "synth.h"

namespace sfx {

// A public-domain melody with one bass note per bar; notes are MIDI numbers (-1 a rest) and beats.
struct Note {
  int midi;
  double beats;
};
struct Tune {
  std::string title;
  double bpm;
  int beatsPerBar;
  std::vector<Note> melody;
  std::vector<int> bass;  // one root per bar
};

Tune MinuetInG();
Tune OdeToJoy();
Tune FrereJacques();
Tune MaryHadALittleLamb();

// Renders a tune as whole bars of a soft plucked melody over a bass, loop-ready: the length is
// exactly the bars' time and the last notes fade before the end.
Pcm Render(const Tune& tune);

}  // namespace sfx
