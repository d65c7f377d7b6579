#pragma once
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// An argument of a Java call: Java String, int or boolean.
using JavaArg = std::variant<std::string, int, bool>;
using JavaArgs = std::vector<JavaArg>;

// A reference to an object that lives on the host side.
struct JavaObjectRef {
  std::string className;
  std::string id;
  bool operator==(const JavaObjectRef&) const = default;
};

// What a Java call or field read gives back: nothing (void or Java null), a text, an int, a bool or
// an object reference.
using JavaReturn = std::variant<std::monostate, std::string, int, bool, JavaObjectRef>;

// A failed Java call: no host, an unknown class, method or field, a wrong result type, or an
// exception thrown on the host side.
class JavaException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Text form of an argument as the host log shows it.
std::string JavaArgText(const JavaArg& a);

// Result conversions; each throws JavaException when the result has another type.
// A void or null result reads as "" (text) resp. false (bool) resp. 0 (int).
std::string JavaReturnString(const JavaReturn& r);
bool JavaReturnBool(const JavaReturn& r);
int JavaReturnInt(const JavaReturn& r);

}  // namespace engine
