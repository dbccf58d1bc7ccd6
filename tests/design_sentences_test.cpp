// The sections on the design of the relation: textbook exercises worked
// by hand, as exact texts in both languages.

#include "sentences/design_sentences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>

#include "chase/input.h"
#include "explain/explain.h"
#include "support/explained.h"
#include "support/generators.h"

namespace lossless {
namespace {

// The design half worked by hand. R(A, B, C, D) with A->BC, B->C, AB->D:
// B is extraneous in AB->D ({A}+ holds D), then A->C is redundant (A->B,
// B->C give it); the one key A; B->C breaks 3NF (B no superkey, C not
// prime), so R is in 2NF; the synthesis (A, B, D), (B, C) holds the key;
// BCNF splits on B->C, losing nothing.
const char* const DESIGN = "A, B, C, D\n\nA -> B, C\nB -> C\nA, B -> D\n";
// The street-city-zip relation: keys CS and SZ, every attribute prime, so
// in 3NF; Z->C breaks BCNF. The synthesis keeps (C, S, Z) alone, (C, Z)
// being inside it; BCNF splits it into (C, Z) and (S, Z) and loses CS->Z.
const char* const STREET = "C, S, Z\n\nC, S -> Z\nZ -> C\n";
// Section names joined by commas, as the --sections option takes them. The chase and preservation
// sections of the input's own decomposition are left out, so the expected texts go straight from
// the count line to the minimal cover; the chase and preservation lines further down belong to the
// decompositions that the synthesis and the BCNF split make.
const char* const DESIGNSECTIONS = "cover,normalforms,synthesis,bcnf";

// Compares the whole text byte for byte, so a changed word, indent or order of lines fails here.
// The two relations cover opposite branches: DESIGN has both kinds of removal in the cover, one
// key, two schemas kept by the synthesis and a BCNF split that loses nothing; STREET has no
// removal, two keys, a synthesized schema dropped inside another and a lost dependency.
TEST(DesignSentences, DesignExercisesWorkedInEnglish) {
  // The count line says 3 dependencies, as the input has three lines, though splitting the right
  // sides makes four. {A}⁺ grows from A to A, B, C by the first line, then A,B->D adds D, so B can
  // go from that left side. Without A->C the closure is still reached by A->B, B->C and A->D. The
  // one input schema holds every attribute, so R and schema 1 get the same verdict, printed twice.
  // For BCNF, {B}⁺ = {B, C} gives the first part, and taking C out of the schema gives (A, B, D).
  EXPECT_EQ(explainedtext(DESIGN, sectionoptions(DESIGNSECTIONS)),
       "1 schema, 4 attributes, 3 dependencies\n"
       "minimal cover\n"
       "  the algorithm: the right sides split into single attributes (trivial dependencies "
       "dropped), then each extraneous attribute removed from the left sides, then each "
       "redundant dependency removed; the dependencies are taken in file order: a minimal "
       "cover is not unique, and another order may give another\n"
       "  right sides split: A->B, A->C, B->C, A,B->D\n"
       "    A,B->D: B is extraneous on the left, since {A}⁺ = {A, B, C, D} holds D\n"
       "    A->C: redundant, since without it {A}⁺ = {A, B, C, D} still holds C\n"
       "  the minimal cover, by left side:\n"
       "    A->B,D\n"
       "    B->C\n"
       "answer: a minimal cover: A->B,D; B->C\n"
       "normal forms\n"
       "  every attribute is taken as atomic (1NF); R is judged under the dependencies, each "
       "schema under their projection onto it; where a form fails, a dependency that holds "
       "there and breaks it is given\n"
       "  R = (A, B, C, D): key {A}; prime attributes {A}\n"
       "    in 2NF, not in 3NF: B->C breaks it, {B} is no superkey and no attribute of {C} is "
       "prime\n"
       "  schema 1 (A, B, C, D): key {A}; prime attributes {A}\n"
       "    in 2NF, not in 3NF: B->C breaks it, {B} is no superkey and no attribute of {C} is "
       "prime\n"
       "answer: R: 2NF; schema 1: 2NF\n"
       "3NF synthesis\n"
       "  the algorithm: from the minimal cover, a schema for each left side with its right "
       "sides; a key of R as a schema when no schema holds one; schemas inside others dropped\n"
       "  A->B,D gives (A, B, D)\n"
       "  B->C gives (B, C)\n"
       "  schema 1 holds a key of R: no schema added\n"
       "  the decomposition:\n"
       "    schema 1: (A, B, D)\n"
       "    schema 2: (B, C)\n"
       "  the chase on this decomposition: lossless\n"
       "  the preservation test: every dependency is preserved\n"
       "answer: (A, B, D), (B, C); lossless and dependency preserving\n"
       "BCNF decomposition\n"
       "  the algorithm: a schema in which a dependency breaks BCNF (its left side is no "
       "superkey of the schema) is split in two: the part of the left side's closure within "
       "the schema, and the schema without the other attributes the left side determines; "
       "this is repeated while some schema breaks BCNF\n"
       "  (A, B, C, D): B->C breaks BCNF; split into (B, C) and (A, B, D)\n"
       "    (B, C): in BCNF\n"
       "    (A, B, D): in BCNF\n"
       "  the decomposition:\n"
       "    schema 1: (B, C)\n"
       "    schema 2: (A, B, D)\n"
       "  the chase on this decomposition: lossless\n"
       "  the preservation test: every dependency is preserved\n"
       "answer: (B, C), (A, B, D); lossless; no dependency lost\n");
  // No removal line stands under the split right sides: {C}⁺ = {C} and {S}⁺ = {S}, so neither
  // attribute of C,S->Z is extraneous, and neither dependency follows from the other. {S, Z} is a
  // key because Z->C adds the missing C. After the split on {Z}⁺ = {C, Z}, only Z->C can be
  // checked inside one schema; under it {C, S}⁺ stays {C, S}, without Z, so C,S->Z is reported
  // lost.
  EXPECT_EQ(explainedtext(STREET, sectionoptions(DESIGNSECTIONS)),
       "1 schema, 3 attributes, 2 dependencies\n"
       "minimal cover\n"
       "  the algorithm: the right sides split into single attributes (trivial dependencies "
       "dropped), then each extraneous attribute removed from the left sides, then each "
       "redundant dependency removed; the dependencies are taken in file order: a minimal "
       "cover is not unique, and another order may give another\n"
       "  right sides split: C,S->Z, Z->C\n"
       "  the minimal cover, by left side:\n"
       "    C,S->Z\n"
       "    Z->C\n"
       "answer: a minimal cover: C,S->Z; Z->C\n"
       "normal forms\n"
       "  every attribute is taken as atomic (1NF); R is judged under the dependencies, each "
       "schema under their projection onto it; where a form fails, a dependency that holds "
       "there and breaks it is given\n"
       "  R = (C, S, Z): keys {C, S}, {S, Z}; prime attributes {C, S, Z}\n"
       "    in 3NF, not in BCNF: Z->C breaks it, {Z} is no superkey\n"
       "  schema 1 (C, S, Z): keys {C, S}, {S, Z}; prime attributes {C, S, Z}\n"
       "    in 3NF, not in BCNF: Z->C breaks it, {Z} is no superkey\n"
       "answer: R: 3NF; schema 1: 3NF\n"
       "3NF synthesis\n"
       "  the algorithm: from the minimal cover, a schema for each left side with its right "
       "sides; a key of R as a schema when no schema holds one; schemas inside others dropped\n"
       "  C,S->Z gives (C, S, Z)\n"
       "  Z->C gives (C, Z), inside schema 1: dropped\n"
       "  schema 1 holds a key of R: no schema added\n"
       "  the decomposition:\n"
       "    schema 1: (C, S, Z)\n"
       "  the chase on this decomposition: lossless\n"
       "  the preservation test: every dependency is preserved\n"
       "answer: (C, S, Z); lossless and dependency preserving\n"
       "BCNF decomposition\n"
       "  the algorithm: a schema in which a dependency breaks BCNF (its left side is no "
       "superkey of the schema) is split in two: the part of the left side's closure within "
       "the schema, and the schema without the other attributes the left side determines; "
       "this is repeated while some schema breaks BCNF\n"
       "  (C, S, Z): Z->C breaks BCNF; split into (C, Z) and (S, Z)\n"
       "    (C, Z): in BCNF\n"
       "    (S, Z): in BCNF\n"
       "  the decomposition:\n"
       "    schema 1: (C, Z)\n"
       "    schema 2: (S, Z)\n"
       "  the chase on this decomposition: lossless\n"
       "  the preservation test: lost: C,S->Z\n"
       "answer: (C, Z), (S, Z); lossless; lost: C,S->Z\n");
}

// The inputs are those of the English test, so closures, keys, schemas and verdicts must agree
// with it and only the sentences differ. A change to what is computed therefore needs both tests
// edited, while a change of wording needs one. The literals hold accented letters and the raised
// plus as raw characters, so the file's encoding is part of what is compared.
TEST(DesignSentences, DesignExercisesWorkedInHungarian) {
  // The dependency and schema notation is the same as in English; the sentences around it are not
  // word-for-word copies. Here the removed attribute and the one still held follow a colon (B,
  // then D), so no case ending is attached to a name, and a schema is numbered as "1. séma" with
  // the number first.
  EXPECT_EQ(explainedtext(DESIGN, sectionoptions(DESIGNSECTIONS, Language::hungarian)),
       "1 séma, 4 attribútum, 3 függőség\n"
       "minimális bázis\n"
       "  módszer: a jobb oldalakat egy-egy attribútumra bontjuk (a triviális függőségeket "
       "elhagyjuk), majd a bal oldalakból elhagyjuk a fölösleges attribútumokat, végül "
       "elhagyjuk a fölösleges (redundáns) függőségeket; a függőségeket a fájlbeli "
       "sorrendjükben vesszük: a minimális bázis nem egyértelmű, más sorrend más bázist adhat\n"
       "  a jobb oldalak felbontása után: A->B, A->C, B->C, A,B->D\n"
       "    A,B->D: a bal oldalon fölösleges: B, mert {A}⁺ = {A, B, C, D}, és ebben benne "
       "van: D\n"
       "    A->C: fölösleges (redundáns), mert nélküle is {A}⁺ = {A, B, C, D}, és ebben benne "
       "van: C\n"
       "  a minimális bázis, bal oldalak szerint csoportosítva:\n"
       "    A->B,D\n"
       "    B->C\n"
       "válasz: egy minimális bázis: A->B,D; B->C\n"
       "normálformák\n"
       "  minden attribútumot atominak tekintünk (1NF); R-et a függőségek szerint, minden "
       "sémát a függőségek rá vett vetülete szerint vizsgáljuk; ahol egy normálforma nem "
       "teljesül, megadunk egy ott érvényes függőséget, amely sérti\n"
       "  R = (A, B, C, D): kulcs: {A}; elsődleges attribútumok: {A}\n"
       "    2NF-ben van, de nem 3NF-ben; ez a függőség sérti a 3NF-et: B->C, mert {B} nem "
       "szuperkulcs, és {C} egyik attribútuma sem elsődleges\n"
       "  1. séma (A, B, C, D): kulcs: {A}; elsődleges attribútumok: {A}\n"
       "    2NF-ben van, de nem 3NF-ben; ez a függőség sérti a 3NF-et: B->C, mert {B} nem "
       "szuperkulcs, és {C} egyik attribútuma sem elsődleges\n"
       "válasz: R: 2NF; 1. séma: 2NF\n"
       "3NF-re bontás szintézissel\n"
       "  módszer: a minimális bázisból minden bal oldalhoz egy sémát készítünk a bal "
       "oldalból és a hozzá tartozó jobb oldalakból; ha egyik séma sem tartalmazza R egy "
       "kulcsát, egy kulcsot is felveszünk sémaként; a más sémának részét alkotó sémákat "
       "elhagyjuk\n"
       "  A->B,D alapján: (A, B, D)\n"
       "  B->C alapján: (B, C)\n"
       "  az 1. séma tartalmazza R egy kulcsát, ezért nem veszünk fel újabb sémát\n"
       "  a kapott felbontás:\n"
       "    1. séma: (A, B, D)\n"
       "    2. séma: (B, C)\n"
       "  a chase eredménye erre a felbontásra: veszteségmentes\n"
       "  a függőségőrzés vizsgálata: minden függőség megőrződik\n"
       "válasz: (A, B, D), (B, C); veszteségmentes és függőségőrző\n"
       "BCNF-re bontás\n"
       "  módszer: ha egy sémában egy függőség sérti a BCNF-et (a bal oldala nem szuperkulcs "
       "a sémában), a sémát két sémára bontjuk: az egyik a bal oldal lezártjának a sémába eső "
       "része, a másik a séma a bal oldal által meghatározott többi attribútum nélkül; ezt "
       "addig ismételjük, amíg van BCNF-et sértő séma\n"
       "  (A, B, C, D): ez a függőség sérti a BCNF-et: B->C; felbontás: (B, C) és (A, B, D)\n"
       "    (B, C): BCNF-ben van\n"
       "    (A, B, D): BCNF-ben van\n"
       "  a kapott felbontás:\n"
       "    1. séma: (B, C)\n"
       "    2. séma: (A, B, D)\n"
       "  a chase eredménye erre a felbontásra: veszteségmentes\n"
       "  a függőségőrzés vizsgálata: minden függőség megőrződik\n"
       "válasz: (B, C), (A, B, D); veszteségmentes; egy függőség sem veszett el\n");
  // Covers the Hungarian forms that DESIGN does not reach: the plural "kulcsok" for two keys
  // against "kulcs" for one, the 3NF but not BCNF sentence, the note that (C, Z) is part of schema
  // 1 and is dropped, and the lost dependency both in the test's line and in the answer.
  EXPECT_EQ(explainedtext(STREET, sectionoptions(DESIGNSECTIONS, Language::hungarian)),
       "1 séma, 3 attribútum, 2 függőség\n"
       "minimális bázis\n"
       "  módszer: a jobb oldalakat egy-egy attribútumra bontjuk (a triviális függőségeket "
       "elhagyjuk), majd a bal oldalakból elhagyjuk a fölösleges attribútumokat, végül "
       "elhagyjuk a fölösleges (redundáns) függőségeket; a függőségeket a fájlbeli "
       "sorrendjükben vesszük: a minimális bázis nem egyértelmű, más sorrend más bázist adhat\n"
       "  a jobb oldalak felbontása után: C,S->Z, Z->C\n"
       "  a minimális bázis, bal oldalak szerint csoportosítva:\n"
       "    C,S->Z\n"
       "    Z->C\n"
       "válasz: egy minimális bázis: C,S->Z; Z->C\n"
       "normálformák\n"
       "  minden attribútumot atominak tekintünk (1NF); R-et a függőségek szerint, minden "
       "sémát a függőségek rá vett vetülete szerint vizsgáljuk; ahol egy normálforma nem "
       "teljesül, megadunk egy ott érvényes függőséget, amely sérti\n"
       "  R = (C, S, Z): kulcsok: {C, S}, {S, Z}; elsődleges attribútumok: {C, S, Z}\n"
       "    3NF-ben van, de nem BCNF-ben; ez a függőség sérti a BCNF-et: Z->C, mert {Z} nem "
       "szuperkulcs\n"
       "  1. séma (C, S, Z): kulcsok: {C, S}, {S, Z}; elsődleges attribútumok: {C, S, Z}\n"
       "    3NF-ben van, de nem BCNF-ben; ez a függőség sérti a BCNF-et: Z->C, mert {Z} nem "
       "szuperkulcs\n"
       "válasz: R: 3NF; 1. séma: 3NF\n"
       "3NF-re bontás szintézissel\n"
       "  módszer: a minimális bázisból minden bal oldalhoz egy sémát készítünk a bal "
       "oldalból és a hozzá tartozó jobb oldalakból; ha egyik séma sem tartalmazza R egy "
       "kulcsát, egy kulcsot is felveszünk sémaként; a más sémának részét alkotó sémákat "
       "elhagyjuk\n"
       "  C,S->Z alapján: (C, S, Z)\n"
       "  Z->C alapján: (C, Z); ez része az 1. sémának, elhagyjuk\n"
       "  az 1. séma tartalmazza R egy kulcsát, ezért nem veszünk fel újabb sémát\n"
       "  a kapott felbontás:\n"
       "    1. séma: (C, S, Z)\n"
       "  a chase eredménye erre a felbontásra: veszteségmentes\n"
       "  a függőségőrzés vizsgálata: minden függőség megőrződik\n"
       "válasz: (C, S, Z); veszteségmentes és függőségőrző\n"
       "BCNF-re bontás\n"
       "  módszer: ha egy sémában egy függőség sérti a BCNF-et (a bal oldala nem szuperkulcs "
       "a sémában), a sémát két sémára bontjuk: az egyik a bal oldal lezártjának a sémába eső "
       "része, a másik a séma a bal oldal által meghatározott többi attribútum nélkül; ezt "
       "addig ismételjük, amíg van BCNF-et sértő séma\n"
       "  (C, S, Z): ez a függőség sérti a BCNF-et: Z->C; felbontás: (C, Z) és (S, Z)\n"
       "    (C, Z): BCNF-ben van\n"
       "    (S, Z): BCNF-ben van\n"
       "  a kapott felbontás:\n"
       "    1. séma: (C, Z)\n"
       "    2. séma: (S, Z)\n"
       "  a chase eredménye erre a felbontásra: veszteségmentes\n"
       "  a függőségőrzés vizsgálata: elveszett függőség: C,S->Z\n"
       "válasz: (C, Z), (S, Z); veszteségmentes; elveszett függőség: C,S->Z\n");
}

// The cover stopped by its bound (reversedgrowth: each Aj->An tested
// along the chain) answers with the dependencies left, not "a minimal
// cover".
TEST(DesignSentences, CoverPastItsBoundNotCalledMinimal) {
  // The length has to be big enough for the cover to run into its bound. If the bound is raised or
  // the algorithm gets faster, 12000 may finish, the answer becomes an ordinary minimal cover, and
  // the checks below fail although nothing is wrong with the wording; the chain must then be made
  // longer.
  const std::string input = reversedgrowth(12000);
  std::string en = explainedtext(input, sectionoptions("cover"));
  // The newline in front ties the match to the start of a line, and with only the cover asked for
  // there is no other section whose answer could match. The check ends after the first dependency
  // and its separator, because thousands may follow; a failure prints at most 2000 bytes for the
  // same reason.
  EXPECT_NE(en.find("\nanswer: the dependencies left when the bound on the work came first "
                    "(equivalent to the input's, but may not be minimal): A11999->A12000; "),
            std::string::npos)
      << en.substr(0, 2000);
  std::string hu = explainedtext(input, sectionoptions("cover", Language::hungarian));
  // The same first dependency is expected as in English, since the language must not change where
  // the work stops or what is left by then.
  EXPECT_NE(hu.find("\nválasz: a számítási korlát elérésekor megmaradt függőségek (ekvivalensek "
                    "a bemenet függőségeivel, de lehet, hogy nem alkotnak minimális bázist): "
                    "A11999->A12000; "),
            std::string::npos)
      << hu.substr(0, 2000);
  // The JSON says the cover stopped; a small input's cover is complete.
  for (const auto& [file, complete] : {std::pair<std::string, bool>{input, false},
                                       std::pair<std::string, bool>{"A,B\n\nA->B\n", true}}) {
    // Each case gets its own stream, as reading uses it up. The pair of cases matters: a member
    // fixed at either true or false would pass one of them and fail the other.
    std::istringstream in(file);
    std::ostringstream json;
    // Only a JSON stream is handed over, so no text is collected for the long chain.
    explain(readinput(in), {{"json", &json}}, sectionoptions("cover"));
    const std::string doc = json.str();
    // The member is looked for at the start of a line, with its opening brace, so the word "cover"
    // elsewhere in the document does not match.
    size_t at = doc.find("\n\"cover\":{");
    // Must stop the test here: with npos as the start, the substr below would throw instead of
    // giving a readable failure.
    ASSERT_NE(at, std::string::npos);
    // Cuts out the one line that holds the member. The search for its end starts at at + 1 because
    // at is itself a newline; starting at at would give an empty part. If no newline follows, the
    // length is huge and substr stops at the end of the document.
    std::string part = doc.substr(at, doc.find('\n', at + 1) - at);
    // The brace in the pattern means that "complete" has to be the last member of the object, so
    // adding one after it breaks this check. The failure shows only the tail, where the flag
    // stands; std::min keeps the subtraction from wrapping when the part is shorter than 300
    // bytes.
    EXPECT_NE(part.find(std::string(",\"complete\":") + (complete ? "true}" : "false}")),
              std::string::npos)
        << part.substr(part.size() - std::min<size_t>(part.size(), 300));
  }
}

// The preservation test of a decomposition the tool made stops at its
// bound on the long chain (the synthesis keeps its pairs, and each
// dependency on A4000 needs a pass per pair): the answers say it was not
// decided, never "not dependency preserving" or "no dependency lost"; the
// street relation beside it gives BCNF a loss found before the bound,
// which stays named as found so far. The JSON says so in
// preservationdecided.
TEST(DesignSentences, PreservationPastItsBoundNotDecided) {
  std::string input = "C, S, Z\n" + longgrowth(4000);
  // The first blank line ends the schemas, so + 2 is the start of the first dependency line.
  // Putting the street's two lines there, ahead of the chain, lets the loss of C,S->Z be found
  // before the bound is met; appended at the end they might never be reached. This relies on the
  // generated text having a blank line: npos + 2 wraps to 1 and would insert into the first
  // schema.
  input.insert(input.find("\n\n") + 2, "C, S -> Z\nZ -> C\n");
  struct Case {
    Language language;
    const char* lines[4];
  };
  // In each language the four texts are the synthesis's test line and answer, then the same two
  // for BCNF. The newline right after the synthesis's wording keeps it from matching the BCNF
  // line, which goes on to name the loss. The answers are matched from the tail of their shortened
  // schema list; the Hungarian ones include a number there, 3982 and 544, so a change in how many
  // schemas are made or listed shows up in those and not in the English ones.
  const Case cases[] = {
      {Language::english,
       {"\n  the preservation test: not decided within its bound\n",
        " more; lossless; dependency preservation not decided within its bound\n",
        "\n  the preservation test: not decided within its bound; lost so far: C,S->Z\n",
        " more; lossless; dependency preservation not decided within its bound; lost so far: "
        "C,S->Z (a schema's test met its bound: it may not be in BCNF)\n"}},
      {Language::hungarian,
       {"\n  a függőségőrzés vizsgálata: a számítási korláton belül nem dőlt el\n",
        " 3982; veszteségmentes; a függőségőrzés a számítási korláton belül nem dőlt el\n",
        "\n  a függőségőrzés vizsgálata: a számítási korláton belül nem dőlt el; eddig "
        "elveszett: C,S->Z\n",
        " 544; veszteségmentes; a függőségőrzés a számítási korláton belül nem dőlt el; eddig "
        "elveszett: C,S->Z (egy séma vizsgálatát megállította a számítási korlát: lehet, hogy "
        "az nincs BCNF-ben)\n"}},
  };
  for (const Case& c : cases) {
    std::istringstream in(input);
    std::ostringstream text, json;
    // One call fills both streams, so the text and the JSON checked below come from the same run.
    explain(readinput(in), {{"text", &text}, {"json", &json}},
            sectionoptions("synthesis,bcnf", c.language));
    const std::string out = text.str();
    for (const char* line : c.lines) {
      EXPECT_NE(out.find(line), std::string::npos) << line;
    }
    // The checks above would still pass if a firm claim stood somewhere else in the text, so these
    // phrases must be absent altogether. Those of both languages are looked for in each output,
    // which also catches a sentence left in the wrong language.
    for (const char* wrong : {"not dependency preserving", "no dependency lost",
                              "nem függőségőrző", "egy függőség sem veszett el"}) {
      EXPECT_EQ(out.find(wrong), std::string::npos) << wrong;
    }
    // The JSON is checked on the English pass alone; the member names looked up below are not
    // translated.
    if (c.language != Language::english) continue;
    const std::string doc = json.str();
    for (const char* member : {"synthesis", "bcnf"}) {
      size_t at = doc.find("\n\"" + std::string(member) + "\":{");
      ASSERT_NE(at, std::string::npos) << member;
      std::string part = doc.substr(at, doc.find('\n', at + 1) - at);
      // As with "complete" above, the closing brace requires this flag to be the object's last
      // member. It is what tells an undecided test from a real loss for a program that reads the
      // document.
      EXPECT_NE(part.find(",\"preservationdecided\":false}"), std::string::npos)
          << member << part.substr(part.size() - std::min<size_t>(part.size(), 300));
    }
  }
}

}  // namespace
}  // namespace lossless
