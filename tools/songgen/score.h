#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace songgen {

// One sounding note; times in beats from the start of the music.
struct Note {
  double beat = 0;
  double length = 1;
  int pitch = 60;  // MIDI number, 60 = middle C
  float velocity = 0.8f;
};

// One chord of the left hand.
struct Chord {
  double beat = 0;
  double length = 4;
  int root = 48;               // MIDI number of the bass root
  std::vector<int> intervals;  // semitones above the root, root excluded
};

// A left-hand figure over the bars [fromBar, toBar): each chord broken into one tone every `step`
// beats. `tones` index the chord's tones from the bass root upwards (0 the root, 1 the next chord
// tone, ...; one past the chord's last tone is the root an octave up; -1 a rest) and repeat from
// each chord's start.
struct Figure {
  int fromBar = 0, toBar = 0;
  double step = 0.5;
  std::vector<int> tones;
};

// Trills on the melody's long notes in the bars [fromBar, toBar): after its stroke a note of at
// least `minBeats` alternates with its upper neighbour every `step` beats.
struct Trills {
  int fromBar = 0, toBar = 0;
  double step = 0.25;
  double minBeats = 1.5;
};

// What a song is made of, written by hand in melodies.cpp.
struct SongDef {
  int number = 0;  // 1..12, gives the file names songNN.*
  std::string id;  // the song table's id
  std::string title;
  std::string composer;
  double bpm = 100;  // beats per minute of the melody's beat unit
  int beatsPerBar = 4;
  std::string melody;   // tokens "C5:1.5", "F#4", "Bb3:0.5", "r:2"; "|" is a bar line, ignored
  std::string chords;   // tokens "Am:3", "G7", "F#m:2"; default length is one bar
  int highFromBar = 0;  // the high section, bars [from, to), counted from 0
  int highToBar = 0;
  unsigned hueA = 0, hueB = 0;  // cover colours, 0xRRGGBB
  std::vector<Figure> figures;  // bars without a figure keep the plain left hand
  std::vector<Trills> trills;
};

// A song turned into timed notes.
struct Score {
  const SongDef* def = nullptr;
  std::vector<Note> melody;
  std::vector<Note> accompaniment;
  std::vector<Note> ornaments;  // trill strokes over the melody's notes
  std::vector<Chord> chords;
  double totalBeats = 0;
  double secondsPerBeat = 0.6;
  double startSeconds = 0.6;  // silence before the first note
  double Seconds(double beat) const { return startSeconds + beat * secondsPerBeat; }
};

// Parses a pitch such as "C5", "F#4" or "Bb3"; throws std::runtime_error on a bad name.
int ParsePitch(std::string_view name);
// Builds the timed score of a song; throws std::runtime_error on a malformed token.
Score BuildScore(const SongDef& def);

}  // namespace songgen
