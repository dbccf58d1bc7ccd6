// The sections on the decomposition given, after the verdict: textbook
// exercises worked by hand, as exact texts in both languages; the repair
// held to the chase of the repaired input and to the brute-force model;
// each check past its bound saying so; and every list bounded on large
// inputs.

#include "sentences/analysis_sentences.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "chase/input.h"
#include "explain/explain.h"
#include "support/brute_force.h"
#include "support/explained.h"
#include "support/generators.h"

namespace lossless {
namespace {

// Wraps text in a stream because readinput takes one. Only the test that calls explain directly,
// to get two outputs from one run, goes through here; the others hand their text to explainedtext.
Input parse(const std::string& text) {
  std::istringstream in(text);
  return readinput(in);
}

// The four sections asked for together, so one expected text holds them one after another and also
// fixes the order in which they come. The test of large inputs asks for the same four, which puts
// every one of these lists under its limits.
const char* const EXERCISE = "preservation,rule,keys,repair";

// R(A, B, C) with A->B, B->C split into AB and BC: lossless (B+ holds
// C = BC - AB) and dependency preserving (each dependency lies in a
// schema); the one key A lies in AB.
const char* const PRESERVING = "A, B\nB, C\n\nA -> B\nB -> C\n";
// The textbook's street-city-zip: AB->C, C->B split into AC and BC.
// Lossless (C+ holds B = BC - AC), but AB->C is lost: no schema holds both
// A and B, and Z = {A, B} never grows; the witness agrees on A and B
// only. Keys AB and AC.
const char* const NOTPRESERVING = "A, C\nB, C\n\nA, B -> C\nC -> B\n";
// AB and BC with A->C: lossy by the rule (B+ = {B}), and the schema AB
// holds the key AB, which is not enough: the chase needs AC, whose row
// shares A with row 1 and so brings C to it. AC is no superkey.
const char* const LOSSY = "A, B\nB, C\n\nA -> C\n";

// The comparison is of whole texts, so a change of wording, indentation, punctuation or order in a
// section fails here and the expected text must change with it. Adjacent literals join into one
// string: only a \n ends an output line, and a break between two literals is not in the output.
// The three inputs take the three turns that matter: lossless and preserving, lossless with a
// loss, and lossy.
TEST(AnalysisSentences, TextbookExercisesWorkedInEnglish) {
  // A->B stops within pass 1: A⁺ = {A, B, C} cut to schema 1 adds B, the right side is then held,
  // and schema 2 gets no line. B->C needs the second schema, since B⁺ = {B, C} cut to {A, B} gives
  // only B again, while cut to {B, C} it adds C. The key {A} has one proper part, the empty set,
  // which is why a line for ∅⁺ stands under it.
  EXPECT_EQ(explainedtext(PRESERVING, sectionoptions(EXERCISE)),
       "2 schemas, 3 attributes, 2 dependencies\n"
       "dependency preservation\n"
       "  the test, for each dependency: H := its left side; then, schema S by schema S in "
       "turn, H := H ∪ ((H ∩ S)⁺ ∩ S), where ⁺ is the closure under all the dependencies; the "
       "passes over the schemas go on while H grows; the dependency is preserved exactly when "
       "its right side ⊆ H at the end\n"
       "  A->B: H := {A}\n"
       "    pass 1, schema 1 (A,B): H ∩ S = {A}, (H ∩ S)⁺ ∩ S adds {B}, H := {A, B}\n"
       "    preserved: {B} ⊆ H\n"
       "  B->C: H := {B}\n"
       "    pass 1, schema 1 (A,B): H ∩ S = {B}, adds nothing\n"
       "    pass 1, schema 2 (B,C): H ∩ S = {B}, (H ∩ S)⁺ ∩ S adds {C}, H := {B, C}\n"
       "    preserved: {C} ⊆ H\n"
       "answer: the decomposition preserves the dependencies\n"
       "two-schema rule\n"
       "  the rule: a decomposition into two schemas R1 and R2 is lossless exactly when R1 ∩ R2 "
       "-> R1 − R2 or R1 ∩ R2 -> R2 − R1 follows from the dependencies, that is, when the "
       "closure (R1 ∩ R2)⁺ holds R1 − R2 or R2 − R1\n"
       "  R1 ∩ R2 = {B}, its closure (R1 ∩ R2)⁺ = {B, C}\n"
       "    B->C adds {C}\n"
       "  R1 − R2 = {A} ⊄ (R1 ∩ R2)⁺\n"
       "  R2 − R1 = {C} ⊆ (R1 ∩ R2)⁺\n"
       "answer: lossless by the rule, as the chase found (the rule's answer always equals the "
       "chase's)\n"
       "keys\n"
       "  R = {A, B, C}, every attribute\n"
       "  on no right side, so in every key: {A}\n"
       "  on right sides only, so in no key: {C}\n"
       "  1 candidate key, the only one\n"
       "    key 1: {A}, as {A}⁺ = R, and no part of it is a key:\n"
       "      ∅⁺ = ∅ ≠ R\n"
       "  schema 1 (A,B): holds a key\n"
       "  schema 2 (B,C): holds no key\n"
       "answer: the candidate key: {A}; schema 1 holds a key\n"
       "repair\n"
       "  the decomposition is lossless: it needs no repair\n"
       "answer: no repair needed\n");
  // Attributes go by first appearance, A and C from the first schema and then B, so R is {A, C, B}
  // and t2, with a on A and B and b on C, reads (a, b, a). B and C stand on both a left and a
  // right side, so there is no line for attributes on right sides only. Under each key just the
  // parts lacking one attribute are tried: a smaller part has a smaller closure, so it can't be a
  // key if these are not.
  EXPECT_EQ(explainedtext(NOTPRESERVING, sectionoptions(EXERCISE)),
       "2 schemas, 3 attributes, 2 dependencies\n"
       "dependency preservation\n"
       "  the test, for each dependency: H := its left side; then, schema S by schema S in "
       "turn, H := H ∪ ((H ∩ S)⁺ ∩ S), where ⁺ is the closure under all the dependencies; the "
       "passes over the schemas go on while H grows; the dependency is preserved exactly when "
       "its right side ⊆ H at the end\n"
       "  A,B->C: H := {A, B}\n"
       "    pass 1, schema 1 (A,C): H ∩ S = {A}, adds nothing\n"
       "    pass 1, schema 2 (B,C): H ∩ S = {B}, adds nothing\n"
       "    lost: H does not grow and lacks {C} of the right side\n"
       "    two tuples that break it: t1 a on every attribute; t2 a on the final H ({A, B}) and "
       "b elsewhere. The projection of {t1, t2} onto each schema satisfies every dependency "
       "that holds on that schema, yet t1 and t2 agree on the left side {A, B} and not on {C}\n"
       "    t1 = (a, a, a), t2 = (a, b, a) over (A, C, B)\n"
       "  C->B: H := {C}\n"
       "    pass 1, schema 1 (A,C): H ∩ S = {C}, adds nothing\n"
       "    pass 1, schema 2 (B,C): H ∩ S = {C}, (H ∩ S)⁺ ∩ S adds {B}, H := {C, B}\n"
       "    preserved: {B} ⊆ H\n"
       "answer: the decomposition does not preserve the dependencies; lost: A,B->C (dependency "
       "1)\n"
       "two-schema rule\n"
       "  the rule: a decomposition into two schemas R1 and R2 is lossless exactly when R1 ∩ R2 "
       "-> R1 − R2 or R1 ∩ R2 -> R2 − R1 follows from the dependencies, that is, when the "
       "closure (R1 ∩ R2)⁺ holds R1 − R2 or R2 − R1\n"
       "  R1 ∩ R2 = {C}, its closure (R1 ∩ R2)⁺ = {C, B}\n"
       "    C->B adds {B}\n"
       "  R1 − R2 = {A} ⊄ (R1 ∩ R2)⁺\n"
       "  R2 − R1 = {B} ⊆ (R1 ∩ R2)⁺\n"
       "answer: lossless by the rule, as the chase found (the rule's answer always equals the "
       "chase's)\n"
       "keys\n"
       "  R = {A, C, B}, every attribute\n"
       "  on no right side, so in every key: {A}\n"
       "  2 candidate keys, all\n"
       "    key 1: {A, C}, as {A, C}⁺ = R, and no part of it is a key:\n"
       "      {C}⁺ = {C, B} ≠ R\n"
       "      {A}⁺ = {A} ≠ R\n"
       "    key 2: {A, B}, as {A, B}⁺ = R, and no part of it is a key:\n"
       "      {B}⁺ = {B} ≠ R\n"
       "      {A}⁺ = {A} ≠ R\n"
       "  schema 1 (A,C): holds a key\n"
       "  schema 2 (B,C): holds no key\n"
       "answer: the candidate keys: {A, C}, {A, B}; schema 1 holds a key\n"
       "repair\n"
       "  the decomposition is lossless: it needs no repair\n"
       "answer: no repair needed\n");
  // Here A⁺ = {A, C}, but cut to {A, B} it adds nothing, and H shares nothing with {B, C}, so C is
  // never reached. The repair traced: the added row has a in A and C, row 1 has a in A and B, and
  // A->C makes row 1's C an a. Without C the added schema is {A}, without A it is {C}, and neither
  // lets the dependency bring an a to that cell. (A, C) is no superkey because its closure lacks
  // B. The first line also checks the singular "1 dependency".
  EXPECT_EQ(explainedtext(LOSSY, sectionoptions(EXERCISE)),
       "2 schemas, 3 attributes, 1 dependency\n"
       "dependency preservation\n"
       "  the test, for each dependency: H := its left side; then, schema S by schema S in "
       "turn, H := H ∪ ((H ∩ S)⁺ ∩ S), where ⁺ is the closure under all the dependencies; the "
       "passes over the schemas go on while H grows; the dependency is preserved exactly when "
       "its right side ⊆ H at the end\n"
       "  A->C: H := {A}\n"
       "    pass 1, schema 1 (A,B): H ∩ S = {A}, adds nothing\n"
       "    pass 1, schema 2 (B,C): H ∩ S = ∅, adds nothing\n"
       "    lost: H does not grow and lacks {C} of the right side\n"
       "    two tuples that break it: t1 a on every attribute; t2 a on the final H ({A}) and b "
       "elsewhere. The projection of {t1, t2} onto each schema satisfies every dependency that "
       "holds on that schema, yet t1 and t2 agree on the left side {A} and not on {C}\n"
       "    t1 = (a, a, a), t2 = (a, b, b) over (A, B, C)\n"
       "answer: the decomposition does not preserve the dependencies; lost: A->C (dependency "
       "1)\n"
       "two-schema rule\n"
       "  the rule: a decomposition into two schemas R1 and R2 is lossless exactly when R1 ∩ R2 "
       "-> R1 − R2 or R1 ∩ R2 -> R2 − R1 follows from the dependencies, that is, when the "
       "closure (R1 ∩ R2)⁺ holds R1 − R2 or R2 − R1\n"
       "  R1 ∩ R2 = {B}, its closure (R1 ∩ R2)⁺ = {B}\n"
       "  R1 − R2 = {A} ⊄ (R1 ∩ R2)⁺\n"
       "  R2 − R1 = {C} ⊄ (R1 ∩ R2)⁺\n"
       "answer: lossy by the rule, as the chase found (the rule's answer always equals the "
       "chase's)\n"
       "keys\n"
       "  R = {A, B, C}, every attribute\n"
       "  on no right side, so in every key: {A, B}\n"
       "  on right sides only, so in no key: {C}\n"
       "  1 candidate key, the only one\n"
       "    key 1: {A, B}, as {A, B}⁺ = R, and no part of it is a key:\n"
       "      {B}⁺ = {B} ≠ R\n"
       "      {A}⁺ = {A, C} ≠ R\n"
       "  schema 1 (A,B): holds a key\n"
       "  schema 2 (B,C): holds no key\n"
       "answer: the candidate key: {A, B}; schema 1 holds a key\n"
       "repair\n"
       "  adding the schema (A, C) makes the decomposition lossless\n"
       "    the chase then makes row 1 all a\n"
       "    minimal: without any one of its attributes the decomposition with it stays lossy\n"
       "    it is not a superkey\n"
       "    no other minimal schema repairs it\n"
       "  schema 1 already holds a key, yet the decomposition is lossy: a schema that holds a "
       "key makes it lossless when the decomposition also preserves the dependencies, and this "
       "one loses some\n"
       "answer: add the schema (A, C)\n");
}

// The same three inputs and sections as in English, so sets, counts, passes and verdicts must
// agree between the two tests; only the language option differs. A change in what a section finds
// has to be made in both, a change of wording in one.
TEST(AnalysisSentences, TextbookExercisesWorkedInHungarian) {
  // Word order differs from the English, not just the words: numbers come first as ordinals ("1.
  // kör, 1. séma"), and whether R1 − R2 lies in the closure is said in words where the English
  // writes ⊆ or ⊄. A schema that holds a key is also called a superkey here, which the English
  // line leaves out.
  EXPECT_EQ(explainedtext(PRESERVING, sectionoptions(EXERCISE, Language::hungarian)),
       "2 séma, 3 attribútum, 2 függőség\n"
       "függőségőrzés\n"
       "  módszer: minden függőségre H := a bal oldal, majd sémáról sémára haladva H := H ∪ ((H "
       "∩ S)⁺ ∩ S), ahol ⁺ az összes függőség szerinti lezárt; ezt addig ismételjük, amíg H "
       "bővül. A függőség pontosan akkor őrződik meg, ha végül a jobb oldal ⊆ H\n"
       "  A->B: H := {A}\n"
       "    1. kör, 1. séma (A,B): H ∩ S = {A}, (H ∩ S)⁺ ∩ S új attribútumai: {B}, H := {A, "
       "B}\n"
       "    megőrződik: {B} ⊆ H\n"
       "  B->C: H := {B}\n"
       "    1. kör, 1. séma (A,B): H ∩ S = {B}, H nem bővül\n"
       "    1. kör, 2. séma (B,C): H ∩ S = {B}, (H ∩ S)⁺ ∩ S új attribútumai: {C}, H := {B, "
       "C}\n"
       "    megőrződik: {C} ⊆ H\n"
       "válasz: a felbontás függőségőrző\n"
       "a két sémára bontás szabálya\n"
       "  szabály: az (R1, R2) felbontás pontosan akkor veszteségmentes, ha F-ből következik R1 "
       "∩ R2 -> R1 − R2 vagy R1 ∩ R2 -> R2 − R1, azaz ha R1 − R2 vagy R2 − R1 része az (R1 ∩ "
       "R2)⁺ lezártnak (F a függőségek halmaza)\n"
       "  R1 ∩ R2 = {B}, lezártja: (R1 ∩ R2)⁺ = {B, C}\n"
       "    B->C alapján bekerül: {C}\n"
       "  R1 − R2 = {A}: nem része a lezártnak\n"
       "  R2 − R1 = {C}: része a lezártnak\n"
       "válasz: a szabály szerint veszteségmentes, ahogy a chase is mutatta (a szabály válasza "
       "mindig megegyezik a chase eredményével)\n"
       "kulcsok\n"
       "  R = {A, B, C}, az összes attribútum\n"
       "  az egyik jobb oldalon sem szereplő attribútumok minden kulcsban benne vannak: {A}\n"
       "  a csak jobb oldalon szereplő attribútumok egyik kulcsban sincsenek benne: {C}\n"
       "  összesen 1 kulcs van\n"
       "    1. kulcs: {A}, mert {A}⁺ = R, és egyik valódi része sem kulcs:\n"
       "      ∅⁺ = ∅ ≠ R\n"
       "  1. séma (A,B): tartalmaz kulcsot, tehát szuperkulcs\n"
       "  2. séma (B,C): nem tartalmaz kulcsot\n"
       "válasz: kulcs: {A}; kulcsot tartalmazó séma: 1\n"
       "a felbontás kiegészítése\n"
       "  a felbontás veszteségmentes, nem kell kiegészíteni\n"
       "válasz: nem kell kiegészíteni\n");
  // Two keys exercise the plural. A Hungarian noun stays singular after a number, so the count
  // reads "2 kulcs", while the answer, which gives no number, reads "kulcsok"; with one key the
  // answer has "kulcs". The witness tuples keep the order (A, C, B), told after them in a clause
  // of its own.
  EXPECT_EQ(explainedtext(NOTPRESERVING, sectionoptions(EXERCISE, Language::hungarian)),
       "2 séma, 3 attribútum, 2 függőség\n"
       "függőségőrzés\n"
       "  módszer: minden függőségre H := a bal oldal, majd sémáról sémára haladva H := H ∪ ((H "
       "∩ S)⁺ ∩ S), ahol ⁺ az összes függőség szerinti lezárt; ezt addig ismételjük, amíg H "
       "bővül. A függőség pontosan akkor őrződik meg, ha végül a jobb oldal ⊆ H\n"
       "  A,B->C: H := {A, B}\n"
       "    1. kör, 1. séma (A,C): H ∩ S = {A}, H nem bővül\n"
       "    1. kör, 2. séma (B,C): H ∩ S = {B}, H nem bővül\n"
       "    elveszett: H egyik sémával sem bővül, és nem tartalmazza a jobb oldal minden "
       "attribútumát; hiányzik belőle: {C}\n"
       "    példa két sorral, amely megsérti a függőséget: t1 minden attribútumon a; t2 a végső "
       "H attribútumain ({A, B}) a, a többin b. A {t1, t2} reláció bármelyik sémára vett "
       "vetülete teljesíti az azon a sémán érvényes összes függőséget, t1 és t2 mégis "
       "megegyezik a bal oldal attribútumaiban ({A, B}), a jobb oldal ezen attribútumaiban "
       "viszont nem: {C}\n"
       "    t1 = (a, a, a), t2 = (a, b, a), az attribútumok sorrendje: (A, C, B)\n"
       "  C->B: H := {C}\n"
       "    1. kör, 1. séma (A,C): H ∩ S = {C}, H nem bővül\n"
       "    1. kör, 2. séma (B,C): H ∩ S = {C}, (H ∩ S)⁺ ∩ S új attribútumai: {B}, H := {C, "
       "B}\n"
       "    megőrződik: {B} ⊆ H\n"
       "válasz: a felbontás nem függőségőrző; elveszett függőség: A,B->C (az 1. függőség)\n"
       "a két sémára bontás szabálya\n"
       "  szabály: az (R1, R2) felbontás pontosan akkor veszteségmentes, ha F-ből következik R1 "
       "∩ R2 -> R1 − R2 vagy R1 ∩ R2 -> R2 − R1, azaz ha R1 − R2 vagy R2 − R1 része az (R1 ∩ "
       "R2)⁺ lezártnak (F a függőségek halmaza)\n"
       "  R1 ∩ R2 = {C}, lezártja: (R1 ∩ R2)⁺ = {C, B}\n"
       "    C->B alapján bekerül: {B}\n"
       "  R1 − R2 = {A}: nem része a lezártnak\n"
       "  R2 − R1 = {B}: része a lezártnak\n"
       "válasz: a szabály szerint veszteségmentes, ahogy a chase is mutatta (a szabály válasza "
       "mindig megegyezik a chase eredményével)\n"
       "kulcsok\n"
       "  R = {A, C, B}, az összes attribútum\n"
       "  az egyik jobb oldalon sem szereplő attribútumok minden kulcsban benne vannak: {A}\n"
       "  összesen 2 kulcs van\n"
       "    1. kulcs: {A, C}, mert {A, C}⁺ = R, és egyik valódi része sem kulcs:\n"
       "      {C}⁺ = {C, B} ≠ R\n"
       "      {A}⁺ = {A} ≠ R\n"
       "    2. kulcs: {A, B}, mert {A, B}⁺ = R, és egyik valódi része sem kulcs:\n"
       "      {B}⁺ = {B} ≠ R\n"
       "      {A}⁺ = {A} ≠ R\n"
       "  1. séma (A,C): tartalmaz kulcsot, tehát szuperkulcs\n"
       "  2. séma (B,C): nem tartalmaz kulcsot\n"
       "válasz: kulcsok: {A, C}, {A, B}; kulcsot tartalmazó séma: 1\n"
       "a felbontás kiegészítése\n"
       "  a felbontás veszteségmentes, nem kell kiegészíteni\n"
       "válasz: nem kell kiegészíteni\n");
  // The one lossy input, so the one that brings out the Hungarian repair sentences: the schema to
  // add, the row that becomes all a, minimality, and the note on why a schema holding a key was
  // not enough. That note depends on the preservation result, as A->C is lost here.
  EXPECT_EQ(explainedtext(LOSSY, sectionoptions(EXERCISE, Language::hungarian)),
       "2 séma, 3 attribútum, 1 függőség\n"
       "függőségőrzés\n"
       "  módszer: minden függőségre H := a bal oldal, majd sémáról sémára haladva H := H ∪ ((H "
       "∩ S)⁺ ∩ S), ahol ⁺ az összes függőség szerinti lezárt; ezt addig ismételjük, amíg H "
       "bővül. A függőség pontosan akkor őrződik meg, ha végül a jobb oldal ⊆ H\n"
       "  A->C: H := {A}\n"
       "    1. kör, 1. séma (A,B): H ∩ S = {A}, H nem bővül\n"
       "    1. kör, 2. séma (B,C): H ∩ S = ∅, H nem bővül\n"
       "    elveszett: H egyik sémával sem bővül, és nem tartalmazza a jobb oldal minden "
       "attribútumát; hiányzik belőle: {C}\n"
       "    példa két sorral, amely megsérti a függőséget: t1 minden attribútumon a; t2 a végső "
       "H attribútumain ({A}) a, a többin b. A {t1, t2} reláció bármelyik sémára vett vetülete "
       "teljesíti az azon a sémán érvényes összes függőséget, t1 és t2 mégis megegyezik a bal "
       "oldal attribútumaiban ({A}), a jobb oldal ezen attribútumaiban viszont nem: {C}\n"
       "    t1 = (a, a, a), t2 = (a, b, b), az attribútumok sorrendje: (A, B, C)\n"
       "válasz: a felbontás nem függőségőrző; elveszett függőség: A->C (az 1. függőség)\n"
       "a két sémára bontás szabálya\n"
       "  szabály: az (R1, R2) felbontás pontosan akkor veszteségmentes, ha F-ből következik R1 "
       "∩ R2 -> R1 − R2 vagy R1 ∩ R2 -> R2 − R1, azaz ha R1 − R2 vagy R2 − R1 része az (R1 ∩ "
       "R2)⁺ lezártnak (F a függőségek halmaza)\n"
       "  R1 ∩ R2 = {B}, lezártja: (R1 ∩ R2)⁺ = {B}\n"
       "  R1 − R2 = {A}: nem része a lezártnak\n"
       "  R2 − R1 = {C}: nem része a lezártnak\n"
       "válasz: a szabály szerint veszteséges, ahogy a chase is mutatta (a szabály válasza "
       "mindig megegyezik a chase eredményével)\n"
       "kulcsok\n"
       "  R = {A, B, C}, az összes attribútum\n"
       "  az egyik jobb oldalon sem szereplő attribútumok minden kulcsban benne vannak: {A, "
       "B}\n"
       "  a csak jobb oldalon szereplő attribútumok egyik kulcsban sincsenek benne: {C}\n"
       "  összesen 1 kulcs van\n"
       "    1. kulcs: {A, B}, mert {A, B}⁺ = R, és egyik valódi része sem kulcs:\n"
       "      {B}⁺ = {B} ≠ R\n"
       "      {A}⁺ = {A, C} ≠ R\n"
       "  1. séma (A,B): tartalmaz kulcsot, tehát szuperkulcs\n"
       "  2. séma (B,C): nem tartalmaz kulcsot\n"
       "válasz: kulcs: {A, B}; kulcsot tartalmazó séma: 1\n"
       "a felbontás kiegészítése\n"
       "  a felbontás veszteségmentessé válik, ha kiegészítjük ezzel a sémával: (A, C)\n"
       "    ekkor a chase végén az 1. sor csupa megkülönböztetett szimbólumból (a) áll\n"
       "    minimális: ha bármelyik attribútumát elhagynánk, a kiegészített felbontás "
       "veszteséges maradna\n"
       "    ez a séma nem szuperkulcs\n"
       "    más minimális séma nem egészíti ki veszteségmentessé\n"
       "  megjegyzés: az 1. séma már tartalmaz kulcsot, a felbontás mégis veszteséges: egy "
       "kulcsot tartalmazó séma akkor teszi veszteségmentessé a felbontást, ha a felbontás a "
       "függőségeket is megőrzi, ez a felbontás pedig nem függőségőrző\n"
       "válasz: ezzel a sémával kiegészítve: (A, C)\n");
}

// The row the repair names is the one the explanation of the repaired
// input names, the schema added as its last line; the other minimal
// schemas listed are the model's.
TEST(AnalysisSentences, RepairNamesTheRowOfTheRepairedInputsOwnChase) {
  // A fixed seed, so the engine gives the same numbers on each run and a failure can be repeated;
  // the messages also print the input.
  std::mt19937 rng(20270103);
  size_t repaired = 0, others = 0;
  for (int n = 0; n < 400; ++n) {
    Input input = randomsmall(rng);
    // Lossless inputs are left out because the section then says that no repair is needed and
    // names no schema to look for. The size is tested first, so the brute-force model is never
    // asked about an input with no attributes or with more than 10.
    if (input.attributes.empty() || input.attributes.size() > 10 || modellossless(input)) continue;
    std::string t = explainedtext(writeinput(input), sectionoptions("repair"));
    std::string shown = showinput(input);
    // The newline and the two spaces tie the match to the start of the section's own line.
    // Everything below is cut out of the text by position, so a new wording of the repair
    // sentences must be followed here.
    size_t add = t.find("\n  adding the schema (");
    ASSERT_NE(add, std::string::npos) << shown << t;
    // The searched string is 22 characters long, counting the newline and the opening parenthesis,
    // so open is the first character of the attribute list. For LOSSY the part up to the closing
    // parenthesis would be "A, C", which is already in the form of a schema line and can go into
    // the input as it is.
    size_t open = add + 22, close = t.find(')', open);
    std::string schema = t.substr(open, close - open);
    // Starting at close skips the attribute list. The row's number is then found backwards from
    // this match: in "row 1 all a" the last "row " before it begins 4 characters ahead of the
    // number.
    size_t row = t.find(" all a\n", close);
    ASSERT_NE(row, std::string::npos) << shown << t;
    size_t number = t.rfind("row ", row) + 4;
    // The number ends at the first comma or space, since find_first_of takes its argument as a set
    // of characters and not as a phrase.
    std::string named = t.substr(number, t.find_first_of(", ", number) - number);
    std::string file = writeinput(input);
    size_t blank = file.find("\n\n");
    // The blank line parts the schemas from the dependencies. Inserting one past its first newline
    // puts the new schema after the last one and before the blank line, so "A, B\nB, C\n\nA ->
    // C\n" becomes "A, B\nB, C\nA, C\n\nA -> C\n". As the last schema it gets the last row and
    // leaves the other rows their numbers, without which the row named before could not be
    // compared. An input with no blank line gets it at the end.
    file.insert(blank == std::string::npos ? file.size() : blank + 1, schema + "\n");
    // The repaired input is read and chased from the start, and another section is asked for, so
    // the row comes from the chase itself and not from the repair's own sentences.
    std::string again = explainedtext(file, sectionoptions("lossless"));
    EXPECT_NE(again.find("\nrow " + named + " is all a\n"), std::string::npos)
        << shown << "\n" << file << "\n" << t << again;
    ++repaired;
    // The model lists every minimal schema that repairs the input, the one already named among
    // them. The section must therefore speak of others exactly when the list has more than one;
    // its wording for a single other schema and for several count alike. The conditional operator
    // binds loosest, so listed is 1 if either wording is found.
    std::vector<Mask> model = modelminimalrepairs(input);
    size_t listed = t.find("other minimal schemas repair it too: ") != std::string::npos ||
                            t.find("another minimal schema repairs it too: ") != std::string::npos
                        ? 1 : 0;
    EXPECT_EQ(listed, model.size() > 1 ? 1u : 0u) << shown << t;
    others += listed;
  }
  // These two floors keep the test from passing on nothing: if the generator began to give mostly
  // lossless inputs, or inputs with a single repair, the loop would skip the checks or never meet
  // the other case.
  EXPECT_GT(repaired, 100u);
  EXPECT_GT(others, 3u);
}

// Eight pairs of attributes that determine each other have 256 keys, past
// the search's bound of 100: the section says it stopped, lists what it
// found, and still tells the schemas.
TEST(AnalysisSentences, KeysPastTheirBoundSaySo) {
  // The first schema holds all 16 attributes, A0,B0 to A7,B7, so it surely holds a key; the second
  // is B0 alone, whose closure is {A0, B0}, so it holds none. Both lines about schemas can thus be
  // known without the full list of keys.
  std::string input;
  for (int i = 0; i < 8; ++i) input += (i ? "," : "") + ("A" + std::to_string(i)) + ",B" + std::to_string(i);
  input += "\nB0\n\n";
  // With Ai->Bi and Bi->Ai a key takes exactly one name of each pair, and the eight free choices
  // give 2^8 = 256 keys of eight attributes each.
  for (int i = 0; i < 8; ++i) {
    input += "A" + std::to_string(i) + "->B" + std::to_string(i) + "\nB" + std::to_string(i) +
             "->A" + std::to_string(i) + "\n";
  }
  std::string en = explainedtext(input, sectionoptions("keys"));
  // Two limits show at once: the search stops at 100 keys, and of these 20 are written and the
  // other 80 only counted. The answer repeats that its keys are those found within the bound, so
  // the list can't be taken for complete.
  for (const char* want :
       {"\n  100 candidate keys found before the search's bound; there may be more\n",
        "\n    key 20: {", "\n    80 more keys not written\n",
        "\n  schema 2 (B0): holds no key\n", " (found within the bound); schema 1 holds a key\n"}) {
    EXPECT_NE(en.find(want), std::string::npos) << want << "\n" << en;
  }
  std::string hu = explainedtext(input, sectionoptions("keys", Language::hungarian));
  for (const char* want : {"\n  a keresés a korlátjáig 100 kulcsot talált; lehet több is\n",
                           "\n    további 80 kulcsot nem írunk ki\n",
                           " (a korlátig talált kulcsok); kulcsot tartalmazó séma: 1\n"}) {
    EXPECT_NE(hu.find(want), std::string::npos) << want << "\n" << hu;
  }
}

// Each check's bound of work stops it on an input made to pass it, and the
// text and the JSON say what was decided: the first key left a superkey
// (its columns each needing a closure of the rest), the preservation of
// the long dependencies undecided (each needs n - j passes), the repair's
// S not minimal (the chain over single names fills the tableau).
TEST(AnalysisSentences, ChecksPastTheirBoundsSaySo) {
  // One section name serves three ends in the loop: it is the option that asks for the section,
  // the key of its object in the JSON, and the label in a failure message.
  struct Case {
    const char* section;
    std::string input;
    const char* line;
    const char* member;  // false in the section's JSON
  };
  // The sizes must stay large enough to pass each check's bound. If a bound is raised, or a check
  // comes to need less work, these inputs may be decided in full, and the expected lines would
  // then be missing though nothing is wrong with the sentences.
  const Case cases[] = {
      {"keys", keycycles(4000, true),
       "\n    the bound on the work stopped the minimizing of key 1: it is a superkey", "firstminimal"},
      {"preservation", longgrowth(8000), "\nanswer: not decided within the bound on the work: ",
       "complete"},
      {"repair", singlechain(1200),
       "\n    the bound on the work stopped the minimizing: some of its attributes might be left out\n",
       "minimal"},
  };
  for (const Case& c : cases) {
    std::ostringstream out, json;
    // One call writes both formats, so the text and the JSON tell of the same run and the same
    // stopping point.
    explain(parse(c.input), {{"text", &out}, {"json", &json}}, sectionoptions(c.section));
    EXPECT_NE(out.str().find(c.line), std::string::npos) << c.section << "\n" << out.str();
    std::string doc = json.str();
    // The section's object begins on a line of its own and ends at the next newline. Cutting out
    // that line matters because a member such as "complete" could be false in some other part of
    // the document, and that must not count. With no further newline, substr takes the rest.
    size_t at = doc.find("\n\"" + std::string(c.section) + "\":{");
    ASSERT_NE(at, std::string::npos) << c.section;
    size_t end = doc.find("\n", at + 1);
    std::string part = doc.substr(at, end - at);
    EXPECT_NE(part.find("\"" + std::string(c.member) + "\":false"), std::string::npos)
        << c.section << "\n" << part.substr(0, 2000);
  }
  std::string hu =
      explainedtext(keycycles(4000, true), sectionoptions("keys", Language::hungarian));
  EXPECT_NE(hu.find("\n    az 1. kulcs minimalizálását megállította a számítási korlát: szuperkulcs, "
                    "de lehet, hogy elhagyható belőle attribútum\n"),
            std::string::npos)
      << hu;
}

// Answers past their bound keep what was decided and say the bound came
// first: a loss found before the preservation test's bound still makes
// the decomposition lose (the street relation's C,S->Z beside the long
// growth), and the schemas the key test reached before its bound hold a
// key (keyedchain: 5000 closures of a chain of 5000).
TEST(AnalysisSentences, AnswersPastTheirBoundsSayWhatWasDecided) {
  // The two street schemas go in front of the long input, and the two dependencies go just past
  // its first blank line, so C,S->Z becomes dependency 1 and is decided before the long ones use
  // up the work. It is lost because neither C in {C, Z} nor S in {S, Z} gives anything more by
  // itself. The Hungarian text's total of 8002 counts these two as well.
  std::string lost = "C, Z\nS, Z\n" + longgrowth(4000);
  lost.insert(lost.find("\n\n") + 2, "C, S -> Z\nZ -> C\n");
  struct Case {
    const char* section;
    std::string input;
    const char* english;
    const char* hungarian;
  };
  // Both expected texts begin or end with the note on the bound, next to what was decided: a loss
  // that is found stays a loss however many dependencies remain, and a schema seen to hold a key
  // holds it whatever the rest do.
  const Case cases[] = {
      {"preservation", lost,
       "\nanswer: the decomposition does not preserve the dependencies; lost: C,S->Z (dependency "
       "1); the bound on the work came first: ",
       "\nválasz: a felbontás nem függőségőrző; elveszett függőség: C,S->Z (az 1. függőség); "
       "előbb elértük a számítási korlátot: 8002 függőségből "},
      {"keys", keyedchain(5000), " hold a key (of the schemas reached within the bound)\n",
       " (a számítási korlátig vizsgált sémák közül)\n"},
  };
  for (const Case& c : cases) {
    std::string en = explainedtext(c.input, sectionoptions(c.section));
    EXPECT_NE(en.find(c.english), std::string::npos) << c.section << "\n" << en.substr(0, 3000);
    std::string hu = explainedtext(c.input, sectionoptions(c.section, Language::hungarian));
    EXPECT_NE(hu.find(c.hungarian), std::string::npos) << c.section << "\n" << hu.substr(0, 3000);
  }
}

// schemas random schemas of 2 to 8 of attrs names, and deps random
// dependencies of one or two names on each side.
std::string wideinput(size_t schemas, size_t attrs, size_t deps) {
  // The seed is fixed, and name takes the engine by reference, so each call draws on and the whole
  // input follows from the three arguments.
  std::mt19937 rng(7);
  auto name = [&] { return "A" + std::to_string(rng() % attrs); };
  std::string s;
  for (size_t i = 0; i < schemas; ++i) {
    // The remainder is 0 to 6, giving 2 to 8 draws. They are independent, so a name can come twice
    // in one schema and the schema then has fewer distinct attributes than draws.
    size_t names = 2 + rng() % 7;
    for (size_t k = 0; k < names; ++k) s += (k ? "," : "") + name();
    s += '\n';
  }
  s += '\n';
  // Two draws stand on the left and one on the right; the two may be the same name, which leaves a
  // left side of one attribute.
  for (size_t d = 0; d < deps; ++d) s += name() + "," + name() + "->" + name() + "\n";
  return s;
}

// Lines and lists stay bounded on large inputs: a reversed chain over 3000
// schemas (every dependency's growth long), and a wide random input.
TEST(AnalysisSentences, BoundedOnLargeInputs) {
  // The two inputs strain different things: the first has long growths to tell, the second has
  // many schemas, 5000 over at most 200 names. The limits below are the same for both, so the
  // output may not grow with the input.
  for (const std::string& in : {cycle(3000, 300), wideinput(5000, 200, 200)}) {
    std::string t = explainedtext(in, sectionoptions(EXERCISE));
    // 200 << 10 is 204800 bytes for all four sections together. This is tighter than the two
    // limits below combined, as nearly 2000 lines of nearly 1000 bytes would come to almost ten
    // times that.
    EXPECT_LT(t.size(), 200u << 10);
    std::istringstream lines(t);
    size_t count = 0;
    // Lengths are in bytes, and signs such as ∩ and ⊆ take three each in UTF-8, so a line reaches
    // the limit with fewer characters than 1000. The count goes up once for each line read.
    for (std::string l; std::getline(lines, l); ++count) EXPECT_LT(l.size(), 1000u) << l;
    EXPECT_LT(count, 2000u);
    // The texts must be short because lists were cut, with what was left out still counted, and
    // not because a section was missing or the input turned out too small to reach the limits.
    EXPECT_NE(t.find(" more dependencies not written: "), std::string::npos);
    EXPECT_NE(t.find(" more schemas not written: "), std::string::npos);
  }
}

}  // namespace
}  // namespace lossless
