// The list of languages: each row is what --lang takes, what a locale asks
// for, what the usage lists and what the page says it is written in, and
// each writes its own sentences.

#include "languages/languages.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "explain/explain.h"

namespace lossless {
namespace {

namespace fs = std::filesystem;

// Three schemas, a blank line, then two dependencies. The in-process run and the file given to the
// program hold these same bytes, so their outputs can be compared whole.
const char* const INPUT = "W, X\nY, Z\nW, X, Y\n\nW -> Z\nY -> Z\n";

// Runs explain in this process, which writes the text and the page in one call, and returns the
// one asked for. The tests hold the program's output to the text it returns.
std::string explained(Language language, bool page) {
  std::istringstream in(INPUT);
  std::ostringstream text, html;
  ExplainOptions o;
  o.language = language;
  explain(readinput(in), text, &html, o);
  return page ? html.str() : text.str();
}

// What lossless-explain writes on standard output for arguments (each
// quoted for the shell) with environment (assignments), none of the
// locale variables set otherwise.
std::string lossless_explain(const std::string& environment, const std::string& arguments) {
  // The -u options come before the assignments, so a LANG given in environment still takes effect.
  // Standard error is merged into the output, so a usage message sent there is caught as well.
  std::string command = "env -u LC_ALL -u LC_MESSAGES -u LANG " + environment + " '" +
                        LOSSLESS_EXPLAIN_EXE + "' " + arguments + " 2>&1";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  // The failure is returned as text, so the comparison that follows fails and shows the command.
  if (!pipe) return "cannot run " + command;
  char buffer[4096];
  // Appending by count keeps zero bytes, and the loop ends at the first read of nothing.
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  pclose(pipe);
  return out;
}

class Languages : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's directory.
    dir_ = fs::temp_directory_path() / ("lossless-languages-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
    // closed before a test starts the program on it.
    std::ofstream(dir_ / "in.txt", std::ios::binary) << INPUT;
  }
  void TearDown() override {
    std::error_code ec;
    // With an error code passed, a failed removal is ignored instead of throwing out of the
    // teardown.
    fs::remove_all(dir_, ec);
  }
  std::string input() const { return "'" + (dir_ / "in.txt").string() + "'"; }

  fs::path dir_;
};

TEST_F(Languages, EveryRowIsWhatTheProgramAndTheEnvironmentTake) {
  std::string help = lossless_explain("", "--help");
  std::string usage = help.substr(0, help.find('\n'));
  std::set<std::string> texts;
  for (Language l : languages()) {
    std::string code = l.code();
    SCOPED_TRACE(code);
    ASSERT_TRUE(Language::named(code));
    EXPECT_EQ(*Language::named(code), l);
    // These strings must be named: the cases below keep only pointers into them.
    const std::string full = code + "_XX.UTF-8", country = code + "_XX", utf8 = code + ".UTF-8";
    // The values of LC_ALL, LC_MESSAGES and LANG in the order they are asked, null for unset. An
    // empty value is passed over like an unset one, and the first that remains decides: in the
    // last row LC_ALL wins over two "C"s.
    struct Case {
      const char* all;
      const char* messages;
      const char* lang;
    } cases[] = {
        {nullptr, nullptr, code.c_str()},
        {nullptr, nullptr, full.c_str()},
        {"", "", country.c_str()},
        {nullptr, full.c_str(), "C"},
        {utf8.c_str(), "C", "C"},
    };
    for (const Case& c : cases) {
      EXPECT_EQ(languagefor(c.all, c.messages, c.lang), l)
          << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " " << c.lang;
    }
    std::string text = explained(l, false);
    // Equal texts fall together in the set, so two languages that wrote the same would leave it
    // smaller than the list.
    texts.insert(text);
    EXPECT_EQ(lossless_explain("", "--lang " + code + " " + input()), text);
    EXPECT_EQ(lossless_explain("", "--lang=" + code + " " + input()), text);
    EXPECT_EQ(lossless_explain("LANG=" + code + "_XX.UTF-8", input()), text);
    EXPECT_EQ(explained(l, true).find("<!DOCTYPE html>\n<html lang=\"" + code + "\">\n"), 0u);
    EXPECT_NE(usage.find(code), std::string::npos) << usage;
  }
  // Each its own sentences.
  EXPECT_EQ(texts.size(), languages().size());
  // The usage lists the codes and no more: --lang takes nothing else.
  std::string codes = usage.substr(usage.find("[--lang ") + 8);
  codes = codes.substr(0, codes.find(']'));
  std::set<std::string> listed;
  // For "en|hu", bar is 2 and gives "en", then at is 3, bar is capped at 5 and gives "hu", and at
  // 6 ends the loop. The <= lets a trailing bar yield an empty code, which the check below
  // rejects.
  for (size_t at = 0; at <= codes.size();) {
    size_t bar = std::min(codes.find('|', at), codes.size());
    listed.insert(codes.substr(at, bar - at));
    at = bar + 1;
  }
  EXPECT_EQ(listed.size(), languages().size()) << usage;
  for (const std::string& code : listed) EXPECT_TRUE(Language::named(code)) << code;
}

TEST_F(Languages, TheFirstIsTheDefault) {
  Language first = languages().front();
  EXPECT_EQ(first, Language::english);
  EXPECT_EQ(ExplainOptions().language, first);
  // "h" is only the beginning of a code, so it must not select Hungarian.
  for (const char* locale : {"C", "POSIX", "xx_YY.UTF-8", "h"}) {
    EXPECT_EQ(languagefor(nullptr, nullptr, locale), first) << locale;
  }
  EXPECT_EQ(languagefor(nullptr, nullptr, nullptr), first);
  EXPECT_EQ(lossless_explain("LANG=C", input()), explained(first, false));
  EXPECT_FALSE(Language::named("xx"));
  EXPECT_FALSE(Language::named(""));
  EXPECT_NE(lossless_explain("", "--lang xx " + input()).find("usage: lossless-explain"),
            std::string::npos);
}

TEST(LanguageList, CodesAndNamesAreDistinct) {
  std::set<std::string> codes, names;
  for (Language l : languages()) {
    codes.insert(l.code());
    names.insert(l.name());
    EXPECT_FALSE(std::string(l.code()).empty());
    // Lower-case letters only: the codes stand unquoted in shell commands and between bars in the
    // usage.
    EXPECT_EQ(std::string(l.code()).find_first_not_of("abcdefghijklmnopqrstuvwxyz"),
              std::string::npos)
        << l.code();
    EXPECT_FALSE(std::string(l.name()).empty());
  }
  EXPECT_EQ(codes.size(), languages().size());
  EXPECT_EQ(names.size(), languages().size());
  EXPECT_STREQ(Language::english.code(), "en");
  EXPECT_STREQ(Language::hungarian.code(), "hu");
}

}  // namespace
}  // namespace lossless
