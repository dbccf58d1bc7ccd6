// The exercise's sections after the verdict: textbook exercises worked by
// hand, as exact texts in both languages; the option that chooses the
// sections; and their answers held to the core's and to the brute-force
// model on random inputs, and bounded on large ones.

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/chase.h"
#include "core/tableau.h"
#include "explain/explain.h"
#include "explain/sections.h"
#include "support/brute_force.h"
#include "support/generators.h"

namespace lossless {
namespace {

Input parse(const std::string& text) {
  std::istringstream in(text);
  return readinput(in);
}

ExplainOptions sections(const char* list, Language language = Language::english) {
  ExplainOptions o;
  o.language = language;
  std::string wrong;
  EXPECT_TRUE(parsesections(list, o.sections, wrong)) << list;
  return o;
}

std::string text(const std::string& input, const ExplainOptions& o) {
  std::ostringstream out;
  explain(parse(input), out, nullptr, o);
  return out.str();
}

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

TEST(Sections, TextbookExercisesWorkedInEnglish) {
  EXPECT_EQ(text(PRESERVING, sections(EXERCISE)),
       "2 schemas, 3 attributes, 2 dependencies\n"
       "dependency preservation\n"
       "  the test: for X->Y, Z := X, then for each schema S in turn Z := Z ∪ ((Z ∩ S)⁺ ∩ S), "
       "until Z stops growing; X->Y is preserved exactly when then Y ⊆ Z\n"
       "  A->B: Z := {A}\n"
       "    pass 1, schema 1 (A,B): Z ∩ S = {A}, (Z ∩ S)⁺ ∩ S adds {B}, Z := {A, B}\n"
       "    preserved: {B} ⊆ Z\n"
       "  B->C: Z := {B}\n"
       "    pass 1, schema 2 (B,C): Z ∩ S = {B}, (Z ∩ S)⁺ ∩ S adds {C}, Z := {B, C}\n"
       "    preserved: {C} ⊆ Z\n"
       "answer: the decomposition preserves the dependencies\n"
       "two-schema rule\n"
       "  R1 ∩ R2 = {B}, its closure (R1 ∩ R2)⁺ = {B, C}\n"
       "    B->C adds {C}\n"
       "  R1 − R2 = {A}: not in the closure\n"
       "  R2 − R1 = {C}: in the closure\n"
       "answer: lossless by the rule, as the chase found (the rule's answer always equals the "
       "chase's)\n"
       "keys\n"
       "  1 candidate key, the only one\n"
       "    key 1: {A}\n"
       "  schema 1 (A,B): holds a key\n"
       "  schema 2 (B,C): holds no key\n"
       "answer: the candidate key: {A}; schema 1 holds a key\n"
       "repair\n"
       "  the decomposition is lossless: it needs no repair\n"
       "answer: no repair needed\n");
  EXPECT_EQ(text(NOTPRESERVING, sections(EXERCISE)),
       "2 schemas, 3 attributes, 2 dependencies\n"
       "dependency preservation\n"
       "  the test: for X->Y, Z := X, then for each schema S in turn Z := Z ∪ ((Z ∩ S)⁺ ∩ S), "
       "until Z stops growing; X->Y is preserved exactly when then Y ⊆ Z\n"
       "  A,B->C: Z := {A, B}\n"
       "    lost: Z stops growing without {C} of the right side\n"
       "    two tuples that break it: t1 all a, t2 a exactly on {A, B} and b elsewhere; the "
       "projection of {t1, t2} onto each schema satisfies every dependency that holds there, "
       "yet t1 and t2 agree on {A, B} and not on {C}\n"
       "    t1 = (a, a, a), t2 = (a, b, a) over (A, C, B)\n"
       "  C->B: Z := {C}\n"
       "    pass 1, schema 2 (B,C): Z ∩ S = {C}, (Z ∩ S)⁺ ∩ S adds {B}, Z := {C, B}\n"
       "    preserved: {B} ⊆ Z\n"
       "answer: the decomposition does not preserve the dependencies; lost: A,B->C\n"
       "two-schema rule\n"
       "  R1 ∩ R2 = {C}, its closure (R1 ∩ R2)⁺ = {C, B}\n"
       "    C->B adds {B}\n"
       "  R1 − R2 = {A}: not in the closure\n"
       "  R2 − R1 = {B}: in the closure\n"
       "answer: lossless by the rule, as the chase found (the rule's answer always equals the "
       "chase's)\n"
       "keys\n"
       "  2 candidate keys, all\n"
       "    key 1: {A, B}\n"
       "    key 2: {A, C}\n"
       "  schema 1 (A,C): holds a key\n"
       "  schema 2 (B,C): holds no key\n"
       "answer: the candidate keys: {A, B}, {A, C}; schema 1 holds a key\n"
       "repair\n"
       "  the decomposition is lossless: it needs no repair\n"
       "answer: no repair needed\n");
  EXPECT_EQ(text(LOSSY, sections(EXERCISE)),
       "2 schemas, 3 attributes, 1 dependency\n"
       "dependency preservation\n"
       "  the test: for X->Y, Z := X, then for each schema S in turn Z := Z ∪ ((Z ∩ S)⁺ ∩ S), "
       "until Z stops growing; X->Y is preserved exactly when then Y ⊆ Z\n"
       "  A->C: Z := {A}\n"
       "    lost: Z stops growing without {C} of the right side\n"
       "    two tuples that break it: t1 all a, t2 a exactly on {A} and b elsewhere; the "
       "projection of {t1, t2} onto each schema satisfies every dependency that holds there, "
       "yet t1 and t2 agree on {A} and not on {C}\n"
       "    t1 = (a, a, a), t2 = (a, b, b) over (A, B, C)\n"
       "answer: the decomposition does not preserve the dependencies; lost: A->C\n"
       "two-schema rule\n"
       "  R1 ∩ R2 = {B}, its closure (R1 ∩ R2)⁺ = {B}\n"
       "  R1 − R2 = {A}: not in the closure\n"
       "  R2 − R1 = {C}: not in the closure\n"
       "answer: lossy by the rule, as the chase found (the rule's answer always equals the "
       "chase's)\n"
       "keys\n"
       "  1 candidate key, the only one\n"
       "    key 1: {A, B}\n"
       "  schema 1 (A,B): holds a key\n"
       "  schema 2 (B,C): holds no key\n"
       "answer: the candidate key: {A, B}; schema 1 holds a key\n"
       "repair\n"
       "  adding the schema (A, C) makes the decomposition lossless\n"
       "    the chase then makes row 1 all a\n"
       "    minimal: without any one of its attributes the decomposition with it stays lossy\n"
       "    it is not a superkey\n"
       "  a key alone need not be enough: a schema that holds a key makes the decomposition "
       "lossless only when the chase fills its row with a, which the other schemas decide\n"
       "answer: add the schema (A, C)\n");
}

TEST(Sections, TextbookExercisesWorkedInHungarian) {
  EXPECT_EQ(text(PRESERVING, sections(EXERCISE, Language::hungarian)),
       "2 séma, 3 attribútum, 2 függőség\n"
       "függőségőrzés\n"
       "  módszer: X->Y esetén Z := X, majd sémáról sémára haladva Z := Z ∪ ((Z ∩ S)⁺ ∩ S), "
       "amíg Z már nem bővül; X->Y pontosan akkor őrződik meg, ha ekkor Y ⊆ Z\n"
       "  A->B: Z := {A}\n"
       "    1. kör, 1. séma (A,B): Z ∩ S = {A}, (Z ∩ S)⁺ ∩ S új attribútumai: {B}, Z := {A, B}\n"
       "    megőrződik: {B} ⊆ Z\n"
       "  B->C: Z := {B}\n"
       "    1. kör, 2. séma (B,C): Z ∩ S = {B}, (Z ∩ S)⁺ ∩ S új attribútumai: {C}, Z := {B, C}\n"
       "    megőrződik: {C} ⊆ Z\n"
       "válasz: a felbontás függőségőrző\n"
       "a két sémára bontás szabálya\n"
       "  R1 ∩ R2 = {B}, lezártja: (R1 ∩ R2)⁺ = {B, C}\n"
       "    B->C alapján bekerül: {C}\n"
       "  R1 − R2 = {A}: nincs benne a lezártban\n"
       "  R2 − R1 = {C}: benne van a lezártban\n"
       "válasz: a szabály szerint veszteségmentes, ahogy a chase is mutatta (a szabály válasza "
       "mindig megegyezik a chase eredményével)\n"
       "kulcsok\n"
       "  összesen 1 kulcs van\n"
       "    1. kulcs: {A}\n"
       "  1. séma (A,B): tartalmaz kulcsot (szuperkulcs)\n"
       "  2. séma (B,C): nem tartalmaz kulcsot\n"
       "válasz: kulcs: {A}; kulcsot tartalmazó séma: 1\n"
       "a felbontás kiegészítése\n"
       "  a felbontás veszteségmentes, nem kell kiegészíteni\n"
       "válasz: nem kell kiegészíteni\n");
  EXPECT_EQ(text(NOTPRESERVING, sections(EXERCISE, Language::hungarian)),
       "2 séma, 3 attribútum, 2 függőség\n"
       "függőségőrzés\n"
       "  módszer: X->Y esetén Z := X, majd sémáról sémára haladva Z := Z ∪ ((Z ∩ S)⁺ ∩ S), "
       "amíg Z már nem bővül; X->Y pontosan akkor őrződik meg, ha ekkor Y ⊆ Z\n"
       "  A,B->C: Z := {A, B}\n"
       "    elveszett: Z már nem bővül, és hiányzik belőle a jobb oldal része: {C}\n"
       "    példa két sorral, amely megsérti a függőséget: t1 csupa a, t2 csak ezeken az "
       "attribútumokon a, a többin b: {A, B}; a {t1, t2} reláció vetülete bármelyik sémára "
       "teljesíti az ott érvényes összes függőséget, t1 és t2 mégis megegyezik a bal oldal "
       "attribútumaiban ({A, B}), a jobb oldaléiban pedig nem ({C})\n"
       "    t1 = (a, a, a), t2 = (a, b, a), az attribútumok sorrendje: (A, C, B)\n"
       "  C->B: Z := {C}\n"
       "    1. kör, 2. séma (B,C): Z ∩ S = {C}, (Z ∩ S)⁺ ∩ S új attribútumai: {B}, Z := {C, B}\n"
       "    megőrződik: {B} ⊆ Z\n"
       "válasz: a felbontás nem függőségőrző; elveszett függőség: A,B->C\n"
       "a két sémára bontás szabálya\n"
       "  R1 ∩ R2 = {C}, lezártja: (R1 ∩ R2)⁺ = {C, B}\n"
       "    C->B alapján bekerül: {B}\n"
       "  R1 − R2 = {A}: nincs benne a lezártban\n"
       "  R2 − R1 = {B}: benne van a lezártban\n"
       "válasz: a szabály szerint veszteségmentes, ahogy a chase is mutatta (a szabály válasza "
       "mindig megegyezik a chase eredményével)\n"
       "kulcsok\n"
       "  összesen 2 kulcs van\n"
       "    1. kulcs: {A, B}\n"
       "    2. kulcs: {A, C}\n"
       "  1. séma (A,C): tartalmaz kulcsot (szuperkulcs)\n"
       "  2. séma (B,C): nem tartalmaz kulcsot\n"
       "válasz: kulcsok: {A, B}, {A, C}; kulcsot tartalmazó séma: 1\n"
       "a felbontás kiegészítése\n"
       "  a felbontás veszteségmentes, nem kell kiegészíteni\n"
       "válasz: nem kell kiegészíteni\n");
  EXPECT_EQ(text(LOSSY, sections(EXERCISE, Language::hungarian)),
       "2 séma, 3 attribútum, 1 függőség\n"
       "függőségőrzés\n"
       "  módszer: X->Y esetén Z := X, majd sémáról sémára haladva Z := Z ∪ ((Z ∩ S)⁺ ∩ S), "
       "amíg Z már nem bővül; X->Y pontosan akkor őrződik meg, ha ekkor Y ⊆ Z\n"
       "  A->C: Z := {A}\n"
       "    elveszett: Z már nem bővül, és hiányzik belőle a jobb oldal része: {C}\n"
       "    példa két sorral, amely megsérti a függőséget: t1 csupa a, t2 csak ezeken az "
       "attribútumokon a, a többin b: {A}; a {t1, t2} reláció vetülete bármelyik sémára "
       "teljesíti az ott érvényes összes függőséget, t1 és t2 mégis megegyezik a bal oldal "
       "attribútumaiban ({A}), a jobb oldaléiban pedig nem ({C})\n"
       "    t1 = (a, a, a), t2 = (a, b, b), az attribútumok sorrendje: (A, B, C)\n"
       "válasz: a felbontás nem függőségőrző; elveszett függőség: A->C\n"
       "a két sémára bontás szabálya\n"
       "  R1 ∩ R2 = {B}, lezártja: (R1 ∩ R2)⁺ = {B}\n"
       "  R1 − R2 = {A}: nincs benne a lezártban\n"
       "  R2 − R1 = {C}: nincs benne a lezártban\n"
       "válasz: a szabály szerint veszteséges, ahogy a chase is mutatta (a szabály válasza "
       "mindig megegyezik a chase eredményével)\n"
       "kulcsok\n"
       "  összesen 1 kulcs van\n"
       "    1. kulcs: {A, B}\n"
       "  1. séma (A,B): tartalmaz kulcsot (szuperkulcs)\n"
       "  2. séma (B,C): nem tartalmaz kulcsot\n"
       "válasz: kulcs: {A, B}; kulcsot tartalmazó séma: 1\n"
       "a felbontás kiegészítése\n"
       "  a felbontás veszteségmentes lesz, ha egy sémával kiegészítjük; ezzel a sémával "
       "kiegészítve: (A, C)\n"
       "    ekkor a chase végén az 1. sor csupa megkülönböztetett szimbólumból (a) áll\n"
       "    minimális: bármelyik attribútumát elhagyva a kiegészített felbontás veszteséges "
       "marad\n"
       "    ez a séma nem szuperkulcs\n"
       "  egy kulcs önmagában nem feltétlenül elég: a kulcsot tartalmazó séma csak akkor teszi "
       "veszteségmentessé a felbontást, ha a chase a sorát csupa megkülönböztetett szimbólummal "
       "tölti ki, ez pedig a többi sémán múlik\n"
       "válasz: ezzel a sémával kiegészítve: (A, C)\n");
}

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
const char* const DESIGNSECTIONS = "cover,normalforms,synthesis,bcnf";

TEST(Sections, DesignExercisesWorkedInEnglish) {
  EXPECT_EQ(text(DESIGN, sections(DESIGNSECTIONS)),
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
  EXPECT_EQ(text(STREET, sections(DESIGNSECTIONS)),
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

TEST(Sections, DesignExercisesWorkedInHungarian) {
  EXPECT_EQ(text(DESIGN, sections(DESIGNSECTIONS, Language::hungarian)),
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
  EXPECT_EQ(text(STREET, sections(DESIGNSECTIONS, Language::hungarian)),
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

TEST(Sections, SectionsParsed) {
  struct Case {
    const char* list;
    bool ok;
    const char* wrong;  // the value named as wrong
    Sections want;
  } cases[] = {
      {"lossless,preservation,rule,keys,repair", true, "", {true, true, true, true, true}},
      {"repair,keys", true, "", {false, false, false, true, true}},
      {"lossless", true, "", {true, false, false, false, false}},
      {"rule", true, "", {false, false, true, false, false}},
      {"", false, "", {}},
      {"keys,", false, "", {}},
      {",keys", false, "", {}},
      {"keys,keys", false, "keys", {}},
      {"keys,Preservation", false, "Preservation", {}},
      {"lossless,two-schema", false, "two-schema", {}},
      {"keys ,repair", false, "keys ", {}},
  };
  for (const Case& c : cases) {
    Sections s;
    s.keys = false;  // untouched on an error
    std::string wrong = "?";
    EXPECT_EQ(parsesections(c.list, s, wrong), c.ok) << c.list;
    if (!c.ok) {
      EXPECT_EQ(wrong, c.wrong) << c.list;
      EXPECT_FALSE(s.keys) << c.list;
      continue;
    }
    EXPECT_EQ(s.lossless, c.want.lossless) << c.list;
    EXPECT_EQ(s.preservation, c.want.preservation) << c.list;
    EXPECT_EQ(s.rule, c.want.rule) << c.list;
    EXPECT_EQ(s.keys, c.want.keys) << c.list;
    EXPECT_EQ(s.repair, c.want.repair) << c.list;
  }
}

// The sections chosen are written, in their own order whatever the
// option's, after the counts and the notes; the chase only with lossless.
TEST(Sections, SectionsChooseWhatIsWritten) {
  const std::string input = "A, B\nB, C\n\nA -> C\nQ -> A\n";
  std::string whole = text(input, ExplainOptions());
  std::string chase = text(input, sections("lossless"));
  ASSERT_EQ(chase.substr(chase.size() - 15), "verdict: lossy\n");
  EXPECT_EQ(whole.compare(0, chase.size(), chase), 0);
  std::string keys = text(input, sections("repair,keys"));
  EXPECT_EQ(keys.find("verdict"), std::string::npos);
  EXPECT_EQ(keys.find("initial tableau"), std::string::npos);
  EXPECT_EQ(keys.find("dependency preservation"), std::string::npos);
  EXPECT_EQ(keys.rfind("2 schemas, 3 attributes, 2 dependencies\nnote: ", 0), 0u) << keys;
  size_t k = keys.find("\nkeys\n"), r = keys.find("\nrepair\n");
  ASSERT_NE(k, std::string::npos);
  EXPECT_LT(k, r);
  EXPECT_NE(whole.find(keys.substr(k)), std::string::npos);
  // The dependency with no attribute on its left is left out, said once.
  std::string p = text(input, sections("preservation"));
  EXPECT_NE(p.find("\n  Q->A is left out of these checks: with no attribute on the left it never "
                   "applies in the chase\n"),
            std::string::npos)
      << p;
  EXPECT_EQ(p.find("Q->A:"), std::string::npos);
  // The page holds the same sections, each with its answer.
  std::ostringstream out, html;
  explain(parse(input), out, &html, sections("keys,rule"));
  std::string h = html.str();
  EXPECT_NE(h.find("<section class=\"exercise\" id=\"rule\"><h2>Two-schema rule</h2>"),
            std::string::npos);
  EXPECT_NE(h.find("<p class=\"answer\">answer: the candidate key: {A, B}; schema 1 holds a key"
                   "</p></section>"),
            std::string::npos)
      << h;
  EXPECT_EQ(h.find("id=\"repair\""), std::string::npos);
  EXPECT_EQ(h.find("<table>"), std::string::npos);
  EXPECT_EQ(h.substr(h.size() - 16), "</body>\n</html>\n");
}

// On random inputs of two schemas the rule's answer is the chase's, as
// the text says; on any input a lossy one gets a repair whose addition
// the pairwise chase finds lossless, and each answer line is there once
// per section.
TEST(Sections, AnswersAgreeWithTheChaseAndTheModel) {
  std::mt19937 rng(20261220);
  for (int n = 0; n < 400; ++n) {
    Input input = randomsmall(rng);
    if (input.attributes.size() > 12) continue;
    std::string shown = showinput(input);
    std::ostringstream out;
    bool lossless = explain(input, out, nullptr);
    std::string t = out.str();
    EXPECT_EQ(lossless, modellossless(input)) << shown;
    size_t answers = 0;
    for (size_t p = t.find("\nanswer: "); p != std::string::npos; p = t.find("\nanswer: ", p + 1)) {
      ++answers;
    }
    EXPECT_EQ(answers, 8u) << shown << t;
    if (input.decomposition.size() == 2) {
      EXPECT_NE(t.find(std::string("\nanswer: ") + (lossless ? "lossless" : "lossy") +
                       " by the rule, as the chase found"),
                std::string::npos)
          << shown << t;
    } else {
      EXPECT_NE(t.find("\nanswer: the rule does not apply\n"), std::string::npos) << shown;
    }
    EXPECT_EQ(t.find("\nanswer: no repair needed\n") != std::string::npos, lossless) << shown;
  }
}

// Eight pairs of attributes that determine each other have 256 keys, past
// the search's bound of 100: the section says it stopped, lists what it
// found, and still tells the schemas.
TEST(Sections, KeysPastTheirBoundSaySo) {
  std::string input;
  for (int i = 0; i < 8; ++i) input += (i ? "," : "") + ("A" + std::to_string(i)) + ",B" + std::to_string(i);
  input += "\nB0\n\n";
  for (int i = 0; i < 8; ++i) {
    input += "A" + std::to_string(i) + "->B" + std::to_string(i) + "\nB" + std::to_string(i) +
             "->A" + std::to_string(i) + "\n";
  }
  std::string en = text(input, sections("keys"));
  for (const char* want :
       {"\n  100 candidate keys found before the search's bound; there may be more\n",
        "\n    key 20: {", "\n    80 more keys not written\n",
        "\n  schema 2 (B0): holds no key\n", " (found within the bound); schema 1 holds a key\n"}) {
    EXPECT_NE(en.find(want), std::string::npos) << want << "\n" << en;
  }
  std::string hu = text(input, sections("keys", Language::hungarian));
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
TEST(Sections, ChecksPastTheirBoundsSaySo) {
  struct Case {
    const char* section;
    std::string input;
    const char* line;
    const char* member;  // false in the section's JSON
  };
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
    explain(parse(c.input), {{"text", &out}, {"json", &json}}, sections(c.section));
    EXPECT_NE(out.str().find(c.line), std::string::npos) << c.section << "\n" << out.str();
    std::string doc = json.str();
    size_t at = doc.find("\n\"" + std::string(c.section) + "\":{");
    ASSERT_NE(at, std::string::npos) << c.section;
    size_t end = doc.find("\n", at + 1);
    std::string part = doc.substr(at, end - at);
    EXPECT_NE(part.find("\"" + std::string(c.member) + "\":false"), std::string::npos)
        << c.section << "\n" << part.substr(0, 2000);
  }
  std::string hu = text(keycycles(4000, true), sections("keys", Language::hungarian));
  EXPECT_NE(hu.find("\n    az 1. kulcs minimalizálását megállította a munka korlátja: szuperkulcs, "
                    "de lehet, hogy elhagyható belőle attribútum\n"),
            std::string::npos)
      << hu;
}

// schemas random schemas of 2 to 8 of attrs names, and deps random
// dependencies of one or two names on each side.
std::string wideinput(size_t schemas, size_t attrs, size_t deps) {
  std::mt19937 rng(7);
  auto name = [&] { return "A" + std::to_string(rng() % attrs); };
  std::string s;
  for (size_t i = 0; i < schemas; ++i) {
    size_t names = 2 + rng() % 7;
    for (size_t k = 0; k < names; ++k) s += (k ? "," : "") + name();
    s += '\n';
  }
  s += '\n';
  for (size_t d = 0; d < deps; ++d) s += name() + "," + name() + "->" + name() + "\n";
  return s;
}

// Lines and lists stay bounded on large inputs: a reversed chain over 3000
// schemas (every dependency's growth long), and a wide random input.
TEST(Sections, BoundedOnLargeInputs) {
  for (const std::string& in : {cycle(3000, 300), wideinput(5000, 200, 200)}) {
    std::string t = text(in, sections(EXERCISE));
    EXPECT_LT(t.size(), 200u << 10);
    std::istringstream lines(t);
    size_t count = 0;
    for (std::string l; std::getline(lines, l); ++count) EXPECT_LT(l.size(), 1000u) << l;
    EXPECT_LT(count, 2000u);
    EXPECT_NE(t.find(" more dependencies not written: "), std::string::npos);
    EXPECT_NE(t.find(" more schemas not written: "), std::string::npos);
  }
}

}  // namespace
}  // namespace lossless
