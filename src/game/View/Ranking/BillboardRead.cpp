// The readers of the leaderboard records: the text is read once, straight into the rows (no document
// tree in between). A property that comes twice counts as its last value; a null property keeps
// the default. Any text that is not JSON reads as "not JSON", even where a wrong value came earlier.
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "View/Ranking/BillboardRowResult.h"
#include "View/Ranking/QuillmereBillboard.h"

namespace QuillmereBillboard {

namespace {

using json = nlohmann::json;

// A record's property the reader fills: its name (for errors) and where it goes.
struct Field {
  enum class Type { Text, Whole, Flag } type = Type::Text;
  const char* name = "";
  void* at = nullptr;
};

template <class T>
Field FieldOf(const char* name, T& at) {
  if constexpr (std::is_same_v<T, std::string>) return {Field::Type::Text, name, &at};
  if constexpr (std::is_same_v<T, int>) return {Field::Type::Whole, name, &at};
  if constexpr (std::is_same_v<T, bool>) return {Field::Type::Flag, name, &at};
}

// The one of `fields` named `k`, if any.
bool Pick(std::string_view k, Field& out, std::initializer_list<Field> fields) {
  for (const Field& f : fields)
    if (k == f.name) {
      out = f;
      return true;
    }
  return false;
}
bool FieldNamed(UserInfo& v, std::string_view k, Field& out) {
  return Pick(k, out,
              {FieldOf("UserID", v.UserID), FieldOf("UserName", v.UserName), FieldOf("Country", v.Country),
               FieldOf("Head", v.Head), FieldOf("IsVIP", v.IsVIP)});
}
bool FieldNamed(LevelInfo& v, std::string_view k, Field& out) {
  return Pick(k, out,
              {FieldOf("ItemFlag", v.ItemFlag), FieldOf("Achievement", v.Achievement), FieldOf("Stars", v.Stars),
               FieldOf("Point", v.Point)});
}
bool FieldNamed(AlbumInfo& v, std::string_view k, Field& out) {
  return Pick(k, out, {FieldOf("Stars", v.Stars), FieldOf("Point", v.Point), FieldOf("Achievement", v.Achievement)});
}

// What the whole text is: a board, a list of rows, or one record.
enum class Top { Board, Rows, User, Result };

// The records of one text, as the reader fills them.
template <class Row>
struct Parsed {
  std::string date;
  std::vector<Row> rows;
  UserInfo user;
  typename RowResult<Row>::Record result;
};

// Event handler of the library's streaming parser: follows where in the record layout the parser is
// and writes each value into its place; values of unknown properties are passed over whole.
template <class Row>
class Reader {
 public:
  using Record = typename RowResult<Row>::Record;

  Reader(Top top, const char* what, Parsed<Row>& out) : top_(top), what_(what), out_(out) {}

  bool null() { return Scalar(Kind::Null); }
  bool boolean(bool v) {
    flag_ = v;
    return Scalar(Kind::Flag);
  }
  bool number_integer(int64_t v) {
    whole_ = v;
    return Scalar(Kind::Whole);
  }
  bool number_unsigned(uint64_t v) {
    whole_ = v > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(v);
    return Scalar(Kind::Whole);
  }
  bool number_float(double, const std::string&) { return Scalar(Kind::Other); }
  bool string(std::string& v) {
    text_ = &v;
    return Scalar(Kind::Text);
  }
  bool binary(json::binary_t&) { return Scalar(Kind::Other); }
  bool start_object(std::size_t) { return Open(false); }
  bool start_array(std::size_t) { return Open(true); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(std::string& k) {
    if (Passing()) return true;
    pending_ = Slot::Skip;
    switch (stack_.back()) {
      case In::Board:
        if (k == "Date") pending_ = Slot::Date;
        if (k == "Billboard") pending_ = Slot::RowList;
        break;
      case In::OneRow:
        if (k == "UserInfo") pending_ = Slot::User;
        if (k == RowResult<Row>::kName) pending_ = Slot::Result;
        break;
      case In::User:
        if (FieldNamed(*user_, k, field_)) pending_ = Slot::Field;
        break;
      case In::Result:
        if (FieldNamed(*result_, k, field_)) pending_ = Slot::Field;
        break;
      case In::RowList:
        break;
    }
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
    notJson_ = true;
    return false;
  }

  bool notJson() const { return notJson_; }
  const std::string& error() const { return error_; }

 private:
  enum class Kind { Null, Flag, Whole, Text, Other };
  // Where the next value goes.
  enum class Slot { Skip, Top, RowList, OneRow, User, Result, Date, Field };
  // The containers of the layout the parser is in.
  enum class In { Board, RowList, OneRow, User, Result };

  // Nothing more is read after a wrong value (the rest is only checked to be JSON), nor inside the
  // value of an unknown property.
  bool Passing() const { return !error_.empty() || skip_ > 0; }
  void Fail(std::string why) { error_ = std::move(why); }
  Row& CurrentRow() { return out_.rows.back(); }
  std::string NotAnObject(const char* name) const { return std::string(name) + " is not an object"; }

  // The value after a finished one: the next row inside the row list, else whatever the next
  // property says.
  void Next() { pending_ = !stack_.empty() && stack_.back() == In::RowList ? Slot::OneRow : Slot::Skip; }
  void Push(In in) {
    stack_.push_back(in);
    Next();
  }

  // Why a value of the wrong kind (not null) cannot go where the next value goes.
  std::string WrongKind() const {
    switch (pending_) {
      case Slot::Top:
        return top_ == Top::Rows ? "Billboard is not a list" : NotAnObject(what_);
      case Slot::RowList:
        return "Billboard is not a list";
      case Slot::OneRow:
        return "a row is not an object";
      case Slot::User:
        return NotAnObject("UserInfo");
      case Slot::Result:
        return NotAnObject(RowResult<Row>::kName);
      case Slot::Date:
        return "Date is not a text";
      case Slot::Field:
        switch (field_.type) {
          case Field::Type::Text:
            return field_.name + std::string(" is not a text");
          case Field::Type::Whole:
            return field_.name + std::string(" is not a whole number");
          case Field::Type::Flag:
            return field_.name + std::string(" is not true or false");
        }
        break;
      case Slot::Skip:
        break;
    }
    return "";
  }

  // A null puts back the default (where a null may stand).
  void Null() {
    switch (pending_) {
      case Slot::Top:
        if (top_ == Top::User || top_ == Top::Result) Fail(WrongKind());
        break;
      case Slot::RowList:
        out_.rows.clear();
        break;
      case Slot::OneRow:
        Fail("a row is null");
        break;
      case Slot::User:
        *CurrentRow().userInfo = UserInfo();
        break;
      case Slot::Result:
        *RowResult<Row>::Of(CurrentRow()) = Record();
        break;
      case Slot::Date:
        out_.date.clear();
        break;
      case Slot::Field:
        if (field_.type == Field::Type::Text) *static_cast<std::string*>(field_.at) = std::string();
        if (field_.type == Field::Type::Whole) *static_cast<int*>(field_.at) = 0;
        if (field_.type == Field::Type::Flag) *static_cast<bool*>(field_.at) = false;
        break;
      case Slot::Skip:
        break;
    }
  }

  bool Scalar(Kind kind) {
    if (Passing()) return true;
    const bool text = kind == Kind::Text;
    const Field::Type type = field_.type;
    if (kind == Kind::Null)
      Null();
    else if (pending_ == Slot::Date && text)
      out_.date = *text_;
    else if (pending_ == Slot::Field && type == Field::Type::Text && text)
      *static_cast<std::string*>(field_.at) = *text_;
    else if (pending_ == Slot::Field && type == Field::Type::Flag && kind == Kind::Flag)
      *static_cast<bool*>(field_.at) = flag_;
    else if (pending_ == Slot::Field && type == Field::Type::Whole && kind == Kind::Whole)
      SetWhole();
    else if (pending_ != Slot::Skip)
      Fail(WrongKind());
    Next();
    return true;
  }

  void SetWhole() {
    if (whole_ < INT32_MIN || whole_ > INT32_MAX)
      Fail(field_.name + std::string(" is out of range"));
    else
      *static_cast<int*>(field_.at) = static_cast<int>(whole_);
  }

  // The start of an object or a list.
  bool Open(bool list) {
    if (!error_.empty()) return true;
    if (skip_ > 0 || pending_ == Slot::Skip) {
      ++skip_;
      return true;
    }
    const bool wantsList = pending_ == Slot::RowList || (pending_ == Slot::Top && top_ == Top::Rows);
    if (list != wantsList || pending_ == Slot::Date || pending_ == Slot::Field) {
      Fail(WrongKind());
      return true;
    }
    switch (pending_) {
      case Slot::Top:
        if (top_ == Top::User) user_ = &out_.user;
        if (top_ == Top::Result) result_ = &out_.result;
        Push(top_ == Top::Rows    ? In::RowList
             : top_ == Top::Board ? In::Board
             : top_ == Top::User  ? In::User
                                  : In::Result);
        break;
      case Slot::RowList:
        out_.rows.clear();
        Push(In::RowList);
        break;
      case Slot::OneRow:
        out_.rows.emplace_back();
        Push(In::OneRow);
        break;
      case Slot::User:
        user_ = CurrentRow().userInfo.get();
        *user_ = UserInfo();
        Push(In::User);
        break;
      case Slot::Result:
        result_ = RowResult<Row>::Of(CurrentRow()).get();
        *result_ = Record();
        Push(In::Result);
        break;
      case Slot::Date:
      case Slot::Field:
      case Slot::Skip:
        break;
    }
    return true;
  }

  bool Close() {
    if (!error_.empty()) return true;
    if (skip_ > 0) {
      if (--skip_ == 0) Next();
      return true;
    }
    stack_.pop_back();
    Next();
    return true;
  }

  Top top_;
  const char* what_;
  Parsed<Row>& out_;
  Slot pending_ = Slot::Top;
  std::vector<In> stack_;
  int skip_ = 0;  // depth within a value passed over
  Field field_;
  UserInfo* user_ = nullptr;
  Record* result_ = nullptr;
  bool flag_ = false;
  int64_t whole_ = 0;
  const std::string* text_ = nullptr;
  bool notJson_ = false;
  std::string error_;
};

[[noreturn]] void Fail(const std::string& why) { throw std::runtime_error("leaderboard record: " + why); }

template <class Row>
Parsed<Row> Read(std::string_view text, Top top, const char* what) {
  Parsed<Row> out;
  Reader<Row> reader(top, what, out);
  json::sax_parse(text.begin(), text.end(), &reader);
  if (reader.notJson()) Fail("not JSON");
  if (!reader.error().empty()) Fail(reader.error());
  return out;
}

template <class Board>
Board BoardFrom(std::string_view text) {
  using Row = typename decltype(Board::Billboard)::value_type;
  auto parsed = Read<Row>(text, Top::Board, "a board");
  Board board;
  board.Date = std::move(parsed.date);
  board.Billboard = std::move(parsed.rows);
  return board;
}

}  // namespace

UserInfo ReadUserInfo(std::string_view text) {
  return std::move(Read<LevelBillboardData>(text, Top::User, "a user").user);
}
LevelInfo ReadLevelInfo(std::string_view text) {
  return Read<LevelBillboardData>(text, Top::Result, "a song result").result;
}
AlbumInfo ReadAlbumInfo(std::string_view text) {
  return Read<AlbumBillboardData>(text, Top::Result, "an album result").result;
}
LevelBillboard ReadLevelBillboard(std::string_view text) { return BoardFrom<LevelBillboard>(text); }
AlbumBillboard ReadAlbumBillboard(std::string_view text) { return BoardFrom<AlbumBillboard>(text); }
std::vector<LevelBillboardData> ReadLevelRows(std::string_view text) {
  return std::move(Read<LevelBillboardData>(text, Top::Rows, "").rows);
}
std::vector<AlbumBillboardData> ReadAlbumRows(std::string_view text) {
  return std::move(Read<AlbumBillboardData>(text, Top::Rows, "").rows);
}

}  // namespace QuillmereBillboard
