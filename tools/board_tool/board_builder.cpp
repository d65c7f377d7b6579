/*
 * Builds ranking boards from the uploads in an object store and puts them back gzipped. Build
 * lists the keys once and sorts them by their path into identities and level or album results;
 * then, for each id and period, it keeps each user's latest upload, fetches it, and ranks the
 * parsed rows. Downloads and finished boards pass through one fixed file name each in
 * options.work, so two builds must not share that folder at the same time. An object that cannot
 * be read or parsed is reported and skipped, while a board that cannot be staged or put also makes
 * the build not ok, though the remaining boards are still tried.
 */
#include "board_builder.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>

#include "View/Ranking/QuillmereBillboard.h"
#include "engine/assets/atomic_write.h"
#include "engine/net/gzip.h"

namespace boards {

namespace {

using engine::DateTime;
using namespace QuillmereBillboard;

// Empty parts are kept, so positions in the path stay meaningful: "a//b" gives "a", "" and "b",
// and an empty text gives one empty part.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t end = s.find(sep, start);
    parts.push_back(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// Takes plain digits only, so signs and spaces are refused, while leading zeros pass ("05" is 5).
// The limit of nine digits keeps v within an int: at most 999999999.
std::optional<int> Number(const std::string& s, int lo, int hi) {
  if (s.empty() || s.size() > 9) return std::nullopt;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (v < lo || v > hi) return std::nullopt;
  return v;
}

// The game's week of a date: the Monday it moves to (a Sunday moves to the next one).
DateTime WeekOf(const DateTime& d) { return d.Date().AddDays(1 - d.DayOfWeek()); }

struct Upload {
  std::string key;
  DateTime date;
  std::string user;
};

struct Group {  // one board's uploads: kind "level" or "album", the id, the period
  std::string kind;
  int id = 0;
  std::string period;
};
// The order std::map needs for its keys; two groups are the same board only when kind, id and
// period all agree.
bool operator<(const Group& a, const Group& b) {
  return std::tie(a.kind, a.id, a.period) < std::tie(b.kind, b.id, b.period);
}

std::optional<std::string> Fetch(const engine::ObjectStore& store, const std::string& key,
                                 const std::filesystem::path& work, std::vector<std::string>& problems) {
  const std::filesystem::path file = work / "fetched";
  std::error_code ec;
  // Every object is fetched to the same file name, so the previous one is removed first and cannot
  // be taken for this one.
  std::filesystem::remove(file, ec);
  engine::StoreResult r = store.GetNow(key, file, engine::NetSettings{}, nullptr);
  if (!r.ok()) {
    problems.push_back("not read: " + r.Describe());
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The latest upload of each user among `uploads` (later dates win; the same date: the later key).
std::vector<const Upload*> Latest(const std::vector<Upload>& uploads) {
  // The result points into uploads, which must stay alive and unchanged while it is used. It comes
  // out in the order of the user names, because the map is sorted by them.
  std::map<std::string, const Upload*> byUser;
  for (const Upload& u : uploads) {
    auto& slot = byUser[u.user];
    if (!slot || slot->date < u.date || (slot->date == u.date && slot->key < u.key)) slot = &u;
  }
  std::vector<const Upload*> out;
  for (auto& [user, u] : byUser) out.push_back(u);
  return out;
}

template <class Row>
std::string BoardText(std::vector<Row> rows, size_t limit) {
  // Highest points first. The sort is stable, so equal points keep the order the rows came in, and
  // a rebuild from the same uploads ranks ties the same way.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    if constexpr (std::is_same_v<Row, LevelBillboardData>)
      return a.SongInfo->Point > b.SongInfo->Point;
    else
      return a.albumInfo->Point > b.albumInfo->Point;
  });
  // Cut only after sorting, so the rows dropped are the lowest ones.
  if (rows.size() > limit) rows.resize(limit);
  if constexpr (std::is_same_v<Row, LevelBillboardData>) {
    LevelBillboard board;
    board.Date = BoardDate(DateTime::UtcNow());
    board.Billboard = std::move(rows);
    return ToJson(board);
  } else {
    AlbumBillboard board;
    board.Date = BoardDate(DateTime::UtcNow());
    board.Billboard = std::move(rows);
    return ToJson(board);
  }
}

}  // namespace

BuildReport Build(const engine::ObjectStore& store, const BuildOptions& options) {
  BuildReport report;
  std::error_code ec;
  std::filesystem::create_directories(options.work, ec);
  engine::StoreListing listing = store.ListNow("Quillmere/", engine::NetSettings{}, nullptr);
  if (!listing.result.ok()) {
    report.problems.push_back("listing failed: " + listing.result.Describe());
    return report;
  }

  std::map<std::string, Upload> identities;  // the latest identity object per user
  std::map<Group, std::vector<Upload>> results;
  for (const std::string& key : listing.keys) {
    std::vector<std::string> p = Split(key, '/');
    // Finished boards live under the same prefix but have five parts, as in
    // Quillmere/Total/Album/7/billboard, so they are dropped here and never read as uploads.
    if (p.size() < 6 || p[0] != "Quillmere") continue;
    auto y = Number(p[1], 2000, 9999), m = Number(p[2], 1, 12), d = Number(p[3], 1, 31);
    if (!y || !m || !d || *d > DateTime::DaysInMonth(*y, *m)) continue;  // boards and other objects
    const DateTime date(*y, *m, *d);
    const std::string& last = p.back();
    // A name of just ".json" is refused too, so user is never empty.
    if (last.size() <= 5 || last.compare(last.size() - 5, 5, ".json") != 0) continue;
    const std::string user = last.substr(0, last.size() - 5);
    // Two layouts count: Quillmere/2024/05/15/User/ann.json for an identity, and
    // Quillmere/2024/05/15/level/12/Week/ann.json for a result.
    if (p.size() == 6 && p[4] == "User") {
      Upload& slot = identities[user];
      // An empty key marks a slot that operator[] has just made. Otherwise the rule is that of
      // Latest: the later date wins, then the later key.
      if (slot.key.empty() || slot.date < date || (slot.date == date && slot.key < key)) slot = {key, date, user};
    } else if (p.size() == 8 && (p[4] == "level" || p[4] == "album") && (p[6] == "Week" || p[6] == "Total")) {
      auto id = Number(p[5], 1, 999999);
      if (!id) continue;
      results[{p[4], *id, p[6]}].push_back({key, date, user});
    }
  }

  std::map<std::string, UserInfo> people;
  for (auto& [user, u] : identities) {
    auto text = Fetch(store, u.key, options.work, report.problems);
    if (!text) continue;
    try {
      people[user] = ReadUserInfo(*text);
    } catch (const std::exception& e) {
      report.problems.push_back("skipped " + u.key + ": " + e.what());
    }
  }

  // Every board of an id that has uploads is written, so past weeks without uploads read empty.
  std::map<std::pair<std::string, int>, bool> ids;
  // The map serves as a set: an id with both Week and Total uploads appears once, and the bool is
  // not read.
  for (auto& [g, list] : results) ids[{g.kind, g.id}] = true;
  const DateTime thisWeek = WeekOf(options.today);
  // With today at Wednesday 15 May 2024, the weeks start on 13 May, 6 May and 29 April. An upload
  // of Sunday 12 May counts for the week of the 13th, as WeekOf moves it forward.
  struct Target {
    const char* name;
    std::optional<DateTime> week;  // nothing: all time
  } targets[] = {{"ThisWeek", thisWeek},
                 {"LastWeek", thisWeek.AddDays(-7)},
                 {"WeekBeforeLast", thisWeek.AddDays(-14)},
                 {"Total", std::nullopt}};

  bool failed = false;
  for (auto& [kindId, unused] : ids) {
    const auto& [kind, id] = kindId;
    for (const Target& t : targets) {
      // The three weekly boards share the Week uploads and are told apart by date below; the
      // all-time board reads only the Total uploads.
      const std::string period = t.week ? "Week" : "Total";
      std::vector<Upload> chosen;
      if (auto it = results.find({kind, id, period}); it != results.end())
        for (const Upload& u : it->second)
          if (!t.week || WeekOf(u.date) == *t.week) chosen.push_back(u);
      std::vector<LevelBillboardData> levelRows;
      std::vector<AlbumBillboardData> albumRows;
      for (const Upload* u : Latest(chosen)) {
        auto text = Fetch(store, u->key, options.work, report.problems);
        if (!text) continue;
        try {
          auto who = people.find(u->user);
          UserInfo identity = who != people.end() ? who->second : UserInfo{};
          // The id comes from the object's key, whatever the identity text says, so a user whose
          // identity is absent or unreadable still gets a row.
          identity.UserID = u->user;
          if (kind == "level") {
            LevelBillboardData row;
            *row.userInfo = identity;
            *row.SongInfo = ReadLevelInfo(*text);
            levelRows.push_back(std::move(row));
          } else {
            AlbumBillboardData row;
            *row.userInfo = identity;
            *row.albumInfo = ReadAlbumInfo(*text);
            albumRows.push_back(std::move(row));
          }
        } catch (const std::exception& e) {
          report.problems.push_back("skipped " + u->key + ": " + e.what());
        }
      }
      // Taken before the rows are moved into BoardText, which leaves these vectors unspecified.
      const size_t count = kind == "level" ? levelRows.size() : albumRows.size();
      const std::string json = kind == "level" ? BoardText(std::move(levelRows), options.rows)
                                               : BoardText(std::move(albumRows), options.rows);
      auto gz = engine::Gzip(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(json.data()), json.size()));
      const std::filesystem::path staged = options.work / "board.gz";
      std::string error;
      if (!engine::WriteFileAtomic(staged, std::string_view(reinterpret_cast<const char*>(gz.data()), gz.size()),
                                   &error)) {
        report.problems.push_back("cannot stage a board: " + error);
        failed = true;
        continue;
      }
      const std::string key = std::string("Quillmere/") + t.name + "/" + (kind == "level" ? "Level/" : "Album/") +
                              std::to_string(id) + "/billboard";
      engine::StoreResult put = store.PutNow(key, staged, engine::NetSettings{}, nullptr);
      if (!put.ok()) {
        report.problems.push_back("not written: " + put.Describe());
        failed = true;
        continue;
      }
      // Reports the rows kept, not those found: 250 results with a limit of 100 read as 100 rows.
      report.written.push_back(key + " (" + std::to_string(std::min(count, options.rows)) + " rows)");
    }
  }
  report.ok = !failed;
  return report;
}

}  // namespace boards
