#include "score.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace songgen {
namespace {

std::vector<std::string_view> Tokens(std::string_view text) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '|')) ++i;
    size_t j = i;
    while (j < text.size() && text[j] != ' ' && text[j] != '\n' && text[j] != '|') ++j;
    if (j > i) out.push_back(text.substr(i, j - i));
    i = j;
  }
  return out;
}

double ParseLength(std::string_view token, std::string_view text, double fallback) {
  if (text.empty()) return fallback;
  double v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size() || v <= 0)
    throw std::runtime_error("bad length in token '" + std::string(token) + "'");
  return v;
}

// Splits "NAME:LEN" into its two parts.
std::pair<std::string_view, std::string_view> SplitToken(std::string_view token) {
  auto colon = token.find(':');
  if (colon == std::string_view::npos) return {token, {}};
  return {token.substr(0, colon), token.substr(colon + 1)};
}

int RootSemitone(std::string_view name, size_t& used) {
  static constexpr int kBase[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.empty() || name[0] < 'A' || name[0] > 'G')
    throw std::runtime_error("bad note name '" + std::string(name) + "'");
  int s = kBase[name[0] - 'A'];
  used = 1;
  if (name.size() > 1 && name[1] == '#') {
    ++s;
    used = 2;
  } else if (name.size() > 1 && name[1] == 'b') {
    --s;
    used = 2;
  }
  return s;
}

Chord ParseChord(std::string_view name) {
  size_t used = 0;
  int s = RootSemitone(name, used);
  std::string_view quality = name.substr(used);
  Chord c;
  c.root = 48 + ((s % 12) + 12) % 12;  // bass root between C3 and B3
  if (c.root > 54) c.root -= 12;       // keep the bass low: F#2 .. F#3
  if (quality.empty())
    c.intervals = {4, 7};
  else if (quality == "m")
    c.intervals = {3, 7};
  else if (quality == "7")
    c.intervals = {4, 7, 10};
  else if (quality == "m7")
    c.intervals = {3, 7, 10};
  else if (quality == "dim")
    c.intervals = {3, 6};
  else
    throw std::runtime_error("bad chord '" + std::string(name) + "'");
  return c;
}

const Figure* FigureAt(const SongDef& def, double beat) {
  const int bar = static_cast<int>(std::floor(beat / def.beatsPerBar + 1e-9));
  for (const Figure& f : def.figures)
    if (bar >= f.fromBar && bar < f.toBar) return &f;
  return nullptr;
}

// The chord's i-th tone from its bass root upwards, octaves above once its own tones are used.
int ChordTone(const Chord& c, int i) {
  const int n = static_cast<int>(c.intervals.size()) + 1;
  const int k = i % n;
  return c.root + 12 * (i / n) + (k == 0 ? 0 : c.intervals[static_cast<size_t>(k - 1)]);
}

// Left hand: by default the bass root on the chord's first beat, the fifth on its other even beats,
// the upper chord on odd beats; in the bars of a figure the chord broken into single tones.
void Accompany(Score& score) {
  for (const Chord& c : score.chords) {
    int beats = std::max(1, static_cast<int>(c.length + 0.001));
    int stroke = 0;  // figure tones since the chord's start
    for (int k = 0; k < beats; ++k) {
      Note n;
      n.beat = c.beat + k;
      n.length = 1;
      if (const Figure* f = FigureAt(*score.def, n.beat); f && !f->tones.empty() && f->step > 0) {
        const int per = std::max(1, static_cast<int>(std::lround(1.0 / f->step)));
        for (int j = 0; j < per; ++j, ++stroke) {
          const int tone = f->tones[static_cast<size_t>(stroke) % f->tones.size()];
          if (tone < 0) continue;  // a rest in the figure
          Note t;
          t.beat = n.beat + j * f->step;
          t.length = f->step * 1.6;
          t.pitch = ChordTone(c, tone);
          t.velocity = stroke == 0 ? 0.46f : (j == 0 ? 0.36f : 0.28f);
          score.accompaniment.push_back(t);
        }
        continue;
      }
      if (k == 0) {
        n.pitch = c.root;
        n.velocity = 0.5f;
        n.length = std::min<double>(beats, 2);
        score.accompaniment.push_back(n);
      } else if (k % 2 == 0) {
        n.pitch = c.root + 7;
        n.velocity = 0.36f;
        score.accompaniment.push_back(n);
      } else {
        for (int iv : c.intervals) {
          n.pitch = c.root + 12 + iv;
          n.velocity = 0.26f;
          score.accompaniment.push_back(n);
        }
      }
    }
  }
}

// The nearest pitch one or two semitones up whose pitch class the melody uses within two bars of
// `at`: the note's neighbour in the song's own scale there.
int UpperNeighbour(const Score& score, const Note& at) {
  const double reach = 2.0 * score.def->beatsPerBar;
  for (int d : {1, 2})
    for (const Note& n : score.melody)
      if (std::fabs(n.beat - at.beat) <= reach && (n.pitch - at.pitch - d) % 12 == 0) return at.pitch + d;
  return at.pitch + 2;
}

// Trill strokes: after the note's own stroke its upper neighbour and the note alternate every
// step, ending a step before the note does.
void Ornament(Score& score) {
  for (const Trills& tr : score.def->trills) {
    if (tr.step <= 0) continue;
    for (const Note& n : score.melody) {
      const int bar = static_cast<int>(std::floor(n.beat / score.def->beatsPerBar + 1e-9));
      if (bar < tr.fromBar || bar >= tr.toBar || n.length < tr.minBeats - 1e-9) continue;
      const int upper = UpperNeighbour(score, n);
      for (int k = 1; k * tr.step <= n.length - tr.step + 1e-9; ++k) {
        Note s;
        s.beat = n.beat + k * tr.step;
        s.length = tr.step * 1.3;
        s.pitch = k % 2 == 1 ? upper : n.pitch;
        s.velocity = 0.55f;
        score.ornaments.push_back(s);
      }
    }
  }
}

}  // namespace

int ParsePitch(std::string_view name) {
  size_t used = 0;
  int s = RootSemitone(name, used);
  std::string_view octave = name.substr(used);
  int o = 0;
  auto [p, ec] = std::from_chars(octave.data(), octave.data() + octave.size(), o);
  if (octave.empty() || ec != std::errc() || p != octave.data() + octave.size() || o < 0 || o > 8)
    throw std::runtime_error("bad pitch '" + std::string(name) + "'");
  return 12 * (o + 1) + s;
}

Score BuildScore(const SongDef& def) {
  Score score;
  score.def = &def;
  score.secondsPerBeat = 60.0 / def.bpm;
  double beat = 0;
  for (std::string_view token : Tokens(def.melody)) {
    auto [name, len] = SplitToken(token);
    double length = ParseLength(token, len, 1);
    if (name != "r") {
      Note n;
      n.beat = beat;
      n.length = length;
      n.pitch = ParsePitch(name);
      double inBar = std::fmod(beat, def.beatsPerBar);
      n.velocity = inBar < 0.01 ? 0.9f : 0.75f;
      score.melody.push_back(n);
    }
    beat += length;
  }
  score.totalBeats = beat;
  double chordBeat = 0;
  for (std::string_view token : Tokens(def.chords)) {
    auto [name, len] = SplitToken(token);
    Chord c = ParseChord(name);
    c.beat = chordBeat;
    c.length = ParseLength(token, len, def.beatsPerBar);
    chordBeat += c.length;
    if (c.beat < score.totalBeats) score.chords.push_back(c);
  }
  Accompany(score);
  Ornament(score);
  return score;
}

}  // namespace songgen
