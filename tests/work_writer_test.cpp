/*
 * Checks the text that checkwork writes about a student's recorded moves, and the messages for
 * records and links that are refused. A test turns a short input text into an Input, builds a
 * record from that input's own header plus move tokens, and compares what comes back line by line
 * in English and Hungarian. The moves of one record are played in order on one input, so a case's
 * expected line can depend on the cases above it. The later tests cover an input too large to
 * practise on, refused records, refused links and the bound on the length of the text.
 */
#include "writers/work_writer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "chase/input.h"
#include "classroom/practice_record.h"
#include "languages/languages.h"

namespace lossless {
namespace {

// Wraps the text in a stream for readinput. In the inputs below, the lines before the blank line
// are schemas and those after it are dependencies; a text without a blank line gives schemas
// alone.
Input read(const std::string& text) {
  std::istringstream in(text);
  return readinput(in);
}

// Splits at newlines and drops them. A final newline adds no empty entry, so "a\nb\n" gives two
// lines and an empty text gives none; the line counts asserted below rely on this.
std::vector<std::string> linesof(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The record of input with moves after its header.
std::string recordof(const Input& input, const std::string& moves) {
  // A session with no moves played gives a record of the header alone, which carries the hash of
  // this input. The moves are then added as plain text, so a test can write wrong or malformed
  // tokens that need not have been played first.
  return PracticeSession(input).record() + " " + moves;
}

// One row of a table: the token to play and the full line expected for it in each language. The
// position in the table is also the move's number in the text, so inserting a row renumbers the
// ones after it.
struct MoveCase {
  // The token as the record holds it. In "c0,1,3" the dependency counts from 0 and the rows from
  // 1, so the line speaks of dependency 1 on rows 1 and 3.
  const char* move;
  const char* english;    // the line, without its indent and number
  // Written out in full because the wording changes with the number: the article is "az" before 1.
  // but "a" before 2. and 3.
  const char* hungarian;
};

// Plays the moves in order and holds each line to the table's, in both
// languages, then the heading and the summary.
void expectlines(const std::string& inputtext, const std::vector<MoveCase>& cases,
                 size_t right) {
  Input input = read(inputtext);
  std::string moves;
  // Joins the tokens with single spaces and none in front, since recordof already puts one between
  // the header and the first move.
  for (const MoveCase& c : cases) moves += std::string(moves.empty() ? "" : " ") + c.move;
  // The same record is checked anew in each language, so the counts of right and wrong moves must
  // not depend on the wording.
  for (Language language : {Language::english, Language::hungarian}) {
    bool english = language == Language::english;
    CheckedWork work = checkwork(recordof(input, moves), input, language.words());
    // A fatal assertion here leaves only this helper, not the test that called it; a second
    // expectlines in the same test still runs.
    ASSERT_EQ(work.fault, RecordFault::none) << moves;
    EXPECT_EQ(work.moves, cases.size());
    EXPECT_EQ(work.right, right);
    // Every move is either right or wrong, so the two counts must add up to the number of cases.
    // With 17 chase moves and 5 right, 12 must be wrong.
    EXPECT_EQ(work.wrong, cases.size() - right);
    std::vector<std::string> lines = linesof(work.text);
    // One line per move plus the heading and the summary. This has to be fatal: front, back and
    // the index k + 1 below are valid only when the lines are there.
    ASSERT_EQ(lines.size(), cases.size() + 2) << work.text;
    std::string count = std::to_string(cases.size());
    EXPECT_EQ(lines.front(), english ? "the student's work: " + count + " moves"
                                     : "a hallgató munkája: " + count + " lépés");
    for (size_t k = 0; k < cases.size(); ++k) {
      EXPECT_EQ(lines[k + 1], "  " + std::to_string(k + 1) + ". " +
                                  (english ? cases[k].english : cases[k].hungarian))
          << cases[k].move << " (" << language << ")";
    }
    std::string wrong = std::to_string(cases.size() - right);
    // The summary repeats the total and splits it, for example "17 moves: 5 right, 12 wrong" for
    // the chase table.
    EXPECT_EQ(lines.back(), english ? count + " moves: " + std::to_string(right) + " right, " +
                                          wrong + " wrong"
                                    : count + " lépés: " + std::to_string(right) + " helyes, " +
                                          wrong + " hibás");
  }
}

// W X Y Z are columns 0 1 2 3 (ascending names) and the tableau's order;
// Q->W never applies and W->Q changes nothing.
const char* const WORKED = "W, X\nY, Z\nW, X, Y\n\nW -> Z\nY -> Z\nQ -> W\nW -> Q\n";

// The order of the cases matters. The rows start as (a, a, b1, b1), (b2, b2, a, a) and (a, a, a,
// b3). W->Z on rows 1 and 3 turns b3 into b1; undo and redo take that step back and make it again,
// and each is refused when nothing is left for it. Y->Z on rows 2 and 3 then turns b1 into a in
// rows 1 and 3, so row 3 is all a and v1 becomes right. The five right moves are c0,1,3, u, r,
// c1,2,3 and v1; repeating c0,1,3 at the end is wrong, as both rows now hold a in Z.
TEST(WorkWriter, ChaseMovesRightAndWrong) {
  expectlines(WORKED, {
      {"c0,1,2", "chase: W->Z (dependency 1) on rows 1 and 2: wrong: rows 1 and 2 do not agree on W (a and b2)",
       "chase: W->Z (az 1. függőség) az 1. és a 2. sorra: hibás: az 1. és a 2. sor nem egyezik ebben az oszlopban: W (a, illetve b2)"},
      {"c0,1,3", "chase: W->Z (dependency 1) on rows 1 and 3: right: Z: b3 becomes b1 (row 3)",
       "chase: W->Z (az 1. függőség) az 1. és a 3. sorra: helyes: Z oszlop: b3 → b1 (a 3. sor)"},
      {"v1", "chase: declared lossless: wrong: no row is all a yet, and Y->Z on rows 2 and 3 still changes the tableau",
       "chase: döntés: veszteségmentes: hibás: egyik sor sem csupa a, de Y->Z a 2. és a 3. sorra alkalmazva még változtat a tablón"},
      {"v0", "chase: declared lossy: wrong: not done yet: Y->Z on rows 2 and 3 still changes the tableau",
       "chase: döntés: veszteséges: hibás: még nem végzett: Y->Z a 2. és a 3. sorra alkalmazva még változtat a tablón"},
      {"u", "chase: undo: right: taken back: W->Z on rows 1 and 3",
       "chase: visszavonás: helyes: visszavonva: W->Z az 1. és a 3. sorra"},
      {"u", "chase: undo: wrong: there is no step to undo",
       "chase: visszavonás: hibás: nincs visszavonható lépés"},
      {"r", "chase: redo: right: made again: W->Z on rows 1 and 3",
       "chase: a visszavont lépés megismétlése: helyes: ismét elvégezve: W->Z az 1. és a 3. sorra"},
      {"r", "chase: redo: wrong: there is no undone step to redo",
       "chase: a visszavont lépés megismétlése: hibás: nincs megismételhető visszavont lépés"},
      {"c1,2,3", "chase: Y->Z (dependency 2) on rows 2 and 3: right: Z: b1 becomes a (rows 1, 3)",
       "chase: Y->Z (a 2. függőség) a 2. és a 3. sorra: helyes: Z oszlop: b1 → a (sorok: 1, 3)"},
      {"v0", "chase: declared lossy: wrong: row 3 is all a, so the decomposition is lossless",
       "chase: döntés: veszteséges: hibás: nem veszteséges: a 3. sor csupa a, tehát a felbontás veszteségmentes"},
      {"v1", "chase: declared lossless: right: row 3 is all a",
       "chase: döntés: veszteségmentes: helyes: a 3. sor csupa a"},
      {"c0,1,3", "chase: W->Z (dependency 1) on rows 1 and 3: wrong: it changes nothing: rows 1 and 3 already agree on Z",
       "chase: W->Z (az 1. függőség) az 1. és a 3. sorra: hibás: nem változtat a tablón, mert az 1. és a 3. sor a jobb oldal attribútumaiban már megegyezik: Z"},
      {"c0,9,1", "chase: W->Z (dependency 1) on rows 9 and 1: wrong: there is no row 9",
       "chase: W->Z (az 1. függőség) a 9. és az 1. sorra: hibás: nincs 9. sor"},
      {"c0,2,2", "chase: W->Z (dependency 1) on rows 2 and 2: wrong: the two rows are one",
       "chase: W->Z (az 1. függőség) a 2. és a 2. sorra: hibás: a két sor ugyanaz"},
      {"c2,1,2", "chase: Q->W (dependency 3) on rows 1 and 2: wrong: Q->W has no attribute of the tableau on its left side, so it never applies",
       "chase: Q->W (a 3. függőség) az 1. és a 2. sorra: hibás: Q->W: a bal oldalán nincs a tabló egyik attribútuma sem, ezért sosem alkalmazható"},
      {"c3,1,2", "chase: W->Q (dependency 4) on rows 1 and 2: wrong: W->Q changes nothing: its right side has no attribute beyond its left side",
       "chase: W->Q (a 4. függőség) az 1. és a 2. sorra: hibás: W->Q: nem változtat a tablón, mert a jobb oldalán nincs a bal oldalán kívüli attribútum"},
      {"c6,1,2", "chase: dependency 7 on rows 1 and 2: wrong: there is no dependency 7",
       "chase: a 7. függőség az 1. és a 2. sorra: hibás: nincs 7. függőség"},
  }, 5);
}

// H starts as the left side of the dependency, and a refused move leaves it alone: after several
// wrong answers for Y->Z, schema 2 still adds {Z} to {Y}. For W->Z, H stays {W}, because Z lies
// only in schema 2, which shares nothing with {W}; the dependency is lost. A wrong verdict does
// not end a test, so p1,1 is right after p1,0 was wrong. The only key is {W, X, Y}, since no
// dependency that applies has W, X or Y on its right side. The five right moves are g1,2,3, p1,1,
// p0,0, k0.1.2 and l0.1.2.
TEST(WorkWriter, PreservationAndKeysRightAndWrong) {
  expectlines(WORKED, {
      {"g1,2,2.3", "preservation of Y->Z (dependency 2): schema 2 adds {Y, Z}: wrong: {Y} is in H already",
       "függőségőrzés, Y->Z (a 2. függőség): a 2. séma ezzel bővíti a halmazt: {Y, Z}: hibás: {Y}: már H része"},
      {"g1,2,1.3", "preservation of Y->Z (dependency 2): schema 2 adds {X, Z}: wrong: schema 2 does not add {X}",
       "függőségőrzés, Y->Z (a 2. függőség): a 2. séma ezzel bővíti a halmazt: {X, Z}: hibás: a 2. séma ezt nem adja hozzá: {X}"},
      {"g1,2,-", "preservation of Y->Z (dependency 2): schema 2 adds ∅: wrong: schema 2 adds {Z} more",
       "függőségőrzés, Y->Z (a 2. függőség): a 2. séma ezzel bővíti a halmazt: ∅: hibás: a 2. séma ezt is hozzáadja: {Z}"},
      {"p1,1", "preservation of Y->Z (dependency 2): declared preserved: wrong: not done yet: schema 2 still adds to H",
       "függőségőrzés, Y->Z (a 2. függőség): döntés: megőrzött: hibás: még nem végzett: a 2. séma még bővíti ezt a halmazt: H"},
      {"g1,1,3", "preservation of Y->Z (dependency 2): schema 1 adds {Z}: wrong: schema 1 adds nothing to H now",
       "függőségőrzés, Y->Z (a 2. függőség): az 1. séma ezzel bővíti a halmazt: {Z}: hibás: az 1. séma most nem bővíti ezt a halmazt: H"},
      {"g1,2,3", "preservation of Y->Z (dependency 2): schema 2 adds {Z}: right: H = {Y, Z}",
       "függőségőrzés, Y->Z (a 2. függőség): a 2. séma ezzel bővíti a halmazt: {Z}: helyes: H = {Y, Z}"},
      {"p1,0", "preservation of Y->Z (dependency 2): declared lost: wrong: not lost: H = {Y, Z} holds the right side, so it is preserved",
       "függőségőrzés, Y->Z (a 2. függőség): döntés: elveszett: hibás: nem veszett el: H = {Y, Z} tartalmazza a jobb oldalt, tehát a függőség megőrzött"},
      {"p1,1", "preservation of Y->Z (dependency 2): declared preserved: right: H = {Y, Z} holds the right side",
       "függőségőrzés, Y->Z (a 2. függőség): döntés: megőrzött: helyes: H = {Y, Z} tartalmazza a jobb oldalt"},
      {"p0,1", "preservation of W->Z (dependency 1): declared preserved: wrong: not preserved: no schema adds to H any more, and it lacks {Z} of the right side",
       "függőségőrzés, W->Z (az 1. függőség): döntés: megőrzött: hibás: nem megőrzött: H egyik sémával sem bővül tovább, és nem tartalmazza a jobb oldal minden attribútumát; hiányzik belőle: {Z}"},
      {"p0,0", "preservation of W->Z (dependency 1): declared lost: right: H = {W} stops growing without {Z}; t1 = (a, a, a, a), t2 = (a, b, b, b) over (W, X, Y, Z)",
       "függőségőrzés, W->Z (az 1. függőség): döntés: elveszett: helyes: H = {W} nem bővül tovább, és nem tartalmazza a jobb oldal minden attribútumát; hiányzik belőle: {Z}; t1 = (a, a, a, a), t2 = (a, b, b, b), az attribútumok sorrendje: (W, X, Y, Z)"},
      {"g2,1,0", "preservation of Q->W (dependency 3): schema 1 adds {W}: wrong: Q->W has no attribute of the schemas on its left side: the test leaves it out",
       "függőségőrzés, Q->W (a 3. függőség): az 1. séma ezzel bővíti a halmazt: {W}: hibás: Q->W: a bal oldalán nincs a sémákban szereplő attribútum, ezért a vizsgálat kihagyja"},
      {"g0,4,3", "preservation of W->Z (dependency 1): schema 4 adds {Z}: wrong: there is no schema 4",
       "függőségőrzés, W->Z (az 1. függőség): a 4. séma ezzel bővíti a halmazt: {Z}: hibás: nincs 4. séma"},
      {"g0,1,3.7", "preservation of W->Z (dependency 1): schema 1 adds {Z, 7}: wrong: the record names column 7, which the relation does not have",
       "függőségőrzés, W->Z (az 1. függőség): az 1. séma ezzel bővíti a halmazt: {Z, 7}: hibás: a munka szövege olyan oszlopot említ, amely nincs a relációban: 7"},
      {"k0", "keys: tried {W}: wrong: {W}⁺ = {W, Z} lacks {X, Y}: no superkey, so no key",
       "kulcsok: kipróbált kulcs: {W}: hibás: {W}⁺ = {W, Z}, hiányzik belőle: {X, Y}; nem szuperkulcs, így kulcs sem"},
      {"k0.1.2.3", "keys: tried {W, X, Y, Z}: wrong: {W, X, Y, Z}⁺ = R, a superkey, but no key: without Z it is a superkey still ({W, X, Y} inside it is a key)",
       "kulcsok: kipróbált kulcs: {W, X, Y, Z}: hibás: {W, X, Y, Z}⁺ = R, tehát szuperkulcs, de nem kulcs: Z nélkül is szuperkulcs (a benne lévő kulcs: {W, X, Y})"},
      {"k0.1.2", "keys: tried {W, X, Y}: right: {W, X, Y}⁺ = R, and no attribute of it can go: a key",
       "kulcsok: kipróbált kulcs: {W, X, Y}: helyes: {W, X, Y}⁺ = R, és egyik attribútuma sem hagyható el: kulcs"},
      {"l", "keys: declared complete with no key: wrong: the list lacks a key: {W, X, Y}",
       "kulcsok: a kulcsok teljes listája üres: hibás: a listából hiányzik egy kulcs: {W, X, Y}"},
      {"l0.1.2+0.1.2", "keys: declared complete: {W, X, Y}, {W, X, Y}: wrong: key 2 of the list, {W, X, Y}, repeats an earlier one",
       "kulcsok: a kulcsok teljes listája: {W, X, Y}, {W, X, Y}: hibás: a lista 2. halmaza ({W, X, Y}) egy korábbit ismétel"},
      {"l0.1.2+1", "keys: declared complete: {W, X, Y}, {X}: wrong: key 2 of the list, {X}, is no key: {X}⁺ = {X} lacks {W, Y, Z}: no superkey, so no key",
       "kulcsok: a kulcsok teljes listája: {W, X, Y}, {X}: hibás: a lista 2. halmaza ({X}) nem kulcs: {X}⁺ = {X}, hiányzik belőle: {W, Y, Z}; nem szuperkulcs, így kulcs sem"},
      {"l0.1.2", "keys: declared complete: {W, X, Y}: right: these are all the keys",
       "kulcsok: a kulcsok teljes listája: {W, X, Y}: helyes: ez az összes kulcs"},
  }, 5);
}

// Two schemas A,B and B,C under A->B: lossy, the rule applies.
const char* const PAIR = "A, B\nB, C\n\nA -> B\n";

// The rule asks for the intersection, then its closure, then the verdict, and a wrong answer does
// not move it on. So the token a1 is right twice, since {B} is its own closure under A -> B, and
// wrong the third time, when the verdict is due. In the repair, the schema (A, C) adds the row (a,
// b3, a); A -> B with row 1 turns b3 into a, which makes the row all a. The five right moves are
// a1, a1, d0, x0.2 and x0.1.2. The second table has none, so its count is 0.
TEST(WorkWriter, RuleAndRepairRightAndWrong) {
  expectlines(PAIR, {
      {"d1", "two-schema rule: declared lossless: wrong: R1 ∩ R2 is asked for now",
       "a két sémára bontás szabálya: döntés: veszteségmentes: hibás: most R1 ∩ R2 a kérdés"},
      {"a0", "two-schema rule: R1 ∩ R2 = {A}: wrong: {A} does not belong",
       "a két sémára bontás szabálya: R1 ∩ R2 = {A}: hibás: ez nem tartozik bele: {A}"},
      {"a1", "two-schema rule: R1 ∩ R2 = {B}: right", "a két sémára bontás szabálya: R1 ∩ R2 = {B}: helyes"},
      {"a-", "two-schema rule: (R1 ∩ R2)⁺ = ∅: wrong: {B} is missing",
       "a két sémára bontás szabálya: (R1 ∩ R2)⁺ = ∅: hibás: hiányzik belőle: {B}"},
      {"a1", "two-schema rule: (R1 ∩ R2)⁺ = {B}: right", "a két sémára bontás szabálya: (R1 ∩ R2)⁺ = {B}: helyes"},
      {"a1", "two-schema rule: the set {B}: wrong: the verdict is asked for now",
       "a két sémára bontás szabálya: megadott halmaz: {B}: hibás: most a döntés következik"},
      {"d1", "two-schema rule: declared lossless: wrong: the verdict is the other one",
       "a két sémára bontás szabálya: döntés: veszteségmentes: hibás: a másik eredmény a helyes"},
      {"d0", "two-schema rule: declared lossy: right: R1 − R2 = {A} ⊄ (R1 ∩ R2)⁺; R2 − R1 = {C} ⊄ (R1 ∩ R2)⁺",
       "a két sémára bontás szabálya: döntés: veszteséges: helyes: R1 − R2 = {A}: nem része a lezártnak; R2 − R1 = {C}: nem része a lezártnak"},
      {"d0", "two-schema rule: declared lossy: wrong: the rule is worked through already",
       "a két sémára bontás szabálya: döntés: veszteséges: hibás: a szabály alkalmazása már kész"},
      {"x1", "repair: proposed the schema (B): wrong: with it the decomposition is still lossy",
       "kiegészítés: javasolt séma: (B): hibás: ezzel a sémával kiegészítve a felbontás még mindig veszteséges"},
      {"x0.2", "repair: proposed the schema (A, C): right: the chase then makes the added schema's own row, row 3, all a; minimal: without any one of its attributes the decomposition with it stays lossy",
       "kiegészítés: javasolt séma: (A, C): helyes: ekkor a chase végén az új séma sora (a 3. sor) csupa megkülönböztetett szimbólumból (a) áll; minimális: ha bármelyik attribútumát elhagynánk, a kiegészített felbontás veszteséges maradna"},
      {"x0.1.2", "repair: proposed the schema (A, B, C): right: the chase then makes the added schema's own row, row 3, all a; without B it is lossless still, so it is not minimal",
       "kiegészítés: javasolt séma: (A, B, C): helyes: ekkor a chase végén az új séma sora (a 3. sor) csupa megkülönböztetett szimbólumból (a) áll; B nélkül is veszteségmentes, tehát nem minimális"},
      {"x5", "repair: proposed the schema (5): wrong: the record names column 5, which the relation does not have",
       "kiegészítés: javasolt séma: (5): hibás: a munka szövege olyan oszlopot említ, amely nincs a relációban: 5"},
  }, 5);
  // The rule of three schemas, a repair of a lossless one.
  expectlines(WORKED, {
      {"a2", "two-schema rule: R1 ∩ R2 = {Y}: wrong: the rule needs exactly two schemas",
       "a két sémára bontás szabálya: R1 ∩ R2 = {Y}: hibás: a szabály csak két sémából álló felbontásra vonatkozik"},
      {"x0", "repair: proposed the schema (W): wrong: the decomposition is lossless: it needs no repair",
       "kiegészítés: javasolt séma: (W): hibás: a felbontás veszteségmentes, nem kell kiegészíteni"},
  }, 0);
}

// An input the page does not practise on: every move is refused, and the
// line says why once for all the practices.
TEST(WorkWriter, AnInputNotPractisedOn) {
  std::string wide;
  // Each name stands on its own line, so this makes 31 schemas of one attribute each: one more
  // than the 30 allowed, for schemas and for attributes alike.
  for (int k = 0; k < 31; ++k) wide += "A" + std::to_string(k) + "\n";
  // The ending that every refused move must share. What comes before it on the line differs by
  // practice and is not compared here.
  const char* en = "wrong: this input is not practised on: it has no schema or no attribute, or "
                   "more than 30 schemas, 30 attributes or 100 dependencies";
  const char* hu = "hibás: ezen a bemeneten nem lehet gyakorolni: nincs benne séma vagy "
                   "attribútum, vagy 30-nál több séma, 30-nál több attribútum vagy 100-nál több "
                   "függőség van benne";
  Input input = read(wide);
  for (Language language : {Language::english, Language::hungarian}) {
    // One token for each practice: chase, preservation, keys, repair and the two-schema rule. The
    // input has no dependencies either, yet the reason given must be that it is not practised on,
    // not that dependency 1 is missing.
    CheckedWork work = checkwork(recordof(input, "c0,1,2 g0,1,0 k0 x0 a0"), input, language.words());
    std::vector<std::string> lines = linesof(work.text);
    ASSERT_EQ(lines.size(), 7u) << work.text;
    for (size_t k = 1; k <= 5; ++k) {
      const std::string& line = lines[k];
      std::string want = language == Language::english ? en : hu;
      // Compares only the last want.size() characters. The min keeps the start from wrapping below
      // zero when a line is shorter than want: such a line is compared whole and fails as a
      // mismatch, instead of substr throwing.
      EXPECT_EQ(line.substr(line.size() - std::min(line.size(), want.size())), want) << line;
    }
  }
}

// A refused record writes no line and says why, and where for a move.
TEST(WorkWriter, RefusedRecordsSayWhy) {
  Input input = read(WORKED);
  // The header alone, beginning with "LP1 ". Dropping those four characters and putting "LP7 " in
  // front changes the version and keeps the hash, so the version is the only difference in that
  // case.
  std::string record = PracticeSession(input).record();
  // A well-formed header whose hash belongs to PAIR. The move after it is a good one for WORKED,
  // so the refusal can come only from the hash.
  std::string other = PracticeSession(read(PAIR)).record();
  struct Case {
    std::string text;
    // For badmove, the message counts moves from 1 and names the first bad one: in "c0,1,3 c0,1 u"
    // that is move 2, which lacks its second row. For toolong, the padding of spaces is as long as
    // the whole bound, so with the header in front the text is over it.
    RecordFault fault;
    const char* english;
  } cases[] = {
      {other + " c0,1,3", RecordFault::otherinput,
       "the record is of another input: its hash is not this input's"},
      {record + " c0,1,3 c0,1 u", RecordFault::badmove, "move 2, \"c0,1\", is no move"},
      {record + " \x1b[2J", RecordFault::badmove, "move 1, \"\\x1B[2J\", is no move"},
      {"LP7 " + record.substr(4), RecordFault::version,
       "the record is of another version, \"LP7\"; this program reads LP1"},
      {"hello", RecordFault::noheader, "this is no record of practice: it does not begin with LP1"},
      {"LP1 12", RecordFault::nohash, "the record has no hash of its input after LP1 (16 hex digits)"},
      {record + std::string(PRACTICERECORDBYTES, ' '), RecordFault::toolong,
       "the record is longer than 262,144 bytes"},
  };
  for (const Case& c : cases) {
    // The records are all checked against WORKED, the input that the header in record was made
    // from.
    CheckedWork work = checkwork(c.text, input, Language::english.words());
    EXPECT_EQ(work.fault, c.fault) << c.english;
    // A refusal leaves no partial text, even when a good move comes before the bad one.
    EXPECT_EQ(work.text, "") << c.english;
    EXPECT_EQ(workrefusal(work, Language::english.words()), c.english);
    // The loop asks only that a Hungarian message exists; the exact wording is held for one fault
    // below.
    EXPECT_NE(workrefusal(work, Language::hungarian.words()), "") << c.english;
  }
  // Checked and refused in Hungarian, with the bad token again in second place, so the message
  // must carry the same number and the same quoted token.
  CheckedWork bad = checkwork(record + " c0,1,3 c0,1", input, Language::hungarian.words());
  EXPECT_EQ(workrefusal(bad, Language::hungarian.words()), "a 2. lépés (\"c0,1\") nem értelmezhető");
  // A header with no moves is accepted, and an accepted record gives an empty refusal.
  EXPECT_EQ(workrefusal(checkwork(record, input, Language::english.words()),
                        Language::english.words()),
            "");
}

// A link that gives no record says why in either language: an escape
// shown as names are, with its byte; work= twice; a link the file's cut
// may have shortened.
TEST(WorkWriter, RefusedLinksSayWhy) {
  // This text is 54 bytes long, so a % added right after it is byte 55, counted from 1, as the
  // expected message says. Changing the length of the link changes that number.
  const std::string link = "https://example.org/lossless.html#exercise=42&work=LP1";
  struct Case {
    // The result of reading the link, made while the table is filled. The second argument says
    // whether the text may have been cut; the same link is read with true and with false, so only
    // that flag accounts for the refusal as too long.
    LinkedRecord linked;
    const char* english;
    const char* hungarian;
  } cases[] = {
      {linkedrecord(link + "%\x1b[2J", false),
       "the link's work= has a bad escape, \"%\\x1B[\", at byte 55: a % must be followed by two "
       "hex digits",
       "a hivatkozás work= paraméterében hibás a kódolás (\"%\\x1B[\", a fájl 55. bájtja): a % "
       "jel után két hexadecimális számjegynek kell állnia"},
      {linkedrecord(link + "&work=LP1", false),
       "the link gives work= more than once: which record to check is not clear",
       "a hivatkozásban több work= paraméter is van: nem egyértelmű, melyik rögzített szöveget "
       "kell ellenőrizni"},
      {linkedrecord(link, true), "the link is longer than 1,048,576 bytes",
       "a hivatkozás hosszabb 1 048 576 bájtnál"},
      {linkedrecord(link, false), "", ""},
  };
  // The last case expects an empty message although its work= holds just LP1 and no hash:
  // linkrefusal judges the link, and the record inside it is a matter for checkwork.
  for (const Case& c : cases) {
    EXPECT_EQ(linkrefusal(c.linked, Language::english.words()), c.english);
    EXPECT_EQ(linkrefusal(c.linked, Language::hungarian.words()), c.hungarian);
  }
}

// The longest record of wide moves on the widest input practised, with
// names as long as they show: the lines stop at WORKTEXTBYTES, the rest
// counted, the summary of every move.
TEST(WorkWriter, TheTextIsBounded) {
  std::string schema;
  // The letters repeat after 26 names, so the number at the end keeps them apart: names 0 and 26
  // are both sixty times "a" but end in 0 and 26. Equal names would leave fewer than 30
  // attributes.
  for (int k = 0; k < 30; ++k) {
    schema += (k ? "," : "") + std::string(60, static_cast<char>('a' + k % 26)) +
              std::to_string(k);
  }
  // Two equal schemas of all 30 attributes and no dependencies: as wide as practice allows, so the
  // moves are checked rather than refused for the input's size.
  Input input = read(schema + "\n" + schema + "\n");
  // Twenty of the thirty, so that the record stays within its bound.
  std::string all = "0";
  // Gives "0.1" up to ".19", 49 characters, or 51 with the space and the k. Over 4096 moves that
  // is 208,896 bytes, under the record's bound of 262,144; all thirty columns would take 81 bytes
  // a move, 331,776 in all, and the record would be refused as too long.
  for (int k = 1; k < 20; ++k) all += "." + std::to_string(k);
  std::string moves;
  // Each token brings its own leading space, so two spaces follow the header; the reader has to
  // accept that.
  for (size_t k = 0; k < PRACTICEMOVES; ++k) moves += " k" + all;
  CheckedWork work = checkwork(recordof(input, moves), input, Language::english.words());
  ASSERT_EQ(work.fault, RecordFault::none);
  // Every move is checked and counted, also those whose lines are not written.
  EXPECT_EQ(work.moves, PRACTICEMOVES);
  // The text may run past WORKTEXTBYTES, but by less than 8192 bytes: room for about two lines of
  // the greatest length allowed at the end of this test.
  EXPECT_LT(work.text.size(), WORKTEXTBYTES + 8192);
  std::vector<std::string> lines = linesof(work.text);
  // Fatal, because the index lines.size() - 2 below would wrap with fewer than two lines. Three
  // leaves at least one line ahead of the note and the summary.
  ASSERT_GE(lines.size(), 3u);
  // No move is right: without dependencies, twenty of the thirty attributes determine only
  // themselves, so they are no superkey.
  EXPECT_EQ(lines.back(), "4096 moves: 0 right, 4096 wrong");
  // The note on the moves left out stands just before the summary. Its number is not compared, as
  // it depends on how many lines fit.
  std::string more = lines[lines.size() - 2];
  EXPECT_NE(more.find(" more moves not written"), std::string::npos) << more;
  // A bound on the whole text does not by itself keep one line short, and a line about a key can
  // list its long names more than once, so each line is measured too.
  for (const std::string& line : lines) EXPECT_LT(line.size(), 4096u);
}

}  // namespace
}  // namespace lossless
