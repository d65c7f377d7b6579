// The headless rasteriser beside its peer, SDL2's own software renderer: the same play frame (the
// draw list of the densest chart's frame with the most live tiles) and the same home-screen frame (a
// player with progress, launched and settled) drawn into a 720 × 1280 surface.
// The set-up draws the frame both ways and compares the pixels before anything is timed; each side
// draws from its own copies of the frame's textures.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_device.h"
#include "engine/ui/ui_system.h"
#include "home_driver.h"
#include "play_driver.h"

namespace {

// One draw list with the textures it draws from, owned.
struct Frame {
  engine::DrawList list;
  std::vector<std::shared_ptr<engine::Texture>> textures;
  std::string label;
};

// A copy of `list` drawing from copies of its textures.
Frame CopyFrame(const engine::DrawList& list) {
  Frame f;
  f.list = list;
  std::map<engine::Texture*, engine::Texture*> copies;
  for (engine::DrawCmd& c : f.list.commands) {
    if (!c.texture) continue;
    auto [it, fresh] = copies.emplace(c.texture, nullptr);
    if (fresh) {
      auto t = engine::Texture::FromRGBA(c.texture->width(), c.texture->height(), c.texture->pixels());
      t->filterMode = c.texture->filterMode;
      t->name = c.texture->name;
      f.textures.push_back(t);
      it->second = t.get();
    }
    c.texture = it->second;
  }
  return f;
}

// The play frame with the most live tiles of the densest chart.
std::unique_ptr<Frame> CapturePlayFrame(std::string* error) {
  std::vector<playbench::Chart> charts = playbench::ChartsByDensity();
  if (charts.empty()) {
    *error = "no generated chart found";
    return nullptr;
  }
  const playbench::Chart& chart = charts.front();
  playbench::Scene scene(true);
  int best = -1;
  std::unique_ptr<Frame> frame;
  playbench::PlayChart(scene, chart, playbench::Silence(chart), [&](bool warm, int tiles, auto& run) {
    run();
    if (warm && tiles > best) {
      best = tiles;
      frame = std::make_unique<Frame>(CopyFrame(engine::UISystem::Current().drawList()));
    }
    return best < chart.liveTiles;
  });
  if (!frame) {
    *error = "the song drew no frame";
    return nullptr;
  }
  frame->label = playbench::fs::path(chart.path).filename().string() + ", " + std::to_string(best) + " live tiles, " +
                 std::to_string(frame->list.commands.size()) + " commands";
  return frame;
}

// The home screen of a player with progress, launched and settled.
std::unique_ptr<Frame> CaptureHomeFrame(std::string* error) {
  homebench::PreparedFolder folder("quill_raster_home_");
  homebench::Home home(folder.path, true);
  if (!home.Launch()) {
    *error = "the home screen did not open";
    return nullptr;
  }
  home.Settle(180);
  auto frame = std::make_unique<Frame>(CopyFrame(engine::UISystem::Current().drawList()));
  frame->label = "home screen, " + std::to_string(frame->list.commands.size()) + " commands";
  return frame;
}

using Capture = std::unique_ptr<Frame> (*)(std::string* error);

// The frame `capture` takes, taken once per process.
template <Capture capture>
const Frame* Captured(std::string* error) {
  static std::string failure;
  static const std::unique_ptr<Frame> frame = capture(&failure);
  *error = failure;
  return frame.get();
}

// A 720 × 1280 ARGB surface with a software renderer on it; with `ours`, rect commands go through
// our rasteriser straight into the surface, as the headless display draws.
struct Target {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<engine::RenderDevice> device;
  Frame frame;
  Target(const Frame& source, bool ours) : frame(CopyFrame(source.list)) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    engine::SoftTarget soft;
    if (ours) soft = {static_cast<uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch};
    device = std::make_unique<engine::RenderDevice>(renderer, soft);
  }
  ~Target() {
    device.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  void Draw() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    device->Draw(frame.list);
    SDL_RenderFlush(renderer);
    device->EndFrame();
  }
  uint32_t Pixel(int x, int y) const {
    return static_cast<const uint32_t*>(surface->pixels)[static_cast<size_t>(y) * (surface->pitch / 4) + x];
  }
};

// Draws the frame both ways. Fills and nearest-sampled copies are the renderer's pixels exactly;
// bilinear stretches round their mixes in another order and may differ by a few levels. An error
// text when a pixel differs by more than kBilinearLevels in some channel; `note` counts the rest.
constexpr int kBilinearLevels = 3;
std::string ComparePixels(const Frame& frame, std::string* note) {
  Target ours(frame, true), peer(frame, false);
  ours.Draw();
  peer.Draw();
  long differ = 0, far = 0;
  int farX = -1, farY = -1, most = 0;
  for (int y = 0; y < 1280; ++y)
    for (int x = 0; x < 720; ++x) {
      uint32_t a = ours.Pixel(x, y), b = peer.Pixel(x, y);
      if (a == b) continue;
      ++differ;
      int d = 0;
      for (int shift = 0; shift < 32; shift += 8)
        d = std::max(d, std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)));
      most = std::max(most, d);
      if (d > kBilinearLevels && far++ == 0) farX = x, farY = y;
    }
  char text[200];
  if (far > 0) {
    std::snprintf(text, sizeof text,
                  "%ld pixels differ from SDL's renderer by more than %d levels, the first at (%d, %d)", far,
                  kBilinearLevels, farX, farY);
    return text;
  }
  std::snprintf(text, sizeof text, "%ld of %d pixels exact, %ld within %d levels", 720L * 1280 - differ, 720 * 1280,
                differ, most);
  *note = text;
  return {};
}

// Draws the captured frame over and over, ours or the peer; the pixels of both are compared first.
template <Capture capture>
void DrawFrame(benchmark::State& state, bool ours) {
  std::string error;
  const Frame* frame = Captured<capture>(&error);
  if (!frame) {
    state.SkipWithError(error.c_str());
    return;
  }
  static std::string note;
  static const std::string mismatch = ComparePixels(*frame, &note);
  if (!mismatch.empty()) {
    state.SkipWithError(mismatch.c_str());
    return;
  }
  Target target(*frame, ours);
  target.Draw();  // textures uploaded, stretches made: the frames of a song after its first
  for (auto _ : state) {
    target.Draw();
    benchmark::DoNotOptimize(target.surface->pixels);
  }
  state.SetLabel(frame->label + "; " + note);
}

void BM_RasterPlayFrame(benchmark::State& state) { DrawFrame<CapturePlayFrame>(state, true); }
void BM_SdlRendererPlayFrame(benchmark::State& state) { DrawFrame<CapturePlayFrame>(state, false); }
void BM_RasterHomeFrame(benchmark::State& state) { DrawFrame<CaptureHomeFrame>(state, true); }
void BM_SdlRendererHomeFrame(benchmark::State& state) { DrawFrame<CaptureHomeFrame>(state, false); }
BENCHMARK(BM_RasterPlayFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdlRendererPlayFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RasterHomeFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdlRendererHomeFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
