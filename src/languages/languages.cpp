// The list of languages. A row says what a language is called (its code,
// its name in itself, its Windows id) and where its sentences are: the table
// of its own file, words_CODE.cpp. A language more is that file and a row.

#include "languages/languages.h"

#include <ostream>
#include <string_view>
#include <vector>

#include "languages/words.h"

namespace lossless {

// The tables of the languages' files.
extern const Words ENGLISH;
extern const Words HUNGARIAN;

struct LanguageRow {
  const char* code;
  const char* name;
  const Words* words;
  unsigned windowsid;
};

namespace {

// The first is the default.
constexpr LanguageRow LIST[] = {
    {"en", "English", &ENGLISH, 0x09},   // LANG_ENGLISH
    {"hu", "magyar", &HUNGARIAN, 0x0E},  // LANG_HUNGARIAN
};

constexpr const LanguageRow* rowcoded(std::string_view code) {
  for (const LanguageRow& row : LIST) {
    if (code == row.code) return &row;
  }
  return nullptr;
}

}  // namespace

const Language Language::english(rowcoded("en"));
const Language Language::hungarian(rowcoded("hu"));

std::optional<Language> Language::named(std::string_view code) {
  const LanguageRow* row = rowcoded(code);
  if (!row) return std::nullopt;
  return Language(row);
}

const char* Language::code() const { return row_->code; }
const char* Language::name() const { return row_->name; }
unsigned Language::windowsid() const { return row_->windowsid; }
const Words& Language::words() const { return *row_->words; }

const std::vector<Language>& languages() {
  static const std::vector<Language> list = [] {
    std::vector<Language> all;
    for (const LanguageRow& row : LIST) all.push_back(Language(&row));
    return all;
  }();
  return list;
}

Language languagefor(const char* lc_all, const char* lc_messages, const char* lang) {
  for (const char* v : {lc_all, lc_messages, lang}) {
    if (!v || !*v) continue;
    std::string_view locale = v;
    for (Language l : languages()) {
      if (locale.substr(0, std::string_view(l.code()).size()) == l.code()) return l;
    }
    break;
  }
  return languages().front();
}

std::ostream& operator<<(std::ostream& out, Language language) {
  return out << language.code();
}

}  // namespace lossless
