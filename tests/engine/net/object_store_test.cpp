#include "engine/net/object_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/loop/engine.h"
#include "engine/net/loopback_server.h"
#include "engine/net/store_error_xml.h"
#include "engine/net/web.h"
#include "support/s3_test_server.h"

using namespace engine;
using nettest::HttpAnswer;
using nettest::LoopbackServer;

namespace {

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::filesystem::path& p, const std::string& data) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << data;
}

// Files below `dir` (temporaries of a failed download included).
int CountFiles(const std::filesystem::path& dir) {
  int n = 0;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec); it != std::filesystem::end(it); ++it)
    if (it->is_regular_file()) ++n;
  return n;
}

struct StoreTest : ::testing::Test {
  Engine eng;
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("quill-store-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { std::filesystem::create_directories(dir / "local"); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  StoreResult Finish(const Task<StoreResult>& t) {
    for (int i = 0; i < 1000 && !t.IsCompleted(); ++i) {
      eng.workers().WaitIdle();
      eng.Step(1 / 60.0);
    }
    EXPECT_TRUE(t.IsCompleted());
    return t.IsCompleted() ? t.Result() : StoreResult{};
  }
};

TEST(ObjectKeys, SafeRelativeKeysOnly) {
  struct Case {
    std::string key;
    bool ok;
  } cases[] = {
      {"Quillmere/2024/3/5/level/105/Week/abc.json", true},
      {"Quillmere/Total/Album/101/billboard", true},
      {"a", true},
      {"", false},
      {"/abs/key", false},
      {"Quillmere/../../etc/passwd", false},
      {"Quillmere/2024/3/5/User/../x.json", false},
      {"..", false},
      {"a/./b", false},
      {"a//b", false},
      {"a/b/", false},
      {std::string("a/b\0c", 5), false},
      {"a\\b", false},
      {"a\nb", false},
      {std::string(1025, 'k'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(!CheckObjectKey(c.key).has_value(), c.ok);
  }
}

TEST(StoreErrorXml, ReadsCodeAndMessage) {
  struct Case {
    std::string body, code, message;
  } cases[] = {
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Error><Code>NoSuchKey</Code><Message>The specified key does not "
       "exist.</Message><Key>a/b</Key></Error>",
       "NoSuchKey", "The specified key does not exist."},
      {"<Error><Message>x &amp; y &lt;z&gt; &#65;&#x42;</Message><Code>SlowDown</Code></Error>", "SlowDown",
       "x & y <z> AB"},
      {"<Error><Code>InternalError</Code><Message>line\none</Message></Error>", "InternalError", "line one"},
      // Line ends written as entities stay out of the log line too.
      {"<Error><Code>A&#xa;B</Code><Message>x&#13;&#10;y&#9;</Message></Error>", "A B", "x  y "},
      {"<html>Bad Gateway</html>", "", ""},
      {"<Error><Code>Unclosed", "", ""},
      {"<Error><Code>A</Code>", "", ""},
      {"<Error><Message>&bogus; &#0; &#x110000;</Message></Error>", "", "&bogus; &#0; &#x110000;"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    StoreErrorDocument d = ParseStoreErrorXml(c.body);
    EXPECT_EQ(d.code, c.code);
    EXPECT_EQ(d.message, c.message);
  }
  // A long message is clipped.
  EXPECT_LE(ParseStoreErrorXml("<Error><Message>" + std::string(5000, 'm') + "</Message></Error>").message.size(),
            512u);
}

TEST_F(StoreTest, FolderStoreKeepsObjectsUnderTheirKeys) {
  ObjectStoreConfig config;
  config.folder = dir / "store";
  auto store = MakeObjectStore(config);
  ASSERT_TRUE(store);
  WriteFile(dir / "local/result.json", "{\"Point\":5}\n");

  StoreResult put = Finish(store->Put("Quillmere/2024/3/5/level/105/Week/u1.json", dir / "local/result.json"));
  ASSERT_TRUE(put.ok()) << put.Describe();
  EXPECT_EQ(ReadFile(dir / "store/Quillmere/2024/3/5/level/105/Week/u1.json"), "{\"Point\":5}\n");

  StoreResult get = Finish(store->Get("Quillmere/2024/3/5/level/105/Week/u1.json", dir / "local/cache/copy"));
  ASSERT_TRUE(get.ok()) << get.Describe();
  EXPECT_EQ(ReadFile(dir / "local/cache/copy"), "{\"Point\":5}\n");

  StoreResult missing = Finish(store->Get("Quillmere/LastWeek/Album/101/billboard", dir / "local/cache/board"));
  EXPECT_EQ(missing.outcome, StoreOutcome::ServerError);
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(missing.code, "NoSuchKey");
  EXPECT_FALSE(std::filesystem::exists(dir / "local/cache/board"));

  StoreResult noSource = Finish(store->Put("Quillmere/x.json", dir / "local/none.json"));
  EXPECT_EQ(noSource.outcome, StoreOutcome::ClientError);
}

TEST_F(StoreTest, RefusedKeysNeverTouchFilesOutsideTheStore) {
  ObjectStoreConfig config;
  config.folder = dir / "store";
  std::filesystem::create_directories(config.folder);
  auto store = MakeObjectStore(config);
  WriteFile(dir / "local/secret", "outside");
  WriteFile(dir / "local/up.json", "{}");
  for (std::string key : {std::string("../local/secret"), std::string("Quillmere/../../local/secret"),
                          std::string("Quillmere/a\0/../../x", 20)}) {
    SCOPED_TRACE(key);
    StoreResult get = Finish(store->Get(key, dir / "local/got"));
    EXPECT_EQ(get.outcome, StoreOutcome::ClientError);
    EXPECT_NE(get.message.find("refused object key"), std::string::npos);
    StoreResult put = Finish(store->Put(key, dir / "local/up.json"));
    EXPECT_EQ(put.outcome, StoreOutcome::ClientError);
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "local/got"));
  EXPECT_EQ(ReadFile(dir / "local/secret"), "outside");
  EXPECT_EQ(CountFiles(config.folder), 0);
}

TEST(ObjectStoreConfigs, UnusableSettingsAreRefusedWithTheReason) {
  Engine eng;
  struct Case {
    std::string endpoint, bucket, region;
  } cases[] = {
      {"ftp://host", "bucket", "us-east-1"},        {"https://", "bucket", "us-east-1"},
      {"https://host/path", "bucket", "us-east-1"}, {"https://host", "", "us-east-1"},
      {"https://host", "Bad_Bucket", "us-east-1"},  {"https://host", "bucket", "bad region"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.endpoint + " " + c.bucket + " " + c.region);
    ObjectStoreConfig config;
    config.endpoint = c.endpoint;
    config.bucket = c.bucket;
    config.region = c.region;
    std::string error;
    EXPECT_FALSE(MakeObjectStore(config, &error));
    EXPECT_FALSE(error.empty());
  }
  ObjectStoreConfig ok;
  ok.endpoint = "https://store.example:9000/";
  ok.bucket = "quillmere-boards";
  auto store = MakeObjectStore(ok);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->Describe(), "s3 https://store.example:9000 bucket quillmere-boards");
}

// libcurl's signature of the published Signature Version 4 GET-object example (bucket
// examplebucket, key test.txt, 24 May 2013, the documented example credentials), through the web
// layer's own transfer; the request is answered on loopback.
TEST(SigV4, PublishedGetObjectExampleSignsAsDocumented) {
  Engine eng;
  std::string authorization;
  LoopbackServer server([&](LoopbackServer&, int fd) {
    auto req = nettest::ReadHttpRequest(fd);
    auto at = req.headers.find("Authorization: ");
    if (at != std::string::npos) authorization = req.headers.substr(at + 15, req.headers.find("\r\n", at) - at - 15);
    LoopbackServer::SendAll(fd, HttpAnswer(206, "Partial Content", "0123456789"));
  });
  WebRequest request = WebRequest::Get("http://examplebucket.s3.amazonaws.com/test.txt");
  request.connectTo = {"examplebucket.s3.amazonaws.com:80:127.0.0.1:" + std::to_string(server.port())};
  request.awsSigV4 = "aws:amz:us-east-1:s3";
  request.credentials = "AKIAIOSFODNN7EXAMPLE:wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY";
  request.headers = {{"Range", "bytes=0-9"},
                     {"x-amz-content-sha256", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
                     {"x-amz-date", "20130524T000000Z"}};
  WebResponse r = Web::Perform(request, Web::Settings(), nullptr);
  server.Stop();
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(authorization,
            "AWS4-HMAC-SHA256 Credential=AKIAIOSFODNN7EXAMPLE/20130524/us-east-1/s3/aws4_request, "
            "SignedHeaders=host;range;x-amz-content-sha256;x-amz-date, "
            "Signature=f0e8bdb87c964420e857bd35b5d6ed310bd44f0170aba48dd91039c6036bdb41");
}

// What the store sends: signed with the configured region and key id, the payload's hash, the
// key under the bucket; the secret itself never on the wire.
TEST_F(StoreTest, S3RequestsAreSignedWithThePayloadHash) {
  std::vector<nettest::HttpRequestSeen> seen;
  LoopbackServer server([&](LoopbackServer&, int fd) {
    seen.push_back(nettest::ReadHttpRequest(fd));
    LoopbackServer::SendAll(fd, HttpAnswer(200, "OK", "", "ETag: \"abc\"\r\n"));
  });
  ObjectStoreConfig config;
  config.endpoint = server.Url("");
  config.bucket = "quillmere-test";
  config.region = "eu-central-1";
  config.accessKeyId = "TESTKEYID";
  config.secretAccessKey = "never-on-the-wire";
  auto store = MakeObjectStore(config);
  ASSERT_TRUE(store);
  WriteFile(dir / "local/u.json", "hello\n");
  StoreResult put = Finish(store->Put("Quillmere/2024/3/5/User/u 1.json", dir / "local/u.json"));
  server.Stop();
  ASSERT_TRUE(put.ok()) << put.Describe();
  EXPECT_EQ(put.etag, "\"abc\"");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "PUT");
  EXPECT_EQ(seen[0].path, "/quillmere-test/Quillmere/2024/3/5/User/u%201.json");
  EXPECT_EQ(seen[0].body, "hello\n");
  EXPECT_NE(seen[0].headers.find("x-amz-content-sha256: "
                                 "5891b5b522d5df086d0ff0b110fbd9d21bb4fc7163af34d08286a2e846f6be03"),
            std::string::npos);
  EXPECT_NE(seen[0].headers.find("Credential=TESTKEYID/"), std::string::npos);
  EXPECT_NE(seen[0].headers.find("/eu-central-1/s3/aws4_request"), std::string::npos);
  EXPECT_EQ(seen[0].headers.find("never-on-the-wire"), std::string::npos);
  EXPECT_EQ(put.Describe().find("never-on-the-wire"), std::string::npos);
}

TEST_F(StoreTest, S3FailuresEndAsServerOrClientErrorsAndLeaveNoFile) {
  LoopbackServer server([](LoopbackServer& s, int fd) {
    auto req = nettest::ReadHttpRequest(fd);
    if (req.path.find("/broken") != std::string::npos) {
      LoopbackServer::SendAll(fd, HttpAnswer(500, "Internal Server Error",
                                             "<Error><Code>InternalError</Code><Message>We encountered an internal "
                                             "error.</Message></Error>"));
    } else if (req.path.find("/cut") != std::string::npos) {
      LoopbackServer::SendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123456789");
    } else if (req.path.find("/slow") != std::string::npos) {
      LoopbackServer::SendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nfirst part");
      s.HoldOpen(fd);
    } else {
      LoopbackServer::SendAll(fd, HttpAnswer(404, "Not Found",
                                             "<Error><Code>NoSuchKey</Code><Message>The specified key does not "
                                             "exist.</Message></Error>"));
    }
  });
  ObjectStoreConfig config;
  config.endpoint = server.Url("");
  config.bucket = "quillmere-test";
  config.accessKeyId = "K";
  config.secretAccessKey = "S";
  config.timeoutSeconds = 0.5;
  auto store = MakeObjectStore(config);
  struct Case {
    const char* key;
    StoreOutcome outcome;
    long status;
    const char* code;
  } cases[] = {
      {"Quillmere/broken", StoreOutcome::ServerError, 500, "InternalError"},
      {"Quillmere/missing", StoreOutcome::ServerError, 404, "NoSuchKey"},
      {"Quillmere/cut", StoreOutcome::ClientError, 200, ""},
      {"Quillmere/slow", StoreOutcome::ClientError, 200, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    StoreResult r = Finish(store->Get(c.key, dir / "local/cache/board"));
    EXPECT_EQ(r.outcome, c.outcome) << r.Describe();
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(CountFiles(dir / "local/cache"), 0);
  }
  server.Stop();
  // Nobody listening: a client-side error.
  StoreResult refused = Finish(store->Get("Quillmere/any", dir / "local/cache/board"));
  EXPECT_EQ(refused.outcome, StoreOutcome::ClientError);
  EXPECT_FALSE(std::filesystem::exists(dir / "local/cache/board"));
}

TEST_F(StoreTest, S3CompatibleServerStoresAndServesObjectsInBothAddressings) {
  S3TestServer s3("quillmere-test");
  ASSERT_TRUE(s3.running()) << s3.error();
  WriteFile(dir / "local/r.json", "{\"Point\":9000}\n");
  for (StoreAddressing addressing : {StoreAddressing::PathStyle, StoreAddressing::VirtualHost}) {
    ObjectStoreConfig config;
    config.endpoint =
        addressing == StoreAddressing::PathStyle ? s3.endpoint() : "http://s3.localhost:" + std::to_string(s3.port());
    config.bucket = s3.bucket();
    config.addressing = addressing;
    config.accessKeyId = "S3RVER";
    config.secretAccessKey = "S3RVER";
    auto store = MakeObjectStore(config);
    ASSERT_TRUE(store);
    const std::string key = std::string("Quillmere/2024/3/5/level/105/Week/") +
                            (addressing == StoreAddressing::PathStyle ? "p" : "v") + ".json";
    StoreResult put = Finish(store->Put(key, dir / "local/r.json"));
    ASSERT_TRUE(put.ok()) << put.Describe();
    std::filesystem::remove(dir / "local/back");
    StoreResult get = Finish(store->Get(key, dir / "local/back"));
    ASSERT_TRUE(get.ok()) << get.Describe();
    EXPECT_EQ(ReadFile(dir / "local/back"), "{\"Point\":9000}\n");

    StoreResult missing = Finish(store->Get("Quillmere/ThisWeek/Level/999/billboard", dir / "local/none"));
    EXPECT_EQ(missing.outcome, StoreOutcome::ServerError);
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.code, "NoSuchKey");
    EXPECT_FALSE(std::filesystem::exists(dir / "local/none"));
  }
}

}  // namespace
