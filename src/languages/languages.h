// The languages the explanation is written in, and which one the
// environment asks for: part of the explanation's interface (explain.h).
// Every program and the page take their languages from this one list.

#ifndef LOSSLESS_LANGUAGES_LANGUAGES_H_
#define LOSSLESS_LANGUAGES_LANGUAGES_H_

#include <iosfwd>
#include <optional>
#include <string_view>
#include <vector>

namespace lossless {

struct LanguageRow;
struct Words;

// A language of the explanation: always a row of the list of languages.
class Language {
 public:
  // The rows that callers name.
  static const Language english;
  static const Language hungarian;

  // The language of the list whose code is code.
  static std::optional<Language> named(std::string_view code);

  // What --lang and the page take, and what begins a locale that asks for
  // it ("hu" for hu_HU.UTF-8); also the page's lang attribute.
  const char* code() const;
  // The language's name in itself, for a menu.
  const char* name() const;
  // Its primary language id on Windows (PRIMARYLANGID), 0 for none.
  unsigned windowsid() const;
  // Its sentences.
  const Words& words() const;

  friend bool operator==(Language a, Language b) { return a.row_ == b.row_; }
  friend bool operator!=(Language a, Language b) { return a.row_ != b.row_; }

 private:
  friend const std::vector<Language>& languages();
  constexpr explicit Language(const LanguageRow* row) : row_(row) {}
  const LanguageRow* row_;
};

// Every language, in the order a menu offers them; the first is the
// default.
const std::vector<Language>& languages();

// The language the environment asks for: that of the first of the three
// variables that is set (not null, not empty), when a language's code
// begins it; else the default.
Language languagefor(const char* lc_all, const char* lc_messages, const char* lang);

// The language's code, for messages.
std::ostream& operator<<(std::ostream& out, Language language);

}  // namespace lossless

#endif  // LOSSLESS_LANGUAGES_LANGUAGES_H_
