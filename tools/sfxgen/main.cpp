// sfxgen OUTPUT_DIR: writes the game's sound effects and chapter music below OUTPUT_DIR.
//   Audio/Effect/NN_<name>.wav          the effects (built-in resources)
//   Audio/C1_BGM.mp3                    the loading music
//   Audio/BackMusic/C1_BGM.mp3          chapter 101's theme (and "C1 BGM.mp3", its default music)
//   Audio/BackMusic/bgm_chapter.mp3     the street of chapters
//   Chapter10N/Other/CN BGM.mp3         the themes of chapters 102 and 103 (addressable, sfx.catalog.json)
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "effects.h"
#include "encode.h"
#include "tunes.h"

namespace fs = std::filesystem;

namespace {
std::string JsonEscape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sfxgen OUTPUT_DIR\n");
    return 2;
  }
  const fs::path out = argv[1];
  try {
    int effects = 0;
    for (const auto& e : kSoundEffects) {
      if (e.value == SoundEffectName::不播放) continue;
      sfx::Pcm pcm = sfx::MakeEffect(e.value);
      sfx::WriteFileAtomic(out / (SoundEffectFile(e.value) + ".wav"), sfx::EncodeWav(pcm));
      ++effects;
    }

    struct Music {
      std::string file;
      sfx::Tune tune;
    };
    const Music music[] = {
        {"Audio/C1_BGM.mp3", sfx::MinuetInG()},  // named like chapter 101's theme, so it plays on as that
        {"Audio/BackMusic/C1_BGM.mp3", sfx::MinuetInG()},
        {"Audio/BackMusic/C1 BGM.mp3", sfx::MinuetInG()},
        {"Audio/BackMusic/bgm_chapter.mp3", sfx::MaryHadALittleLamb()},
        {"Chapter102/Other/C2 BGM.mp3", sfx::OdeToJoy()},
        {"Chapter103/Other/C3 BGM.mp3", sfx::FrereJacques()},
    };
    std::string catalog = "{\"entries\": {";
    bool first = true;
    for (const auto& m : music) {
      sfx::WriteFileAtomic(out / m.file, sfx::EncodeMp3(sfx::Render(m.tune), 96));
      if (m.file.rfind("Chapter", 0) == 0) {
        std::string label = m.file.substr(0, m.file.find('/'));
        catalog += std::string(first ? "" : ", ") + "\"" + JsonEscape(m.file) + "\": {\"file\": \"" +
                   JsonEscape(m.file) + "\", \"labels\": [\"" + label + "\"]}";
        first = false;
      }
    }
    catalog += "}}\n";
    sfx::WriteFileAtomic(out / "sfx.catalog.json", catalog);
    sfx::WriteFileAtomic(out / "sfx.stamp", std::to_string(effects) + " effects\n");
    std::printf("sfxgen: %d effects and %zu pieces of music in %s\n", effects, std::size(music), out.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sfxgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
