/*
 * Keeps plain and encrypted preferences in one SQLite table and recovers from a damaged file by
 * setting it aside and starting a new one. Plain rows have text keys and readable values;
 * encrypted rows have a blob key, the hash of the name, and a sealed blob that holds name and
 * value. Open checks the file and prepares the statements that Get, Set and the deletes share, so
 * each use must reset its statement before the next. Sets commit at once unless a group holds a
 * transaction open.
 */
#include "engine/prefs/prefs_store.h"

#include <sodium.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/device/log.h"
#include "engine/device/private_file.h"
#include "engine/device/temp_file.h"

namespace engine {
namespace {

constexpr const char* kSecureType = "enc";
// How long SQLite waits for another connection's lock before it returns SQLITE_BUSY. IsDamage does
// not count that code, so a busy store is not moved aside.
constexpr int kBusyTimeoutMs = 1000;

std::filesystem::path Sidecar(const std::filesystem::path& file, const char* suffix) { return file.string() + suffix; }

// Looks at the link itself, so a dangling symbolic link counts as existing. A path whose status
// cannot be read counts as absent.
bool Exists(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

void RemoveQuietly(const std::filesystem::path& p) {
  std::error_code ec;
  std::filesystem::remove(p, ec);
}

// Codes that say the file itself is bad (not a database, damaged, unreadable), as opposed to a
// passing condition such as another process holding a lock.
bool IsDamage(int rc) {
  // The low byte is the primary code. Extended codes are switched on in TryOpen, and
  // SQLITE_IOERR_READ, 266, masks to 10, which is SQLITE_IOERR.
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_FORMAT:
      return true;
    default:
      return false;
  }
}

std::string Hex(const unsigned char* p, size_t n) {
  // sodium_bin2hex also writes a closing NUL, so 2 bytes need room for 5 characters; the NUL is
  // then dropped, leaving 4.
  std::string out(2 * n + 1, '\0');
  sodium_bin2hex(out.data(), out.size(), p, n);
  out.pop_back();
  return out;
}

// The view points into SQLite's memory and is valid only until the statement is stepped, reset or
// finalized. Callers must decode or copy it before that.
std::string_view Blob(sqlite3_stmt* st, int col) {
  const void* p = sqlite3_column_blob(st, col);
  return {static_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(st, col))};
}

}  // namespace

PrefsStore::~PrefsStore() { Close(); }

// Finalizing a null statement does nothing, so this also works after a partly failed TryOpen or
// when called twice.
void PrefsStore::Finalize() {
  for (sqlite3_stmt** st : {&get_, &put_, &del_, &delAllPlain_, &delAllSecure_}) {
    sqlite3_finalize(*st);
    *st = nullptr;
  }
}

void PrefsStore::Close() {
  // A group left open is not committed: its writes go with the connection.
  if (groupDepth_ > 0 && db_) Log::Error("prefs: the store closed with a group of writes open; they are dropped");
  groupDepth_ = 0;
  // Statements go first: sqlite3_close refuses with SQLITE_BUSY while any is still prepared.
  Finalize();
  if (db_) {
    // The last connection checkpoints the journal into the file and removes it.
    if (sqlite3_close(db_) != SQLITE_OK) Log::Error("prefs: closing " + file_.string() + " failed");
    db_ = nullptr;
  }
  // After a reopen, unreadable entries are reported afresh, as the key may have changed.
  reported_.clear();
}

// Leaves the store either fully open or closed with `error` set. A missing file is created first,
// and a damaged one is replaced once; if the replacement cannot be opened either, the call fails
// instead of looping. A passing failure such as a lock leaves the file where it is.
bool PrefsStore::Open(const std::filesystem::path& dataDir, const SecureCodec::MasterKey& key, std::string* error) {
  Close();
  dir_ = dataDir;
  file_ = dataDir / kFileName;
  codec_ = SecureCodec(key);
  if (sqlite3_threadsafe() == 0 || sodium_init() < 0) {
    *error = "prefs: the database or crypto library failed to start";
    return false;
  }
  if (!Exists(file_)) {
    // A journal without its store cannot be used; keep it for a maintainer rather than let it meet a new file.
    if (Exists(Sidecar(file_, "-wal"))) {
      std::string why;
      auto kept = KeepAside(Sidecar(file_, "-wal"), "orphan", &why);
      if (!kept) {
        *error = "prefs: " + why;
        return false;
      }
      Log::Warning("prefs: a journal without its store was kept as " + kept->string());
    }
    // The shared-memory index describes a journal that is no longer here, so it must not meet the
    // new store.
    RemoveQuietly(Sidecar(file_, "-shm"));
    if (!CreateFresh(error)) return false;
  }
  std::string why;
  OpenResult r = TryOpen(&why);
  if (r == OpenResult::Damaged) {
    // TryOpen has already closed its connection, so the file can be moved.
    if (!KeepDamagedAside(why, error)) return false;
    if (!CreateFresh(error)) return false;
    r = TryOpen(&why);
  }
  if (r != OpenResult::Ok) {
    Close();
    *error = "prefs: cannot open " + file_.string() + ": " + why;
    return false;
  }
  return true;
}

// A new store is made under a temporary name and renamed into place, so "prefs.sqlite" always holds
// a complete store and an empty or cut file can only mean damage.
bool PrefsStore::CreateFresh(std::string* error) {
  const std::string prefix = "." + std::string(kFileName) + ".new-";
  // Leftovers of a process killed while it made its store.
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir_, ec)) {
    std::string name = e.path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    // strtol stops at the first character that is not a digit, so the sidecars match too: a suffix
    // of "4711-wal" gives process 4711. Files of a process that still runs are left, since it may
    // be making its own store.
    long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
    if (ProcessGone(static_cast<pid_t>(pid))) RemoveQuietly(e.path());
  }
  std::filesystem::path tmp = dir_ / (prefix + std::to_string(getpid()));
  // A killed process may have had the same id as this one, so its files would otherwise be opened
  // as if new.
  for (const char* s : {"", "-wal", "-shm", "-journal"}) RemoveQuietly(Sidecar(tmp, s));
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(tmp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_exec(db,
                      "PRAGMA journal_mode=WAL;"
                      "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT, value);",
                      nullptr, nullptr, nullptr);
  std::string why = db ? sqlite3_errmsg(db) : "out of memory";
  // The close must succeed before the file is put in place, because it moves the journal's content
  // into the main file. Only that file is linked, so a leftover journal would mean an incomplete
  // store.
  if (sqlite3_close(db) != SQLITE_OK && rc == SQLITE_OK) rc = SQLITE_ERROR;
  if (rc == SQLITE_OK && Exists(Sidecar(tmp, "-wal"))) rc = SQLITE_ERROR, why = "journal left behind";
  // Linked into place, never renamed over: a store another process made meanwhile is kept.
  if (rc == SQLITE_OK && link(tmp.c_str(), file_.c_str()) != 0 && errno != EEXIST) {
    // A file system without hard links: renamed, unless a store appeared meanwhile.
    if (Exists(file_) || rename(tmp.c_str(), file_.c_str()) != 0) rc = SQLITE_ERROR, why = std::strerror(errno);
  }
  // Runs on success as well: after link the store has two names, and this drops the temporary one.
  for (const char* s : {"", "-wal", "-shm"}) RemoveQuietly(Sidecar(tmp, s));
  if (rc != SQLITE_OK) {
    *error = "prefs: cannot create " + file_.string() + ": " + why;
    return false;
  }
  SyncFolder(dir_);
  return true;
}

// Opens the existing file, checks it, prepares the statements and only then sets the journal mode.
// Every failure goes through `fail`, which also decides whether Open may replace the file.
PrefsStore::OpenResult PrefsStore::TryOpen(std::string* why) {
  auto fail = [&](int rc, std::string what) {
    *why = what + (db_ ? std::string(": ") + sqlite3_errmsg(db_) : std::string());
    // The message above is built first, since Close frees the connection that sqlite3_errmsg reads
    // from.
    Close();
    return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
  };
  // NOMUTEX drops SQLite's lock on the connection, so two threads must not use this store at the
  // same time.
  int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    if (!db_) return fail(SQLITE_NOMEM, "out of memory");
    // The file exists (checked before): a failure to open it means it cannot be read.
    return fail(access(file_.c_str(), R_OK | W_OK) != 0 ? SQLITE_CANTOPEN : rc, "it cannot be opened");
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // Only reads until the file has proved to be a whole store: a damaged file is kept as it was found.
  // A full structural check: cut or overwritten pages show up here, not at some later read.
  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(check);
  // A sound file gives a single row "ok"; otherwise the first row describes a problem and goes
  // into the log.
  std::string verdict = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : std::string();
  sqlite3_finalize(check);
  if (rc != SQLITE_ROW) return fail(rc, "its check failed");
  if (verdict != "ok") return fail(SQLITE_CORRUPT, "it is damaged (" + verdict + ")");

  // Both kinds share the table and are told apart by the storage class of the key: text for plain,
  // blob for encrypted. The TEXT column does not convert blobs, so a plain key cannot collide with
  // a hash. A statement added here must also be added to Finalize, or the connection will not
  // close.
  struct {
    sqlite3_stmt** st;
    const char* sql;
  } statements[] = {
      {&get_, "SELECT type, value FROM prefs WHERE key = ?1"},
      {&put_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES (?1, ?2, ?3)"},
      {&del_, "DELETE FROM prefs WHERE key = ?1"},
      {&delAllPlain_, "DELETE FROM prefs WHERE typeof(key) <> 'blob'"},
      {&delAllSecure_, "DELETE FROM prefs WHERE typeof(key) = 'blob'"},
  };
  for (auto& s : statements) {
    rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.st, nullptr);
    // SQL that does not fit the schema gives SQLITE_ERROR. That is passed on as corruption, so a
    // valid database without the expected table is set aside too.
    if (rc == SQLITE_ERROR) return fail(SQLITE_CORRUPT, "it has no prefs(key, type, value) table");
    if (rc != SQLITE_OK) return fail(rc, "it cannot be read");
  }
  // With WAL and NORMAL a commit survives a crash of the process, but a power cut can lose the
  // latest ones until a checkpoint. That is what Save is for.
  rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "its journal cannot be set up");
  return OpenResult::Ok;
}

// Moves the store first, then its journal under the kept name plus "-wal", so SQLite can still
// pair the two. If the store cannot be moved, the journal is not touched and Open fails instead of
// overwriting anything.
bool PrefsStore::KeepDamagedAside(const std::string& why, std::string* error) {
  std::string keepError;
  auto kept = KeepAside(file_, "corrupt", &keepError);
  if (!kept) {
    Log::Error("prefs: the store file " + file_.string() + " is damaged or unreadable (" + why +
               ") and could not be kept aside (" + keepError + "); it is left untouched");
    *error = "prefs: " + file_.string() + ": " + why;
    return false;
  }
  // Its journal belongs to it, never to the fresh store.
  if (Exists(Sidecar(file_, "-wal")) && rename(Sidecar(file_, "-wal").c_str(), Sidecar(*kept, "-wal").c_str()) != 0)
    RemoveQuietly(Sidecar(file_, "-wal"));
  RemoveQuietly(Sidecar(file_, "-shm"));
  Log::Error("prefs: the store file " + file_.string() + " is damaged or unreadable (" + why + "); kept as " +
             kept->string() + "; starting a fresh store");
  return true;
}

// Runs a bound write and readies the statement for its next use, even after a failure. Bindings
// are cleared because they were made with SQLITE_STATIC and point into the caller's buffers, which
// may be gone after the call.
bool PrefsStore::Step(sqlite3_stmt* st, const char* what) {
  int rc = sqlite3_step(st);
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  if (rc == SQLITE_DONE) return true;
  Log::Error(std::string("prefs: ") + what + " failed: " + sqlite3_errmsg(db_));
  return false;
}

// The type column and the actual storage class must agree, otherwise the value reads as absent. A
// row typed "int" that holds 2147483648 gives nullopt, not a wrapped number, and a row typed
// "float" that holds the integer 3 gives 3.0f.
std::optional<PrefValue> PrefsStore::ReadPlain(sqlite3_stmt* st, int typeCol, int valueCol) {
  const char* type = reinterpret_cast<const char*>(sqlite3_column_text(st, typeCol));
  int storage = sqlite3_column_type(st, valueCol);
  if (!type) return std::nullopt;
  if (std::strcmp(type, "int") == 0 && storage == SQLITE_INTEGER) {
    sqlite3_int64 v = sqlite3_column_int64(st, valueCol);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return PrefValue(static_cast<int>(v));
  }
  if (std::strcmp(type, "float") == 0) {
    if (storage == SQLITE_NULL) return PrefValue(std::numeric_limits<float>::quiet_NaN());  // NaN is kept as NULL
    if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)
      return PrefValue(static_cast<float>(sqlite3_column_double(st, valueCol)));
    return std::nullopt;
  }
  if (std::strcmp(type, "string") == 0 && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
    const char* p = reinterpret_cast<const char*>(sqlite3_column_blob(st, valueCol));
    // The length comes from SQLite, not from a terminator, so text with embedded NULs comes back
    // whole. An empty value can have a null pointer, hence the fallback.
    return PrefValue(std::string(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(st, valueCol))));
  }
  return std::nullopt;
}

void PrefsStore::ReportUnreadable(const SecureCodec::Hash& h, std::string_view key) {
  std::string id = Hex(h.data(), h.size());
  // insert reports whether the id was new, so an entry polled every frame is logged once. Set and
  // Close make it reportable again.
  if (!reported_.insert(id).second) return;
  Log::Error("prefs: the encrypted entry \"" + std::string(key) +
             "\" cannot be read (sealed with another key or damaged); it reads as absent");
}

// Gives nullopt for a closed store, a missing row and an unreadable value alike. The single exit
// resets the statement after the value has been copied out, which also ends the read; left open,
// it would hold back checkpoints.
std::optional<PrefValue> PrefsStore::Get(PrefsKind kind, std::string_view key) {
  if (!db_) return std::nullopt;
  std::optional<PrefValue> out;
  if (kind == PrefsKind::Plain) {
    sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (sqlite3_step(get_) == SQLITE_ROW) out = ReadPlain(get_, 0, 1);
  } else {
    SecureCodec::Hash h = codec_.KeyHash(key);
    sqlite3_bind_blob(get_, 1, h.data(), static_cast<int>(h.size()), SQLITE_STATIC);
    if (sqlite3_step(get_) == SQLITE_ROW) {
      auto e = codec_.Open(h, Blob(get_, 1));
      // The name sealed inside must match the one asked for, so a blob that opens under this hash
      // but carries another name is rejected.
      if (e && e->name == key)
        out = std::move(e->value);
      else
        ReportUnreadable(h, key);
    }
  }
  sqlite3_reset(get_);
  sqlite3_clear_bindings(get_);
  return out;
}

// An encrypted entry exists only if it can be opened, so this may log it as unreadable. For a
// plain key the row is enough: a row typed "int" with an out-of-range number is present here, yet
// Get gives nullopt.
bool PrefsStore::Has(PrefsKind kind, std::string_view key) {
  if (kind == PrefsKind::Secure) return Get(kind, key).has_value();
  if (!db_) return false;
  sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  bool found = sqlite3_step(get_) == SQLITE_ROW;
  sqlite3_reset(get_);
  sqlite3_clear_bindings(get_);
  return found;
}

bool PrefsStore::Set(PrefsKind kind, std::string_view key, const PrefValue& value) {
  if (!db_) {
    Log::Error("prefs: the store is not open; \"" + std::string(key) + "\" was not saved");
    return false;
  }
  if (kind == PrefsKind::Plain) {
    sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(put_, 2, PrefTypeName(value), -1, SQLITE_STATIC);
    // The alternative held picks the storage class that ReadPlain expects for the type name bound
    // above: 5 is stored as INTEGER with "int", 0.5f as REAL with "float".
    if (auto* i = std::get_if<int>(&value))
      sqlite3_bind_int(put_, 3, *i);
    else if (auto* f = std::get_if<float>(&value))
      sqlite3_bind_double(put_, 3, *f);
    else {
      const auto& s = std::get<std::string>(value);
      sqlite3_bind_text(put_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    return Step(put_, "saving a preference");
  }
  SecureCodec::Hash h = codec_.KeyHash(key);
  std::string sealed = codec_.Seal(h, key, value);
  sqlite3_bind_blob(put_, 1, h.data(), static_cast<int>(h.size()), SQLITE_STATIC);
  // The column shows the same marker for every encrypted row, so the value's real type is not
  // readable from the file.
  sqlite3_bind_text(put_, 2, kSecureType, -1, SQLITE_STATIC);
  sqlite3_bind_blob(put_, 3, sealed.data(), static_cast<int>(sealed.size()), SQLITE_STATIC);
  // The entry is about to be replaced, so if it becomes unreadable later it is logged again.
  reported_.erase(Hex(h.data(), h.size()));
  return Step(put_, "saving an encrypted preference");
}

// Deleting a key that is not stored still returns true, because the statement completes without
// removing a row. False means a closed store or a database error.
bool PrefsStore::Delete(PrefsKind kind, std::string_view key) {
  if (!db_) return false;
  if (kind == PrefsKind::Plain) {
    sqlite3_bind_text(del_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return Step(del_, "deleting a preference");
  }
  SecureCodec::Hash h = codec_.KeyHash(key);
  sqlite3_bind_blob(del_, 1, h.data(), static_cast<int>(h.size()), SQLITE_STATIC);
  return Step(del_, "deleting an encrypted preference");
}

bool PrefsStore::DeleteAll(PrefsKind kind) {
  if (!db_) return false;
  return Step(kind == PrefsKind::Plain ? delAllPlain_ : delAllSecure_, "deleting all preferences");
}

bool PrefsStore::Save() {
  if (!db_) return false;
  if (groupDepth_ > 0) return true;  // a checkpoint cannot run inside the group; it runs on its own later
  // PASSIVE copies what it can from the journal without waiting for other connections, so a pause
  // or a Save call is not held up by them.
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    Log::Error(std::string("prefs: flushing the store to disk failed: ") + sqlite3_errmsg(db_));
    return false;
  }
  return true;
}

// SQLite has no nested BEGIN, so inner groups only raise the depth. IMMEDIATE takes the write lock
// now, so a conflict with another process shows here and not at the first Set. On false no group
// is open, PrefsGroup skips EndGroup, and later writes commit one by one.
bool PrefsStore::BeginGroup() {
  if (!db_) return false;
  if (groupDepth_ > 0) {
    ++groupDepth_;
    return true;
  }
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    Log::Error(std::string("prefs: starting a group of writes failed: ") + sqlite3_errmsg(db_));
    return false;
  }
  groupDepth_ = 1;
  return true;
}

bool PrefsStore::EndGroup() {
  if (!db_ || groupDepth_ == 0) return false;
  // With two nested groups the inner end takes the depth from 2 to 1 and returns true with nothing
  // committed yet; the outer end takes it to 0 and commits.
  if (--groupDepth_ > 0) return true;
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  Log::Error(std::string("prefs: committing a group of writes failed: ") + sqlite3_errmsg(db_));
  // A failed COMMIT can leave the transaction open. With the depth already 0, the next BEGIN would
  // then fail and single Sets would stay uncommitted.
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

std::vector<PrefsStore::Entry> PrefsStore::List() {
  std::vector<Entry> out;
  if (!db_) return out;
  sqlite3_stmt* st = nullptr;
  // The typeof test is 0 for text keys and 1 for blobs, so plain rows come first, sorted by key.
  // Encrypted rows arrive in hash order, which means nothing to a reader, so they are gathered
  // apart and sorted by name below.
  if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs ORDER BY typeof(key) = 'blob', key", -1, &st,
                         nullptr) != SQLITE_OK) {
    Log::Error(std::string("prefs: listing the store failed: ") + sqlite3_errmsg(db_));
    return out;
  }
  std::vector<Entry> secure;
  while (sqlite3_step(st) == SQLITE_ROW) {
    if (sqlite3_column_type(st, 0) != SQLITE_BLOB) {
      const char* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      out.push_back({PrefsKind::Plain, std::string(k ? k : "", sqlite3_column_bytes(st, 0)), ReadPlain(st, 1, 2)});
      continue;
    }
    std::string_view raw = Blob(st, 0);
    SecureCodec::Hash h{};
    std::optional<SecureCodec::Entry> e;
    // Guards the copy: a key blob of another length is not a hash made here, and the row is listed
    // as unreadable.
    if (raw.size() == h.size()) {
      std::memcpy(h.data(), raw.data(), h.size());
      e = codec_.Open(h, Blob(st, 2));
    }
    // The name is checked against its row key, as a lookup by name would.
    if (e && codec_.KeyHash(e->name) == h)
      secure.push_back({PrefsKind::Secure, e->name, std::move(e->value)});
    else
      secure.push_back(
          {PrefsKind::Secure, "#" + Hex(reinterpret_cast<const unsigned char*>(raw.data()), raw.size()), std::nullopt});
  }
  sqlite3_finalize(st);
  // Unreadable rows carry "#" and the hex of their key as a name, so they sort before names that
  // begin with a letter or digit.
  std::sort(secure.begin(), secure.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  for (auto& e : secure) out.push_back(std::move(e));
  return out;
}

}  // namespace engine
