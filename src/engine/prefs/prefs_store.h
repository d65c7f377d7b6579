#pragma once
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/kind_prefs.h"
#include "engine/prefs/pref_value.h"
#include "engine/prefs/secure_codec.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Both preference stores in one SQLite file, "prefs.sqlite" in the data folder, table
// prefs(key TEXT PRIMARY KEY, type TEXT, value). A plain entry is stored under its key with its type
// ("int", "float", "string"); an encrypted entry is stored under the keyed hash of its key (a blob, so it
// never meets a plain key) with type "enc" and its sealed {key, type, value} as value.
//
// Every Set and Delete is its own transaction, committed before it returns (WAL journal,
// synchronous=NORMAL): a crash of the process loses nothing already set; Save() also flushes the
// journal to the disk, for a power loss. Between BeginGroup and EndGroup the Sets and Deletes form one
// transaction instead: a crash before EndGroup has committed leaves none of them in the file.
class PrefsStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite";

  PrefsStore() = default;
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // Opens the store of `dataDir`, creating it when missing. A damaged or unreadable file is logged,
  // renamed to "prefs.sqlite.corrupt-<UTC time>" (with its journal) and replaced by a fresh store.
  // False, with `error` set, when no store can be opened (the file is then left as it is).
  bool Open(const std::filesystem::path& dataDir, const SecureCodec::MasterKey& key, std::string* error);
  void Close();
  bool isOpen() const { return db_ != nullptr; }
  const std::filesystem::path& file() const { return file_; }

  // The value under `key`, of whatever type it was stored with; nullopt when absent or unreadable.
  std::optional<PrefValue> Get(PrefsKind kind, std::string_view key);
  bool Has(PrefsKind kind, std::string_view key);
  // True once committed; false (logged) when the store is not open or the write failed.
  bool Set(PrefsKind kind, std::string_view key, const PrefValue& value);
  bool Delete(PrefsKind kind, std::string_view key);
  bool DeleteAll(PrefsKind kind);
  // Flushes the journal into the store file and both to the disk (after the open group, if any).
  bool Save();

  // Opens a group of writes, or joins the open one. Reads inside it see its writes.
  bool BeginGroup();
  // Ends a group; the outermost end commits every write of it at once. False (logged) when the commit
  // failed, and the writes are then undone together.
  bool EndGroup();
  bool inGroup() const { return groupDepth_ > 0; }

  struct Entry {
    PrefsKind kind;
    std::string key;                 // for an encrypted entry that cannot be read: "#" + hex of its row key
    std::optional<PrefValue> value;  // nullopt: an encrypted entry that cannot be read
  };
  // Every entry, plain ones first, each group ordered by key.
  std::vector<Entry> List();

 private:
  enum class OpenResult { Ok, Damaged, Failed };
  OpenResult TryOpen(std::string* why);
  bool CreateFresh(std::string* error);
  bool KeepDamagedAside(const std::string& why, std::string* error);
  void Finalize();
  bool Step(sqlite3_stmt* st, const char* what);
  void ReportUnreadable(const SecureCodec::Hash& h, std::string_view key);
  std::optional<PrefValue> ReadPlain(sqlite3_stmt* st, int typeCol, int valueCol);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* del_ = nullptr;
  sqlite3_stmt* delAllPlain_ = nullptr;
  sqlite3_stmt* delAllSecure_ = nullptr;
  std::filesystem::path dir_;
  std::filesystem::path file_;
  SecureCodec codec_;
  std::set<std::string> reported_;  // encrypted entries already reported unreadable
  int groupDepth_ = 0;
};

}  // namespace engine
