#include "explain/explain.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <random>
#include <sstream>
#include <string>

#include "explain/visible.h"
#include "languages/words.h"
#include "languages/words_hu.h"
#include "support/explanation_check.h"
#include "support/generators.h"
#include "support/golden.h"

namespace lossless {
namespace {

using namespace std::string_literals;

Input parse(const std::string& text) {
  std::istringstream in(text);
  return readinput(in);
}

ExplainOptions in(Language language) {
  ExplainOptions o;
  o.language = language;
  return o;
}

// The options with the lossless section alone: the chase's explanation,
// which these tests hold; the other sections are exercise_test.cpp's.
ExplainOptions chaseonly(ExplainOptions o = ExplainOptions()) {
  std::string wrong;
  parsesections("lossless", o.sections, wrong);
  return o;
}

// The whole text, every section.
std::string wholetext(const std::string& input, const ExplainOptions& o = ExplainOptions()) {
  std::ostringstream out;
  explain(parse(input), out, nullptr, o);
  return out.str();
}

std::string text(const std::string& input, const ExplainOptions& o = ExplainOptions()) {
  return wholetext(input, chaseonly(o));
}

std::string page(const std::string& input, const ExplainOptions& o = ExplainOptions()) {
  std::ostringstream out, html;
  explain(parse(input), out, &html, chaseonly(o));
  return html.str();
}

size_t occurrences(const std::string& s, const std::string& what) {
  size_t n = 0;
  for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
  return n;
}

const char* const WORKED = "W, X\nY, Z\nW, X, Y\n\nW -> Z\nY -> Z\n";

// Two rows that differ in twelve right columns: one step of ten columns
// and two more.
const char* const WIDESTEP =
    "K,C1,C2,C3,C4,C5,C6,C7,C8,C9,C10,C11,C12\nK,X\nY\n\n"
    "K->C12,C11,C10,C9,C8,C7,C6,C5,C4,C3,C2,C1\n";

TEST(Explain, WorkedExampleInBothLanguages) {
  EXPECT_EQ(wholetext(WORKED), WORKEDEXPLANATION);
  EXPECT_EQ(wholetext(WORKED, in(Language::english)), WORKEDEXPLANATION);
  EXPECT_EQ(wholetext(WORKED, in(Language::hungarian)), WORKEDHUNGARIAN);
}

// A textbook's lossy decomposition (EMP_PROJ into EMP_LOCS and EMP_PROJ1):
// the columns in the order the exercise writes them, and the
// counterexample worked out.
const char* const EMPPROJ =
    "ENAME, PLOCATION\nSSN, PNUMBER, HOURS, PNAME, PLOCATION\n\n"
    "SSN -> ENAME\nPNUMBER -> PNAME, PLOCATION\nSSN, PNUMBER -> HOURS\n";

TEST(Explain, LossyTextbookExampleWithItsCounterexample) {
  EXPECT_EQ(text(EMPPROJ),
            "2 schemas, 6 attributes, 3 dependencies\n"
            "symbols: a = the distinguished symbol of the column, bN = row N's own symbol; "
            "of two symbols made equal the smaller stays (a < b1 < b2 < ...) and replaces the other "
            "in every cell of the column that holds it, so a step may change rows beside its two\n"
            "initial tableau\n"
            "row  ENAME  PLOCATION  SSN  PNUMBER  HOURS  PNAME  schema\n"
            "1    a      a          b1   b1       b1     b1     ENAME,PLOCATION\n"
            "2    b2     a          a    a        a      a      SSN,PNUMBER,HOURS,PNAME,PLOCATION\n"
            "pass 1\n"
            "no dependency changes the tableau\n"
            "final tableau\n"
            "row  ENAME  PLOCATION  SSN  PNUMBER  HOURS  PNAME  schema\n"
            "1    a      a          b1   b1       b1     b1     ENAME,PLOCATION\n"
            "2    b2     a          a    a        a      a      SSN,PNUMBER,HOURS,PNAME,PLOCATION\n"
            "counterexample: read the final tableau as a relation r, a tuple per row and each "
            "symbol a value; r satisfies every dependency\n"
            "  r(ENAME,PLOCATION,SSN,PNUMBER,HOURS,PNAME):\n"
            "    (a, a, b1, b1, b1, b1)\n"
            "    (b2, a, a, a, a, a)\n"
            "  projection of r onto schema 1 (ENAME,PLOCATION): (a, a), (b2, a)\n"
            "  projection of r onto schema 2 (SSN,PNUMBER,HOURS,PNAME,PLOCATION): "
            "(b1, b1, b1, b1, a), (a, a, a, a, a)\n"
            "  one tuple of each projection, all a: (a, a) of schema 1, (a, a, a, a, a) of "
            "schema 2; their join is (a, a, a, a, a, a)\n"
            "  r does not hold (a, a, a, a, a, a): the join of the projections is more than r, "
            "so the decomposition loses information\n"
            "verdict: lossy\n");
  EXPECT_EQ(text(EMPPROJ, in(Language::hungarian)),
            "2 séma, 6 attribútum, 3 függőség\n"
            "jelölés: a = az oszlop megkülönböztetett szimbóluma, bN = az N. sor saját (nem "
            "megkülönböztetett) szimbóluma; ha két szimbólumot egyenlővé teszünk, a kisebb marad "
            "meg (a < b1 < b2 < …), és az oszlop minden olyan cellájába ez kerül, amelyben a "
            "nagyobb állt, így egy lépés nemcsak a két egyező sort, hanem más sorokat is "
            "megváltoztathat\n"
            "kezdeti tabló\n"
            "sor  ENAME  PLOCATION  SSN  PNUMBER  HOURS  PNAME  séma\n"
            "1    a      a          b1   b1       b1     b1     ENAME,PLOCATION\n"
            "2    b2     a          a    a        a      a      SSN,PNUMBER,HOURS,PNAME,PLOCATION\n"
            "1. kör\n"
            "egyik függőség sem változtat a tablón\n"
            "végső tabló\n"
            "sor  ENAME  PLOCATION  SSN  PNUMBER  HOURS  PNAME  séma\n"
            "1    a      a          b1   b1       b1     b1     ENAME,PLOCATION\n"
            "2    b2     a          a    a        a      a      SSN,PNUMBER,HOURS,PNAME,PLOCATION\n"
            "ellenpélda: tekintsük a végső tablót r relációnak, minden tablósort egy sornak, "
            "minden szimbólumot egy értéknek; r teljesíti az összes függőséget\n"
            "  r(ENAME,PLOCATION,SSN,PNUMBER,HOURS,PNAME):\n"
            "    (a, a, b1, b1, b1, b1)\n"
            "    (b2, a, a, a, a, a)\n"
            "  r vetülete az 1. sémára (ENAME,PLOCATION): (a, a), (b2, a)\n"
            "  r vetülete a 2. sémára (SSN,PNUMBER,HOURS,PNAME,PLOCATION): "
            "(b1, b1, b1, b1, a), (a, a, a, a, a)\n"
            "  minden vetületben van egy csupa megkülönböztetett szimbólumból álló sor: az 1. "
            "séma vetületében (a, a), a 2. séma vetületében (a, a, a, a, a); ezek természetes "
            "összekapcsolása (a, a, a, a, a, a)\n"
            "  (a, a, a, a, a, a) nincs r-ben: a vetületek természetes összekapcsolása több sort "
            "tartalmaz, mint r, tehát a felbontás veszteséges\n"
            "eredmény: veszteséges\n");
}

// A lossy one whose chase takes a step; a projection with a repeated tuple
// lists it once.
// The verdict is told once, as explain returns it, as soon as the chase
// has given it: the text written by then holds the chase, not the answers
// of the exercise's other questions, and the text is the same as without
// being told.
TEST(Explain, TellsTheVerdictBeforeTheOtherQuestions) {
  for (const char* input : {WORKED, EMPPROJ, "A,B\nB,C\n\nB->C\n", "A\n\n", ""}) {
    std::ostringstream out;
    ExplainOptions o;
    int told = 0;
    bool verdict = false;
    std::string sofar;
    o.decided = [&](bool lossless) {
      ++told;
      verdict = lossless;
      sofar = out.str();
    };
    bool lossless = explain(parse(input), out, nullptr, o);
    EXPECT_EQ(told, 1) << input;
    EXPECT_EQ(verdict, lossless) << input;
    EXPECT_EQ(out.str(), wholetext(input)) << input;
    EXPECT_EQ(out.str().compare(0, sofar.size(), sofar), 0) << input;
    EXPECT_EQ(sofar.find("dependency preservation"), std::string::npos) << input;
    EXPECT_NE(out.str().find("dependency preservation", sofar.size()), std::string::npos) << input;
  }
}

TEST(Explain, LossyExampleWithAStep) {
  EXPECT_EQ(text("A, B, C\nC, D\nD, E\n\nC -> D\nE -> A\n"),
            "3 schemas, 5 attributes, 2 dependencies\n"
            "symbols: a = the distinguished symbol of the column, bN = row N's own symbol; "
            "of two symbols made equal the smaller stays (a < b1 < b2 < ...) and replaces the other "
            "in every cell of the column that holds it, so a step may change rows beside its two\n"
            "initial tableau\n"
            "row  A   B   C   D   E   schema\n"
            "1    a   a   a   b1  b1  A,B,C\n"
            "2    b2  b2  a   a   b2  C,D\n"
            "3    b3  b3  b3  a   a   D,E\n"
            "pass 1\n"
            "  C->D: rows 1 and 2 agree on C (a); D: b1 becomes a (row 1)\n"
            "pass 2\n"
            "no dependency changes the tableau\n"
            "final tableau\n"
            "row  A   B   C   D   E   schema\n"
            "1    a   a   a   a   b1  A,B,C\n"
            "2    b2  b2  a   a   b2  C,D\n"
            "3    b3  b3  b3  a   a   D,E\n"
            "counterexample: read the final tableau as a relation r, a tuple per row and each "
            "symbol a value; r satisfies every dependency\n"
            "  r(A,B,C,D,E):\n"
            "    (a, a, a, a, b1)\n"
            "    (b2, b2, a, a, b2)\n"
            "    (b3, b3, b3, a, a)\n"
            "  projection of r onto schema 1 (A,B,C): (a, a, a), (b2, b2, a), (b3, b3, b3)\n"
            "  projection of r onto schema 2 (C,D): (a, a), (b3, a)\n"
            "  projection of r onto schema 3 (D,E): (a, b1), (a, b2), (a, a)\n"
            "  one tuple of each projection, all a: (a, a, a) of schema 1, (a, a) of schema 2, "
            "(a, a) of schema 3; their join is (a, a, a, a, a)\n"
            "  r does not hold (a, a, a, a, a): the join of the projections is more than r, so "
            "the decomposition loses information\n"
            "verdict: lossy\n");
}

TEST(Explain, OneLinePerDependencyAndPairOfRowsInColumnOrder) {
  struct Case {
    const char* input;
    const char* line;
  } cases[] = {
      // Every right column the pair changes, in the order shown, whoever
      // holds the new symbol; the smaller row first.
      {"C,B,A\nA,E,D\nF\n\nA->D,B,E,C\n",
       "  A->D,B,E,C: rows 1 and 2 agree on A (a); C: b2 becomes a (row 2); B: b2 becomes a "
       "(row 2); E: b1 becomes a (row 1); D: b1 becomes a (row 1)\n"},
      // The rows of the second row's class: ten listed, the rest counted.
      {"A,B\nA,C\nA,C\nA,C\nA,C\nA,C\nA,C\nA,C\nA,C\nA,C\nA,C\nA,C\nA,C\n\nC->B\nA->B\n",
       "  A->B: rows 1 and 2 agree on A (a); B: b2 becomes a (rows 2, 3, 4, 5, 6, 7, 8, 9, 10, "
       "11 and 2 more)\n"},
      {"A,B\nA,C\nA,C\nA,C\nA,C\nA,C\nA,C\nA,C\nA,C\nA,C\nA,C\n\nC->B\nA->B\n",
       "  A->B: rows 1 and 2 agree on A (a); B: b2 becomes a (rows 2, 3, 4, 5, 6, 7, 8, 9, "
       "10, 11)\n"},
      // The values the rows share, in the order of the left names.
      {"K,A\nK,B\nA,C\nB,D\n\nK->C\nC,K->D\n",
       "  C,K->D: rows 1 and 2 agree on C,K (b1, a); D: b2 becomes b1 (row 2)\n"},
      // Ten columns a line, the rest counted; the dependency by its first
      // names.
      {WIDESTEP,
       "  K->C12,C11,C10,C9,C8,C7,C6,C5,\xE2\x80\xA6 (+4): rows 1 and 2 agree on K (a); C1: b2 "
       "becomes a (row 2); C2: b2 becomes a (row 2); C3: b2 becomes a (row 2); C4: b2 becomes "
       "a (row 2); C5: b2 becomes a (row 2); C6: b2 becomes a (row 2); C7: b2 becomes a (row "
       "2); C8: b2 becomes a (row 2); C9: b2 becomes a (row 2); C10: b2 becomes a (row 2); and "
       "2 more columns\n"},
  };
  for (const Case& c : cases) {
    std::string t = text(c.input);
    EXPECT_NE(t.find(c.line), std::string::npos) << c.input << "\n" << t;
    EXPECT_EQ(checkexplanation(parse(c.input), t), "") << c.input;
  }
}

TEST(Explain, SaysHowEachDependencyWasUnderstood) {
  std::string t = text("W,X\nW,Y\nZ\n\nW,Q->Z\nQ->Z\n->Y\nW->\nW->Q,R\n , W->X\n");
  for (const char* want :
       {"note: \"Q\" is in no schema: \"W,Q->Z\" is applied as \"W->Z\", a stronger dependency "
        "than written: it takes every two rows that agree on the left attributes that remain\n",
        "note: \"Q\" is in no schema: \"Q->Z\" never applies\n",
        "note: \"->Y\" has an empty left side, so it never applies here (a textbook reads an "
        "empty left side as \"the right side is constant\")\n",
        "note: \"W->\" has no right side, so it changes nothing\n",
        "note: \"Q\", \"R\" are in no schema: \"W->Q,R\" changes nothing\n",
        // An empty name is said to be one.
        "note: the dependency holds an empty name (\"\"), which is in no schema: \",W->X\" is "
        "applied as \"W->X\", a stronger",
        // The step names the dependency as written, the columns as applied.
        "  W,Q->Z: rows 1 and 2 agree on W (a); Z: b2 becomes b1 (row 2)\n", "pass 2\n"}) {
    EXPECT_NE(t.find(want), std::string::npos) << want << "in:\n" << t;
  }
  std::string hu = text("W,X\nW,Y\nZ\n\nW,Q->Z\n->Y\n", in(Language::hungarian));
  for (const char* want :
       {"megjegyzés: egyik sémában sem szerepel: \"Q\"; így \"W,Q->Z\" helyett \"W->Z\" "
        "érvényesül, ami erősebb a leírtnál",
        "megjegyzés: \"->Y\" bal oldala üres, ezért itt sosem alkalmazható"}) {
    EXPECT_NE(hu.find(want), std::string::npos) << want << "in:\n" << hu;
  }
}

TEST(Explain, HungarianNotes) {
  std::string hu = text("W,X\nW,Y\nZ\nA->B\n\nW,Q->Z\nQ->Z\n->Y\nW->\nW->Q,R\nW->Z,R\n",
                        in(Language::hungarian));
  for (const char* want : {
           "megjegyzés: a 4. séma egyik neve \"A->B\": az üres sor elé írt függőséget a program "
           "sémaként olvassa be\n",
           "megjegyzés: egyik sémában sem szerepel: \"Q\"; így \"W,Q->Z\" helyett \"W->Z\" "
           "érvényesül, ami erősebb a leírtnál: minden olyan sorpárra alkalmazható, amely a bal "
           "oldal megmaradt attribútumaiban megegyezik\n",
           "megjegyzés: egyik sémában sem szerepel: \"Q\"; így \"Q->Z\" sosem alkalmazható\n",
           "megjegyzés: \"->Y\" bal oldala üres, ezért itt sosem alkalmazható (a tankönyvek az "
           "üres bal oldalú függőséget úgy értik, hogy a jobb oldal állandó)\n",
           "megjegyzés: \"W->\" jobb oldala üres, ezért semmin sem változtat\n",
           "megjegyzés: egyik sémában sem szerepel: \"Q\", \"R\"; így \"W->Q,R\" semmin sem "
           "változtat\n",
           "megjegyzés: egyik sémában sem szerepel: \"R\"; így \"W->Z,R\" helyett \"W->Z\" "
           "érvényesül\n",
           "1. kör\n", "2. kör\n"}) {
    EXPECT_NE(hu.find(want), std::string::npos) << want << "in:\n" << hu;
  }
  std::string none = text("", in(Language::hungarian));
  for (const char* want : {"0 séma, 0 attribútum, 0 függőség\n", "nincs séma: a tablónak nincs sora\n",
                           "nincs függőség: a chase semmin sem változtat\n",
                           "séma nélkül egyik sor sem állhat csupa megkülönböztetett "
                           "szimbólumból\neredmény: veszteséges\n"}) {
    EXPECT_NE(none.find(want), std::string::npos) << want << "in:\n" << none;
  }
  EXPECT_NE(text(",\n\nA->B\n", in(Language::hungarian))
                .find("nincs attribútum: a tablónak nincs oszlopa\n"),
            std::string::npos);
}

// Notes are bounded too: past a thousand, one line counts the rest.
TEST(Explain, NotesAreBounded) {
  std::string in = "A,B\n\n";
  for (int i = 0; i < 1234; ++i) in += "Q" + std::to_string(i) + "->A\n";
  std::string t = text(in);
  EXPECT_EQ(occurrences(t, "\nnote: \"Q"), 1000u);
  EXPECT_NE(t.find("\n(234 more notes, not shown)\n"), std::string::npos);
  EXPECT_NE(text(in, ::lossless::in(Language::hungarian))
                .find("\n(további 234 megjegyzést nem írunk ki)\n"),
            std::string::npos);
  EXPECT_EQ(occurrences(page(in), "<li>note: "), 1000u);
  EXPECT_EQ(occurrences(page(in), "<li>(234 more notes, not shown)</li>"), 1u);
}

TEST(Explain, NotesOnHowTheFileWasRead) {
  ExplainOptions bom, cr;
  bom.file.bom = true;
  cr.file.cronly = true;
  struct Case {
    std::string input;
    ExplainOptions options;
    std::string want;
  } cases[] = {
      {"\xEF\xBB\xBF" "A,B\nA,C\n\nA->C\n", bom,
       "note: the file begins with a UTF-8 byte order mark (the bytes EF BB BF), which is read "
       "as part of the first name: that name differs from the same name written without it\n"},
      {"A\rB\r\rA->B\r", cr,
       "note: the file's lines end with CR alone (no LF); only LF ends a line, so the whole file "
       "is read as one line\n"},
      {"A,B\nB->C\n\nA->B\n", ExplainOptions(),
       "note: schema 2 holds the name \"B->C\": a dependency written before the blank line is "
       "read as a schema\n"},
  };
  for (const Case& c : cases) {
    std::string t = text(c.input, c.options);
    EXPECT_NE(t.find(c.want), std::string::npos) << c.want << "in:\n" << t;
    // Before the chase, with the other notes.
    EXPECT_LT(t.find(c.want), t.find("pass 1")) << t;
  }
  std::string hu = text("A\n", [&] {
    ExplainOptions o = bom;
    o.language = Language::hungarian;
    return o;
  }());
  EXPECT_NE(hu.find("megjegyzés: a fájl UTF-8 bájtsorrend-jelzővel (byte order mark: "), std::string::npos);
}

TEST(Explain, FileFacts) {
  struct Case {
    std::string head;
    bool bom, cronly;
  } cases[] = {
      {"", false, false},
      {"\xEF\xBB\xBF" "A,B\n", true, false},
      {"\xEF\xBB", false, false},
      {"A\rB\r\rA->B\r", false, true},
      {"A\r\nB\r\n", false, false},   // CR LF reads like LF
      {"A\nB\rC\n", false, false},    // a CR inside a name of an LF file
      {"\xEF\xBB\xBF" "A\r", true, true},
  };
  for (const Case& c : cases) {
    FileFacts f = filefacts(c.head);
    EXPECT_EQ(f.bom, c.bom) << "[" << c.head << "]";
    EXPECT_EQ(f.cronly, c.cronly) << "[" << c.head << "]";
  }
}

// No control byte of a name reaches the text: each shows as \xHH,
// wherever the name appears (header, schema column, step, note,
// counterexample); the page shows the same.
TEST(Explain, ControlBytesNeverReachTheOutput) {
  std::string input = "A\x1B]0;owned\x07,B\x01\nB\x01,C\t,\x7F" "D\r,E\n\n"
                      "A\x1B]0;owned\x07->C\t\nB\x01->\x7F" "D\r,Q\x1B\n\x00->E\n"s;
  for (Language l : {Language::english, Language::hungarian}) {
    std::ostringstream out, html;
    explain(parse(input), out, &html, in(l));
    for (const std::string& s : {out.str(), html.str()}) {
      for (char c : s) {
        unsigned char u = static_cast<unsigned char>(c);
        EXPECT_TRUE(u == '\n' || (u >= 0x20 && u != 0x7F)) << "byte " << int(u) << " in\n" << s;
      }
    }
    if (l == Language::english) {
      std::string t = out.str();
      EXPECT_EQ(checkexplanation(parse(input), t), "") << t;
      for (const char* want : {"A\\x1B]0;owned\\x07", "C\\x09", "\\x7FD\\x0D", "B\\x01",
                               "note: \"Q\\x1B\" is in no schema",
                               "note: \"\\x00\" is in no schema"}) {
        EXPECT_NE(t.find(want), std::string::npos) << want << " in\n" << t;
      }
      // A backslash typed shows doubled, so "\x41" typed is not the byte.
      EXPECT_NE(text("a\\x41,B\n").find("a\\\\x41"), std::string::npos);
    }
  }
}

TEST(Explain, EdgeCasesSayWhatTheyAre) {
  struct Case {
    const char* input;
    std::vector<const char*> want;
  } cases[] = {
      {"", {"0 schemas, 0 attributes, 0 dependencies\n",
            "no schemas: the tableau has no rows\n", "with no schemas no row can be all a\n",
            "verdict: lossy\n"}},
      {",\n,A\n\nA->B\n", {"no attributes: the tableau has no columns\n",
                          "with no attributes the tool counts the decomposition lossy by convention (a row with "
                          "no cells would be all a vacuously)\nverdict: lossy\n"}},
      {"A,B\nB\n", {"no dependencies: the chase changes nothing\n",
                   "row 1 is all a\nso for every", "verdict: lossless\n"}},
  };
  for (const Case& c : cases) {
    std::string t = text(c.input);
    for (const char* w : c.want) {
      EXPECT_NE(t.find(w), std::string::npos) << "input [" << c.input << "]: " << w << "in:\n" << t;
    }
  }
}

TEST(Explain, ColumnsAlignByCharactersNotBytes) {
  // "é" is two bytes in UTF-8 and one character on the terminal.
  EXPECT_NE(text("\xC3\xA9t\xC3\xA9,B\nB\n").find("row  \xC3\xA9t\xC3\xA9  B   schema\n"),
            std::string::npos);
  // A byte that is no UTF-8 shows as four characters, as a control byte.
  EXPECT_NE(text("\xE9t\xE9,B\nB\n").find("row  \\xE9t\\xE9  B   schema\n"), std::string::npos);
  // A control byte shows as four characters.
  EXPECT_NE(text("\t,B\nB\n").find("row  \\x09  B   schema\n1    a     a   \\x09,B\n"),
            std::string::npos);
}

TEST(Explain, HungarianArticleBeforeANumber) {
  struct Case {
    size_t n;
    const char* article;
  } cases[] = {
      {1, "az"}, {2, "a"}, {3, "a"}, {5, "az"}, {9, "a"}, {10, "a"}, {11, "a"},
      {15, "a"}, {50, "az"}, {55, "az"}, {100, "a"}, {150, "a"}, {500, "az"},
      {1000, "az"}, {1999, "az"}, {2000, "a"}, {5000, "az"}, {10000, "a"},
      {100000, "a"}, {1000000, "az"}, {12000000, "a"}, {1000000000, "az"},
  };
  for (const Case& c : cases) EXPECT_STREQ(article(c.n), c.article) << c.n;
  EXPECT_NE(text("A,B\nA,C\n\nA->B\n", in(Language::hungarian))
                .find("  A->B: az 1. és a 2. sor megegyezik a bal oldal attribútumaiban (A: a); "
                      "B oszlop: b2 → a (a 2. sor)\n"),
            std::string::npos);
}

TEST(Explain, LanguageFromTheEnvironment) {
  struct Case {
    const char* all;
    const char* messages;
    const char* lang;
    Language want;
  } cases[] = {
      {nullptr, nullptr, nullptr, Language::english},
      {nullptr, nullptr, "hu_HU.UTF-8", Language::hungarian},
      {nullptr, nullptr, "hu", Language::hungarian},
      {nullptr, nullptr, "en_US.UTF-8", Language::english},
      {nullptr, "hu_HU", "en_US", Language::hungarian},
      {"C", "hu_HU", "hu_HU", Language::english},  // the first set one decides
      {"", "", "hu_HU.ISO-8859-2", Language::hungarian},  // empty counts as not set
      {"hu_HU.UTF-8", nullptr, "en_GB", Language::hungarian},
      {nullptr, nullptr, "h", Language::english},
      {nullptr, nullptr, "HU_HU", Language::english},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(languagefor(c.all, c.messages, c.lang), c.want)
        << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

// A tableau too large to read and a chase of many steps: the output stays
// small, says the size, where the all-a row is and how many steps are
// not shown; the chase still goes to the tool's verdict.
TEST(Explain, BoundedOnLargeInputs) {
  // A reversed chain over 3000 schemas: pass after pass, each link a step
  // on many pairs of rows.
  std::string in = cycle(3000, 300);
  std::ostringstream out, html;
  EXPECT_TRUE(explain(parse(in), out, &html, chaseonly()));
  std::string t = out.str(), h = html.str();
  EXPECT_LT(t.size(), 3u << 20);
  EXPECT_LT(h.size(), 1u << 20);
  EXPECT_NE(t.find("the tableau has 3000 rows and 301 columns, too large to print (it is "
                   "printed up to 200 rows and 60 columns)\n"),
            std::string::npos);
  EXPECT_NE(t.find("final tableau\nthe tableau has 3000 rows and 301 columns, too large to "
                   "print (it is printed up to 200 rows and 60 columns)\nrow "),
            std::string::npos);
  EXPECT_EQ(occurrences(t, "\n  A"), 10000u);
  // Past the lines shown the chase went on in the fast order: the final
  // tableau is not printed, and the order makes no difference to what is.
  EXPECT_NE(t.find(" more steps from pass 4 on, no longer pass by pass but in the fastest "
                   "order, not shown (--steps all shows them)\nrow "),
            std::string::npos) << t.substr(t.size() - 2000);
  // The same bounds in Hungarian.
  std::string hu = text(in, [] {
    ExplainOptions o;
    o.language = Language::hungarian;
    return o;
  }());
  for (const char* want : {"kezdeti tabló\na tabló 3000 sorból és 301 oszlopból áll, ez túl nagy "
                           "ahhoz, hogy kiírjuk (csak a legfeljebb 200 sorú és 60 oszlopú "
                           "tablót írjuk ki)\n",
                           "a 4. körtől kezdve még ",
                           " lépés van, már nem körönként, hanem a leggyorsabb sorrendben; "
                           "ezeket nem írjuk ki (a --steps all mindet kiírja)\n"}) {
    EXPECT_NE(hu.find(want), std::string::npos) << want;
  }
  EXPECT_EQ(hu.substr(hu.size() - 29), "\neredmény: veszteségmentes\n");
  EXPECT_EQ(occurrences(h, "<li class=\"step\">"), 1000u);
  EXPECT_NE(h.find("more steps are not shown on this page."), std::string::npos);
  EXPECT_EQ(occurrences(h, "<table>"), 0u);
}

// The passes named are those of the steps not shown, not the passes after
// them that changed nothing; the pass that changed nothing keeps its
// heading, and with no step shown the count is no "more".
TEST(Explain, StepsNotShownNameTheirPasses) {
  ExplainOptions none;
  none.steps = 0;
  EXPECT_NE(text("W,X\nW,Y\nZ\n\nW->Z\n", none)
                .find("\n1 step in pass 1, not shown (--steps all shows it)\npass 2\nno dependency"),
            std::string::npos);
  std::string chain = "A0,A1\nA1,A2\nA2,A3\nA3,A4\n\nA2->A3\nA1->A2\nA0->A1\n";
  EXPECT_NE(text(chain, none).find("\n3 steps in passes 1 to 2, not shown (--steps all "
                                   "shows them)\npass 3\nno dependency changes the tableau\n"),
            std::string::npos) << text(chain, none);
  ExplainOptions one;
  one.steps = 1;
  EXPECT_NE(text(chain, one).find("\n2 more steps in passes 1 to 2, not shown (--steps all "
                                  "shows them)\npass 3\nno dependency changes the tableau\n"),
            std::string::npos) << text(chain, one);
  none.language = Language::hungarian;
  EXPECT_NE(text(chain, none).find("\naz 1–2. körben 3 lépés van; ezeket nem írjuk ki (a "
                                   "--steps all mindet kiírja)\n3. kör\n"),
            std::string::npos) << text(chain, none);
  EXPECT_NE(text("W,X\nW,Y\nZ\n\nW->Z\n", none)
                .find("\naz 1. körben 1 lépés van; ezt nem írjuk ki (a --steps all ezt is "
                      "kiírja)\n2. kör\negyik függőség sem változtat már a tablón\n"),
            std::string::npos);
}

// A lossy tableau too large to print: the counterexample is its argument.
TEST(Explain, LargeLossyCounterexample) {
  std::string in = "A0\n";
  for (int i = 1; i < 300; ++i) in += "A" + std::to_string(i) + ",A" + std::to_string(i + 1) + "\n";
  in += "\nA1->A2\n";
  std::string t = text(in);
  EXPECT_NE(t.find("  r has 300 tuples over 301 attributes, too many to list; the projection of "
                   "r onto each schema N holds row N's tuple there, which is all a, and the join "
                   "of these tuples is the tuple of all a\n  r does not hold the tuple of all a: "
                   "the join of the projections is more than r, so the decomposition loses "
                   "information\nverdict: lossy\n"),
            std::string::npos) << t.substr(t.size() - 1000);
  std::string hu = text(in, ::lossless::in(Language::hungarian));
  EXPECT_NE(hu.find("  r 300 sorból áll (301 attribútum), ezeket nem soroljuk fel; bármely N-re r "
                    "vetülete az N. sémára tartalmazza az N. sor erre a sémára eső részét, amely "
                    "csupa megkülönböztetett szimbólumból áll, és ezek természetes "
                    "összekapcsolása a csupa megkülönböztetett szimbólumból álló sor\n  a csupa "
                    "megkülönböztetett szimbólumból álló sor nincs r-ben: "),
            std::string::npos) << hu.substr(hu.size() - 1000);
  std::string h = page(in);
  EXPECT_NE(h.find("<p>r has 300 tuples over 301 attributes"), std::string::npos);
  EXPECT_NE(page("").find("<p>with no schemas no row can be all a</p>"), std::string::npos);
}

// The step bound: N lines and a count of the rest, which all of them
// make up; the passes after the cut are not written.
TEST(Explain, StepBoundCountsTheRest) {
  std::string in = chain(40, 40);
  ExplainOptions all;
  all.steps = SIZE_MAX;
  std::string full = text(in, all);
  size_t total = occurrences(full, "\n  A");
  ASSERT_GT(total, 20u);
  EXPECT_EQ(checkexplanation(parse(in), full), "");
  for (size_t bound : {size_t(0), size_t(1), size_t(7), total - 1, total, total + 1}) {
    ExplainOptions o;
    o.steps = bound;
    std::string t = text(in, o);
    size_t shown = std::min(bound, total);
    EXPECT_EQ(occurrences(t, "\n  A"), shown) << bound;
    // The lines shown are the first ones of the whole chase.
    std::string steps, fullsteps;
    for (size_t p = t.find("\n  A"); p != std::string::npos; p = t.find("\n  A", p + 1)) {
      steps += t.substr(p, t.find('\n', p + 1) - p);
    }
    for (size_t p = full.find("\n  A"); p != std::string::npos; p = full.find("\n  A", p + 1)) {
      fullsteps += full.substr(p, full.find('\n', p + 1) - p);
    }
    EXPECT_EQ(fullsteps.compare(0, steps.size(), steps), 0) << bound;
    if (bound < total) {
      std::string more = std::to_string(total - bound) +
                         (bound == 0 ? (total == 1 ? " step in pass" : " steps in pass")
                                     : (total - bound == 1 ? " more step in pass"
                                                           : " more steps in pass"));
      EXPECT_NE(t.find(more), std::string::npos) << bound << "\n" << t;
    } else {
      EXPECT_EQ(t.find(" not shown"), std::string::npos) << bound;
    }
    EXPECT_EQ(checkexplanation(parse(in), t), "") << bound;
    EXPECT_EQ(t.substr(t.size() - 18), "verdict: lossless\n");
    ExplainOptions hu = o;
    hu.language = Language::hungarian;
    std::string h = text(in, hu);
    EXPECT_EQ(h.find("lépés van; ez") == std::string::npos, bound >= total) << bound;
  }
}

// Past the steps shown the pass order hands over to the fastest, which
// takes the rows left producers first: on the chain the first pass would
// carry every row along (about n * n / 2 steps in order), the steps
// counted past the cut grow with n, not n * n, where the rows hold no bit
// per column (over 4,096 columns); the text replays either way.
TEST(Explain, StepsPastTheShownOnesAreFewWhereTheFastestOrderIsQuick) {
  for (size_t n : {300, 5000}) {
    std::string in = handoverchain(n);
    ExplainOptions o;
    o.steps = 100;
    std::string t = text(in, o);
    const std::string more = " more steps from pass 1 on, no longer pass by pass";
    size_t at = t.find(more);
    ASSERT_NE(at, std::string::npos) << n;
    size_t begin = t.rfind('\n', at) + 1;
    size_t counted = std::stoul(t.substr(begin, at - begin));
    EXPECT_EQ(t.substr(t.size() - 18), "verdict: lossless\n") << n;
    if (n > 4096) {
      EXPECT_LE(counted, 8 * n) << n;
    } else {
      EXPECT_EQ(checkexplanation(parse(in), t), "") << n;
    }
  }
}

TEST(Explain, PageEscapesNamesAndIsUtf8) {
  std::string hostile = "<img src=x onerror=alert(1)>";
  std::string h = page(hostile + ",\"q\"&'\n\"q\"&'\n\n\"q\"&'->" + hostile + "\n");
  EXPECT_EQ(h.find("<img"), std::string::npos);
  EXPECT_NE(h.find("&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
  EXPECT_NE(h.find("&quot;q&quot;&amp;&#39;"), std::string::npos);
  EXPECT_NE(h.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(h.find("<html lang=\"en\">"), std::string::npos);
  // Self-contained: nothing is fetched, nothing runs.
  for (const char* never : {"<script", "<link", "src=\"", "href=\"", "url("}) {
    EXPECT_EQ(h.find(never), std::string::npos) << never;
  }
  // Bytes that are not UTF-8 show as \xHH, valid ones as they are, in
  // every length of sequence.
  struct Case {
    std::string name, shown;
  } cases[] = {
      {"\xE9t\xE9", "\\xE9t\\xE9"},                          // Latin-1
      {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},            // two bytes
      {"\xE2\x82\xAC", "\xE2\x82\xAC"},                      // three
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},              // four
      {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},          // past U+10FFFF
      {"\xF0\x80\x80\x80", "\\xF0\\x80\\x80\\x80"},          // overlong
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},                   // a surrogate
      {"\xF0\x9F\x98", "\\xF0\\x9F\\x98"},                   // cut short
  };
  for (const Case& c : cases) {
    std::string p = page(c.name + ",B\nB\n");
    EXPECT_NE(p.find("<th>" + c.shown + "</th>"), std::string::npos) << c.shown;
  }
}

// The page declares in its head that it runs no script and asks for
// nothing: one policy, on every kind of page (lossless, lossy, an empty
// input, every section, each language), and nothing in it that lets a
// script, a request, a frame or a form through.
TEST(Explain, PageDeclaresItRunsNothingAndFetchesNothing) {
  const std::string meta =
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
      "style-src 'unsafe-inline'; base-uri 'none'; form-action 'none'\">";
  struct Case {
    const char* what;
    std::string input;
    bool whole;
  } cases[] = {
      {"lossless", WORKED, false},
      {"lossy with its counterexample", "A,B\nB,C\n\nA->C\n", false},
      {"empty", "", false},
      {"every section", WORKED, true},
  };
  for (const Case& c : cases) {
    for (Language language : {Language::english, Language::hungarian}) {
      std::ostringstream out, html;
      explain(parse(c.input), out, &html, c.whole ? in(language) : chaseonly(in(language)));
      std::string h = html.str();
      size_t at = h.find(meta), head = h.find("</head>");
      ASSERT_NE(at, std::string::npos) << c.what << "\n" << h.substr(0, 400);
      EXPECT_LT(at, h.find("<title>")) << c.what;
      EXPECT_EQ(occurrences(h, "Content-Security-Policy"), 1u) << c.what;
      EXPECT_LT(at, head) << c.what;
      // The charset comes first, as the browser reads it in the first bytes.
      EXPECT_LT(h.find("<meta charset=\"utf-8\">"), at) << c.what;
      // The only inline content the policy lets in is the page's one style
      // element: no style attribute, no second element.
      EXPECT_EQ(occurrences(h, "<style>"), 1u) << c.what;
      EXPECT_EQ(h.find(" style=\""), std::string::npos) << c.what;
    }
  }
  // Names that look like markup or like the policy's words are text.
  std::string h = page("default-src *, \"><script>x</script>\nB\n");
  EXPECT_EQ(occurrences(h, "Content-Security-Policy"), 1u);
  EXPECT_EQ(h.find("<script"), std::string::npos);
}

TEST(Explain, PageInHungarian) {
  std::string h = page(WORKED, in(Language::hungarian));
  EXPECT_NE(h.find("<html lang=\"hu\">"), std::string::npos);
  EXPECT_NE(h.find("<title>Veszteségmentes felbontás vizsgálata</title>"), std::string::npos);
  EXPECT_NE(h.find("<h3>1. kör</h3>"), std::string::npos);
  EXPECT_NE(h.find("<p class=\"verdict lossless\">eredmény: veszteségmentes</p>"),
            std::string::npos);
}

TEST(Explain, PageMarksAgreeingRowsTheirLeftCellsAndChangedCells) {
  std::string h = page(WORKED);
  // The second step, Y->Z on rows 2 and 3: both rows marked, their Y cells
  // as the left side, and the Z cells of rows 1 and 3 changed.
  size_t second = h.find("<code>Y-&gt;Z: rows 2 and 3 agree on Y");
  ASSERT_NE(second, std::string::npos);
  std::string table = h.substr(second, h.find("</table>", second) - second);
  EXPECT_NE(table.find("<tr><th>1</th><td class=\"a\">a</td><td class=\"a\">a</td><td>b1</td>"
                       "<td class=\"a changed\">a</td>"),
            std::string::npos) << table;
  EXPECT_NE(table.find("<tr class=\"agree\"><th>2</th><td>b2</td><td>b2</td>"
                       "<td class=\"a left\">a</td><td class=\"a\">a</td>"),
            std::string::npos) << table;
  EXPECT_NE(table.find("<tr class=\"agree\"><th>3</th><td class=\"a\">a</td><td class=\"a\">a</td>"
                       "<td class=\"a left\">a</td><td class=\"a changed\">a</td>"),
            std::string::npos) << table;
  EXPECT_NE(h.find("<tr class=\"full\"><th>3</th>"), std::string::npos);
  EXPECT_NE(h.find("<p class=\"legend\">Symbols: a = the distinguished symbol"), std::string::npos);
  EXPECT_NE(h.find("<p class=\"marks\">"), std::string::npos);
  EXPECT_NE(h.find("verdict: lossless"), std::string::npos);
  EXPECT_EQ(h.compare(h.size() - 8, 8, "</html>\n"), 0);
}

TEST(Explain, PageListsNotesAndTheCounterexample) {
  std::string h = page("A,B\nB,C\n\nQ->C\n");
  EXPECT_NE(h.find("<ul class=\"notes\">\n<li>note: &quot;Q&quot; is in no schema: "
                   "&quot;Q-&gt;C&quot; never applies</li>\n</ul>\n"),
            std::string::npos) << h;
  // Under its heading the counterexample begins with what it does; r, each
  // projection and the join are tables, each tuple with the rows it
  // comes from.
  EXPECT_NE(h.find("<div class=\"counterexample\"><h2>Counterexample</h2>\n<p>Read the final "
                   "tableau as a relation r"),
            std::string::npos) << h;
  EXPECT_NE(h.find("<p>r(A,B,C):</p>\n<table class=\"relation\"><thead><tr><th>A</th><th>B</th>"
                   "<th>C</th><th class=\"schema\">rows</th></tr></thead>\n<tbody>\n"
                   "<tr><td class=\"a\">a</td><td class=\"a\">a</td><td>b1</td>"
                   "<td class=\"schema\">1</td></tr>\n"
                   "<tr><td>b2</td><td class=\"a\">a</td><td class=\"a\">a</td>"
                   "<td class=\"schema\">2</td></tr>\n</tbody></table>\n"),
            std::string::npos) << h;
  EXPECT_NE(h.find("<p>projection of r onto schema 1 (A,B)</p>\n<table class=\"relation\">"),
            std::string::npos) << h;
  EXPECT_NE(h.find("<tr class=\"full\"><td class=\"a\">a</td><td class=\"a\">a</td>"
                   "<td class=\"schema\">1</td></tr>"),
            std::string::npos) << h;
  EXPECT_NE(h.find("<p>one tuple of each projection, all a: (a, a) of schema 1"),
            std::string::npos) << h;
  // The join, the tuple of all a, comes from no row of r.
  EXPECT_NE(h.find("their join is (a, a, a)</p>\n<table class=\"relation\"><thead><tr><th>A</th>"
                   "<th>B</th><th>C</th><th class=\"schema\">rows</th></tr></thead>\n<tbody>\n"
                   "<tr class=\"full\"><td class=\"a\">a</td><td class=\"a\">a</td><td "
                   "class=\"a\">a</td><td class=\"schema\">\xE2\x80\x93</td></tr>\n"),
            std::string::npos) << h;
}

TEST(Explain, LargeTableauxAreNotRepeatedOnThePage) {
  std::string in;
  for (int i = 0; i < 41; ++i) in += "K,A" + std::to_string(i) + "\n";
  in += "\nK->A0\n";
  std::string h = page(in);
  EXPECT_NE(h.find("too many to repeat after every step"), std::string::npos);
  EXPECT_NE(h.find("<ol class=\"steps\">"), std::string::npos);
  // The initial and the final tableau only.
  EXPECT_EQ(occurrences(h, "<table>"), 2u);
}

// The largest tableau the page shows whole is written in pieces: all of
// it arrives.
TEST(Explain, PageWritesALargeTableauWhole) {
  std::string in;
  for (int i = 0; i < 200; ++i) {
    for (int j = 0; j < 60; ++j) in += (j ? ",C" : "C") + std::to_string((i + j) % 60);
    in += "\n";
  }
  std::string h = page(in);
  ASSERT_GT(h.size(), 2u << 16);
  EXPECT_EQ(occurrences(h, "<table>"), 2u);
  EXPECT_EQ(occurrences(h, "<tr><th>"), 2u + 200u + 199u);  // with the two heads
  EXPECT_EQ(occurrences(h, "<td class=\"a\">a</td>"), 2u * 200u * 60u);
}

// Found by the fuzzer: "A->" (no right side) and "A-> ," (a right side of
// one empty name) are written alike; the step is the second one's.
TEST(Explain, DependenciesWrittenAlike) {
  std::string in = "A, \nA,B\n\nA->\nA-> ,\n";
  std::string t = text(in);
  EXPECT_NE(t.find("  A->: rows 1 and 2 agree on A (a); : b2 becomes a (row 2)\n"),
            std::string::npos) << t;
  EXPECT_EQ(checkexplanation(parse(in), t), "");
}

// Random inputs: the printed steps, replayed on the printed initial
// tableau, are each justified and end in the printed final tableau, and the
// verdict is the tool's. Some have many rows on few names, so that a
// column's rows pass ten.
TEST(Explain, PrintedStepsReplayToThePrintedResult) {
  std::mt19937 rng(2024);
  const char* pool[] = {"A", "B", "C", "D", "E", "F", "G", "Q", "a b"};
  for (int round = 0; round < 4000; ++round) {
    std::string in;
    bool tall = round % 4 == 0;
    size_t rows = tall ? 10 + rng() % 30 : 1 + rng() % 10, names = 2 + rng() % 6;
    for (size_t i = 0; i < rows; ++i) {
      size_t k = 1 + rng() % (tall ? 3 : 4);
      for (size_t j = 0; j < k; ++j) in += std::string(j ? "," : "") + pool[rng() % names];
      in += "\n";
    }
    in += "\n";
    size_t deps = rng() % 8;
    for (size_t d = 0; d < deps; ++d) {
      size_t l = rng() % 4, r = rng() % 4;
      for (size_t j = 0; j < l; ++j) in += std::string(j ? "," : "") + pool[rng() % 9];
      in += "->";
      for (size_t j = 0; j < r; ++j) in += std::string(j ? "," : "") + pool[rng() % 9];
      in += "\n";
    }
    ASSERT_EQ(checkexplanation(parse(in), text(in)), "") << "input:\n" << in << "\noutput:\n"
                                                         << text(in);
  }
}

// The check above would pass anything if it read nothing: each of these
// spoilt explanations must fail it.
TEST(Explain, TheCheckCatchesWrongExplanations) {
  struct Spoil {
    const char* input;
    const char* from;
    const char* to;
  } spoils[] = {
      {WORKED, "rows 1 and 3 agree", "rows 1 and 2 agree"},     // rows that do not agree
      {WORKED, "rows 1 and 3 agree", "rows 3 and 1 agree"},     // not ascending
      {WORKED, "b3 becomes b1 (row 3)", "b3 becomes b2 (row 3)"},  // a symbol not held
      {WORKED, "(rows 1, 3)", "(rows 3)"},                      // a changed row left out
      {WORKED, "(row 3)", "(rows 3)"},                          // one row is "row"
      {WORKED, "3    a   a   a   a   W,X,Y", "3    a   a   a   b3  W,X,Y"},  // final differs
      {WORKED, "1    a   a   b1  b1  W,X", "1    a   b1  a   b1  W,X"},  // columns swapped
      {WORKED, "verdict: lossless", "verdict: lossy"},
      {WORKED, "row 3 is all a", "row 1 is all a"},
      {WORKED, "Y->Z: rows 2 and 3 agree on Y (a); Z: b1 becomes a (rows 1, 3)\n",
       "Y->Z: rows 2 and 3 agree on Y (a); Z: b1 becomes a (rows 1, 3)\n\x1B"},
      // Nor a C1 control, a bidirectional one or a byte that is no UTF-8.
      {WORKED, "agree on Y (a)", "agree on Y\xC2\x9B (a)"},
      {WORKED, "agree on Y (a)", "agree on Y\xE2\x80\xAE (a)"},
      {WORKED, "agree on Y (a)", "agree on Y\xE9 (a)"},
      // The value the rows share is theirs.
      {WORKED, "agree on W (a)", "agree on W (b1)"},
      {WORKED, "agree on W (a)", "agree on W ()"},
      // Not numbers where numbers belong (the fuzzer's find): an error, no throw.
      {WORKED, "rows 1 and 3 agree", "rows one and 3 agree"},
      {WORKED, "(rows 1, 3)", "(rows 1, x)"},
      // Two columns of one line: each clause is checked.
      {"C,B,A\nA,E,D\nF\n\nA->D,B,E,C\n", "E: b1 becomes a (row 1)", "E: b1 becomes a (row 2)"},
      {"C,B,A\nA,E,D\nF\n\nA->D,B,E,C\n", "; D: b1 becomes a (row 1)", ""},
      // A step is whole and in column order.
      {"A,B\nA,C\nD\n\nA->B,C\n", "; C: b1 becomes a (row 1)", ""},
      {"A,B\nA,C\nD\n\nA->B,C\n", "B: b2 becomes a (row 2); C: b1 becomes a (row 1)",
       "C: b1 becomes a (row 1); B: b2 becomes a (row 2)"},
      // Past ten columns the rest are counted, and the count is checked.
      {WIDESTEP, "; and 2 more columns", "; and 3 more columns"},
      {WIDESTEP, "; and 2 more columns", ""},
      // "and N more" counts the rest.
      {"A,B\nA,C\nA,C\nA,C\nA,C\nA,C\nA,C\nA,C\nA,C\nA,C\nA,C\nA,C\nA,C\n\nC->B\nA->B\n",
       "and 2 more)", "and 3 more)"},
      {"A,B\nA,C\nA,C\nA,C\nA,C\nA,C\nA,C\nA,C\nA,C\nA,C\nA,C\nA,C\nA,C\n\nC->B\nA->B\n",
       "(rows 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 and 2 more)", "(rows 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13)"},
      // The counterexample's relation is the final tableau.
      {"A,B\nB,C\n\nQ->C\n", "    (b2, a, a)\n", "    (b2, a, b1)\n"},
  };
  for (const Spoil& s : spoils) {
    std::string good = text(s.input);
    ASSERT_EQ(checkexplanation(parse(s.input), good), "") << s.input;
    std::string bad = good;
    size_t at = bad.rfind(s.from);
    ASSERT_NE(at, std::string::npos) << s.from;
    bad.replace(at, std::string(s.from).size(), s.to);
    EXPECT_NE(checkexplanation(parse(s.input), bad), "") << s.from << " -> " << s.to;
  }
}

}  // namespace
}  // namespace lossless

namespace lossless {
namespace {

// What a terminal would act on, what would reorder or break a line, what
// does not show or passes for a space shows escaped in the text and on the
// page alike, a backslash doubled; a name that is no UTF-8 also brings a
// note on the file's code page.
TEST(Explain, NamesShowEscapedInTheTextAndThePageAlike) {
  struct Case {
    std::string name;   // in the input
    std::string shown;  // in the text and on the page
    bool codepage;      // the note on a file in a code page
  } cases[] = {
      {"n\xE9v", "n\\xE9v", true},                   // Latin-1
      {"\x9B" "2J", "\\x9B2J", true},                 // the 8-bit CSI of Windows-1250
      {"x\xC2\x9B" "2J", "x\\u{009B}2J", false},      // U+009B in UTF-8
      {"x\xC2\x85y", "x\\u{0085}y", false},           // U+0085, NEL
      {"ab\xE2\x80\xAE" "cd", "ab\\u{202E}cd", false},  // right-to-left override
      {"ab\xE2\x81\xA6" "cd", "ab\\u{2066}cd", false},  // left-to-right isolate
      {"x\x1B[2J", "x\\x1B[2J", false},
      {"n\xC3\xA9v", "n\xC3\xA9v", false},            // é in UTF-8 stays
      {"\xC5\x91\xC5\xB1", "\xC5\x91\xC5\xB1", false},  // ő ű stay
      {"a\\b", "a\\\\b", false},                      // a backslash doubled
      {"x\x01", "x\\x01", false},                     // the byte 0x01
      {"x\\x01", "x\\\\x01", false},                  // and the four characters
      {"x\\u{2028}", "x\\\\u{2028}", false},
      {"a b", "a b", false},
      {"a\xC2\xA0" "b", "a\\u{00A0}b", false},        // no-break space
      {"a\xE2\x80\xA6", "a\\u{2026}", false},         // the ellipsis, the mark of a cut
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  // Every character that would break a line or not show, each inside a
  // name: the separators, the bidirectional and zero-width controls, the
  // byte order mark, the soft hyphen.
  std::vector<uint32_t> hidden = {0x2028, 0x2029, 0x061C, 0xFEFF, 0x00AD};
  for (uint32_t c = 0x200B; c <= 0x200F; ++c) hidden.push_back(c);
  for (uint32_t c = 0x202A; c <= 0x202E; ++c) hidden.push_back(c);
  for (uint32_t c = 0x2060; c <= 0x2069; ++c) hidden.push_back(c);
  for (uint32_t c : hidden) {
    std::string utf8 = c < 0x800 ? std::string{static_cast<char>(0xC0 | c >> 6),
                                               static_cast<char>(0x80 | (c & 0x3F))}
                                 : std::string{static_cast<char>(0xE0 | c >> 12),
                                               static_cast<char>(0x80 | (c >> 6 & 0x3F)),
                                               static_cast<char>(0x80 | (c & 0x3F))};
    char hex[16];
    std::snprintf(hex, sizeof hex, "\\u{%04X}", static_cast<unsigned>(c));
    all.push_back({"A" + utf8 + "Z", "A" + std::string(hex) + "Z", false});
  }
  const std::string note = "names hold bytes that are not UTF-8, shown as \\xHH: the file is "
                           "probably in a Windows or ISO 8859 code page; names are compared byte "
                           "for byte, so the verdict stands; saved as UTF-8 the names would show "
                           "as written";
  for (const Case& c : all) {
    std::string in = c.name + ",B\n" + c.name + ",C\nD\n\n" + c.name + "->C\n";
    std::string t = text(in), h = page(in);
    EXPECT_EQ(checkexplanation(parse(in), t), "") << c.shown;
    EXPECT_EQ(unsafebytes(t), "") << c.shown;
    EXPECT_EQ(unsafebytes(h), "") << c.shown;
    EXPECT_EQ(t.find(c.name), c.name == c.shown ? t.find(c.shown) : std::string::npos) << c.shown;
    EXPECT_NE(t.find("row  " + c.shown + " "), std::string::npos) << c.shown << "\n" << t;
    EXPECT_NE(t.find("  " + c.shown + "->C: rows "), std::string::npos) << c.shown << "\n" << t;
    EXPECT_NE(h.find("<th>" + c.shown + "</th>"), std::string::npos) << c.shown;
    EXPECT_NE(h.find("<code>" + c.shown + "-&gt;C: rows "), std::string::npos) << c.shown;
    EXPECT_EQ(t.find("note: " + note + "\n") != std::string::npos, c.codepage) << c.shown;
    EXPECT_EQ(h.find("<li>note: " + note + "</li>") != std::string::npos, c.codepage) << c.shown;
    std::string hu = text(in, ::lossless::in(Language::hungarian));
    EXPECT_EQ(hu.find("megjegyzés: a nevekben UTF-8-ként érvénytelen bájtok is vannak (ezek "
                      "\\xHH alakban látszanak): a fájl valószínűleg Windows-1250 vagy "
                      "ISO 8859-2 kódolású; a program a neveket bájtonként hasonlítja össze, így "
                      "az eredmény ettől még helyes; ha a fájlt UTF-8 kódolással menti el, a "
                      "nevek olvashatók lesznek\n") != std::string::npos,
              c.codepage) << c.shown;
  }
}

TEST(Explain, NotesOnLikelyTypos) {
  struct Case {
    std::string input;
    Language language;
    std::string want;
  } cases[] = {
      // Names that differ only in letter case are two attributes.
      {"EmpID,Name\nEmpId,Dept\n\nEmpID->Name\n", Language::english,
       "note: \"EmpID\" and \"EmpId\" differ only in letter case, so they are different "
       "attributes\n"},
      {"a,B\nA,b\nAB,ab,Ab\n\n", Language::english,
       "note: \"AB\", \"Ab\" and \"ab\" differ only in letter case, so they are different "
       "attributes\n"},
      {"EmpID,Name\nEmpId,Dept\n\nEmpID->Name\n", Language::hungarian,
       "megjegyzés: \"EmpID\", \"EmpId\": ezek a nevek csak kis- és nagybetűkben különböznek, "
       "ezért különböző attribútumnak számítanak\n"},
      // An empty name is said to be one, in either side.
      {"A,B\nB,C\n\n -> C\n", Language::english,
       "note: the dependency holds an empty name (\"\"), which is in no schema: \"->C\" never "
       "applies\n"},
      {"A,B\nB,C\n\n -> C\n", Language::hungarian,
       "megjegyzés: a függőségben üres név (\"\") áll, ez egyik sémában sem szerepel; így "
       "\"->C\" sosem alkalmazható\n"},
      {"A,B\nB,C\n\nQ, -> C\n", Language::english,
       "note: \"Q\" and the dependency's empty name (\"\") are in no schema: \"Q,->C\" never "
       "applies\n"},
      {"A,B\nB,C\n\nQ, -> C\n", Language::hungarian,
       "megjegyzés: egyik sémában sem szerepel: \"Q\", és a függőség üres neve (\"\") sem; így "
       "\"Q,->C\" sosem alkalmazható\n"},
      // "A -> " shows as "A->" and says what "A->" says.
      {"A,B\nB,C\n\nA -> \n", Language::english,
       "note: \"A->\" has no right side, so it changes nothing\n"},
      {"A,B\nB,C\n\nA -> \n", Language::hungarian,
       "megjegyzés: \"A->\" jobb oldala üres, ezért semmin sem változtat\n"},
      {"A,B\nB,C\n\nA->\n", Language::hungarian,
       "megjegyzés: \"A->\" jobb oldala üres, ezért semmin sem változtat\n"},
  };
  for (const Case& c : cases) {
    std::string t = text(c.input, in(c.language));
    EXPECT_NE(t.find(c.want), std::string::npos) << c.input << "\nwant: " << c.want << "in:\n"
                                                 << t;
  }
  EXPECT_EQ(text("A,B\nB,C\n\nA->C\n").find("letter case"), std::string::npos);
}

TEST(Explain, CounterexampleSaysWhichRowsAreOneTuple) {
  // Rows 1 and 2 become equal; "->B" never applies.
  const std::string in = "A,B\nA\nC\n\nA->B\nA->C\n->B\n";
  std::string t = text(in);
  EXPECT_EQ(checkexplanation(parse(in), t), "");
  EXPECT_NE(t.find("counterexample: read the final tableau as a relation r, a tuple per row and "
                   "each symbol a value; r satisfies every dependency that applies here\n"
                   "  r(A,B,C):\n    (a, a, b1)\n    (b3, b3, a)\n"
                   "  r has 2 tuples, not 3: rows that became equal are one tuple (rows 1, 2)\n"
                   "  projection of r onto schema 1 (A,B): (a, a), (b3, b3)\n"),
            std::string::npos) << t;
  std::string hu = text(in, ::lossless::in(Language::hungarian));
  EXPECT_NE(hu.find("minden szimbólumot egy értéknek; r teljesíti az összes itt alkalmazható "
                    "függőséget\n"),
            std::string::npos) << hu;
  EXPECT_NE(hu.find("  r 2 sorból áll, bár a tablónak 3 sora van: az egyenlővé vált tablósorok "
                    "egy sort adnak (tablósorok: 1, 2)\n"),
            std::string::npos) << hu;
  // Without it every dependency applies, and no rows are one.
  std::string plain = text("A,B\nA\nC\n\nA->B\n");
  EXPECT_NE(plain.find("r satisfies every dependency\n"), std::string::npos) << plain;
  EXPECT_EQ(plain.find("are one tuple"), std::string::npos) << plain;
  // On the page the tuple shows the rows it comes from.
  std::string h = page(in);
  EXPECT_NE(h.find("<td>b1</td><td class=\"schema\">1, 2</td></tr>"), std::string::npos) << h;
  EXPECT_NE(h.find("<p>r has 2 tuples, not 3: rows that became equal are one tuple (rows 1, "
                   "2)</p>"),
            std::string::npos) << h;
}

// At the default bound the text and the page stay under 8 MB and twice the
// input on inputs whose lines would each grow with it.
TEST(Explain, BoundedInBytes) {
  std::string many = "K,C\n";  // a step line of 14,001 names, 10,000 times
  for (int i = 0; i < 10000; ++i) many += "K,D" + std::to_string(i) + "\n";
  many += "\nK";
  for (int i = 0; i < 14000; ++i) many += ",U" + std::to_string(i);
  many += "->C\n";
  std::string wide, cols;  // ten step lines of 20,000 columns each
  for (int i = 0; i < 20000; ++i) cols += (i ? ",C" : "C") + std::to_string(i);
  wide = "K," + cols + "\n";
  for (int i = 0; i < 10; ++i) wide += "K,X" + std::to_string(i) + "\n";
  wide += "\nK->" + cols + "\n";
  std::string name(10 << 20, 'N');  // a name of 10 MB, in schemas, steps and notes
  std::string longname = name + ",A\n" + name + ",B\nC\n\n" + name + "->A\nA->" + name + "\nQ" +
                         name + "->A\n";
  for (const std::string* in : {&many, &wide, &longname}) {
    for (Language language : {Language::english, Language::hungarian}) {
      std::ostringstream out, html;
      explain(parse(*in), out, &html, ::lossless::in(language));
      std::string t = out.str(), h = html.str();
      EXPECT_LT(t.size(), (8u << 20) + 2 * in->size()) << in->size();
      EXPECT_LT(h.size(), (8u << 20) + 2 * in->size()) << in->size();
      EXPECT_EQ(unsafebytes(t), "");
      // The check's dense tableau of the first would be 10^8 cells.
      if (language == Language::english && in != &many) {
        EXPECT_EQ(checkexplanation(parse(*in), t), "");
      }
    }
  }
  std::string t = text(many);
  EXPECT_NE(t.find("  K,U0,U1,U2,U3,U4,U5,U6,\xE2\x80\xA6 (+13993)->C: rows 1 and 2 agree on K (a); C: "
                   "b2 becomes a (row 2)\n"),
            std::string::npos);
  EXPECT_NE(t.find("note: \"U0\", \"U1\", \"U2\", \"U3\", \"U4\", \"U5\", \"U6\", \"U7\" and "
                   "13992 more are in no schema: "),
            std::string::npos);
  t = text(wide);
  EXPECT_NE(t.find("; C9: b2 becomes a (row 2); and 19990 more columns\n"), std::string::npos);
  t = text(longname);
  const std::string shortname =
      std::string(NAMESTART, 'N') + "\xE2\x80\xA6 (10485760 B, #439c9dc5)";
  EXPECT_NE(t.find("row  " + shortname + "  A "), std::string::npos);
  EXPECT_NE(t.find("  " + shortname + "->A: rows 1 and 2 agree on " + shortname + " (a); "),
            std::string::npos);
  EXPECT_NE(text(longname, ::lossless::in(Language::hungarian))
                .find(shortname),
            std::string::npos);
}

// Past the byte budget the step lines stop as they do past the bound, and
// the rest are counted; --steps all lifts both.
// Eleven right columns the rows differ on: ten listed, "and 1 more
// column" in the singular, and the step still read back whole.
TEST(Explain, OneColumnPastTheTenListed) {
  std::string in = "K,R0,R1,R2,R3,R4,R5,R6,R7,R8,R9,R10\nK,X\n\nK->R0,R1,R2,R3,R4,R5,R6,R7,R8,R9,R10\n";
  std::string t = text(in);
  EXPECT_NE(t.find("; and 1 more column\n"), std::string::npos) << t;
  EXPECT_EQ(checkexplanation(parse(in), t), "");
}

TEST(Explain, StepLinesStopAtTheirByteBudget) {
  // 3000 step lines of about 1.5 kB: the dependency's first names and ten
  // columns, each of a long name.
  const std::string pad(40, 'p');
  auto names = [&](const char* stem, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? "," : "") + (stem + std::to_string(i)) + pad;
    return s;
  };
  std::string in = "K," + names("R", 10) + "\n";
  for (int i = 0; i < 3000; ++i) in += "K,X" + std::to_string(i) + "\n";
  in += "\nK," + names("U", 7) + "->" + names("R", 10) + "," + names("V", 6) + "\n";
  std::string t = text(in);
  size_t shown = occurrences(t, "\n  K,");
  EXPECT_GT(shown, 1000u);
  EXPECT_LT(shown, 3000u);
  EXPECT_LT(t.size(), 5u << 20);
  // The chase then goes on in the fast order, the tableau being too large
  // to print.
  EXPECT_NE(t.find("\npass 1\n  K,"), std::string::npos);
  EXPECT_NE(t.find("\n" + std::to_string(3000 - shown) + " more steps from pass 1 on, no longer "
                   "pass by pass but in the fastest order, not shown (--steps all shows them)\n"),
            std::string::npos);
  EXPECT_EQ(checkexplanation(parse(in), t), "");
  ExplainOptions all;
  all.steps = SIZE_MAX;
  EXPECT_EQ(occurrences(text(in, all), "\n  K,"), 3000u);
}

TEST(Explain, HungarianWording) {
  ExplainOptions hu = in(Language::hungarian), cut = hu;
  cut.steps = 1;
  struct Case {
    std::string input;
    const ExplainOptions& options;
    std::string want;
  } cases[] = {
      // "már" only once something changed.
      {"A,B\nB,C\n\nC->A\n", hu, "1. kör\negyik függőség sem változtat a tablón\n"},
      {"A,B\nB,C\nC,D\n\nC->D\nD->A\n", hu, "2. kör\negyik függőség sem változtat már a tablón\n"},
      // Steps not written: one, and more.
      {"A,B\nA,C\nD\n\nA->B\nA->C\n", cut,
       "\naz 1. körben még 1 lépés van; ezt nem írjuk ki (a --steps all ezt is kiírja)\n"},
      {chain(4, 4), cut,
       "\naz 1–3. körben még 5 lépés van; ezeket nem írjuk ki (a --steps all mindet kiírja)\n"},
      {"A,B\nA,C\n\nA->B\n", hu,
       "  A->B: az 1. és a 2. sor megegyezik a bal oldal attribútumaiban (A: a); B oszlop: b2 → "
       "a (a 2. sor)\n"},
      {"K,A\nK,B\nA,C\nB,D\n\nK->C\nC,K->D\n", hu,
       "a bal oldal attribútumaiban (C,K: b1, a); D oszlop: b2 → b1 (a 2. sor)\n"},
      {WIDESTEP, hu, "; C10 oszlop: b2 → a (a 2. sor); és még 2 oszlop\n"},
      {"A,B\nB,C\n\nA,Q->B\n", hu,
       "megjegyzés: egyik sémában sem szerepel: \"Q\"; így \"A,Q->B\" helyett \"A->B\" "
       "érvényesül, ami erősebb a leírtnál: minden olyan sorpárra alkalmazható, amely a bal "
       "oldal megmaradt attribútumaiban megegyezik\n"},
      {WORKED, hu, "a 3. sor csupa megkülönböztetett szimbólumból (a) áll\n"},
  };
  for (const Case& c : cases) {
    std::string t = text(c.input, c.options);
    EXPECT_NE(t.find(c.want), std::string::npos) << c.input << "\nwant: " << c.want << "in:\n"
                                                 << t;
  }
  ExplainOptions bom = hu, cr = hu;
  bom.file.bom = true;
  cr.file.cronly = true;
  EXPECT_NE(text("A\n", bom).find("megjegyzés: a fájl UTF-8 bájtsorrend-jelzővel (byte order "
                                  "mark: az EF BB BF bájtok) kezdődik, és a program ezt az első "
                                  "név részeként olvassa be, így ez a név különbözik a jelző "
                                  "nélkül írt, egyébként azonos névtől\n"),
            std::string::npos);
  EXPECT_NE(text("A\rB\r", cr).find("megjegyzés: a fájl sorai csak CR-rel (LF nélkül) "
                                    "végződnek; sort csak az LF zár le, ezért a program az egész "
                                    "fájlt egyetlen sorként olvassa be\n"),
            std::string::npos);
  // The page: its headings, what its marks mean, a large tableau said once.
  std::string h = page(WORKED, hu);
  for (const char* want :
       {"<h2>A chase lépései</h2>",
        "<p class=\"marks\">A lépések utáni tablókban annak a két sornak a száma van kiemelve, "
        "amely a függőség bal oldalának attribútumaiban megegyezik; ezekben a bal oldal "
        "attribútumainak celláit kék keret jelzi, a megváltozott cellák sárgák, a "
        "megkülönböztetett szimbólumok kékek.</p>\n<div class=\"step\">",
        "<h2>Végső tabló</h2>\n<p class=\"marks\">A végső tablóban a csupa megkülönböztetett "
        "szimbólumból álló sor zöld.</p>"}) {
    EXPECT_NE(h.find(want), std::string::npos) << want;
  }
  h = page("A,B\nB,C\n\nC->A\n", hu);
  // No step and no row of all a: no marks to explain.
  EXPECT_EQ(h.find("class=\"marks\""), std::string::npos);
  EXPECT_NE(h.find("<h2>Ellenpélda</h2>\n<p>Tekintsük a végső tablót r relációnak"),
            std::string::npos) << h;
  h = page(cycle(3000, 300), hu);
  EXPECT_NE(h.find("<p>a tabló 3000 sorból és 301 oszlopból áll, ez túl nagy ahhoz, hogy "
                   "kiírjuk (csak a legfeljebb 200 sorú és 60 oszlopú tablót írjuk ki); ezért a "
                   "lépések után sem ismételjük meg, a lépéseket csak felsoroljuk</p>\n"),
            std::string::npos);
  EXPECT_EQ(occurrences(h, "3000 sorból"), 2u);  // at the start and the end
  // Numbers past four digits grouped on the page: by a no-break space in
  // Hungarian, by a comma in English from four.
  EXPECT_EQ(Language::hungarian.words().pagemore(10995),
            "További 10\u00A0995 lépést nem írunk ki ezen az oldalon.");
  EXPECT_EQ(Language::hungarian.words().pagemore(9297),
            "További 9297 lépést nem írunk ki ezen az oldalon.");
  EXPECT_EQ(Language::english.words().pagemore(10995),
            "10,995 more steps are not shown on this page.");
  EXPECT_EQ(Language::english.words().pagemore(1234567),
            "1,234,567 more steps are not shown on this page.");
  EXPECT_EQ(Language::english.words().pagemore(1), "1 more step is not shown on this page.");
}

}  // namespace
}  // namespace lossless
