/*
 * Tests the plain and the encrypted key-value store, which share one SQLite file: values must
 * last, damage must be noticed, and a write that cannot be kept must be reported. Many tests close
 * the store, read or alter its files from outside, then reopen it and look again through the
 * public calls, so that they judge what the files hold. An engine and a temporary data folder come
 * first in each test. The log is silenced and cleared before a failure is provoked, so a message
 * found later belongs to that failure.
 */
#include "engine/prefs/prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <functional>

#include "engine/device/log.h"
#include "engine/device/private_file.h"
#include "engine/device/settings.h"
#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/prefs_group.h"
#include "engine/prefs/secure_prefs.h"
#include "support/temp_data_dir.h"

using namespace engine;

namespace {

// A file that cannot be read gives an empty string, so callers may append journal files that might
// not exist.
std::string FileBytes(const std::filesystem::path& p) {
  auto s = ReadWholeFile(p);
  return s ? *s : std::string();
}

// Runs SQL on the store file from outside, as another program would.
void RawSql(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  // A failed ASSERT leaves this helper only; the calling test goes on.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(db);
}

// Journal files are skipped, so a store set aside together with its journal counts once.
std::vector<std::filesystem::path> KeptAside(const std::filesystem::path& dir, const std::string& prefix) {
  std::vector<std::filesystem::path> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    std::string name = e.path().filename().string();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that does not scan the whole name.
    if (name.rfind(prefix, 0) == 0 && name.find("-wal") == std::string::npos) out.push_back(e.path());
  }
  return out;
}

// Clears old messages at the start and turns the echo back on when the scope ends, even if an
// ASSERT leaves the test early. The collected messages stay readable until then.
struct QuietLog {
  QuietLog() {
    Log::SetEcho(false);
    Log::Clear();
  }
  ~QuietLog() { Log::SetEcho(true); }
};

}  // namespace

TEST(Prefs, ValuesOfBothStoresSurviveAReopenAndARestart) {
  Engine eng;
  TempDataDir data;
  EXPECT_TRUE(PlayerPrefs::SetInt("isVibration", 1));
  EXPECT_TRUE(PlayerPrefs::SetFloat("volume", 0.75f));
  EXPECT_TRUE(PlayerPrefs::SetString("date_last_played", "12/27/2026 15:14:01"));
  EXPECT_TRUE(PlayerPrefs::SetBool("2001Lock", false));
  EXPECT_TRUE(SecurePrefs::SetString("userName", "Player-1a2b"));
  EXPECT_TRUE(SecurePrefs::SetInt("rankingAvatar", 8007));
  EXPECT_TRUE(SecurePrefs::SetFloat("decisionP", 0.29f));
  EXPECT_TRUE(SecurePrefs::SetBool("flag", true));
  // An empty value differs from a missing one: the check below passes "x" as the default and must
  // still get "".
  EXPECT_TRUE(SecurePrefs::SetString("empty", ""));
  // The explicit length keeps the zero byte and what follows it; the bare literal would end after
  // "a".
  EXPECT_TRUE(SecurePrefs::SetString("binary", std::string("a\0b", 3)));
  PlayerPrefs::SetInt("isVibration", 0);  // overwrite

  // Runs three times: on the live store, after a reopen and under a second engine. Several
  // defaults differ from the stored values, such as 5 against 0, so a lost entry cannot pass for a
  // stored one.
  auto check = [] {
    EXPECT_EQ(PlayerPrefs::GetInt("isVibration", 5), 0);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString("date_last_played"), "12/27/2026 15:14:01");
    EXPECT_TRUE(PlayerPrefs::HasKey("2001Lock"));
    EXPECT_FALSE(PlayerPrefs::GetBool("2001Lock", true));
    EXPECT_EQ(PlayerPrefs::GetInt("2001Lock", 7), 0);  // bools are ints
    EXPECT_EQ(SecurePrefs::GetString("userName"), "Player-1a2b");
    EXPECT_EQ(SecurePrefs::GetInt("rankingAvatar"), 8007);
    EXPECT_FLOAT_EQ(SecurePrefs::GetFloat("decisionP"), 0.29f);
    EXPECT_TRUE(SecurePrefs::GetBool("flag"));
    EXPECT_TRUE(SecurePrefs::HasKey("empty"));
    EXPECT_EQ(SecurePrefs::GetString("empty", "x"), "");
    EXPECT_EQ(SecurePrefs::GetString("binary"), std::string("a\0b", 3));
    // The two stores are separate name spaces.
    EXPECT_FALSE(PlayerPrefs::HasKey("userName"));
    EXPECT_FALSE(SecurePrefs::HasKey("isVibration"));
  };
  check();
  data.ReopenStores();
  check();
  // The second engine stands for the next run of the program and has to be attached to the same
  // folder before it can find the values.
  Engine restarted;
  data.Attach();
  check();
}

TEST(Prefs, DeletesStayInTheirStore) {
  Engine eng;
  TempDataDir data;
  // The same key gets a different value in each store, so a delete that reaches into the wrong one
  // shows up.
  PlayerPrefs::SetInt("same", 1);
  SecurePrefs::SetInt("same", 2);
  PlayerPrefs::SetInt("p2", 3);
  SecurePrefs::SetInt("s2", 4);
  EXPECT_TRUE(PlayerPrefs::DeleteKey("same"));
  EXPECT_FALSE(PlayerPrefs::HasKey("same"));
  EXPECT_EQ(SecurePrefs::GetInt("same"), 2);
  EXPECT_TRUE(PlayerPrefs::DeleteAll());
  EXPECT_FALSE(PlayerPrefs::HasKey("p2"));
  EXPECT_EQ(SecurePrefs::GetInt("s2"), 4);
  // The plain store was just emptied, so it needs a new entry to show that clearing the encrypted
  // store leaves it alone.
  PlayerPrefs::SetInt("p3", 5);
  EXPECT_TRUE(SecurePrefs::DeleteKey("same"));
  EXPECT_FALSE(SecurePrefs::HasKey("same"));
  EXPECT_TRUE(SecurePrefs::DeleteAll());
  EXPECT_FALSE(SecurePrefs::HasKey("s2"));
  EXPECT_EQ(PlayerPrefs::GetInt("p3"), 5);
  // Reopening shows that the deletions reached the file.
  data.ReopenStores();
  EXPECT_FALSE(SecurePrefs::HasKey("s2"));
  EXPECT_EQ(PlayerPrefs::GetInt("p3"), 5);
}

TEST(Prefs, ReadingAnotherTypeGivesTheDefault) {
  Engine eng;
  TempDataDir data;
  using Setter = std::function<void(std::string_view)>;
  // Both stores go through the same checks. The setter adds a suffix for the type, so "k" becomes
  // "ki", "kf" and "ks".
  struct Case {
    const char* name;
    Setter set;
  } stores[] = {
      {"plain",
       [](std::string_view k) {
         PlayerPrefs::SetInt(std::string(k) + "i", 3);
         PlayerPrefs::SetFloat(std::string(k) + "f", 2.5f);
         // The text looks like a number on purpose: a getter that parsed it would return 12
         // instead of the default -1.
         PlayerPrefs::SetString(std::string(k) + "s", "12");
       }},
      {"secure",
       [](std::string_view k) {
         SecurePrefs::SetInt(std::string(k) + "i", 3);
         SecurePrefs::SetFloat(std::string(k) + "f", 2.5f);
         SecurePrefs::SetString(std::string(k) + "s", "12");
       }},
  };
  for (const auto& c : stores) {
    SCOPED_TRACE(c.name);
    c.set("k");
    bool plain = std::string(c.name) == "plain";
    auto getInt = [&](const char* k) { return plain ? PlayerPrefs::GetInt(k, -1) : SecurePrefs::GetInt(k, -1); };
    auto getFloat = [&](const char* k) { return plain ? PlayerPrefs::GetFloat(k, -1) : SecurePrefs::GetFloat(k, -1); };
    auto getString = [&](const char* k) {
      return plain ? PlayerPrefs::GetString(k, "d") : SecurePrefs::GetString(k, "d");
    };
    auto getBool = [&](const char* k) { return plain ? PlayerPrefs::GetBool(k, true) : SecurePrefs::GetBool(k, true); };
    EXPECT_EQ(getInt("kf"), -1);
    EXPECT_EQ(getInt("ks"), -1);  // no parsing of text
    EXPECT_FLOAT_EQ(getFloat("ki"), -1);
    EXPECT_FLOAT_EQ(getFloat("ks"), -1);
    EXPECT_EQ(getString("ki"), "d");
    EXPECT_EQ(getString("kf"), "d");
    EXPECT_TRUE(getBool("kf"));
    EXPECT_TRUE(getBool("ks"));
    EXPECT_EQ(getInt("missing"), -1);
    // Reading with the matching type comes last and shows that the defaults above were not caused
    // by failed writes.
    EXPECT_EQ(getInt("ki"), 3);
  }
}

TEST(Prefs, FloatEdgeValuesRoundTrip) {
  Engine eng;
  TempDataDir data;
  PlayerPrefs::SetFloat("nan", std::nanf(""));
  PlayerPrefs::SetFloat("inf", -INFINITY);
  PlayerPrefs::SetInt("min", std::numeric_limits<int>::min());
  data.ReopenStores();
  // NaN is not equal to itself, so an equality check could not pass here.
  EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
  EXPECT_EQ(PlayerPrefs::GetFloat("inf"), -INFINITY);
  EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int>::min());
}

TEST(Prefs, EncryptedEntriesAreNotReadableInTheFile) {
  Engine eng;
  TempDataDir data;
  PlayerPrefs::SetString("plainMarker", "VisiblePlainText-77");
  SecurePrefs::SetString("Currencygold_secret_key_name", "HiddenValue-Zebulon-42");
  // The bytes 51 52 53 54 are the letters QRST. Stored with the lowest byte first they read
  // "TSRQ", which is the text searched for below.
  SecurePrefs::SetInt("Currencydiamond", 0x51525354);
  data.ReopenStores();
  Prefs::Close();
  std::string bytes = FileBytes(data / "prefs.sqlite");
  // Recent writes can sit in the journal files, so searching the main file alone could miss
  // readable text there.
  for (const char* s : {"-wal", "-shm"}) bytes += FileBytes((data / "prefs.sqlite").string() + s);
  ASSERT_NE(bytes.find("VisiblePlainText-77"), std::string::npos);  // the grep works on this file
  // Key names are checked as well as values: a plain name is visible in the file, while a name
  // from the encrypted store must not be.
  EXPECT_NE(bytes.find("plainMarker"), std::string::npos);
  EXPECT_EQ(bytes.find("HiddenValue"), std::string::npos);
  EXPECT_EQ(bytes.find("Zebulon"), std::string::npos);
  EXPECT_EQ(bytes.find("secret_key_name"), std::string::npos);
  EXPECT_EQ(bytes.find("Currency"), std::string::npos);
  EXPECT_EQ(bytes.find("TSRQ"), std::string::npos);  // the int's bytes
  // The key file is owner-only and its key is not in the store.
  struct stat st {};
  ASSERT_EQ(stat((data / "prefs.key").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::string key = FileBytes(data / "prefs.key");
  EXPECT_EQ(bytes.find(key.substr(0, 64)), std::string::npos);
}

TEST(Prefs, TamperedOrMovedEncryptedEntriesReadAsAbsent) {
  Engine eng;
  TempDataDir data;
  SecurePrefs::SetInt("coins", 100);
  SecurePrefs::SetInt("gems", 5);
  SecurePrefs::SetInt("lives", 3);
  Prefs::Close();
  std::filesystem::path file = data / "prefs.sqlite";
  // Flip a byte inside one sealed value; copy another's sealed value over a third entry.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  std::vector<std::pair<std::string, std::string>> rows;
  sqlite3_stmt* st = nullptr;
  // The encrypted rows do not show which name they belong to, so the test picks them by position
  // and later counts how many can still be read.
  sqlite3_prepare_v2(db, "SELECT key, value FROM prefs WHERE type = 'enc'", -1, &st, nullptr);
  while (sqlite3_step(st) == SQLITE_ROW)
    rows.emplace_back(std::string(static_cast<const char*>(sqlite3_column_blob(st, 0)), sqlite3_column_bytes(st, 0)),
                      std::string(static_cast<const char*>(sqlite3_column_blob(st, 1)), sqlite3_column_bytes(st, 1)));
  sqlite3_finalize(st);
  ASSERT_EQ(rows.size(), 3u);
  std::string flipped = rows[0].second;
  // A single changed bit must be enough for the entry to be rejected.
  flipped[30] ^= 1;
  auto put = [&](const std::string& key, const std::string& value) {
    sqlite3_prepare_v2(db, "UPDATE prefs SET value = ?2 WHERE key = ?1", -1, &st, nullptr);
    // Bound as a blob because SQLite never treats text and a blob as equal; a key bound as text
    // would match no blob key and change nothing.
    sqlite3_bind_blob(st, 1, key.data(), key.size(), SQLITE_TRANSIENT);
    sqlite3_bind_blob(st, 2, value.data(), value.size(), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
  };
  put(rows[0].first, flipped);
  // This value is intact and sealed with the right key, but for another entry. It can be rejected
  // only if a sealed value is tied to its own entry.
  put(rows[1].first, rows[2].second);
  sqlite3_close(db);

  QuietLog quiet;
  data.ReopenStores();
  int readable = 0;
  // Row 0 was altered, row 1 holds the value of row 2, and row 2 is untouched, so one of the three
  // remains. A key whose value cannot be opened must count as absent.
  for (const char* k : {"coins", "gems", "lives"}) readable += SecurePrefs::HasKey(k) ? 1 : 0;
  EXPECT_EQ(readable, 1);  // only the untouched entry
  EXPECT_TRUE(Log::Contains("cannot be read"));
  EXPECT_TRUE(SecurePrefs::SetInt("coins", 7));  // a Set replaces a bad entry
  EXPECT_EQ(SecurePrefs::GetInt("coins"), 7);
}

TEST(Prefs, KeyComesFromTheSettingWhenGiven) {
  const std::string hex(64, 'a');
  Engine eng;
  {
    TempDataDir data(nlohmann::json{{"prefs_key", hex}});
    // With the key given in the settings, no key file may be created.
    EXPECT_FALSE(std::filesystem::exists(data / "prefs.key"));
    SecurePrefs::SetString("userName", "Ann");
    PlayerPrefs::SetInt("plain", 1);
    // The same store read with another key: encrypted entries are absent, plain ones stay.
    QuietLog quiet;
    Settings::SetString("prefs_key", std::string(64, 'b'));
    // The reopen makes the store take up the changed setting.
    data.ReopenStores();
    EXPECT_FALSE(SecurePrefs::HasKey("userName"));
    EXPECT_EQ(PlayerPrefs::GetInt("plain"), 1);
    // Going back to the first key makes the entry readable again, so opening with the wrong key
    // must neither delete nor rewrite it.
    Settings::SetString("prefs_key", hex);
    data.ReopenStores();
    EXPECT_EQ(SecurePrefs::GetString("userName"), "Ann");
  }
  // A malformed key is refused, not replaced by another: nothing opens and every Set says so.
  TempDataDir data;
  QuietLog quiet;
  Settings::SetString("prefs_key", "not-hex");
  EXPECT_FALSE(Prefs::Open());
  EXPECT_TRUE(Log::Contains("\"prefs_key\" must be 64 hex digits"));
  EXPECT_FALSE(SecurePrefs::SetInt("x", 1));
  // Plain values need no key, yet this write fails too: the store opens as a whole or not at all.
  EXPECT_FALSE(PlayerPrefs::SetInt("y", 1));
  EXPECT_TRUE(Log::Contains("was not saved"));
  EXPECT_EQ(PlayerPrefs::GetInt("y", 4), 4);
}

TEST(Prefs, LooseKeyFileIsMadeOwnerOnly) {
  Engine eng;
  TempDataDir data;
  SecurePrefs::SetInt("v", 1);
  // Lets group and others read the key file. The reopen must narrow the mode again and keep the
  // same key, or the value below could not be read.
  chmod((data / "prefs.key").c_str(), 0644);
  QuietLog quiet;
  data.ReopenStores();
  struct stat st {};
  stat((data / "prefs.key").c_str(), &st);
  // The mask removes the file type bits that st_mode also holds.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(SecurePrefs::GetInt("v"), 1);
}

TEST(Prefs, DamagedStoreIsReportedKeptAsideAndReplaced) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> damage;
  } cases[] = {
      {"empty", [](const std::filesystem::path& f) { std::filesystem::resize_file(f, 0); }},
      {"cut header", [](const std::filesystem::path& f) { std::filesystem::resize_file(f, 50); }},
      {"cut in half",
       [](const std::filesystem::path& f) { std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2); }},
      {"last page cut",
       [](const std::filesystem::path& f) { std::filesystem::resize_file(f, std::filesystem::file_size(f) - 4096); }},
      {"garbage", [](const std::filesystem::path& f) { std::ofstream(f, std::ios::trunc) << std::string(8192, 'Z'); }},
      {"page overwritten",
       [](const std::filesystem::path& f) {
         // Opening for both reading and writing keeps the rest of the file; an output stream alone
         // would empty it.
         std::fstream s(f, std::ios::in | std::ios::out | std::ios::binary);
         // Offset 8292 lies 100 bytes into the third 4096-byte page, and the 3000 bytes end at
         // 11292, before that page ends at 12288. The file header stays intact, so a check of the
         // header alone would not notice.
         s.seekp(4096 * 2 + 100);
         s << std::string(3000, '\x7f');
       }},
      {"another database",
       [](const std::filesystem::path& f) { RawSql(f, "DROP TABLE prefs; CREATE TABLE other(x);"); }},
      {"unreadable", [](const std::filesystem::path& f) { chmod(f.c_str(), 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::string(c.name) == "unreadable" && geteuid() == 0) continue;  // root reads anything
    Engine eng;
    TempDataDir data;
    // 300 values of 100 bytes are at least 30000 bytes, more than the five pages (20480 bytes)
    // asserted below, so the cuts and overwrites hit real content.
    for (int i = 0; i < 300; ++i) PlayerPrefs::SetString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
    SecurePrefs::SetInt("coins", 10);
    // The store is closed first, so no open connection can write to the file while it is being
    // damaged.
    Prefs::Close();
    std::filesystem::path file = data / "prefs.sqlite";
    ASSERT_GT(std::filesystem::file_size(file), 5 * 4096u);
    c.damage(file);
    // The test must read the damaged bytes for the later comparison, so access is restored for a
    // moment and taken away again in the "unreadable" case.
    chmod(file.c_str(), 0600);
    std::string damaged = FileBytes(file);
    if (std::string(c.name) == "unreadable") chmod(file.c_str(), 0);

    QuietLog quiet;
    EXPECT_TRUE(Prefs::Open());
    EXPECT_TRUE(Log::Contains("is damaged or unreadable"));
    auto kept = KeptAside(data.path(), "prefs.sqlite.corrupt-");
    ASSERT_EQ(kept.size(), 1u);
    // The file set aside can still have no permissions in the "unreadable" case, and the
    // comparison needs to read it.
    chmod(kept[0].c_str(), 0600);
    EXPECT_EQ(FileBytes(kept[0]), damaged);  // kept exactly as it was found
    // The game goes on with a fresh store.
    EXPECT_FALSE(PlayerPrefs::HasKey("key1"));
    EXPECT_TRUE(PlayerPrefs::SetInt("after", 1));
    data.ReopenStores();
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
    // Still one after another reopen: the fresh store must not be taken for a damaged one and set
    // aside in turn.
    EXPECT_EQ(KeptAside(data.path(), "prefs.sqlite.corrupt-").size(), 1u);
  }
}

TEST(Prefs, NotOpenStoreReportsInsteadOfPretending) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
  Engine eng;
  TempDataDir data;
  Prefs::Close();
  // A data folder that stopped taking files: the store cannot open and says so on every Set.
  std::filesystem::path blocked = data.path() / "blocked";
  ASSERT_TRUE(Device::Configure({blocked}));
  // The folder can still be listed and entered, but no file can be created in it.
  chmod(blocked.c_str(), 0500);
  QuietLog quiet;
  EXPECT_FALSE(Prefs::Open());
  EXPECT_FALSE(PlayerPrefs::SetInt("a", 1));
  EXPECT_TRUE(Log::Contains("was not saved"));
  EXPECT_EQ(PlayerPrefs::GetInt("a", 9), 9);
  // Write permission is given back so that the folder can be cleaned up.
  chmod(blocked.c_str(), 0700);
}

TEST(Prefs, PauseFlushesTheJournalIntoTheStoreFile) {
  Engine eng;
  TempDataDir data;
  PlayerPrefs::SetString("marker", "Flushed-On-Pause-31");
  std::filesystem::path file = data / "prefs.sqlite";
  EXPECT_EQ(FileBytes(file).find("Flushed-On-Pause-31"), std::string::npos);  // still in the journal
  // Until now the value is in the journal and not in the store file. The pause has to copy it over
  // while the store stays open, since nothing here closes it.
  Device::NotifyPause(true);
  EXPECT_NE(FileBytes(file).find("Flushed-On-Pause-31"), std::string::npos);
}

TEST(Prefs, GroupOfWritesCommitsAtItsOutermostEnd) {
  Engine eng;
  TempDataDir data;
  {
    PrefsGroup outer;
    SecurePrefs::SetInt("coins", 40);
    {
      // The end of this inner group must not commit: the outside connection opened after it still
      // counts zero rows.
      PrefsGroup inner;  // joins the outer group
      PlayerPrefs::SetString("claimed", "today");
      SecurePrefs::DeleteKey("gone");
    }
    EXPECT_EQ(SecurePrefs::GetInt("coins"), 40);  // the group reads its own writes
    EXPECT_TRUE(Prefs::Store().inGroup());
    // Another connection, as the next run would see the file now: nothing of the group yet.
    sqlite3* db = nullptr;
    // A second connection is needed because the store's own connection already sees the
    // uncommitted writes of its group.
    ASSERT_EQ(sqlite3_open((data / "prefs.sqlite").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
  }
  EXPECT_FALSE(Prefs::Store().inGroup());
  data.ReopenStores();
  EXPECT_EQ(SecurePrefs::GetInt("coins"), 40);
  EXPECT_EQ(PlayerPrefs::GetString("claimed"), "today");

  // A group the store closes under drops its writes and says so; the next writes commit on their own.
  QuietLog quiet;
  {
    PrefsGroup group;
    SecurePrefs::SetInt("coins", 99);
    // Closes the store while the group object is alive, so the group's end finds its transaction
    // already gone. The 99 is dropped and the committed 40 remains.
    Prefs::Close();
  }
  EXPECT_TRUE(Log::Contains("group of writes open"));
  // Nothing calls Open here, so the read itself has to bring the closed store back.
  EXPECT_EQ(SecurePrefs::GetInt("coins"), 40);
  // Reading 41 after the reopen shows that no state of the dropped group holds back later writes.
  SecurePrefs::SetInt("coins", 41);
  data.ReopenStores();
  EXPECT_EQ(SecurePrefs::GetInt("coins"), 41);
}
