/*
 * Holds the built-in songs as text and hands them out as one list in a fixed order. Builder
 * functions fill a SongDef with a melody and a chord string of NAME:LENGTH tokens, and some add
 * bar ranges for figures and trills. BuildScore later lays the tokens of each string end to end
 * from beat 0, so changing one length shifts all that follows in that string but nothing in the
 * other. The "|" signs are skipped like blanks: bars come from summed lengths and count from 0, so
 * with four beats to the bar, beat 48 opens bar 12. A malformed token throws in BuildScore, not
 * here.
 */
#include "melodies.h"

#include <string>

namespace songgen {
namespace {

// The blank keeps the last token of the first copy apart from the first token of the second, even
// when the text ends in neither a blank nor a bar line. Surplus separators do no harm, as Tokens
// skips runs of them.
std::string Twice(const std::string& s) { return s + " " + s; }

SongDef Twinkle() {
  SongDef d;
  d.title = "Twinkle Twinkle Little Star";
  d.composer = "Traditional";
  d.bpm = 104;
  d.beatsPerBar = 4;
  const std::string a = "C5 C5 G5 G5 | A5 A5 G5:2 | F5 F5 E5 E5 | D5 D5 C5:2 |";
  const std::string b = "G5 G5 F5 F5 | E5 E5 D5:2 | G5 G5 F5 F5 | E5 E5 D5:2 |";
  // A note without a length lasts one beat. The phrases a, b and a take 12 bars and Twice makes
  // them 24, so the closing C5:4 starts on bar 24 and the high range of 12 to 24 is the second
  // pass.
  d.melody = Twice(a + b + a) + " C5:4";
  // Eight chords of two beats make 16 beats, the four bars of one phrase; a chord without a length
  // would last a whole bar instead. Rests are not possible here, since ParseChord throws on "r".
  const std::string ca = "C:2 C:2 F:2 C:2 F:2 C:2 G:2 C:2 ";
  const std::string cb = "C:2 F:2 C:2 G:2 C:2 F:2 C:2 G:2 ";
  d.chords = Twice(ca + cb + ca) + " C:4";
  d.highFromBar = 12;
  d.highToBar = 24;
  d.hueA = 0x1b2a6b;
  d.hueB = 0xf6d55c;
  return d;
}

SongDef OdeToJoy() {
  SongDef d;
  d.title = "Ode to Joy";
  d.composer = "L. van Beethoven";
  d.bpm = 120;
  d.beatsPerBar = 4;
  const std::string a = "E5 E5 F5 G5 | G5 F5 E5 D5 | C5 C5 D5 E5 | E5:1.5 D5:0.5 D5:2 |";
  const std::string a2 = "E5 E5 F5 G5 | G5 F5 E5 D5 | C5 C5 D5 E5 | D5:1.5 C5:0.5 C5:2 |";
  const std::string b = "D5 D5 E5 C5 | D5 E5:0.5 F5:0.5 E5 C5 | D5 E5:0.5 F5:0.5 E5 D5 | C5 D5 G4:2 |";
  d.melody = Twice(a + a2 + b + a2) + " C5:4";
  // The two endings follow the melody: phrase a closes on D5:2 over G:2, while a2 closes on C5:2
  // over C:2. Swapping ca and ca2 would put those long notes over the wrong chord.
  const std::string ca = "C:4 G:4 C:4 C:2 G:2 ";
  const std::string ca2 = "C:4 G:4 C:4 G:2 C:2 ";
  const std::string cb = "G:4 G:2 C:2 G:2 C:2 C:2 G:2 ";
  d.chords = Twice(ca + ca2 + cb + ca2) + " C:4";
  // Four phrases of four bars, played twice, fill bars 0 to 31; this range is the second pass
  // without the closing C5:4 in bar 32.
  d.highFromBar = 16;
  d.highToBar = 32;
  d.hueA = 0x5b0e2d;
  d.hueB = 0xffa177;
  return d;
}

// The figures are tied to the bar layout of the variations and must move with it. A figure's step
// is turned into a whole number of strokes per beat, six for 1.0 / 6, and its -1 is a silent
// stroke. Written as 1 / 6 the step would be integer zero, and Accompany would fall back on its
// default pattern.
SongDef Canon() {
  SongDef d;
  d.title = "Canon in D";
  d.composer = "J. Pachelbel";
  d.bpm = 84;
  d.beatsPerBar = 4;
  const std::string v1 = "F#5:2 E5:2 | D5:2 C#5:2 | B4:2 A4:2 | B4:2 C#5:2 |";
  const std::string v2 = "D5:2 C#5:2 | B4:2 A4:2 | G4:2 F#4:2 | G4:2 E4:2 |";
  const std::string v3 =
      "D5 F#5 A5 G5 | F#5 D5 F#5 E5 | D5 B4 D5 A5 | G5 B5 A5 G5 |"
      "F#5 D5 E5 C#6 | D6 F#6 A6 A5 | B5 G5 A5 F#5 | D5 D6 D6:1.5 C#6:0.5 |";
  const std::string v4 =
      "D6:0.5 C#6:0.5 D6:0.5 D5:0.5 C#5:0.5 A5:0.5 E5:0.5 F#5:0.5 |"
      "D5:0.5 D6:0.5 C#6:0.5 B5:0.5 C#6:0.5 F#6:0.5 A6:0.5 B6:0.5 |"
      "G6:0.5 F#6:0.5 E6:0.5 G6:0.5 F#6:0.5 E6:0.5 D6:0.5 C#6:0.5 |"
      "B5:0.5 A5:0.5 G5:0.5 F#5:0.5 E5:0.5 G5:0.5 F#5:0.5 E5:0.5 |";
  // v1 and v2 take four bars each, v3 eight and v4 four, so v4 covers bars 16 to 19. The return of
  // v1 starts at bar 20 and the last D5 at bar 24.
  d.melody = v1 + v2 + v3 + v4 + v1 + " D5:4";
  // One cycle is 16 beats, or four bars. Six of them carry the 24 bars before the final D:4, with
  // v3 taking two.
  const std::string cycle = "D:2 A:2 Bm:2 F#m:2 G:2 D:2 G:2 A:2 ";
  d.chords = cycle + cycle + cycle + cycle + cycle + cycle + " D:4";
  d.highFromBar = 16;
  d.highToBar = 20;
  d.hueA = 0x0f3d3e;
  d.hueB = 0xe2c290;
  // Broken chords that run faster with each variation, sextuplets under the eighth-note climax.
  d.figures = {{0, 8, 0.5, {0, 2, 3, 2}},
               {8, 16, 0.25, {0, 1, 2, 3}},
               {16, 20, 1.0 / 6, {0, -1, 1, 2, 3, 4}},
               {20, 25, 0.25, {0, 2, 3, 4}}};
  return d;
}

// The figure's end bar of 100 lies beyond the last bar, so it covers the whole song. Its six tones
// at half a beat fill one three-beat chord exactly: Am gives A2 E3 A3 C4 A3 E3, and the next chord
// starts again at the first tone.
SongDef FurElise() {
  SongDef d;
  // The escapes are the two UTF-8 bytes of the u umlaut. A hex escape takes every hex digit that
  // follows, so the text can go on in the same literal only because "r" is not one.
  d.title = "F\xC3\xBCr Elise";
  d.composer = "L. van Beethoven";
  d.bpm = 138;  // eighth notes
  d.beatsPerBar = 3;
  const std::string head =
      "r:2 E6:0.5 D#6:0.5 | E6:0.5 D#6:0.5 E6:0.5 B5:0.5 D6:0.5 C6:0.5 | A5:1 r:0.5 C5:0.5 E5:0.5 A5:0.5 |"
      "B5:1 r:0.5 E5:0.5 G#5:0.5 B5:0.5 | C6:1 r:0.5 E5:0.5 E6:0.5 D#6:0.5 |"
      "E6:0.5 D#6:0.5 E6:0.5 B5:0.5 D6:0.5 C6:0.5 | A5:1 r:0.5 C5:0.5 E5:0.5 A5:0.5 |";
  const std::string end1 = "B5:1 r:0.5 E5:0.5 C6:0.5 B5:0.5 | A5:2 E6:0.5 D#6:0.5 |";
  const std::string theme =
      "E6:0.5 D#6:0.5 E6:0.5 B5:0.5 D6:0.5 C6:0.5 | A5:1 r:0.5 C5:0.5 E5:0.5 A5:0.5 |"
      "B5:1 r:0.5 E5:0.5 G#5:0.5 B5:0.5 | C6:1 r:0.5 E5:0.5 E6:0.5 D#6:0.5 |"
      "E6:0.5 D#6:0.5 E6:0.5 B5:0.5 D6:0.5 C6:0.5 | A5:1 r:0.5 C5:0.5 E5:0.5 A5:0.5 |";
  const std::string end2 = "B5:1 r:0.5 E5:0.5 C6:0.5 B5:0.5 | A5:1 r:0.5 B5:0.5 C6:0.5 D6:0.5 |";
  const std::string middle =
      "E6:1.5 G5:0.5 F6:0.5 E6:0.5 | D6:1.5 F5:0.5 E6:0.5 D6:0.5 | C6:1.5 E5:0.5 D6:0.5 C6:0.5 |"
      "B5:1 r:0.5 E5:0.5 E6:0.5 r:0.5 | r:0.5 E6:0.5 E7:0.5 r:0.5 r:0.5 D#6:0.5 | E6:1 r:0.5 D#6:0.5 E6:0.5 D#6:0.5 |";
  d.melody = head + end1 + theme + end2 + middle + theme + end1 + theme + " B5:1 r:0.5 E5:0.5 C6:0.5 B5:0.5 | A5:3";
  const std::string chead = "Am:3 Am:3 E:3 Am:3 Am:3 Am:3 ";
  const std::string ctheme = "Am:3 Am:3 E:3 Am:3 Am:3 Am:3 ";
  const std::string cend = "E:3 Am:3 ";
  const std::string cmid = "C:3 G:3 Am:3 E:3 E:3 E:3 ";
  d.chords = "Am:3 " + chead + cend + ctheme + cend + cmid + ctheme + cend + ctheme + cend + "Am:3";
  d.highFromBar = 15;
  d.highToBar = 21;
  d.hueA = 0x2d1e4f;
  d.hueB = 0xd9a7c7;
  // The left hand's arpeggios under the melody's rests; trills on the middle section's long notes.
  d.figures = {{0, 100, 0.5, {0, 2, 3, 4, 3, 2}}};
  // A note must last at least 1.5 beats to be trilled. For E6:1.5 strokes are added at 0.25, 0.5,
  // 0.75, 1.0 and 1.25 beats after its start, alternating F6 and E6; F6 is chosen because the
  // melody uses it within two bars.
  d.trills = {{15, 21, 0.25, 1.5}};
  return d;
}

SongDef Minuet() {
  SongDef d;
  d.title = "Minuet in G";
  d.composer = "C. Petzold";
  d.bpm = 126;
  d.beatsPerBar = 3;
  const std::string a1 =
      "D5 G4:0.5 A4:0.5 B4:0.5 C5:0.5 | D5 G4 G4 | E5 C5:0.5 D5:0.5 E5:0.5 F#5:0.5 | G5 G4 G4 |"
      "C5 D5:0.5 C5:0.5 B4:0.5 A4:0.5 | B4 C5:0.5 B4:0.5 A4:0.5 G4:0.5 | F#4 G4:0.5 A4:0.5 B4:0.5 G4:0.5 | A4:3 |";
  const std::string a2 =
      "D5 G4:0.5 A4:0.5 B4:0.5 C5:0.5 | D5 G4 G4 | E5 C5:0.5 D5:0.5 E5:0.5 F#5:0.5 | G5 G4 G4 |"
      "C5 D5:0.5 C5:0.5 B4:0.5 A4:0.5 | B4 C5:0.5 B4:0.5 A4:0.5 G4:0.5 | A4 B4:0.5 A4:0.5 G4:0.5 F#4:0.5 | G4:3 |";
  const std::string b =
      "B5 G5:0.5 A5:0.5 B5:0.5 G5:0.5 | A5 D5:0.5 E5:0.5 F#5:0.5 D5:0.5 | G5 E5:0.5 F#5:0.5 G5:0.5 D5:0.5 |"
      "C#5 B4:0.5 C#5:0.5 A4 | A4:0.5 B4:0.5 C#5:0.5 D5:0.5 E5:0.5 F#5:0.5 | G5 F#5 E5 | F#5 A4 C#5 | D5:3 |"
      "D5 G4:0.5 F#4:0.5 G4 | E5 G4:0.5 F#4:0.5 G4 | D5 C5 B4 | A4:0.5 G4:0.5 F#4:0.5 G4:0.5 A4 |"
      "D4:0.5 E4:0.5 F#4:0.5 G4:0.5 A4:0.5 B4:0.5 | C5 B4 A4 | B4:0.5 D5:0.5 G4 F#4 | G4:3 |";
  d.melody = a1 + a2 + b;
  const std::string ca = "G:3 G:3 C:3 G:3 Am:3 G:3 D:3 D:3 ";
  const std::string ca2 = "G:3 G:3 C:3 G:3 Am:3 G:3 D:3 G:3 ";
  // G:1 D:2 splits one bar between two chords. Each chord restarts the accompaniment, so the bar
  // has the root G2, then the root D3, then the upper notes F#4 and A4.
  const std::string cb = "G:3 D:3 Em:3 A:3 A:3 A:3 D:3 D:3 G:3 C:3 G:3 D:3 D:3 Am:3 G:1 D:2 G:3 ";
  d.chords = ca + ca2 + cb;
  d.highFromBar = 16;
  d.highToBar = 24;
  d.hueA = 0x183a1d;
  d.hueB = 0xf0a04b;
  return d;
}

SongDef Greensleeves() {
  SongDef d;
  d.title = "Greensleeves";
  d.composer = "Traditional";
  d.bpm = 132;
  d.beatsPerBar = 3;
  const std::string verse =
      "r:2 A4 | C5:2 D5 | E5:1.5 F5:0.5 E5 | D5:2 B4 | G4:1.5 A4:0.5 B4 | C5:2 A4 | A4:1.5 G#4:0.5 A4 |"
      "B4:2 G#4 | E4:2 A4 | C5:2 D5 | E5:1.5 F5:0.5 E5 | D5:2 B4 | G4:1.5 A4:0.5 B4 |"
      "C5:1.5 B4:0.5 A4 | G#4:1.5 F#4:0.5 G#4 | A4:3 | A4:3 |";
  const std::string chorus =
      "G5:3 | G5:1.5 F#5:0.5 E5 | D5:2 B4 | G4:1.5 A4:0.5 B4 | C5:2 A4 | A4:1.5 G#4:0.5 A4 | B4:2 G#4 | E4:3 |"
      "G5:3 | G5:1.5 F#5:0.5 E5 | D5:2 B4 | G4:1.5 A4:0.5 B4 | C5:1.5 B4:0.5 A4 | G#4:1.5 F#4:0.5 G#4 | A4:3 | A4:3 |";
  d.melody = verse + chorus + chorus;
  const std::string cverse = "Am:3 Am:3 C:3 G:3 Em:3 Am:3 Am:3 E:3 E:3 Am:3 C:3 G:3 Em:3 Am:3 E:3 Am:3 Am:3 ";
  const std::string cchorus = "C:3 C:3 G:3 Em:3 Am:3 Am:3 E:3 E:3 C:3 C:3 G:3 Em:3 Am:3 E:3 Am:3 Am:3 ";
  d.chords = cverse + cchorus + cchorus;
  // The verse takes 17 bars, counting the opening one that holds only a rest and the upbeat A4.
  // Each chorus takes 16, so this range is the first chorus and the repeat from bar 33 lies
  // outside it.
  d.highFromBar = 17;
  d.highToBar = 33;
  d.hueA = 0x0b3d20;
  d.hueB = 0x9ee493;
  return d;
}

// In the figures, tone 3 is the octave of the root only because the chords here are triads: A
// gives A2 and A3. In a four-note chord such as A7 the same index would be the seventh, so a new
// chord quality can change what a figure plays.
SongDef TurkishMarch() {
  SongDef d;
  d.title = "Turkish March";
  d.composer = "W. A. Mozart";
  d.bpm = 132;  // eighth notes
  d.beatsPerBar = 4;
  const std::string a =
      "r:2 B4:0.5 A4:0.5 G#4:0.5 A4:0.5 | C5:2 D5:0.5 C5:0.5 B4:0.5 C5:0.5 | E5:2 F5:0.5 E5:0.5 D#5:0.5 E5:0.5 |"
      "B5:0.5 A5:0.5 G#5:0.5 A5:0.5 B5:0.5 A5:0.5 G#5:0.5 A5:0.5 | C6:2 A5:1 C6:1 |"
      "B5:1 A5:1 G5:1 A5:1 | B5:1 A5:1 G5:1 A5:1 | B5:1 A5:1 G5:1 F#5:1 | E5:4 |";
  const std::string a2 =
      "r:2 B4:0.5 A4:0.5 G#4:0.5 A4:0.5 | C5:2 D5:0.5 C5:0.5 B4:0.5 C5:0.5 | E5:2 F5:0.5 E5:0.5 D#5:0.5 E5:0.5 |"
      "B5:0.5 A5:0.5 G#5:0.5 A5:0.5 B5:0.5 A5:0.5 G#5:0.5 A5:0.5 | C6:2 A5:1 C6:1 |"
      "B5:1 A5:1 G#5:1 A5:1 | E5:1 F5:1 D5:1 C5:1 | B4:1 A4:1 B4:1 G#4:1 | A4:4 |";
  const std::string march =
      "r:2 C#5:1 D5:1 | E5:2 E5:1 F#5:0.5 E5:0.5 | D5:0.5 C#5:0.5 B4:1 C#5:1 D5:1 | D5:2 D5:1 E5:0.5 D5:0.5 |"
      "C#5:0.5 B4:0.5 A4:1 B4:1 C#5:1 | C#5:2 C#5:1 D5:0.5 C#5:0.5 | B4:0.5 A4:0.5 G#4:2 C#5:1 D5:1 |"
      "E5:2 E5:1 F#5:0.5 E5:0.5 | D5:0.5 C#5:0.5 B4:1 A4:1 B4:1 | C#5:1 A4:1 E5:1 E4:1 | A4:4 |";
  d.melody = a + a2 + march + a2;
  const std::string ca = "Am:2 Am:4 Am:4 E:4 Am:4 Am:4 E:4 Am:4 E:4 Am:4 ";
  const std::string ca2 = "Am:2 Am:4 Am:4 E:4 Am:4 Am:4 E:4 Am:4 E:4 Am:4 ";
  const std::string cm = "A:4 A:4 D:4 E:4 A:4 A:4 E:4 A:4 D:4 E:4 A:4 ";
  d.chords = ca + ca2 + cm + ca2;
  d.highFromBar = 18;
  d.highToBar = 29;
  d.hueA = 0x6d0f0f;
  d.hueB = 0xf7c948;
  // Alberti basses, broken octaves in the march; trills on the long notes of the A minor part.
  d.figures = {{0, 18, 0.5, {0, 2, 1, 2}}, {18, 29, 0.5, {0, 3}}, {29, 38, 0.5, {0, 2, 1, 2}}};
  // Two ranges leave out the notes that start in bars 18 to 28. With a minimum of two beats, C5:2
  // gets seven added strokes, the last 1.75 beats after its start, while notes of one beat or less
  // stay plain.
  d.trills = {{0, 18, 0.25, 2}, {29, 38, 0.25, 2}};
  return d;
}

SongDef SwanLake() {
  SongDef d;
  d.title = "Swan Lake Theme";
  d.composer = "P. I. Tchaikovsky";
  d.bpm = 96;
  d.beatsPerBar = 4;
  const std::string theme =
      "F#5:4 | B4:1 C#5:1 D5:1 E5:1 | F#5:3 D5:1 | F#5:3 D5:1 | F#5:3 B4:1 | D5:1 B4:1 G4:1 D5:1 | B4:4 |";
  const std::string answer = "E5:3 E5:1 | D5:1 C#5:1 B4:1 C#5:1 | D5:2 E5:1 F#5:1 | C#5:4 |";
  const std::string climax =
      "F#5:1 G5:0.5 F#5:0.5 E5:1 F#5:1 | G5:1 A5:0.5 G5:0.5 F#5:1 G5:1 | A5:2 B5:1 A5:1 | F#5:4 |"
      "B5:1 A5:0.5 G5:0.5 F#5:1 E5:1 | D5:1 E5:0.5 D5:0.5 C#5:1 D5:1 | B4:2 C#5:1 A#4:1 | B4:4 |";
  // The theme takes 7 bars, the answer 4, the theme again 7 and the climax 8, which puts the
  // climax at bars 18 to 25. The final rest sounds nothing but lengthens the song to 108 beats.
  // BuildScore drops chords that start at or after the melody's end, so without this rest the last
  // Bm:4, at beat 104, would be lost.
  d.melody = theme + answer + theme + climax + " r:4";
  const std::string ct = "Bm:4 Bm:4 Bm:4 G:4 Em:4 F#:4 Bm:4 ";
  const std::string can = "Em:4 Bm:4 G:4 F#:4 ";
  const std::string cc = "Bm:4 Em:4 D:4 Bm:4 Em:4 Bm:4 F#:4 Bm:4 ";
  d.chords = ct + can + ct + cc + "Bm:4";
  d.highFromBar = 18;
  d.highToBar = 26;
  d.hueA = 0x10142e;
  d.hueB = 0x8ecae6;
  // Harp-like arpeggios, quicker in the second theme, in triplets under the climax.
  d.figures = {{0, 11, 0.5, {0, 2, 3, 2}}, {11, 18, 0.25, {0, 1, 2, 3}}, {18, 27, 1.0 / 3, {0, 2, 3}}};
  return d;
}

SongDef Spring() {
  SongDef d;
  d.title = "Spring";
  d.composer = "A. Vivaldi";
  d.bpm = 104;
  d.beatsPerBar = 4;
  const std::string theme =
      "E5 G#5 G#5 G#5 | F#5:0.5 E5:0.5 B5:2.5 B5:0.5 A5:0.5 | G#5 G#5 G#5 F#5:0.5 E5:0.5 | B5:3 B5:0.5 A5:0.5 |"
      "G#5 A5:0.5 B5:0.5 A5 G#5 | F#5:3 r:1 |";
  const std::string birds =
      "B5:0.5 C#6:0.5 B5:0.5 C#6:0.5 B5:0.5 C#6:0.5 B5:0.5 A5:0.5 | G#5:2 E5:2 |"
      "B5:0.5 C#6:0.5 B5:0.5 C#6:0.5 B5:0.5 C#6:0.5 B5:0.5 A5:0.5 | G#5:2 B4:2 |"
      "E5:0.5 F#5:0.5 G#5:0.5 A5:0.5 B5:0.5 C#6:0.5 B5:0.5 A5:0.5 | G#5:1 F#5:1 E5:2 |";
  const std::string brook =
      "E5:0.5 D#5:0.5 E5:0.5 F#5:0.5 G#5:0.5 F#5:0.5 E5:0.5 D#5:0.5 | E5:0.5 B4:0.5 E5:0.5 G#5:0.5 B5:2 |"
      "A5:0.5 G#5:0.5 F#5:0.5 E5:0.5 D#5:0.5 E5:0.5 F#5:0.5 D#5:0.5 | E5:4 |";
  d.melody = theme + theme + birds + brook + theme + " E5:4";
  const std::string ct = "E:4 E:2 B:2 E:4 E:2 B:2 E:2 B:2 B:4 ";
  const std::string cbirds = "E:4 E:4 E:4 E:4 A:2 B:2 E:4 ";
  const std::string cbrook = "E:4 E:4 B:4 E:4 ";
  d.chords = ct + ct + cbirds + cbrook + ct + "E:4";
  d.highFromBar = 12;
  d.highToBar = 22;
  d.hueA = 0x2b5d1a;
  d.hueB = 0xffe66d;
  // Repeated bass eighths, sixteenths under the birds; trills on the theme's long notes.
  d.figures = {{0, 12, 0.5, {0, 0, 3, 0}}, {12, 18, 0.25, {0, 2, 3, 2}}, {18, 29, 0.5, {0, 0, 3, 0}}};
  // The limit of 2.5 beats just admits B5:2.5, which gets eleven added strokes, the last at 2.2
  // beats. The theme has neither C nor C#, so its upper note comes from the fallback of two
  // semitones in UpperNeighbour: C#6.
  d.trills = {{0, 12, 0.2, 2.5}, {22, 29, 0.2, 2.5}};
  return d;
}

SongDef JingleBells() {
  SongDef d;
  d.title = "Jingle Bells";
  d.composer = "J. Pierpont";
  d.bpm = 132;
  d.beatsPerBar = 4;
  const std::string verse =
      "G4 E5 D5 C5 | G4:3 G4:0.5 G4:0.5 | G4 E5 D5 C5 | A4:4 | A4 F5 E5 D5 | B4:4 | G5 G5 F5 D5 | E5:4 |"
      "G4 E5 D5 C5 | G4:4 | G4 E5 D5 C5 | A4:3 A4 | A4 F5 E5 D5 | G5 G5 G5 G5 | A5 G5 F5 D5 | C5:2 G5:2 |";
  const std::string chorus =
      "E5 E5 E5:2 | E5 E5 E5:2 | E5 G5 C5:1.5 D5:0.5 | E5:4 | F5 F5 F5:1.5 F5:0.5 | F5 E5 E5 E5:0.5 E5:0.5 |"
      "E5 D5 D5 E5 | D5:2 G5:2 | E5 E5 E5:2 | E5 E5 E5:2 | E5 G5 C5:1.5 D5:0.5 | E5:4 |"
      "F5 F5 F5:1.5 F5:0.5 | F5 E5 E5 E5:0.5 E5:0.5 | G5 G5 F5 D5 | C5:4 |";
  d.melody = verse + chorus;
  const std::string cv = "C:4 C:4 C:4 F:4 F:4 G:4 G:4 C:4 C:4 C:4 C:4 F:4 F:4 G:4 G:4 C:2 G:2 ";
  // The one D7 adds a third note to the upper chord on the odd beats: F#4, A4 and C5, where a
  // plain D would give only F#4 and A4.
  const std::string cc = "C:4 C:4 C:4 C:4 F:4 C:4 D7:4 G:4 C:4 C:4 C:4 C:4 F:4 C:4 G:4 C:4 ";
  d.chords = cv + cc;
  // The verse fills bars 0 to 15 and the chorus 16 to 31, so the range runs to the end of the
  // song.
  d.highFromBar = 16;
  d.highToBar = 32;
  d.hueA = 0x7a0c1a;
  d.hueB = 0xf1f7ed;
  return d;
}

SongDef AmazingGrace() {
  SongDef d;
  d.title = "Amazing Grace";
  d.composer = "Traditional";
  d.bpm = 96;
  d.beatsPerBar = 3;
  // The opening rest puts D5 on the last beat of bar 0 as an upbeat, so that G5 falls on the first
  // beat of bar 1. BuildScore plays notes at a bar's start at velocity 0.9 and others at 0.75.
  const std::string verse =
      "r:2 D5 | G5:2 B5:0.5 G5:0.5 | B5:2 A5 | G5:2 E5 | D5:2 D5 | G5:2 B5:0.5 G5:0.5 | B5:2 A5 | D6:3 | D6:2 B5 |"
      "D6:1.5 B5:0.5 G5 | B5:2 A5 | G5:2 E5 | D5:2 D5 | G5:2 B5:0.5 G5:0.5 | B5:2 A5 | G5:3 | G5:2";
  // The blank between the copies is needed: the verse ends in "G5:2" with no bar line, and joined
  // to the next "r:2" it would read "G5:2r:2", which ParseLength rejects.
  d.melody = verse + " " + verse + " r:1 | G5:3";
  const std::string cv = "G:3 G:3 G7:3 C:3 G:3 G:3 Em:3 D:3 D:3 G:3 G7:3 C:3 G:3 G:3 D:3 G:3 G:3 ";
  d.chords = cv + cv + "G:3";
  d.highFromBar = 17;
  d.highToBar = 34;
  d.hueA = 0x3c2a21;
  d.hueB = 0xf4e0b9;
  return d;
}

SongDef Lullaby() {
  SongDef d;
  d.title = "Brahms' Lullaby";
  d.composer = "J. Brahms";
  d.bpm = 92;
  d.beatsPerBar = 3;
  const std::string verse =
      "r:2 E5:0.5 E5:0.5 | G5:2 E5:0.5 E5:0.5 | G5:2 E5:0.5 G5:0.5 | C6:1 B5:1.5 A5:0.5 | A5:1 G5:1 D5:0.5 E5:0.5 |"
      "F5:1 D5:1 D5:0.5 E5:0.5 | F5:2 D5:0.5 F5:0.5 | B5:0.5 A5:0.5 G5:1 B5:1 | C6:2 C5:0.5 C5:0.5 |"
      "C6:2 A5:0.5 F5:0.5 | G5:2 E5:0.5 C5:0.5 | F5:1 G5:1 A5:1 | G5:2 C5:0.5 C5:0.5 |"
      "C6:2 A5:0.5 F5:0.5 | G5:2 E5:0.5 C5:0.5 | F5:1 E5:1 D5:1 | C5:2";
  d.melody = verse + " " + verse + " r:1 | C5:3";
  // Without figures, a three-beat chord is played as root, upper chord and fifth. G7 becomes G2,
  // then B3, D4 and F4 together, then D3. Roots above F#3 are moved down an octave, which is why G
  // lies below C and F.
  const std::string cv = "C:3 C:3 C:3 F:3 C:3 G:3 G:3 G7:3 C:3 F:3 C:3 F:3 C:3 F:3 C:3 G7:3 C:3 ";
  d.chords = cv + cv + "C:3";
  d.highFromBar = 17;
  d.highToBar = 34;
  d.hueA = 0x1d2d50;
  d.hueB = 0xfcdab7;
  return d;
}

}  // namespace

// The list is built on the first call and lives until the program ends. That matters because
// BuildScore keeps a pointer to its SongDef, so scores stay valid only while these elements
// neither move nor change.
const std::vector<SongDef>& Songs() {
  static const std::vector<SongDef> songs = [] {
    std::vector<SongDef> v = {Twinkle(),      OdeToJoy(), Canon(),  FurElise(),    Minuet(),       Greensleeves(),
                              TurkishMarch(), SwanLake(), Spring(), JingleBells(), AmazingGrace(), Lullaby()};
    // Numbers follow the list order from 1 and select the row of the song table: the first entry
    // is looked up as "song01". Inserting or reordering songs therefore gives the later ones other
    // rows.
    for (size_t i = 0; i < v.size(); ++i) v[i].number = static_cast<int>(i) + 1;
    return v;
  }();
  return songs;
}

}  // namespace songgen
