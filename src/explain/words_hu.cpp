// The explanation's sentences in Hungarian, in the course literature's
// terms. A name never takes an article or a suffix here (its pronunciation
// would decide them), so names stand after a colon, in parentheses or as a
// label before a noun; numbers take the article their reading asks for.

#include "explain/words_hu.h"

#include <string>
#include <vector>

#include "explain/words.h"

namespace lossless {

namespace {

// Builds the Hungarian phrases from counts, row numbers and ready-made names, through one constant
// table of literals and lambdas that keep no state. Plain numbers pass through num; ordinals that
// need an article pass through the(), which asks article() to choose it from the decimal digits. A
// Hungarian noun stays singular after a number, so no helper picks a noun form by count, and
// singular or plural is chosen only where a label introduces a list. Entries fill Words by
// position, so their order matters.
std::string num(size_t n) { return std::to_string(n); }

// Joins items with sep between neighbours; no items give an empty string, so callers that need
// other wording for an empty list test for it first.
std::string list(const std::vector<std::string>& items, const char* sep) {
  std::string s;
  // At k = 0 the empty literal is added, which avoids a leading separator without a separate case
  // for the first item.
  for (size_t k = 0; k < items.size(); ++k) s += (k ? sep : "") + items[k];
  return s;
}

// Writes bare row numbers without article or ordinal point, for use after a label such as "sorok:
// ", where no article is needed.
std::string numbers(const std::vector<size_t>& rows) {
  std::string s;
  for (size_t k = 0; k < rows.size(); ++k) s += (k ? ", " : "") + num(rows[k]);
  return s;
}

// "az 1." or "a 2.": an ordinal with its article.
std::string the(size_t n) { return std::string(article(n)) + " " + num(n) + "."; }

}  // namespace

// Chooses the definite article by how the number is read aloud: "az" before a vowel, "a" before a
// consonant. It has external linkage, unlike the helpers above, and the() calls it ahead of this
// definition, so a declaration must come first.
const char* article(size_t number) {
  // The first digit and the number of digits are enough, because only the first spoken word
  // decides. A leading 5 starts with öt, ötven or ötszáz at every length. A leading 1 counts only
  // when it stands alone in its group of three digits: 1 and 1000 have 1 and 4 digits and give
  // "az", while 10 (tíz) and 100 (száz) have 2 and 3 and give "a".
  std::string digits = std::to_string(number);
  // Egy, ezer, egymillió, egymilliárd... begin with a vowel, as does öt.
  bool vowel = digits[0] == '5' || (digits[0] == '1' && digits.size() % 3 == 1);
  // 0 is read nulla and takes "a", as does every number with another leading digit.
  return vowel ? "az" : "a";
}

// In the list of languages.
extern const Words HUNGARIAN;

// Adjacent entries often have the same type, so a swapped pair can compile and print the wrong
// sentence. Text that starts with "; " or a space is a continuation and relies on what the caller
// wrote before it.
const Words HUNGARIAN = {
    [](size_t s, size_t a, size_t d) {
      // The nouns are the same for every count: 1 and 4 give "1 séma" and "4 séma".
      return num(s) + " séma, " + num(a) + " attribútum, " + num(d) + " függőség";
    },
    "jelölés: a = az oszlop megkülönböztetett szimbóluma, bN = az N sorszámú sor saját "
    "szimbóluma; két szimbólum közül a kisebb marad meg (a < b1 < b2 < …)",
    "nincs séma: a tablónak nincs sora",
    "nincs attribútum: a tablónak nincs oszlopa",
    "nincs függőség: a chase semmin sem változtat",
    "kezdeti tabló",
    "végső tabló",
    "sor",
    "séma",
    [](size_t r, size_t c, size_t maxr, size_t maxc) {
      return "a tabló " + num(r) + " sorból és " + num(c) +
             " oszlopból áll, túl nagy a kiíráshoz (legfeljebb " + num(maxr) + " sorig és " +
             num(maxc) + " oszlopig írjuk ki)";
    },
    [](size_t n) { return num(n) + ". kör"; },
    [](size_t i, size_t j, const std::string& names) {
      // Each ordinal gets its own article, so rows 1 and 2 read "az 1. és a 2. sor". The names
      // stand in parentheses, where they need no suffix.
      return the(i) + " és " + the(j) + " sor megegyezik a bal oldalon (" + names + ")";
    },
    [](const std::string& col, const std::string& o, const std::string& n,
       const std::vector<size_t>& rows, size_t count) {
      // The old and new symbols are joined by an arrow, since a verb would ask for suffixes on
      // them.
      std::string s = col + " oszlop: " + o + " → " + n + " (";
      // A single row is written as an ordinal, "(a 3. sor)", and returns early. rows[0] is read
      // without a test, so rows must not be empty when count is 1.
      if (count == 1) return s + the(rows[0]) + " sor)";
      s += "sorok: " + numbers(rows);
      // Only a count above the listed rows adds the remainder, which also keeps the unsigned
      // difference from wrapping: count 5 with two rows listed adds " és még 3".
      if (count > rows.size()) s += " és még " + num(count - rows.size());
      return s + ")";
    },
    [](size_t steps, size_t first, size_t last, bool reordered) {
      std::string s = "további " + num(steps) + " lépés következik ";
      if (reordered) {
        // The suffix goes on the noun, not on the number: first = 5 gives "az 5. körtől kezdve".
        // last is not read in this branch.
        s += the(first) + " körtől kezdve, a leggyorsabb sorrendben";
      } else {
        // A range takes the article of its first number, because that is the one read first: 1 to
        // 3 gives "az 1–3. körben", 2 to 4 gives "a 2–4. körben". Equal ends are written as one
        // ordinal.
        s += (first == last ? the(first)
                            : std::string(article(first)) + " " + num(first) + "–" + num(last) +
                                  ".") +
             " körben";
      }
      return s + "; ezeket nem írjuk ki (a --steps all mindet kiírja)";
    },
    [](size_t row) {
      return the(row) + " sor minden oszlopában a megkülönböztetett szimbólum áll";
    },
    "tehát minden olyan reláció, amely teljesíti a függőségeket, megegyezik a sémákra vett "
    "vetületeinek természetes összekapcsolásával: a felbontás veszteségmentes",
    "egyik függőség sem változtat már a tablón",
    "eredmény: veszteségmentes",
    "eredmény: veszteséges",
    [](bool noschemas) {
      // The conditional yields a plain literal, so it is wrapped in std::string before the next
      // literal is added.
      return std::string(noschemas ? "séma" : "attribútum") +
             " nélkül egyik sor sem állhat csupa megkülönböztetett szimbólumból";
    },
    "megjegyzés: ",
    "a fájl UTF-8 bájtsorrend-jelzővel (byte order mark: az EF BB BF bájtok) kezdődik, és ez "
    "az első név részeként olvasódik be: az a név így különbözik a jelző nélkül írt, egyébként "
    "azonos nevektől",
    "a fájl sorai magában álló CR-rel végződnek; sort csak az LF zár le, ezért ezek a sorok "
    "egyetlen sorként olvasódnak be",
    [](size_t schema, const std::string& name) {
      return the(schema) + " séma egyik neve " + name +
             ": az üres sor elé írt függőséget a program sémaként olvassa be";
    },
    [](const std::vector<std::string>& names) {
      // The names follow a colon at the end, so the sentence reads alike for one name and for
      // several, with no verb to agree.
      return "egyik sémában sem szerepel: " + list(names, ", ");
    },
    [](const std::string& d) { return "; így " + d + " sosem alkalmazható"; },
    [](const std::string& d) { return "; így " + d + " semmin sem változtat"; },
    [](const std::string& d, const std::string& applied, bool stronger) {
      // Starts with a semicolon because it continues a line; d and applied stand before unsuffixed
      // words, so any name fits in either place.
      std::string s = "; így " + d + " helyett " + applied + " érvényesül";
      if (stronger) {
        // Added only when stronger is set: the shortened left side then matches every pair of rows
        // that agree on the names that remain.
        s += ", ami erősebb a leírtnál: minden olyan sorpárra vonatkozik, amely a bal oldal "
             "megmaradt neveiben megegyezik";
      }
      return s;
    },
    [](const std::string& d) {
      return d + " bal oldala üres, ezért itt sosem alkalmazható (a tankönyvek az üres bal "
                 "oldalú függőséget úgy értik, hogy a jobb oldal állandó)";
    },
    [](const std::string& d) { return d + " jobb oldala üres, ezért semmin sem változtat"; },
    [](size_t n) { return "további " + num(n) + " megjegyzés nincs kiírva"; },
    "ellenpélda: tekintsük a végső tablót r relációnak, minden tablósort egy sornak, minden "
    "szimbólumot egy értéknek; r teljesíti az összes függőséget",
    [](size_t schema, const std::string& names, const std::vector<std::string>& tuples,
       size_t count) {
      // The article belongs to the schema's number, as in "r vetülete az 1. sémára". Tuples are
      // listed as given, and count tells how many there are in all.
      std::string s = "r vetülete " + the(schema) + " sémára (" + names + "): " +
                      list(tuples, ", ");
      if (count > tuples.size()) s += " és még " + num(count - tuples.size());
      return s;
    },
    [](const std::vector<size_t>& schemas, const std::vector<std::string>& tuples,
       const std::string& alla) {
      std::string s = "minden vetületből egy csak megkülönböztetett szimbólumokból álló sor: ";
      for (size_t k = 0; k < schemas.size(); ++k) {
        // Here the schema comes before its tuple, so the ordinal can carry the sentence: schema 2
        // gives "a 2. séma vetületéből" and then the tuple. tuples is indexed by the position in
        // schemas and must be at least as long.
        s += (k ? ", " : "") + the(schemas[k]) + " séma vetületéből " + tuples[k];
      }
      return s + "; ezek természetes összekapcsolása " + alla;
    },
    [](size_t tuples, size_t attributes) {
      // States the general rule instead of listing: N stands for whichever schema the reader
      // picks, and row N belongs to that schema.
      return "r " + num(tuples) + " sorból áll " + num(attributes) +
             " attribútum felett, ez túl sok a felsoroláshoz; r vetülete bármelyik sémára (legyen "
             "ez az N.) tartalmazza az N. sor ottani, csak megkülönböztetett szimbólumokból álló "
             "részét, "
             "és ezek természetes összekapcsolása a csupa megkülönböztetett szimbólumból álló sor";
    },
    "a csupa megkülönböztetett szimbólumból álló sor",
    [](const std::string& alla) {
      // alla opens the sentence with no article before it, so it can be a written tuple or a
      // phrase that brings its own article.
      return alla + " nincs r-ben: a vetületek természetes összekapcsolása több sort "
                    "tartalmaz, mint r, tehát a felbontás veszteséges";
    },
    "a chase",
    "Ellenpélda",
    "Veszteségmentes felbontás vizsgálata",
    [](size_t r, size_t c) {
      return "A tabló " + num(r) + " sorból és " + num(c) +
             " oszlopból áll, ez túl sok ahhoz, hogy minden lépés után megismételjük: a "
             "lépések listában következnek.";
    },
    "A lépések utáni tablókban a két megegyező sor száma ki van emelve, bal oldali celláik "
    "kék keretben; a megváltozott cellák sárgák, a megkülönböztetett szimbólumok kékek.",
    [](size_t n) { return "További " + num(n) + " lépés nem látható ezen az oldalon."; },
    "magyar",
    "A lépések utáni tablókban a két megegyező sor száma előtt háromszög áll, bal oldali "
    "celláik alá vannak húzva; a megváltozott cellák keretben, a megkülönböztetett "
    "szimbólumok félkövéren láthatók.",
    [](size_t n) { return "További " + num(n) + " lépés nem látható ebben a dokumentumban."; },

    [](size_t n) { return " és még " + num(n); },
    "válasz: ",
    "függőségőrzés",
    "módszer: X->Y esetén Z := X, majd sémáról sémára haladva Z := Z ∪ ((Z ∩ S)⁺ ∩ S), amíg "
    "Z már nem bővül; X->Y pontosan akkor őrződik meg, ha ekkor Y ⊆ Z",
    [](const std::vector<std::string>& deps, size_t more) {
      // The label is chosen by the whole number, listed and unlisted together: one listed with
      // more = 2 is still introduced in the plural.
      std::string s = deps.size() + more == 1
                          ? "ezt a függőséget a vizsgálatok kihagyják, mert a bal oldalán nincs "
                            "attribútum, így a chase során sosem alkalmazható: "
                          : "ezeket a függőségeket a vizsgálatok kihagyják, mert a bal oldalukon "
                            "nincs attribútum, így a chase során sosem alkalmazhatók: ";
      s += list(deps, ", ");
      if (more) s += " és még " + num(more);
      return s;
    },
    [](const std::string& d, const std::string& start) { return d + ": Z := " + start; },
    [](size_t pass, size_t schema, const std::string& names, const std::string& common,
       const std::string& added, const std::string& grown) {
      // An empty names drops the parentheses as well, so no "()" is left behind the schema's
      // number. The rest shows one step of the method: what Z shares with the schema, what the
      // closure adds there, and Z afterwards.
      return num(pass) + ". kör, " + num(schema) + ". séma" +
             (names.empty() ? "" : " (" + names + ")") + ": Z ∩ S = " + common +
             ", (Z ∩ S)⁺ ∩ S új attribútumai: " + added + ", Z := " + grown;
    },
    [](size_t n) { return "Z további " + num(n) + " lépésben bővült, ezeket nem írjuk ki"; },
    [](const std::string& right) { return "megőrződik: " + right + " ⊆ Z"; },
    [](const std::string& missing) {
      return "elveszett: Z már nem bővül, és hiányzik belőle a jobb oldal része: " + missing;
    },
    [](const std::string& agreed, const std::string& left, const std::string& missing) {
      // The arguments come in the order agreed, left, missing: where t1 and t2 agree, the left
      // side on which they still agree, and the part of the right side on which they differ.
      // Swapping two would compile, as they share a type.
      return "példa két sorral, amely megsérti a függőséget: t1 csupa a, t2 pontosan ezeken "
             "az attribútumokon a, a többin b: " + agreed +
             "; a {t1, t2} reláció vetülete bármelyik sémára teljesíti az ott érvényes összes "
             "függőséget, t1 és t2 mégis megegyezik a bal oldalon (" + left +
             "), a jobb oldalon pedig nem (" + missing + ")";
    },
    [](const std::string& first, const std::string& second, const std::string& attributes) {
      return "t1 = " + first + ", t2 = " + second + ", az attribútumok sorrendje: " + attributes;
    },
    "nem dőlt el: előbb elértük a munka korlátját",
    [](size_t n, size_t preserved, size_t lost, size_t undecided) {
      std::string s = "további " + num(n) + " függőség nincs kiírva: " + num(preserved) +
                      " megőrződik, " + num(lost) + " elveszett";
      // The undecided part appears only when there is one, so a finished check reads as just
      // preserved and lost.
      if (undecided) s += ", " + num(undecided) + " nem dőlt el";
      return s;
    },
    "a felbontás függőségőrző",
    [](const std::vector<std::string>& lost, size_t more) {
      std::string s = std::string("a felbontás nem függőségőrző; ") +
                      (lost.size() + more == 1 ? "elveszett függőség: " : "elveszett függőségek: ") +
                      list(lost, ", ");
      if (more) s += " és még " + num(more);
      return s;
    },
    [](size_t decided, size_t total, const std::vector<std::string>& lost, size_t more) {
      // The total comes before the decided number, the reverse of the parameters: decided 3 of
      // total 8 reads "8 függőségből 3 dőlt el".
      std::string s = "a munka korlátján belül nem dőlt el: " + num(total) + " függőségből " +
                      num(decided) + " dőlt el; ";
      // With nothing in lost the sentence ends here, and more is not read.
      if (lost.empty()) return s + "eddig egy sem veszett el";
      s += "eddig elveszett: " + list(lost, ", ");
      if (more) s += " és még " + num(more);
      return s;
    },
    "a két sémára bontás szabálya",
    [](size_t schemas) {
      return "a szabály pontosan két sémára bontott felbontásra vonatkozik; ez a felbontás " +
             num(schemas) + " sémából áll";
    },
    "a szabály itt nem alkalmazható",
    [](const std::string& common, const std::string& closure) {
      return "R1 ∩ R2 = " + common + ", lezártja: (R1 ∩ R2)⁺ = " + closure;
    },
    [](const std::string& d, const std::string& added) {
      return d + " alapján bekerül: " + added;
    },
    [](size_t n) {
      return "további " + num(n) + " függőség bővítette, ezeket nem írjuk ki";
    },
    [](bool first, const std::string& difference, bool held) {
      // first says which difference is shown, R1 − R2 or R2 − R1; held says whether the closure
      // contains it. The first conditional is wrapped in std::string so that + can join the text.
      return std::string(first ? "R1 − R2 = " : "R2 − R1 = ") + difference +
             (held ? ": benne van a lezártban" : ": nincs benne a lezártban");
    },
    [](bool lossless) {
      return std::string("a szabály szerint ") + (lossless ? "veszteségmentes" : "veszteséges") +
             ", ahogy a chase is mutatta (a szabály válasza mindig megegyezik a chase "
             "eredményével)";
    },
    "kulcsok",
    [](size_t n, bool complete) {
      // Only a complete search may state a total. Otherwise the number is what was found up to the
      // limit, and the other sentence says that there may be more.
      if (complete) return "összesen " + num(n) + " kulcs van";
      return "a keresés a korlátjáig " + num(n) + " kulcsot talált; lehet több is";
    },
    [](size_t n, const std::string& key) { return num(n) + ". kulcs: " + key; },
    [](size_t n) { return "további " + num(n) + " kulcs nincs kiírva"; },
    [](size_t schema, const std::string& names, bool holds) {
      // The schema's number stands without an article here, so num is enough; names in parentheses
      // are left out when empty.
      return num(schema) + ". séma" + (names.empty() ? "" : " (" + names + ")") +
             (holds ? ": tartalmaz kulcsot (szuperkulcs)" : ": nem tartalmaz kulcsot");
    },
    [](size_t n, size_t holding) {
      // Zero is written as "egyik sem" (none), because the sentence is negative then. The literal
      // is wrapped in std::string so that both branches have the same type as num's result.
      return "további " + num(n) + " séma nincs kiírva, ezek közül " +
             (holding == 0 ? std::string("egyik sem") : num(holding)) + " tartalmaz kulcsot";
    },
    "előbb elértük a munka korlátját: a meg nem vizsgált sémákat kulcs nélkülinek vesszük",
    [](const std::vector<std::string>& keys, size_t more, bool complete,
       const std::vector<size_t>& holding, size_t moreholding) {
      // Builds the sentence in two halves, keys and then the schemas that hold one, each with its
      // own remainder. Two keys listed with more = 1 read "kulcsok: ", the two keys, " és még 1".
      std::string s = (keys.size() + more == 1 ? "kulcs: " : "kulcsok: ") + list(keys, ", ");
      if (more) s += " és még " + num(more);
      // Marks the list as partial when the search stopped at its limit, so the keys are not taken
      // for all of them.
      if (!complete) s += " (a korlátig talált kulcsok)";
      // An empty holding ends the sentence with the statement that no schema contains a key;
      // moreholding is not read then.
      if (holding.empty()) return s + "; egyik séma sem tartalmaz kulcsot";
      // The comparison and the conditional are worked out before +=, so the whole choice of label
      // is appended. It counts the unlisted schemas too.
      s += holding.size() + moreholding == 1 ? "; kulcsot tartalmazó séma: "
                                              : "; kulcsot tartalmazó sémák: ";
      s += numbers(holding);
      if (moreholding) s += " és még " + num(moreholding);
      return s;
    },
    "a felbontás kiegészítése",
    "a felbontás veszteségmentes, nem kell kiegészíteni",
    "attribútumok nélkül egyetlen hozzáadott séma sem érheti el, hogy egy sor minden "
    "oszlopában a megkülönböztetett szimbólum álljon",
    [](const std::string& schema) {
      return "a felbontás veszteségmentes lesz, ha egy sémával kiegészítjük; ezzel a sémával "
             "kiegészítve: " + schema;
    },
    [](size_t row, bool own) {
      // own tells whether the row filled with distinguished symbols belongs to the added schema or
      // to another one. Only the first wording names the new schema, with its row number in
      // parentheses.
      return own ? "ekkor a chase végén az új séma sorának (" + the(row) +
                       " sor) minden oszlopában a megkülönböztetett szimbólum áll"
                 : "ekkor a chase végén " + the(row) +
                       " sor minden oszlopában a megkülönböztetett szimbólum áll";
    },
    [](bool minimal) {
      // minimal separates a proven result from an interrupted one: when the work limit stopped the
      // reduction, the text says only that some attributes may still be removable.
      return std::string(minimal ? "minimális: bármelyik attribútumát elhagyva a kiegészített "
                                   "felbontás veszteséges marad"
                                 : "a minimalizálást megállította a munka korlátja: lehet, hogy "
                                   "néhány attribútuma elhagyható");
    },
    [](bool superkey, bool key, bool decided) {
      // The order of the tests matters: a schema that is no superkey cannot be a key, so key and
      // decided count only after this one. Each return wraps its text in std::string because a
      // lambda's deduced return type must be the same in all of them.
      if (!superkey) return std::string("ez a séma nem szuperkulcs");
      // key is not read while undecided, so the sentence claims the superkey alone and leaves the
      // question of the key open.
      if (!decided) return std::string("ez a séma szuperkulcs; a korláton belül nem dőlt el, "
                                       "hogy kulcs-e");
      return std::string(key ? "ez a séma kulcs" : "ez a séma szuperkulcs, de nem kulcs");
    },
    "egy kulcs önmagában nem feltétlenül elég: a kulcsot tartalmazó séma csak akkor teszi "
    "veszteségmentessé a felbontást, ha a chase a sorát csupa megkülönböztetett szimbólummal "
    "tölti ki, ez pedig a többi sémán múlik",
    [](const std::string& schema) { return "ezzel a sémával kiegészítve: " + schema; },
    "nem kell kiegészíteni",
    "nincs olyan séma, amellyel kiegészítve veszteségmentes lenne",
};

}  // namespace lossless
