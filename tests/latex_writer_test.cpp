#include "writers/latex_writer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "chase/input.h"
#include "explain/explain.h"
#include "writers/latex_form.h"
#include "support/generators.h"

namespace lossless {
namespace {

TEST(Latexform, HostileNames) {
  struct Case {
    std::string name;
    std::string want;
  } cases[] = {
      {"W", "W"},
      {"\\", "\\textbackslash{}"},
      {"\\input{/etc/passwd}", "\\textbackslash{}input\\{/etc/passwd\\}"},
      {"\\end{document}", "\\textbackslash{}end\\{document\\}"},
      {"{}", "\\{\\}"},
      {"$x^2$", "\\$x\\textasciicircum{}2\\$"},
      {"a&b", "a\\&b"},
      {"#1", "\\#1"},
      {"a_b", "a\\_b"},
      {"~", "\\textasciitilde{}"},
      {"50%", "50\\%"},
      {"<<x>>", "\\textless{}\\textless{}x\\textgreater{}\\textgreater{}"},
      {"|", "\\textbar{}"},
      {"\"q\"", "\\textquotedbl{}q\\textquotedbl{}"},
      {"``q''", "\\textasciigrave{}\\textasciigrave{}q\\textquotesingle{}\\textquotesingle{}"},
      {"!`?`", "!\\textasciigrave{}?\\textasciigrave{}"},
      {"[x]", "{[}x{]}"},
      {"a-b", "a-b"},
      {"--", "-{}-"},
      {"---", "-{}-{}-"},
      {"a,,b", "a,{},b"},
      {"a  b", "a~ b"},
      {"a   b", "a~~ b"},
      {std::string("\0", 1), "\\textbackslash{}x00"},
      {"\t\n\r", "\\textbackslash{}x09\\textbackslash{}x0A\\textbackslash{}x0D"},
      {"\x7F", "\\textbackslash{}x7F"},
      // Hungarian, Latin-1 and Latin Extended-A as they are.
      {"\xC5\x91\xC5\xB1\xC5\x90\xC5\xB0", "\xC5\x91\xC5\xB1\xC5\x90\xC5\xB0"},
      {"\xC3\xA9\xC3\x9F\xC2\xA7", "\xC3\xA9\xC3\x9F\xC2\xA7"},
      {"\xE2\x86\x92", "\xE2\x86\x92"},
      {"\xE2\x80\xA6", "\\ldots{}"},  // spaced, unlike three periods typed
      // Beyond T1, and not UTF-8, byte by byte.
      {"\xE4\xB8\xAD", "\\textbackslash{}xE4\\textbackslash{}xB8\\textbackslash{}xAD"},
      {"\xF0\x9F\x98\x80", "\\textbackslash{}xF0\\textbackslash{}x9F\\textbackslash{}x98"
                           "\\textbackslash{}x80"},
      {"\xC4\xA6", "\\textbackslash{}xC4\\textbackslash{}xA6"},
      {"\xC2\xAD", "\\textbackslash{}xC2\\textbackslash{}xAD"},
      {"\xFF", "\\textbackslash{}xFF"},
      {"\xC5", "\\textbackslash{}xC5"},
      {"\xC0\x80", "\\textbackslash{}xC0\\textbackslash{}x80"},
      {"\xED\xA0\x80", "\\textbackslash{}xED\\textbackslash{}xA0\\textbackslash{}x80"},
      {"\xC5\x91\xFF", "\xC5\x91\\textbackslash{}xFF"},
  };
  for (const Case& c : cases) EXPECT_EQ(latexform(c.name), c.want) << c.name;
}

// What in s is not plain text for LaTeX, or "": s must be letters only,
// every command one that prints a character, every group closed at once.
std::string notplain(std::string_view s) {
  static const char* const COMMANDS[] = {
      "\\textbackslash{}", "\\{", "\\}", "\\$", "\\&", "\\#", "\\_", "\\%",
      "\\textasciicircum{}", "\\textasciitilde{}", "\\textless{}", "\\textgreater{}",
      "\\textbar{}", "\\textquotedbl{}", "\\textquotesingle{}", "\\textasciigrave{}",
  };
  // The set signs, as math that prints one character, and the marks of a
  // word's copied text (ActualText), which print nothing.
  static const char* const SIGNS[] = {"$\\cup$", "$\\cap$", "$\\subseteq$", "$\\not\\subseteq$",
                                      "$\\emptyset$", "$\\neq$", "$-$", "$\\star$",
                                      "\\textsuperscript{+}",
                                      "\\ifdefined\\pdfliteral\\pdfliteral direct{EMC}\\fi{}"};
  const std::string_view span = "\\ifdefined\\pdfliteral\\pdfliteral direct{/Span<</ActualText<FEFF";
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t sign = 0;
    for (const char* w : SIGNS) {
      if (s.substr(i).rfind(w, 0) == 0) sign = std::string_view(w).size();
    }
    if (sign) {
      i += sign;
      continue;
    }
    if (s.substr(i).rfind(span, 0) == 0) {
      size_t j = i + span.size();
      while (j < s.size() && std::isxdigit(static_cast<unsigned char>(s[j]))) ++j;
      if (s.substr(j).rfind(">>>BDC}\\fi ", 0) != 0) return "an unclosed span at " + std::to_string(i);
      i = j + std::string_view(">>>BDC}\\fi ").size();
      continue;
    }
    if (c == '\\') {
      size_t n = 0;
      for (const char* command : COMMANDS) {
        if (s.substr(i).rfind(command, 0) == 0) n = std::string_view(command).size();
      }
      if (n == 0) return "a command at " + std::to_string(i);
      i += n;
    } else if (s.substr(i).rfind("{}", 0) == 0 || s.substr(i).rfind("{[}", 0) == 0 ||
               s.substr(i).rfind("{]}", 0) == 0) {
      i += s[i + 1] == '}' ? 2 : 3;
    } else if (c < 0x20 || c == 0x7F || std::string_view("{}$&#%^_[]\"'`|<>").find(s[i]) !=
                                             std::string_view::npos) {
      return "a special character at " + std::to_string(i);
    } else if (s.substr(i).rfind("--", 0) == 0 || s.substr(i).rfind(",,", 0) == 0) {
      return "a ligature at " + std::to_string(i);
    } else {
      ++i;
    }
  }
  return "";
}

TEST(Latexform, AnyBytesStayText) {
  std::mt19937 random(1234);
  // About half the bytes come from this set, so escapes, doubled marks and broken pieces of
  // multibyte characters often meet within a name of at most 11 bytes.
  const std::string special = "\\{}$&#%^_~<>|\"'`[]-, \t\n\x7F\x80\xC5\x91\xE4\xB8\xAD\xFF";
  for (int k = 0; k < 20000; ++k) {
    std::string s;
    for (size_t n = random() % 12; n > 0; --n) {
      s += random() % 2 ? special[random() % special.size()]
                        : static_cast<char>(random() % 256);
    }
    std::string form = latexform(s);
    ASSERT_EQ(notplain(form), "") << s << " -> " << form;
  }
}

// The worked example's document: its tableaux, marked as the page marks
// them, and the sentences of each language.
TEST(LatexWriter, WorkedExample) {
  std::istringstream in("W, X\nY, Z\nW, X, Y\n\nW -> Z\nY -> Z\n");
  Input input = readinput(in);
  std::ostringstream english, hungarian;
  ExplainOptions o;
  EXPECT_TRUE(explain(input, {{"latex", &english}}, o));
  o.language = Language::hungarian;
  EXPECT_TRUE(explain(input, {{"latex", &hungarian}}, o));
  const std::string doc = english.str();
  const char* const want[] = {
      "\\documentclass[a4paper]{article}\n",
      "\\usepackage{cmap}\n\\usepackage[T1]{fontenc}\n",
      "\\usepackage[english]{babel}\n",
      "\\section*{Lossless-join test}\n",
      // The initial tableau.
      "\\begin{tabular}{r|cccc|l}\nrow & W & X & Y & Z & schema \\\\\n\\hline\n"
      "1 & \\textbf{a} & \\textbf{a} & b\\textsubscript{1} & b\\textsubscript{1} & W,X \\\\\n"
      "2 & b\\textsubscript{2} & b\\textsubscript{2} & \\textbf{a} & \\textbf{a} & Y,Z \\\\\n"
      "3 & \\textbf{a} & \\textbf{a} & \\textbf{a} & b\\textsubscript{3} & W,X,Y \\\\\n"
      "\\end{tabular}}\n% end of tableau\n",
      "\\subsubsection*{Pass 1}\n\n",
      "W-\\textgreater{}Z: rows 1 and 3 agree on W (a); Z: b\\textsubscript{3} becomes "
      "b\\textsubscript{1} (row 3).\n\n",
      // After the first step: rows 1 and 3 agree on W, Z changed in row 3.
      "$\\triangleright$\\,1 & \\underline{\\textbf{a}} & \\textbf{a} & b\\textsubscript{1} & "
      "b\\textsubscript{1} & W,X \\\\\n"
      "2 & b\\textsubscript{2} & b\\textsubscript{2} & \\textbf{a} & \\textbf{a} & Y,Z \\\\\n"
      "$\\triangleright$\\,3 & \\underline{\\textbf{a}} & \\textbf{a} & \\textbf{a} & "
      "\\fbox{b\\textsubscript{1}} & W,X,Y \\\\\n",
      // The final tableau, row 3 all a.
      "$\\star$\\,3 & \\textbf{a} & \\textbf{a} & \\textbf{a} & \\textbf{a} & W,X,Y \\\\\n",
      "\\textbf{Verdict: lossless.}\n\n",
      // Every section, as the text has them, each line a sentence.
      "\\subsection*{Dependency preservation}\n\n",
      "t1 = (a,~a,~a,~a), t2 = (a,~b,~b,~b) over (W,~X,~Y,~Z).",
      "Pass 1, schema 2 (Y,\\allowbreak{}Z): H $\\cap$ S = \\{Y\\}, (H $\\cap$ "
      "S)\\textsuperscript{+} $\\cap$ S adds \\{Z\\}, H := \\{Y, Z\\}.\\par}\n",
      "\\textbf{Answer: the decomposition does not preserve the dependencies; lost: "
      "W-\\textgreater{}Z (dependency 1).}\n\n",
      "\\subsection*{Two-schema rule}\n\n",
      "\\subsection*{Keys}\n\n",
      "\\subsection*{Repair}\n\n",
      "\\textbf{Answer: no repair needed.}\n\n",
      "\\subsection*{Minimal cover}\n\n", "\\subsection*{Normal forms}\n\n",
      "\\subsection*{3NF synthesis}\n\n", "\\subsection*{BCNF decomposition}\n\n",
      "\\end{document}\n",
  };
  size_t at = 0;
  for (const char* w : want) {
    size_t found = doc.find(w, at);
    ASSERT_NE(found, std::string::npos) << w << "\nin\n" << doc;
    at = found;
  }
  EXPECT_EQ(doc.compare(doc.size() - 15, 15, "\\end{document}\n"), 0);
  EXPECT_NE(hungarian.str().find("\\subsection*{BCNF-re bontás}\n"), std::string::npos);
  EXPECT_EQ(doc.find("\\section*"), doc.rfind("\\section*"));
  // --sections chooses, as in the text.
  ExplainOptions keys;
  std::string wrong;
  ASSERT_TRUE(parsesections("keys", keys.sections, wrong));
  std::ostringstream chosen;
  explain(input, {{"latex", &chosen}}, keys);
  EXPECT_EQ(chosen.str().find("\\begin{tabular}"), std::string::npos);
  EXPECT_EQ(chosen.str().find("Dependency preservation"), std::string::npos);
  EXPECT_NE(chosen.str().find("\\subsection*{Keys}"), std::string::npos);
  EXPECT_NE(hungarian.str().find("\\usepackage[magyar]{babel}\n"), std::string::npos);
  EXPECT_NE(hungarian.str().find("\\textbf{Eredmény: veszteségmentes.}"), std::string::npos);
  EXPECT_NE(hungarian.str().find("\\subsubsection*{1. kör}"), std::string::npos);

  // Written again from a kept explanation, in the other language, the same.
  Explanation kept;
  std::ostringstream none;
  explain(input, {{"text", &none}}, ExplainOptions(), &kept);
  std::ostringstream again;
  EXPECT_TRUE(rewrite(kept, {{"latex", &again}}, Language::hungarian));
  EXPECT_EQ(again.str(), hungarian.str());
}

// Past the tableaux repeated and the steps shown, a document says what it
// leaves out, as the page does.
TEST(LatexWriter, Bounded) {
  std::string text;
  for (int k = 0; k < 41; ++k) text += "A" + std::to_string(k) + ",A" + std::to_string(k + 1) + "\n";
  text += "\n";
  for (int k = 40; k >= 0; --k) text += "A" + std::to_string(k) + "->A" + std::to_string(k + 1) + "\n";
  std::istringstream in(text);
  Input input = readinput(in);
  std::ostringstream doc;
  explain(input, {{"latex", &doc}});
  auto count = [](const std::string& s, const std::string& what) {
    size_t n = 0;
    for (size_t at = 0; (at = s.find(what, at)) != std::string::npos; ++at) ++n;
    return n;
  };
  // 41 rows: the initial and the final tableau only, each as a tabular of
  // 40 rows and one of 1, which a page holds; 42 columns of names, in three
  // blocks side by side, each under the row column.
  EXPECT_EQ(count(doc.str(), "% tableau\n"), 2u);
  EXPECT_EQ(count(doc.str(), "\\begin{tabular}"), 12u);
  EXPECT_EQ(count(doc.str(), "\\hline\n41 & "), 6u);
  EXPECT_EQ(count(doc.str(), "\nrow & A0 & "), 4u);

  std::string many = "A,B\n";
  for (int k = 0; k < 1200; ++k) many += "X" + std::to_string(k) + ",A\n";
  many += "\nA->B\n";
  std::istringstream in2(many);
  std::ostringstream doc2;
  explain(readinput(in2), {{"latex", &doc2}});
  EXPECT_NE(doc2.str().find("200 more steps are not shown in this document."), std::string::npos);
}

// A ring of 40 names with every dependency between them: a small tableau
// and thousands of steps. The tableau follows the steps only through the
// first 4 MB, which a sentence says; the final tableau is still there.
TEST(LatexWriter, RepeatedTableauxWithinTheirBytes) {
  std::string text = ringsteps(40);
  std::istringstream in(text);
  std::ostringstream doc;
  explain(readinput(in), {{"latex", &doc}});
  const std::string& d = doc.str();
  EXPECT_LT(d.size(), (8u << 20) + 2 * text.size());
  size_t from = d.find("on the tableau is not repeated after each step, so that the document");
  ASSERT_NE(from, std::string::npos);
  EXPECT_EQ(d.find("% tableau\n", from), d.rfind("% tableau\n"));
  EXPECT_NE(d.find("\\end{document}"), std::string::npos);
}

}  // namespace
}  // namespace lossless
