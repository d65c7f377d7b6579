/*
 * Holds four melodies as note and bass tables and renders a tune to samples. Each function returns
 * a Tune whose melody beats must add up to beatsPerBar times the number of bass entries, since the
 * bass list sets the number of bars. Render checks that sum first, then plucks melody and bass
 * into one buffer, cuts it to whole bars, and only then sets the level and fades the ends.
 */
#include "tunes.h"

#include <cmath>
#include <stdexcept>

namespace sfx {

namespace {
// Note names in the octave of middle C (60) and around it.
enum : int {
  R = -1,
  D3 = 50,
  G3 = 55,
  A3 = 57,
  C4 = 60,
  D4 = 62,
  E4 = 64,
  F4 = 65,
  Fs4 = 66,
  G4 = 67,
  A4 = 69,
  B4 = 71,
  C5 = 72,
  D5 = 74,
  E5 = 76,
  F5 = 77,
  Fs5 = 78,
  G5 = 79,
  C3 = 48,
  F3 = 53,
  G2 = 43,
  C2 = 36,
};
}  // namespace

Tune MinuetInG() {
  // Six bars of three beats; each ending adds two, so head + end1 + head + end2 makes 16 bars,
  // matching the 16 bass notes.
  std::vector<Note> head = {{D5, 1},  {G4, .5}, {A4, .5}, {B4, .5},  {C5, .5}, {D5, 1},  {G4, 1},  {G4, 1}, {E5, 1},
                            {C5, .5}, {D5, .5}, {E5, .5}, {Fs5, .5}, {G5, 1},  {G4, 1},  {G4, 1},  {C5, 1}, {D5, .5},
                            {C5, .5}, {B4, .5}, {A4, .5}, {B4, 1},   {C5, .5}, {B4, .5}, {A4, .5}, {G4, .5}};
  std::vector<Note> end1 = {{Fs4, 1}, {G4, .5}, {A4, .5}, {B4, .5}, {G4, .5}, {A4, 3}};
  std::vector<Note> end2 = {{A4, 1}, {B4, .5}, {A4, .5}, {G4, .5}, {Fs4, .5}, {G4, 3}};
  Tune t{"Minuet in G", 132, 3, {}, {G3, G3, C3, G3, C3, G3, D3, D3, G3, G3, C3, G3, C3, G3, D3, G3}};
  for (const auto* part : {&head, &end1, &head, &end2}) t.melody.insert(t.melody.end(), part->begin(), part->end());
  return t;
}

Tune OdeToJoy() {
  Tune t{"Ode to Joy",
         120,
         4,
         {{E4, 1}, {E4, 1}, {F4, 1},   {G4, 1},  {G4, 1}, {F4, 1}, {E4, 1}, {D4, 1},   {C4, 1},  {C4, 1},
          {D4, 1}, {E4, 1}, {E4, 1.5}, {D4, .5}, {D4, 2}, {E4, 1}, {E4, 1}, {F4, 1},   {G4, 1},  {G4, 1},
          {F4, 1}, {E4, 1}, {D4, 1},   {C4, 1},  {C4, 1}, {D4, 1}, {E4, 1}, {D4, 1.5}, {C4, .5}, {C4, 2}},
         {C3, G2, C3, G2, C3, G2, C3, C3}};
  return t;
}

Tune FrereJacques() {
  Tune t{"Frere Jacques",
         116,
         4,
         {{C4, 1},  {D4, 1},  {E4, 1}, {C4, 1},  {C4, 1},  {D4, 1},  {E4, 1},  {C4, 1}, {E4, 1}, {F4, 1},  {G4, 2},
          {E4, 1},  {F4, 1},  {G4, 2}, {G4, .5}, {A4, .5}, {G4, .5}, {F4, .5}, {E4, 1}, {C4, 1}, {G4, .5}, {A4, .5},
          {G4, .5}, {F4, .5}, {E4, 1}, {C4, 1},  {C4, 1},  {G3, 1},  {C4, 2},  {C4, 1}, {G3, 1}, {C4, 2}},
         {C3, C3, C3, C3, C3, C3, C3, C3}};
  return t;
}

Tune MaryHadALittleLamb() {
  Tune t{"Mary Had a Little Lamb",
         120,
         4,
         {{E4, 1}, {D4, 1}, {C4, 1}, {D4, 1}, {E4, 1}, {E4, 1}, {E4, 2}, {D4, 1}, {D4, 1},
          {D4, 2}, {E4, 1}, {G4, 1}, {G4, 2}, {E4, 1}, {D4, 1}, {C4, 1}, {D4, 1}, {E4, 1},
          {E4, 1}, {E4, 1}, {E4, 1}, {D4, 1}, {D4, 1}, {E4, 1}, {D4, 1}, {C4, 4}},
         {C3, C3, G2, C3, C3, C3, G2, C3}};
  return t;
}

Pcm Render(const Tune& tune) {
  double beats = 0;
  for (const Note& n : tune.melody) beats += n.beats;
  // The tolerance absorbs rounding in fractional beats.
  if (std::fabs(beats - double(tune.beatsPerBar) * double(tune.bass.size())) > 1e-9)
    throw std::runtime_error(tune.title + ": the melody does not fill its bars");
  const double beat = 60.0 / tune.bpm;
  const double bar = beat * tune.beatsPerBar;
  const double total = bar * double(tune.bass.size());
  Pcm p;
  // Room beyond the last bar is cut off again below.
  p.EnsureLength(total + 2);
  double at = 0;
  for (const Note& n : tune.melody) {
    double len = n.beats * beat;
    // Sounding 95% of the note leaves a small gap before the next, and total - at stops the last
    // one at the loop end. Longer notes also decay more slowly: 2 beats use 0.75 s.
    if (n.midi >= 0) AddPluck(p, at, MidiToHz(n.midi), 0.5, std::min(len * 0.95, total - at), 0.35 + 0.2 * n.beats);
    at += len;
  }
  for (size_t i = 0; i < tune.bass.size(); ++i) {
    double start = double(i) * bar;
    // Unlike the melody, the bass has no rest check, so each entry must be a real note.
    AddPluck(p, start, MidiToHz(tune.bass[i]), 0.35, bar * 0.5, 0.5);
    AddPluck(p, start + bar * 0.5, MidiToHz(tune.bass[i] + 7), 0.22, bar * 0.45, 0.4);  // the fifth
  }
  p.s.resize(size_t(total * kRate));  // whole bars only: the loop point falls on the downbeat
  // Runs after the cut so that the peak and the fades belong to the samples that are kept.
  Normalize(p, 0.7f);
  Declick(p, 0.005);
  return p;
}

}  // namespace sfx
