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

// Left hand: bass root on the chord's first beat, the fifth on its other even beats, the upper
// chord on odd beats.
void Accompany(Score& score) {
  for (const Chord& c : score.chords) {
    int beats = std::max(1, static_cast<int>(c.length + 0.001));
    for (int k = 0; k < beats; ++k) {
      Note n;
      n.beat = c.beat + k;
      n.length = 1;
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
  return score;
}

}  // namespace songgen
