/*
 * Loads text, images and sounds through EngineWebLoader from a loopback HTTP server and from local
 * files. Each test starts its requests and then calls Finish(), which waits for the workers and
 * runs one frame, before it checks what the callbacks and tasks received. Serve() answers a few
 * fixed paths and gives 404 for the rest, which the failure tests rely on. The callbacks write to
 * locals of the test by reference, so Finish() must run before those go out of scope.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "AdditionalFunctions/EngineWebLoader.h"
#include "engine/core/game_object.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/net/loopback_server.h"
#include "game/Extend/png_bytes.h"

using namespace engine;
using nettest::HttpAnswer;
using nettest::LoopbackServer;

namespace {

// Builds a 16-bit mono WAV in memory. The RIFF size counts what follows it: 36 header bytes plus
// the data, so 800 samples give 1600 data bytes and a RIFF size of 1636.
std::string Wav(int samples) {
  // Appends the lowest n bytes of v, lowest first, as WAV stores its numbers.
  auto le = [](std::string& s, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) s += char((v >> (8 * i)) & 255);
  };
  std::string w = "RIFF";
  le(w, 36 + samples * 2, 4);
  w += "WAVEfmt ";
  le(w, 16, 4);
  le(w, 1, 2);  // PCM
  le(w, 1, 2);  // mono
  le(w, 8000, 4);
  // Bytes per second: 8000 samples of 2 bytes each. The next field is the size of one sample
  // frame.
  le(w, 16000, 4);
  le(w, 2, 2);
  le(w, 16, 2);
  w += "data";
  le(w, samples * 2, 4);
  // A rising ramp; from sample 328 on the value passes 32767, and its low 16 bits read back as a
  // negative sample.
  for (int i = 0; i < samples; ++i) le(w, static_cast<uint32_t>(i * 100), 2);
  return w;
}

std::string Png() {
  // Four RGBA pixels: red and green in the first row, blue and white in the second.
  std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  auto p = testpng::Encode(2, 2, rgba);
  return std::string(p.begin(), p.end());
}

void Serve(LoopbackServer&, int fd) {
  auto req = nettest::ReadHttpRequest(fd);
  if (req.path == "/chart.json") {
    LoopbackServer::SendAll(fd, HttpAnswer(200, "OK", "[{\"time\":500,\"pressKey\":1}]"));
  } else if (req.path == "/fm/cover.png") {
    LoopbackServer::SendAll(fd, HttpAnswer(200, "OK", Png()));
  } else if (req.path == "/bgm/101.wav") {
    LoopbackServer::SendAll(fd, HttpAnswer(200, "OK", Wav(800)));
  } else if (req.path == "/bgm/noise.mp3") {
    LoopbackServer::SendAll(fd, HttpAnswer(200, "OK", "this is not a sound"));
  } else {
    LoopbackServer::SendAll(fd, HttpAnswer(404, "Not Found", "missing"));
  }
}

struct WebLoaderTest : ::testing::Test {
  Engine eng;
  LoopbackServer server{Serve};
  // Stops the server while the engine and the fixture are still whole, ahead of member
  // destruction.
  void TearDown() override { server.Stop(); }
  // The order matters: the frame hands over only results that are already there, so the workers
  // must be idle before it runs.
  void Finish() {
    eng.workers().WaitIdle();
    eng.Step(1 / 60.0);
  }
};

TEST_F(WebLoaderTest, NotFoundCallsFailOnceAndNeverSuccess) {
  int success = 0, fail = 0;
  // Starts as Success so that the Error expected below can only have come from the callback.
  RequestResultState got = RequestResultState::Success;
  auto task = EngineWebLoader::LoadAsync(
      server.Url("/absent.json"), [&](const DownloadHandlerBuffer&) { ++success; },
      [&](RequestResultState s) {
        ++fail;
        got = s;
      });
  Finish();
  EXPECT_EQ(success, 0);
  EXPECT_EQ(fail, 1);
  EXPECT_EQ(got, RequestResultState::Error);
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.Result(), RequestResultState::Error);
}

TEST_F(WebLoaderTest, TextFromTheServerAndFromFiles) {
  std::string fromServer;
  EngineWebLoader::LoadAsync(
      server.Url("/chart.json"), [&](const DownloadHandlerBuffer& h) { fromServer = h.text(); }, nullptr);
  // The process id keeps parallel runs apart, while the space and the Chinese characters check
  // that paths are taken as they are, without URL escaping.
  auto file = std::filesystem::temp_directory_path() / ("quill-loader-" + std::to_string(::getpid()) + " 邮件.json");
  // The temporary stream closes at the end of this statement, so the text is on disk before a load
  // starts.
  std::ofstream(file) << "[]";
  std::string viaUrl, viaPath;
  EngineWebLoader::LoadAsync(
      "file://" + file.string(), [&](const DownloadHandlerBuffer& h) { viaUrl = h.text(); }, nullptr);
  EngineWebLoader::LoadAsync(
      file.string(), [&](const DownloadHandlerBuffer& h) { viaPath = h.text(); }, nullptr);
  Finish();
  EXPECT_EQ(fromServer, "[{\"time\":500,\"pressKey\":1}]");
  EXPECT_EQ(viaUrl, "[]");
  EXPECT_EQ(viaPath, "[]");
  std::filesystem::remove(file);
}

TEST_F(WebLoaderTest, TexturesAndClipsAreDecodedOffTheMainThread) {
  std::shared_ptr<Texture> cover;
  AudioClipPtr clip;
  EngineWebLoader::LoadAsyncTexture(
      server.Url("/fm/cover.png"), [&](const DownloadHandlerTexture& h) { cover = h.texture(); }, nullptr);
  EngineWebLoader::LoadAsyncAudioClip(
      server.Url("/bgm/101.wav"), AudioType::WAV, [&](const DownloadHandlerAudioClip& h) { clip = h.audioClip(); },
      nullptr);
  Finish();
  ASSERT_TRUE(cover);
  EXPECT_EQ(cover->width(), 2);
  // Both pixels of the right-hand column, green and white, have full green, so this holds
  // whichever row counts as 0.
  EXPECT_EQ(cover->GetPixel(1, 0).g, 255);
  ASSERT_TRUE(clip);
  // The clip is named after the last part of the URL, without its extension.
  EXPECT_EQ(clip->name(), "101");
  EXPECT_EQ(clip->samples(), 800);
  EXPECT_EQ(clip->frequency(), 8000);
}

// Success here means that the transfer worked. The decoding error reaches the caller through the
// handler, with a null clip and a text in error().
TEST_F(WebLoaderTest, UndecodableContentStillCountsAsSuccess) {
  bool called = false;
  // Starts as a real clip, so the null checked at the end proves that the callback replaced it.
  AudioClipPtr clip = AudioClip::Create("x", {0.f}, 1, 8000);
  std::string error;
  int fails = 0;
  EngineWebLoader::LoadAsyncAudioClip(
      server.Url("/bgm/noise.mp3"), AudioType::MPEG,
      [&](const DownloadHandlerAudioClip& h) {
        called = true;
        clip = h.audioClip();
        error = h.error();
      },
      [&](RequestResultState) { ++fails; });
  Finish();
  EXPECT_TRUE(called);
  EXPECT_EQ(fails, 0);
  EXPECT_EQ(clip, nullptr);
  EXPECT_FALSE(error.empty());
}

TEST_F(WebLoaderTest, WithoutCallbacksOnlyTheTaskReports) {
  auto ok = EngineWebLoader::LoadAsync(server.Url("/chart.json"), nullptr, nullptr);
  auto bad = EngineWebLoader::LoadAsync(server.Url("/nothing"), nullptr, nullptr);
  Finish();
  ASSERT_TRUE(ok.IsCompleted() && bad.IsCompleted());
  EXPECT_EQ(ok.Result(), RequestResultState::Success);
  EXPECT_EQ(bad.Result(), RequestResultState::Error);
}

TEST_F(WebLoaderTest, ACallbackThatThrowsIsLoggedAndTheTaskStillEnds) {
  // Clearing the log makes sure the message found below comes from this test. Echo stays off while
  // the expected error is logged and is turned on again at the end.
  Log::SetEcho(false);
  Log::Clear();
  auto t = EngineWebLoader::LoadAsync(
      server.Url("/chart.json"), [](const DownloadHandlerBuffer&) { throw std::runtime_error("bad chart"); }, nullptr);
  Finish();
  EXPECT_TRUE(t.IsCompleted());
  EXPECT_TRUE(Log::Contains("bad chart"));
  Log::SetEcho(true);
}

TEST_F(WebLoaderTest, LoaderRecordShowsTheOutcome) {
  // Each loader writes to its own list, since the order in which two parallel requests finish is
  // not fixed.
  std::vector<std::string> order, other;
  auto handler = std::make_shared<DownloadHandlerBuffer>();
  auto loader = EngineWebLoader::CreateAsyncLoader<DownloadHandlerBuffer>(
      server.Url("/chart.json"), handler,
      [&](DownloadHandlerBuffer* h) { order.push_back(h ? "success:" + h->text() : "success:none"); },
      [&](RequestResultState) { order.push_back("fail"); });
  EXPECT_TRUE(loader.IsValid());
  EXPECT_FALSE(loader.IsDone());
  EXPECT_EQ(loader.resultState(), ResultState::None);
  // This form is given no handler object; the handler type follows from the callback's parameter.
  auto failing = EngineWebLoader::CreateAsyncLoader(
      server.Url("/gone"), [&](DownloadHandlerBuffer*) { other.push_back("success"); },
      [&](RequestResultState) { other.push_back("fail"); });
  Finish();
  EXPECT_EQ(order, (std::vector<std::string>{"success:[{\"time\":500,\"pressKey\":1}]"}));
  EXPECT_EQ(other, (std::vector<std::string>{"fail"}));
  EXPECT_EQ(loader.resultState(), ResultState::Success);
  EXPECT_EQ(loader.Result(), handler);
  EXPECT_EQ(failing.resultState(), ResultState::Fail);
  // After the release the record no longer gives out its result, although the local handler
  // pointer still keeps the object alive.
  loader.Release();
  EXPECT_FALSE(loader.IsValid());
  EXPECT_EQ(loader.Result(), nullptr);
}

// An empty component, needed only because routines are started on one.
struct Host : Component {};

// The url is taken by value so that the coroutine frame owns a copy: the string passed in is a
// temporary that is gone when the routine resumes. The target of out must outlive the routine.
Coroutine AwaitSend(std::string url, EngineWebRequestPtr* out) {
  *out = co_await ExtensionMethods::GetAwaiter(EngineWebLoader::SendWebRequest(url, nullptr));
}

TEST_F(WebLoaderTest, ARoutineAwaitsTheRequest) {
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  EngineWebRequestPtr req;
  host->StartCoroutine(AwaitSend(server.Url("/chart.json"), &req));
  Finish();
  eng.Step(1 / 60.0);  // the routine resumes in the routine phase
  ASSERT_TRUE(req);
  EXPECT_TRUE(req->isDone);
  EXPECT_EQ(req->responseCode, 200);
  // The request was sent with a null handler, so even a successful one has nothing to read the
  // body from.
  EXPECT_EQ(req->downloadHandler, nullptr);
}

}  // namespace
