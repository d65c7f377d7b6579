/*
 * Checks how Text measures and builds its mesh, and how the FontLibrary beneath it supplies faces,
 * glyphs and atlas pixels. Sizes are compared with SDL_ttf or with a second measurement, and drawn
 * content is counted in vertices, four to a glyph. Each test creates an Engine before it touches
 * FontLibrary::Current(). The library tests skip the Text component and read glyph pixels straight
 * from the atlas.
 */
#include "engine/ui/text.h"

#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/render/font.h"
#include "engine/ui/ui_test_util.h"

using namespace engine;
using namespace uitest;

namespace {

// The default rectangle is roomy enough for the short strings used here, so only the wrapping test
// passes its own size.
Text* MakeText(Transform* parent, const std::string& s, int size, float width = 600, float height = 200) {
  auto* go = GameObject::Create("T", parent);
  go->rectTransform()->set_sizeDelta({width, height});
  auto* t = go->AddComponent<Text>();
  t->set_fontSize(size);
  t->set_text(s);
  return t;
}

TEST(TextMeasure, PreferredWidthMatchesTheFontAndStaysStable) {
  Engine eng;
  ASSERT_TRUE(FontLibrary::Current().Ready());
  auto* canvas = MakeCanvas("C");
  Text* t = MakeText(canvas->transform(), "Perfect x12", 32);
  // The same face measured straight through SDL_ttf.
  TTF_Font* f = TTF_OpenFont("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 32);
  ASSERT_NE(f, nullptr);
  int w = 0, h = 0;
  TTF_SizeUTF8(f, "Perfect x12", &w, &h);
  int lineSkip = TTF_FontLineSkip(f);
  TTF_CloseFont(f);
  float pw = t->preferredWidth();
  // Two pixels of slack allow for rounding between summed glyph advances and SDL_ttf's width for
  // the whole string.
  EXPECT_NEAR(pw, static_cast<float>(w), 2.f);
  EXPECT_FLOAT_EQ(t->preferredHeight(), static_cast<float>(lineSkip));
  Step(eng, 3);
  t->set_color(Color{1, 0, 0, 1});
  Step(eng);
  EXPECT_FLOAT_EQ(t->preferredWidth(), pw) << "measurement does not drift across frames or colour changes";
  t->set_fontSize(64);
  // Double the size gives about double the width; 1.8 leaves room for rounding and hinting of the
  // advances.
  EXPECT_GT(t->preferredWidth(), pw * 1.8f);
}

TEST(TextMeasure, ChineseAndLatinRenderFromTheFontNotBoxes) {
  Engine eng;
  auto* canvas = MakeCanvas("C");
  Text* t = MakeText(canvas->transform(), "胜利 Perfect x12", 32);
  const VertexHelper& mesh = t->UpdateMesh(t->rectTransform()->rect());
  // 12 drawn glyphs (the blank has no quad).
  EXPECT_EQ(mesh.currentVertCount(), 12 * 4);
  FontLibrary& lib = FontLibrary::Current();
  FontFace* face = lib.Face(*Font::Default(), 32, FontStyle::Normal);
  for (char32_t cp : {U'胜', U'利', U'P'}) {
    const GlyphInfo* g = lib.Glyph(face, cp);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->face, 0) << "the first face has the glyph";
    EXPECT_TRUE(TTF_GlyphIsProvided32(face->faces[0], cp));
    EXPECT_GT(g->width, 8);
  }
  // CJK glyphs are about a square em wide, unlike the box glyph of a missing character.
  EXPECT_GT(lib.Glyph(face, U'胜')->advance, 24);
}

// Every size of a file shares one opened face; glyphs met at one size after another measure and draw
// as in a library that only ever used that size.
TEST(TextMeasure, SizesSharingAFaceMeasureAndDrawAsTheirOwnSize) {
  // What one rasterized glyph looked like, copied out by value so that it can be compared after
  // the engine and atlas it came from are gone.
  struct Seen {
    LineMetrics line;
    int advance, width, height, offsetY;
    std::vector<uint8_t> alpha;
  };
  // Copies the glyph's rectangle out of the atlas row by row. Its place in the atlas is left out
  // of Seen, since that depends on which glyphs were packed before it.
  auto measure = [](FontLibrary& lib, FontFace* face) {
    const GlyphInfo* g = lib.Rasterize(face, U'g');
    Seen s{face->metrics, g->advance, g->width, g->height, g->offsetY, {}};
    const Texture& atlas = *lib.atlas();
    for (int y = 0; y < g->height; ++y)
      for (int x = 0; x < g->width; ++x) s.alpha.push_back(atlas.GetPixel(g->atlasX + x, g->atlasY + y).a);
    return s;
  };
  std::vector<Seen> alone;
  // A new engine for each size gives references from a library that has used no other size.
  // alone[0] is size 18 and alone[1] is size 40.
  for (int size : {18, 40}) {
    Engine eng;
    FontLibrary& lib = FontLibrary::Current();
    alone.push_back(measure(lib, lib.Face(*Font::Default(), size, FontStyle::Bold)));
  }
  Engine eng;
  FontLibrary& lib = FontLibrary::Current();
  FontFace* small = lib.Face(*Font::Default(), 18, FontStyle::Bold);
  FontFace* large = lib.Face(*Font::Default(), 40, FontStyle::Bold);
  ASSERT_EQ(small->faces[0], large->faces[0]) << "one face for both sizes";
  lib.Glyph(small, U'x');  // the shared face was last set to the small size
  // The two are measured in this order, so the shared face is switched from small to large and
  // then back to small; a size left over from the previous call would show in one of the results.
  Seen l = measure(lib, large), s = measure(lib, small);
  for (const auto& [got, want] : {std::pair{l, alone[1]}, std::pair{s, alone[0]}}) {
    EXPECT_EQ(got.line.ascent, want.line.ascent);
    EXPECT_EQ(got.line.lineSkip, want.line.lineSkip);
    EXPECT_EQ(got.advance, want.advance);
    EXPECT_EQ(got.offsetY, want.offsetY);
    // A size mismatch ends the test here, before the pixel lists are compared.
    ASSERT_EQ(got.width, want.width);
    ASSERT_EQ(got.height, want.height);
    EXPECT_EQ(got.alpha, want.alpha);
  }
  // 40 / 18 is about 2.2. This rules out the comparisons above passing because both sizes were
  // drawn alike.
  EXPECT_GT(alone[1].height, alone[0].height * 2);
}

TEST(TextMeasure, WrapBreaksAtSpacesAndTruncateKeepsWhatFits) {
  Engine eng;
  auto* canvas = MakeCanvas("C");
  // The width of 10000 keeps the whole text on one line, so the two values read next are the
  // unwrapped height and width.
  Text* t = MakeText(canvas->transform(), "alpha beta gamma delta epsilon", 30, 10000, 40);
  float oneLine = t->preferredHeight();
  float full = t->preferredWidth();
  // At 60 percent of the full width the text no longer fits one line but does fit two.
  t->rectTransform()->set_sizeDelta({full * 0.6f, 40});
  EXPECT_NEAR(t->preferredHeight(), 2 * oneLine, 0.01f);
  EXPECT_FLOAT_EQ(t->preferredWidth(), full) << "preferred width is unwrapped";
  // The rectangle fits one line: the second is cut away from the mesh.
  size_t words = t->UpdateMesh(t->rectTransform()->rect()).vertices().size();
  // With vertical overflow the second line is kept although it lies outside the rectangle; the
  // five words have 5 + 4 + 5 + 5 + 7 = 26 letters.
  t->set_verticalOverflow(VerticalWrapMode::Overflow);
  size_t all = t->UpdateMesh(t->rectTransform()->rect()).vertices().size();
  EXPECT_LT(words, all);
  EXPECT_EQ(all, 26u * 4);  // every letter
  t->set_text("no\nbreak");
  // Horizontal overflow turns off wrapping at the rectangle's width, so the second line can only
  // come from the newline.
  t->set_horizontalOverflow(HorizontalWrapMode::Overflow);
  EXPECT_NEAR(t->preferredHeight(), 2 * oneLine, 0.01f) << "a newline always breaks";
}

TEST(TextMeasure, RichTextTagsColourAndSizeTheirRuns) {
  Engine eng;
  auto* canvas = MakeCanvas("C");
  Text* t = MakeText(canvas->transform(), "a<color=#FF0000>b</color><size=60>c</size><b>d</b><bogus>", 30);
  t->set_color(Color{1, 1, 1, 0.5f});
  const auto& v = t->UpdateMesh(t->rectTransform()->rect()).vertices();
  // a b c d; the unknown tag is markup and is not drawn.
  ASSERT_EQ(v.size(), 4u * 4);
  // Vertices 0 to 3 belong to a, 4 to 7 to b and 8 to 11 to c. The alpha of 0.5 becomes 128 of
  // 255, and b keeps it because its tag names only red, green and blue.
  EXPECT_EQ(v[0].color, Color32(255, 255, 255, 128));
  EXPECT_EQ(v[4].color, Color32(255, 0, 0, 128)) << "tag colour, graphic alpha";
  // The first two vertices of a quad are its lower and upper corner on one side, so their
  // difference in y is the glyph's height. Both a and c are letters without ascenders, which makes
  // their heights comparable.
  float hA = v[1].position.y - v[0].position.y, hC = v[9].position.y - v[8].position.y;
  EXPECT_GT(hC, hA * 1.5f) << "size tag";
  // Without rich text the tags are ordinary characters and get quads of their own.
  t->set_supportRichText(false);
  EXPECT_GT(t->UpdateMesh(t->rectTransform()->rect()).vertices().size(), 11u * 4);
}

TEST(TextMeasure, FontTagSelectsARegisteredFontAndOtherMarkupIsNeverDrawn) {
  Engine eng;
  auto* canvas = MakeCanvas("C");
  FontLibrary& lib = FontLibrary::Current();
  const std::string heavy = "<font=\"Mail Heavy SDF\">WWW</font>";
  Text* plain = MakeText(canvas->transform(), "WWW", 30);
  Text* unknown = MakeText(canvas->transform(), heavy, 30);
  float plainWidth = plain->preferredWidth();
  EXPECT_FLOAT_EQ(unknown->preferredWidth(), plainWidth) << "an unknown font keeps the current one";
  lib.RegisterFont("Mail Heavy SDF", lib.HeavyFont());
  // A new Text is made after the registration, so its width cannot be one measured while the name
  // was still unknown.
  Text* known = MakeText(canvas->transform(), heavy, 30);
  EXPECT_GT(known->preferredWidth(), plainWidth) << "the bold face is wider";
  EXPECT_EQ(known->UpdateMesh(known->rectTransform()->rect()).vertices().size(), 3u * 4);

  struct Case {
    const char* text;
    size_t glyphs;  // quads drawn (blanks draw none)
  };
  // Unknown tags and closing tags without an opening one vanish, leaving two letters. A '<'
  // followed by a space or a digit is plain text and is drawn: "1 < 2" gives three quads and "a <3
  // b" gives four.
  for (Case c : {Case{"a<unknown>b", 2}, Case{"a<x-y=1>b</x-y>", 2}, Case{"a</b>b", 2}, Case{"1 < 2", 3},
                 Case{"a <3 b", 4}, Case{"<color=#FFB54C>hi</color></font>", 2}}) {
    SCOPED_TRACE(c.text);
    Text* t = MakeText(canvas->transform(), c.text, 30);
    EXPECT_EQ(t->UpdateMesh(t->rectTransform()->rect()).vertices().size() / 4, c.glyphs);
  }
}

// The atlas starts half high; when it is full it grows to a square, then doubles, and every glyph is
// placed again, drawn where the new atlas says.
TEST(TextMeasure, AFullAtlasGrowsAndPlacesItsGlyphsAgain) {
  Engine eng;
  FontLibrary& lib = FontLibrary::Current();
  EXPECT_EQ(lib.atlas()->width(), 1024);
  EXPECT_EQ(lib.atlas()->height(), 512);
  FontFace* face = lib.Face(*Font::Default(), 96, FontStyle::Normal);
  std::vector<std::pair<int, int>> sizes;
  uint64_t generation = lib.atlasGeneration();
  const GlyphInfo* last = nullptr;
  // Large glyphs of many different characters fill the atlas quickly. The loop ends at the second
  // growth, so last is the very glyph that caused it; 400 characters is only an upper bound.
  for (char32_t cp = 0x4E00; cp < 0x4E00 + 400 && sizes.size() < 2; ++cp) {
    last = lib.Rasterize(face, cp);
    // A changed generation means the atlas was rebuilt, and the new size is recorded at once,
    // before another glyph can change it.
    if (lib.atlasGeneration() != generation) {
      generation = lib.atlasGeneration();
      sizes.push_back({lib.atlas()->width(), lib.atlas()->height()});
    }
  }
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_EQ(sizes[0], std::make_pair(1024, 1024));
  EXPECT_EQ(sizes[1], std::make_pair(2048, 2048));
  // The glyph placed after the growth is in the new atlas, with its pixels.
  ASSERT_TRUE(last && last->width > 0);
  // Counting clearly opaque pixels shows that the glyph was really drawn at its new position, as
  // an empty area would give none.
  int opaque = 0;
  for (int y = 0; y < last->height; ++y)
    for (int x = 0; x < last->width; ++x) opaque += lib.atlas()->GetPixel(last->atlasX + x, last->atlasY + y).a > 128;
  EXPECT_GT(opaque, 50);
}

}  // namespace
