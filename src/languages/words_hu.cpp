// The explanation's sentences in Hungarian, in the course literature's
// terms. A name never takes an article or a suffix here (its pronunciation
// would decide them), so names stand after a colon, in parentheses or as a
// label before a noun; numbers take the article their reading asks for.

#include "languages/words_hu.h"

#include <string>
#include <vector>

#include "languages/phrasing.h"
#include "languages/words.h"

namespace lossless {

namespace {

// Digits in one unbroken run, for ordinals, whose dot must follow the number directly, and for
// various smaller figures such as those after "és még".
std::string num(size_t n) { return std::to_string(n); }

// A quantity, its digits grouped from five on as the page writes them.
std::string count(size_t n) { return grouped(n, " ", false); }

// "az 1." or "a 2.": an ordinal with its article.
std::string the(size_t n) { return std::string(article(n)) + " " + num(n) + "."; }

}  // namespace

// Picks "az" before a number whose Hungarian reading starts with a vowel and "a" otherwise,
// judging only by the first digit and the number of digits. It returns a string literal, so the
// caller has nothing to free and may keep the pointer.
const char* article(size_t number) {
  // An unsigned value has no sign and zero still gives "0", so digits[0] exists and is a digit. A
  // leading 1 counts only when it stands alone in its group of three: 1, 1000 and 1000000 have 1,
  // 4 and 7 digits, each leaving 1 modulo 3, while 10, 15 and 100 have 2, 2 and 3 and take "a".
  std::string digits = std::to_string(number);
  // Egy, ezer, egymillió, egymilliárd... begin with a vowel, as does öt.
  bool vowel = digits[0] == '5' || (digits[0] == '1' && digits.size() % 3 == 1);
  // A leading 5 needs no look at the length: 5, 50 and 500 (öt, ötven, ötszáz) share the same
  // first sound. Zero (nulla) falls through to "a".
  return vowel ? "az" : "a";
}

// In the list of languages.
extern const Words HUNGARIAN;

// The initializer is positional: entries must stand in the order in which Words declares its
// fields. Neighbouring literals join into one string, so a lost comma merges two entries and
// shifts those after it, and two swapped entries of the same type still compile. The lambdas
// capture nothing, so a sentence depends on its arguments alone. The extern declaration above
// matters as well: without it a const at namespace scope would have internal linkage, and other
// source files could not link to it.
const Words HUNGARIAN = {
    [](size_t s, size_t a, size_t d) {
      // Hungarian keeps the noun in the singular after a numeral, so one form serves 0, 1 and 12
      // and no plural branch is needed.
      return count(s) + " séma, " + count(a) + " attribútum, " + count(d) + " függőség";
    },
    "jelölés: a = az oszlop megkülönböztetett szimbóluma, bN = az N. sor saját (nem "
    "megkülönböztetett) szimbóluma; ha két szimbólumot egyenlővé teszünk, a kisebb marad meg "
    "(a < b1 < b2 < …), és az oszlop minden olyan cellájába ez kerül, amelyben a nagyobb állt, "
    "így egy lépés nemcsak a két egyező sort, hanem más sorokat is megváltoztathat",
    "nincs séma: a tablónak nincs sora",
    "nincs attribútum: a tablónak nincs oszlopa",
    "nincs függőség: a chase semmin sem változtat",
    "kezdeti tabló",
    "végső tabló",
    "sor",
    "séma",
    [](size_t r, size_t c, size_t maxr, size_t maxc) {
      // The measured size goes through count because it may be large, while the limits it is
      // compared with are printed as plain digits.
      return "a tabló " + count(r) + " sorból és " + count(c) +
             " oszlopból áll, ez túl nagy ahhoz, hogy kiírjuk (csak a legfeljebb " + num(maxr) +
             " sorú és " + num(maxc) + " oszlopú tablót írjuk ki)";
    },
    [](size_t n) { return num(n) + ". kör"; },
    [](size_t i, size_t j, const std::string& names, const std::vector<std::string>& values) {
      // Both ordinals carry their own article, since each depends on its own number: rows 1 and 2
      // give "az 1. és a 2. sor", rows 2 and 5 give "a 2. és az 5. sor". The values the rows agree
      // on follow the attribute names after a colon.
      return the(i) + " és " + the(j) + " sor megegyezik a bal oldal attribútumaiban (" + names +
             ": " + list(values, ", ") + ")";
    },
    [](const std::string& col, const std::string& o, const std::string& n,
       const std::vector<size_t>& rows, size_t count) {
      // In this lambda count is the parameter, the total number of changed rows, and hides the
      // helper of the same name. That is why the remainder below is formatted with num.
      std::string s = col + " oszlop: " + o + " → " + n + " (";
      // With a total of one the sentence names rows[0] directly, so rows must not be empty then.
      // For row 3 the ending is "(a 3. sor)".
      if (count == 1) return s + the(rows[0]) + " sor)";
      s += "sorok: " + numbers(rows);
      // rows may hold only the first few of the changed rows. With 3 listed and a total of 8 the
      // text ends in "és még 5". The comparison also keeps the unsigned subtraction from wrapping
      // around when all of them are listed.
      if (count > rows.size()) s += " és még " + num(count - rows.size());
      return s + ")";
    },
    [](size_t n) { return "és még " + num(n) + " oszlop"; },
    [](size_t steps, size_t first, size_t last, bool reordered, bool none) {
      std::string s;
      // "még" means "further" and makes sense only if some steps were written out before; none
      // drops it and leaves a single space, so the words on both sides stay separated.
      const char* still = none ? " " : " még ";
      if (reordered) {
        // In the reordered form the steps no longer belong to rounds, so only the starting round
        // is named and last is ignored.
        s = the(first) + " körtől kezdve" + still + count(steps) +
            " lépés van, már nem körönként, hanem a leggyorsabb sorrendben";
      } else {
        // A range takes the article of its first number and one dot after its last: rounds 5 to 7
        // give "az 5–7. körben", rounds 3 to 7 "a 3–7. körben". Calling the() on both ends would
        // put a second article and a second dot into it.
        s = (first == last ? the(first)
                           : std::string(article(first)) + " " + num(first) + "–" + num(last) +
                                 ".") +
            " körben" + still + count(steps) + " lépés van";
      }
      // The noun needs no plural after a numeral, but the pronoun that refers back to the steps
      // does: "ezt" for one step, "ezeket" for more. The option name is program syntax and stays
      // as it is.
      return s + (steps == 1 ? "; ezt nem írjuk ki (a --steps all ezt is kiírja)"
                             : "; ezeket nem írjuk ki (a --steps all mindet kiírja)");
    },
    [](size_t row) {
      return the(row) + " sor csupa megkülönböztetett szimbólumból (a) áll";
    },
    "tehát minden olyan reláció, amely teljesíti a függőségeket, megegyezik a sémákra vett "
    "vetületeinek természetes összekapcsolásával: a felbontás veszteségmentes",
    [](size_t pass) {
      // "már" (any longer) is added only from the second pass on. In the first pass nothing has
      // changed the table yet, so the word would suggest changes that did not happen.
      return std::string(pass > 1 ? "egyik függőség sem változtat már a tablón"
                                  : "egyik függőség sem változtat a tablón");
    },
    "eredmény: veszteségmentes",
    "eredmény: veszteséges",
    [](bool noschemas) {
      if (noschemas) {
        // Without schemas the table has no rows, so no row can consist of distinguished symbols,
        // and the verdict needs no convention here.
        return std::string("séma nélkül egyik sor sem állhat csupa megkülönböztetett szimbólumból");
      }
      // This case does need a convention: a row with no columns meets the "all a" condition
      // vacuously, which would make the decomposition lossless, and the sentence tells the reader
      // that the program calls it lossy instead.
      return std::string("attribútumok nélkül a program megállapodás szerint veszteségesnek "
                         "tekinti a felbontást (az üres sorra a „csupa a” feltétel üresen "
                         "teljesülne)");
    },
    "megjegyzés: ",
    "„",
    "”",
    "a fájl UTF-8 bájtsorrend-jelzővel (byte order mark: az EF BB BF bájtok) kezdődik, és a "
    "program ezt az első név részeként olvassa be, így ez a név különbözik a jelző nélkül írt, "
    "egyébként azonos névtől",
    "a fájl sorai csak CR-rel (LF nélkül) végződnek; sort csak az LF zár le, ezért a program "
    "az egész fájlt egyetlen sorként olvassa be",
    [](size_t schema, const std::string& name) {
      // Explains a likely input mistake: a dependency written above the blank line is read as a
      // schema, so something like A->B turns up as an attribute name. The name stands as a label
      // before the colon and thus needs neither article nor suffix.
      return the(schema) + " séma egyik neve " + name +
             ": az üres sor elé írt függőséget a program sémaként olvassa be";
    },
    [](const std::vector<std::string>& names, bool emptyname) {
      // An empty list is taken to mean that the empty name is the only unknown one, and emptyname
      // is not consulted. A caller should therefore not pass an empty list with emptyname false.
      if (names.empty()) {
        // The explicit std::string is needed: the other return yields a std::string, and a lambda
        // with no declared return type must deduce the same type from both.
        return std::string("a függőségben üres név (\"\") áll, ez egyik sémában sem szerepel");
      }
      // The empty name cannot be shown in the list, as nothing would be visible between the
      // commas, so it is described in a clause of its own at the end.
      return "egyik sémában sem szerepel: " + list(names, ", ") +
             (emptyname ? ", és a függőség üres neve (\"\") sem" : "");
    },
    "a nevekben UTF-8-ként érvénytelen bájtok is vannak (ezek \\xHH alakban látszanak): a fájl "
    "valószínűleg Windows-1250 vagy ISO 8859-2 kódolású; a program a neveket bájtonként "
    "hasonlítja össze, így az eredmény ettől még helyes; ha a fájlt UTF-8 kódolással menti el, "
    "a nevek olvashatók lesznek",
    [](const std::vector<std::string>& names) {
      return list(names, ", ") + ": ezek a nevek csak kis- és nagybetűkben különböznek, ezért "
                                 "különböző attribútumnak számítanak";
    },
    [](const std::string& d) { return "; így " + d + " sosem alkalmazható"; },
    [](const std::string& d) { return "; így " + d + " semmin sem változtat"; },
    [](const std::string& d, const std::string& applied, bool stronger) {
      // The leading semicolon marks this as a continuation, to be appended to a sentence that
      // already says what is wrong with the dependency. d is the form as written and applied the
      // form that takes effect.
      std::string s = "; így " + d + " helyett " + applied + " érvényesül";
      if (stronger) {
        // Fewer attributes on the left mean that more pairs of rows agree on it. If ABX->C is
        // applied as AB->C, rows that differ only in X now match too, so the applied dependency
        // demands more than the written one.
        s += ", ami erősebb a leírtnál: minden olyan sorpárra alkalmazható, amely a bal oldal "
             "megmaradt attribútumaiban megegyezik";
      }
      return s;
    },
    [](const std::string& d) {
      // The program and the textbooks part ways here: a textbook reads an empty left side as "the
      // right side is constant", which would apply to any two rows, whereas here it is not applied
      // at all. The sentence gives both readings so that a reader can explain a differing result.
      return d + " bal oldala üres, ezért itt sosem alkalmazható (a tankönyvek az üres bal "
                 "oldalú függőséget úgy értik, hogy a jobb oldal állandó)";
    },
    [](const std::string& d) { return d + " jobb oldala üres, ezért semmin sem változtat"; },
    [](size_t n) { return "(további " + count(n) + " megjegyzést nem írunk ki)"; },
    "ellenpélda: ",
    [](bool allapply) {
      // The qualifier "itt alkalmazható" limits the claim to dependencies the chase could apply.
      // Leaving it out when allapply is false would claim too much, since the final table was not
      // made to satisfy the others.
      return std::string("tekintsük a végső tablót r relációnak, minden tablósort egy sornak, "
                         "minden szimbólumot egy értéknek; r teljesíti az összes ") +
             (allapply ? "" : "itt alkalmazható ") + "függőséget";
    },
    [](size_t tuples, size_t rows, const std::vector<std::vector<size_t>>& groups) {
      // A relation is a set, so table rows that became equal count as one tuple. With 4 rows of
      // which two became equal, r has 3 tuples, and groups tells which rows merged.
      return "r " + num(tuples) + " sorból áll, bár a tablónak " + num(rows) +
             " sora van: az egyenlővé vált tablósorok egy sort adnak (" +
             groupsof(groups, "tablósorok: ") + ")";
    },
    [](size_t schema, const std::string& names) {
      return "r vetülete " + the(schema) + " sémára (" + names + ")";
    },
    [](const std::vector<size_t>& schemas, const std::vector<std::string>& tuples,
       const std::string& alla) {
      // schemas and tuples run in parallel: tuples[k] is the all-distinguished tuple in the
      // projection onto schemas[k]. The loop is bounded by schemas alone, so tuples must be at
      // least as long.
      std::string s = "minden vetületben van egy csupa megkülönböztetett szimbólumból álló sor: ";
      for (size_t k = 0; k < schemas.size(); ++k) {
        s += (k ? ", " : "") + the(schemas[k]) + " séma vetületében " + tuples[k];
      }
      // Joining these tuples gives alla, because they carry the same distinguished symbol wherever
      // their schemas share a column.
      return s + "; ezek természetes összekapcsolása " + alla;
    },
    [](size_t tuples, size_t attributes) {
      // Used instead of listing tuples, so the argument is made for a general N: row N starts with
      // distinguished symbols in the columns of schema N, and the chase keeps them because the
      // distinguished symbol is the smaller one in any merge.
      return "r " + count(tuples) + " sorból áll (" + count(attributes) +
             " attribútum), ezeket nem soroljuk fel; bármely N-re r vetülete az N. sémára "
             "tartalmazza az N. sor erre a sémára eső részét, amely csupa megkülönböztetett "
             "szimbólumból áll, és ezek természetes összekapcsolása a csupa megkülönböztetett "
             "szimbólumból álló sor";
    },
    "a csupa megkülönböztetett szimbólumból álló sor",
    [](const std::string& alla) {
      // This completes the counterexample. The join of the projections contains r in any case, so
      // one tuple in the join that is not in r is enough to show that the decomposition loses
      // information.
      return alla + " nincs r-ben: a vetületek természetes összekapcsolása több sort "
                    "tartalmaz, mint r, tehát a felbontás veszteséges";
    },
    "a chase lépései",
    "Ellenpélda",
    "Veszteségmentes felbontás vizsgálata",
    [](size_t r, size_t c) {
      return "A tabló " + num(r) + " sorból és " + num(c) +
             " oszlopból áll, ez túl sok ahhoz, hogy minden lépés után megismételjük; a "
             "lépéseket csak felsoroljuk.";
    },
    "; ezért a lépések után sem ismételjük meg, a lépéseket csak felsoroljuk",
    "tablósorok",
    "A lépések utáni tablókban annak a két sornak a száma van kiemelve, amely a függőség bal "
    "oldalának attribútumaiban megegyezik; ezekben a bal oldal attribútumainak celláit kék "
    "keret jelzi, a megváltozott cellák sárgák, a megkülönböztetett szimbólumok kékek.",
    "A végső tablóban a csupa megkülönböztetett szimbólumból álló sor zöld.",
    [](size_t n) {
      // The digit groups are joined by a no-break space rather than count's ordinary one, so that
      // a line break on the page cannot split the number.
      return "További " + grouped(n, "\u00A0", false) + " lépést nem írunk ki ezen az oldalon.";
    },
    [](const std::string& codes, const std::string& sections) {
      // The --lang line is built apart from the rest because the width of codes is not fixed,
      // while the other option lines are aligned by hand inside the literal.
      std::string option = "  --lang " + codes;
      // Pads to column 18, where the descriptions start. The prefix has 9 characters, so codes of
      // 5 make 14 and get 4 spaces; from 18 on a single space still separates the description.
      // size() counts bytes, so the alignment holds for ASCII codes.
      option.append(option.size() < 18 ? 18 - option.size() : 1, ' ');
      // Only codes and sections are inserted. Option names, keywords such as three or passes,
      // defaults such as 10 000 and the exit codes are plain text here, so a change to them in the
      // program has to be repeated by hand. The 18 given to wrapcommas is the description column
      // used above.
      return "használat: lossless-explain [--html OLDAL] [--latex FÁJL] [--lang " + codes +
             "]\n"
             "                            [--json FÁJL] [--steps N|all] [--sections LISTA]\n"
             "                            [--decompose 3nf|bcnf FÁJL]\n"
             "                            [--latex-fragments MAPPA] [--exercise MAG[:SZINT]]\n"
             "                            [--work MUNKA] BEMENET\n"
             "A szabványos kimenetre lépésenként kiírja, hogyan dönti el a tablómódszer (a\n"
             "chase), hogy a BEMENET (a lossless program bemeneti fájlja) szerinti felbontás\n"
             "veszteségmentes-e; ezután megvizsgálja a függőségőrzést, alkalmazza a két\n"
             "sémára bontás szabályát, megadja a kulcsokat, veszteséges felbontásnál pedig\n"
             "egy kiegészítő sémát; végül megadja a minimális bázist, a normálformákat, a\n"
             "3NF-re bontást szintézissel és a BCNF-re bontást.\n"
             "  --html OLDAL    a magyarázatot weboldalként is kiírja az OLDAL fájlba\n"
             "  --latex FÁJL    LaTeX-dokumentumként (pdflatex-hez) is kiírja a FÁJL fájlba\n"
             "  --json FÁJL     a teljes eredményt JSON-dokumentumként is kiírja a FÁJL fájlba\n"
             "  --decompose 3nf|bcnf FÁJL\n"
             "                  a 3NF-re bontás szintézissel vagy a BCNF-re bontás sémáit a\n"
             "                  BEMENET függőségeivel bemeneti fájlként is kiírja a FÁJL fájlba\n"
             "  --latex-fragments MAPPA\n"
             "                  a LaTeX-dokumentum minden tablóját (a lépés jelöléseivel)\n"
             "                  külön fájlba is kiírja a MAPPA mappába, diákhoz\n"
             "  --exercise MAG[:SZINT]\n"
             "                  a BEMENET magyarázata helyett a weboldal MAG feladatának\n"
             "                  bemenetét írja a szabványos kimenetre; SZINT: binary,\n"
             "                  three, passes vagy any (alapértelmezés: any)\n"
             "  --work MUNKA    a magyarázat helyett a hallgató munkáját írja a szabványos\n"
             "                  kimenetre: a MUNKA fájlban a weboldal gyakorlásából\n"
             "                  kimásolt szöveg vagy a feladat hivatkozása áll, ennek\n"
             "                  minden lépését a BEMENET alapján ellenőrzi\n" +
             option +
             "magyarul vagy angolul (alapértelmezés: magyarul, ha az\n"
             "                  LC_ALL, LC_MESSAGES, LANG közül az első beállított hu-val\n"
             "                  kezdődik, vagy Windowson, ha a felhasználói felület nyelve\n"
             "                  magyar)\n"
             "  --steps N|all   legfeljebb N lépéssort ír ki (alapértelmezés: 10 000),\n"
             "                  all esetén mindet\n"
             "  --sections LISTA\n"
             "                  a kiírandó részek vesszővel elválasztva (alapértelmezés:\n"
             "                  mind), ezek közül:\n"
             "                  " + wrapcommas(sections, 60, 18) + "\n"
             "  --help          kiírja ezt a súgót\n"
             "  --version       kiírja a verziószámot\n"
             "A BEMENET soronként egy sémát tartalmaz, az attribútumneveket vessző választja\n"
             "el; egy üres sor után soronként egy funkcionális függőség következik BAL->JOBB\n"
             "alakban, mindkét oldal vesszővel elválasztott nevek listája.\n"
             "Kilépési kód: 0 a teljes magyarázat után, az eredménytől függetlenül; 1 a\n"
             "lossless üzeneteivel, ha a BEMENET vagy a MUNKA nem olvasható, vagy az OLDAL\n"
             "vagy a FÁJL nem írható, és ha a MUNKA szövegét el kell utasítani (másik\n"
             "bemenethez tartozik, vagy sérült); 2 hibás használat esetén, ezzel a súgóval.\n"
             "Bővebben: a README (telepítés után: /usr/share/doc/lossless/README.md, a\n"
             "/usr/local alá telepítve /usr/local/share/doc/lossless/README.md) és a\n"
             "man lossless-explain parancs.\n";
    },
    [](const std::string& v, const std::string& sections, bool repeated) {
      // A repeated section is a valid name given twice, so the list of valid names would not help
      // and is printed only for an unknown one.
      if (repeated) return "--sections: " + v + " kétszer szerepel";
      return "--sections: " + v + " nem egy rész neve (a részek: " + sections + ")";
    },
    [](const std::string& o) { return "a " + o + " után hiányzik az érték"; },
    [](const std::string& o) { return "a " + o + " kétszer szerepel"; },
    [](const std::string& v) {
      return "a --steps értéke nemnegatív egész szám vagy all lehet, nem " + v;
    },
    [](const std::string& v) { return "a --decompose értéke 3nf vagy bcnf lehet, nem " + v; },
    [](const std::string& v, const std::string& codes) {
      // The rejected value comes last, after "nem", where it can stand bare whatever its sound or
      // ending is.
      return "a --lang értéke " + spoken(codes, " vagy ") + " lehet, nem " + v;
    },
    [](const std::string& v, const std::string& levels) {
      // The article in front of an option follows how its name is read, hence "az" for --exercise
      // but "a" for --lang and --steps. Here the list follows a colon, so its words need no
      // suffix.
      return "az --exercise szintje ezek egyike lehet: " + spoken(levels, " vagy ") + "; nem " + v;
    },
    [](const std::string& o) { return "ismeretlen kapcsoló: " + o; },
    "nincs megadva a BEMENET",
    [](const std::string& a, const std::string& b) {
      // Both inputs are quoted because either may be the stray one, for instance a value whose
      // option was left out.
      return "csak egy BEMENET adható meg, itt kettő is: " + a + ", " + b;
    },
    "a szabványos kimenet nem írható",
    "magyar",
    "A lépések utáni tablókban annak a két sornak a száma előtt háromszög áll, amely a "
    "függőség bal oldalának attribútumaiban megegyezik; ezekben a bal oldal attribútumainak "
    "cellái alá vannak húzva, a megváltozott cellák keretben, a megkülönböztetett szimbólumok "
    "félkövéren láthatók.",
    "A végső tablóban a csupa megkülönböztetett szimbólumból álló sor előtt csillag (⋆) áll.",
    [](size_t n) {
      // Same rule as for the web page, no-break spaces included, but the sentence speaks of a
      // document instead of a page.
      return "További " + grouped(n, "\u00A0", false) + " lépést nem írunk ki ebben a dokumentumban.";
    },
    [](size_t step) {
      return "A " + num(step) + ". lépéstől kezdve a tablót nem ismételjük meg minden lépés "
             "után, hogy a dokumentum ne legyen túl hosszú; a végső tabló a lépések után "
             "következik.";
    },

    [](size_t n) { return " és még " + num(n); },
    "válasz: ",
    "függőségőrzés",
    [](const std::string& h) {
      // h is the symbol printed for the growing set. The loop avoids computing projected
      // dependencies. Example: schemas AB and BC with A->B and B->C, testing A->C. The set starts
      // as A; AB adds B, because A⁺ ∩ AB = AB; then BC adds C, because B⁺ ∩ BC = BC. The right
      // side is now inside, so A->C is preserved.
      return "módszer: minden függőségre " + h + " := a bal oldal, majd sémáról sémára haladva " +
             h + " := " + h + " ∪ ((" + h + " ∩ S)⁺ ∩ S), ahol ⁺ az összes függőség szerinti "
             "lezárt; ezt addig ismételjük, amíg " + h + " bővül. A függőség pontosan akkor "
             "őrződik meg, ha végül a jobb oldal ⊆ " + h;
    },
    [](const std::vector<std::string>& deps, size_t more) {
      // deps holds the dependencies that are printed and more the number left out, a split used
      // throughout this table. Number agreement must follow their sum: one printed and two left
      // out still needs the plural.
      std::string s = deps.size() + more == 1
                          ? "ezt a függőséget a további vizsgálatok (függőségőrzés, kulcsok, "
                            "kiegészítés) is kihagyják, mert a bal oldalán nincs a sémákban "
                            "szereplő attribútum; a chase-ben sem alkalmazható: "
                          : "ezeket a függőségeket a további vizsgálatok (függőségőrzés, kulcsok, "
                            "kiegészítés) is kihagyják, mert a bal oldalukon nincs a sémákban "
                            "szereplő attribútum; a chase-ben sem alkalmazhatók: ";
      s += list(deps, ", ");
      if (more) s += " és még " + num(more);
      return s;
    },
    [](const std::string& d, const std::string& h, const std::string& start) {
      return d + ": " + h + " := " + start;
    },
    [](size_t pass, size_t schema, const std::string& names, const std::string& h,
       const std::string& common, const std::string& added, const std::string& grown) {
      // One step of the loop described in the method sentence. An empty names drops the
      // parentheses altogether, so no "()" appears.
      std::string s = num(pass) + ". kör, " + num(schema) + ". séma" +
                      (names.empty() ? "" : " (" + names + ")") + ": " + h + " ∩ S = " + common;
      // An empty added means this schema contributed nothing; grown is then not read. Steps of
      // this kind are still reported, since a full round without growth is what ends the loop.
      if (added.empty()) return s + ", " + h + " nem bővül";
      return s + ", (" + h + " ∩ S)⁺ ∩ S új attribútumai: " + added + ", " + h + " := " + grown;
    },
    [](size_t n, size_t grew, const std::string& h) {
      // grew counts how many of the n omitted schemas enlarged the set. Zero gets its own wording
      // because "0 of these" would read badly.
      return "további " + count(n) + " sémát nem írunk ki; " + h +
             (grew == 0 ? std::string(" ezek egyikével sem bővül")
                        : " ezek közül " + num(grew) + " sémával bővül");
    },
    [](const std::string& right, const std::string& h, bool trivial, bool none) {
      // With none set, the right side has no attribute that occurs in the schemas, so there is
      // nothing to preserve and the containment formula is skipped. This test comes first, as
      // right would have nothing to show.
      if (none) return std::string("megőrződik: a jobb oldalon nincs a sémákban szereplő attribútum");
      return "megőrződik: " + right + " ⊆ " + h + (trivial ? " (triviális függőség)" : "");
    },
    [](const std::string& missing, const std::string& h, bool grew) {
      // "Does not grow further" would be wrong if the set never grew at all, so grew chooses
      // between that and "does not grow with any schema". In both cases the set is final, which is
      // what makes the loss certain.
      return "elveszett: " + h + (grew ? " nem bővül tovább" : " egyik sémával sem bővül") +
             ", és nem tartalmazza a jobb oldal minden attribútumát; hiányzik belőle: " + missing;
    },
    [](const std::string& agreed, const std::string& h, const std::string& left,
       const std::string& missing) {
      // Two rows prove the loss. If the final set is A and the dependency is A->B in ABC, then t1
      // is a, a, a and t2 is a, b, b. The set can no longer grow through any schema, so no
      // projection shows a violation, yet the rows agree on A and differ on B.
      return "példa két sorral, amely megsérti a függőséget: t1 minden attribútumon a; t2 a "
             "végső " + h + " attribútumain (" + agreed + ") a, a többin b. A {t1, t2} reláció "
             "bármelyik sémára vett vetülete teljesíti az azon a sémán érvényes összes "
             "függőséget, t1 és t2 mégis megegyezik a bal oldal attribútumaiban (" + left +
             "), a jobb oldal ezen attribútumaiban viszont nem: " + missing;
    },
    [](const std::string& first, const std::string& second, const std::string& attributes) {
      return "t1 = " + first + ", t2 = " + second + ", az attribútumok sorrendje: " + attributes;
    },
    "nem dőlt el: előbb elértük a számítási korlátot",
    [](size_t n, size_t preserved, size_t lost, size_t undecided) {
      // The three tallies describe the omitted dependencies only. That they add up to n is left to
      // the caller and not checked here.
      std::string s = "további " + count(n) + " függőséget nem írunk ki: " + count(preserved) +
                      " megőrződik, " + count(lost) + " elveszett";
      // Undecided ones exist only if the computation limit was reached, so the clause is left out
      // in the ordinary case.
      if (undecided) s += ", " + num(undecided) + " nem dőlt el";
      return s;
    },
    "a felbontás függőségőrző",
    [](const std::string& d, size_t number) { return d + " (" + the(number) + " függőség)"; },
    [](const std::vector<std::string>& lost, size_t more, size_t decided, size_t total) {
      // One lost dependency settles the answer, so this verdict is firm even if others were not
      // decided.
      std::string s = std::string("a felbontás nem függőségőrző; ") +
                      (lost.size() + more == 1 ? "elveszett függőség: " : "elveszett függőségek: ") +
                      list(lost, "; ");
      if (more) s += " és még " + num(more);
      // A smaller decided count does not weaken the verdict; it warns that the list of lost
      // dependencies may be incomplete.
      if (decided < total) {
        s += "; előbb elértük a számítási korlátot: " + num(total) + " függőségből " +
             num(decided) + " dőlt el";
      }
      return s;
    },
    [](size_t decided, size_t total, const std::vector<std::string>& lost, size_t more) {
      // In contrast to the sentence before, this one gives no verdict, only how far the test got.
      std::string s = "a számítási korláton belül nem dőlt el: " + num(total) + " függőségből " +
                      num(decided) + " dőlt el; ";
      // "So far" is essential: an empty list here does not mean that the decomposition preserves
      // its dependencies.
      if (lost.empty()) return s + "eddig egy sem veszett el";
      s += "eddig elveszett: " + list(lost, "; ");
      if (more) s += " és még " + num(more);
      return s;
    },
    "a két sémára bontás szabálya",
    "szabály: az (R1, R2) felbontás pontosan akkor veszteségmentes, ha F-ből következik "
    "R1 ∩ R2 -> R1 − R2 vagy R1 ∩ R2 -> R2 − R1, azaz ha R1 − R2 vagy R2 − R1 része az "
    "(R1 ∩ R2)⁺ lezártnak (F a függőségek halmaza)",
    [](size_t schemas, size_t distinct) {
      // If all lines differ, the plain number of schemas explains why the rule does not apply.
      if (distinct == schemas) {
        return "a szabály csak két sémából álló felbontásra vonatkozik; ez a felbontás " +
               num(schemas) + " sémából áll";
      }
      // Here some lines repeat a schema, so both numbers are given: 3 lines with 1 distinct schema
      // yield "ugyanaz az egy séma". Exactly two distinct schemas among more lines have a sentence
      // of their own, the next one, because the rule does apply to them.
      return "a szabály csak két sémából álló felbontásra vonatkozik; ez a felbontás " +
             num(schemas) + " sorában " +
             (distinct == 1 ? std::string("ugyanaz az egy séma") : num(distinct) + " különböző séma") +
             " áll";
    },
    [](size_t lines, size_t first, size_t second) {
      // first and second are the line numbers chosen to stand for R1 and R2. Repeated lines only
      // add equal rows to the table, hence the remark that they do not affect the result.
      return "a felbontás " + num(lines) + " sorában két különböző séma áll: R1 " + the(first) +
             " séma, R2 " + the(second) + " séma; a többi sor ezeket ismétli, ez az eredményen "
             "nem változtat";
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
      // first selects the direction. The rule asks for only one of the two differences to lie in
      // the closure, so a "not contained" line does not by itself mean a lossy result.
      return std::string(first ? "R1 − R2 = " : "R2 − R1 = ") + difference +
             (held ? ": része a lezártnak" : ": nem része a lezártnak");
    },
    [](bool lossless) {
      // The sentence states that the rule and the chase agree but takes only one result and
      // compares nothing. Passing a value that differs from the chase result would make the text
      // false.
      return std::string("a szabály szerint ") + (lossless ? "veszteségmentes" : "veszteséges") +
             ", ahogy a chase is mutatta (a szabály válasza mindig megegyezik a chase "
             "eredményével)";
    },
    "kulcsok",
    [](const std::string& attributes) { return "R = " + attributes + ", az összes attribútum"; },
    "attribútumok nélkül az egyetlen kulcs az üres halmaz (∅), és minden séma tartalmazza; a "
    "fenti „veszteséges” eredmény csak a program megállapodása az oszlop nélküli tablóra",
    [](const std::string& columns) {
      // The reason behind the sentence: no dependency can produce such an attribute, so the
      // closure of a set contains it only if the set itself does.
      return "az egyik jobb oldalon sem szereplő attribútumok minden kulcsban benne vannak: " +
             columns;
    },
    [](const std::string& columns) {
      // The counterpart: such an attribute helps to derive nothing and is itself derived from the
      // others, so a minimal set has no use for it.
      return "a csak jobb oldalon szereplő attribútumok egyik kulcsban sincsenek benne: " +
             columns;
    },
    [](size_t n, bool complete) {
      // Only a completed search may speak of a total; after the limit the number is a lower bound.
      if (complete) return "összesen " + num(n) + " kulcs van";
      return "a keresés a korlátjáig " + num(n) + " kulcsot talált; lehet több is";
    },
    [](size_t n, const std::string& key) {
      // Ends in a colon because the proof of minimality follows, a closure different from R for
      // the parts of the key.
      return num(n) + ". kulcs: " + key + ", mert " + key + "⁺ = R, és egyik valódi része sem "
             "kulcs:";
    },
    [](const std::string& part, const std::string& closure) {
      return part + "⁺ = " + closure + " ≠ R";
    },
    [](size_t n) { return "és még " + num(n) + " rész, ezek lezártja sem R"; },
    [](size_t n, const std::string& key) {
      // Used where minimality is not established: it says superkey and leaves out the claim about
      // proper parts, so no list follows it.
      return num(n) + ". szuperkulcs: " + key + ", mert " + key + "⁺ = R";
    },
    [](size_t n) { return "további " + num(n) + " kulcsot nem írunk ki"; },
    [](size_t schema, const std::string& names, bool holds) {
      // Containing a key and being a superkey are the same thing, so holds covers both statements.
      return num(schema) + ". séma" + (names.empty() ? "" : " (" + names + ")") +
             (holds ? ": tartalmaz kulcsot, tehát szuperkulcs" : ": nem tartalmaz kulcsot");
    },
    [](size_t n, size_t holding) {
      return "további " + count(n) + " sémát nem írunk ki, ezek közül " +
             (holding == 0 ? std::string("egyik sem") : num(holding)) + " tartalmaz kulcsot";
    },
    "előbb elértük a számítási korlátot: a meg nem vizsgált sémákat kulcs nélkülinek vesszük",
    "az 1. kulcs minimalizálását megállította a számítási korlát: szuperkulcs, de lehet, hogy "
    "elhagyható belőle attribútum",
    [](const std::vector<std::string>& keys, size_t more, bool complete,
       const std::vector<size_t>& holding, size_t moreholding, bool schemasdecided) {
      // The summary joins two separate findings, the keys and the schemas that hold one, each with
      // its own count of omitted items and its own completeness flag.
      std::string s = (keys.size() + more == 1 ? "kulcs: " : "kulcsok: ") + list(keys, ", ");
      if (more) s += " és még " + num(more);
      if (!complete) s += " (a korlátig talált kulcsok)";
      // If not all schemas were examined, this restricts the statement to the examined ones. It is
      // appended on both paths below, as even "no schema holds a key" is then only a partial
      // finding.
      const char* reached = schemasdecided ? "" : " (a számítási korlátig vizsgált sémák közül)";
      if (holding.empty()) return s + "; egyik séma sem tartalmaz kulcsot" + reached;
      // As above, the printed and the omitted ones together decide between singular and plural.
      s += holding.size() + moreholding == 1 ? "; kulcsot tartalmazó séma: "
                                              : "; kulcsot tartalmazó sémák: ";
      s += numbers(holding);
      if (moreholding) s += " és még " + num(moreholding);
      return s + reached;
    },
    "a felbontás kiegészítése",
    "a felbontás veszteségmentes, nem kell kiegészíteni",
    "attribútumok nélkül nincs mivel kiegészíteni a felbontást",
    [](const std::string& schema) {
      return "a felbontás veszteségmentessé válik, ha kiegészítjük ezzel a sémával: " + schema;
    },
    [](size_t row, bool own) {
      // The all-distinguished row can be that of the added schema or of one that was there before;
      // own tells which, and only the first form refers to the new schema.
      return own ? "ekkor a chase végén az új séma sora (" + the(row) +
                       " sor) csupa megkülönböztetett szimbólumból (a) áll"
                 : "ekkor a chase végén " + the(row) +
                       " sor csupa megkülönböztetett szimbólumból (a) áll";
    },
    [](bool minimal) {
      // Minimal here refers to the completion: dropping any attribute would make the extended
      // decomposition lossy again. That differs from being a key, which the next entry deals with.
      return std::string(minimal ? "minimális: ha bármelyik attribútumát elhagynánk, a "
                                   "kiegészített felbontás veszteséges maradna"
                                 : "a minimalizálást megállította a számítási korlát: lehet, "
                                   "hogy néhány attribútuma elhagyható");
    },
    [](bool superkey, bool key, bool decided) {
      // The order of the tests matters. A set that is not a superkey cannot be a key, so the other
      // two flags are irrelevant then.
      if (!superkey) return std::string("ez a séma nem szuperkulcs");
      // key carries meaning only when decided is true, so the undecided case must be answered
      // before key is read.
      if (!decided) return std::string("ez a séma szuperkulcs; a számítási korláton belül nem "
                                       "dőlt el, hogy kulcs-e");
      return std::string(key ? "ez a séma kulcs" : "ez a séma szuperkulcs, de nem kulcs");
    },
    [](const std::vector<std::string>& schemas, size_t more, bool complete) {
      // complete separates "there is no other one" from "none was found within the limit"; the two
      // must not be confused, as the first is a claim about all schemas.
      if (schemas.empty()) {
        return std::string(complete ? "más minimális séma nem egészíti ki veszteségmentessé"
                                    : "a számítási korláton belül nem találtunk más minimális "
                                      "sémát");
      }
      std::string s = (schemas.size() + more == 1
                           ? "ez a minimális séma is veszteségmentessé egészíti ki: "
                           : "ezek a minimális sémák is veszteségmentessé egészítik ki: ") +
                      list(schemas, ", ");
      if (more) s += " és még " + num(more);
      return s + (complete ? "" : " (a számítási korláton belül talált sémák; lehet több is)");
    },
    "a többi minimális sémát nem keressük: a felbontásnak túl sok attribútuma van",
    [](size_t schema, bool lost) {
      // Answers an apparent contradiction: a schema with a key guarantees losslessness only
      // together with dependency preservation. lost adds that preservation indeed fails here, and
      // without it the sentence gives just the general condition.
      return "megjegyzés: " + the(schema) + " séma már tartalmaz kulcsot, a felbontás mégis "
             "veszteséges: egy kulcsot tartalmazó séma akkor teszi veszteségmentessé a "
             "felbontást, ha a felbontás a függőségeket is megőrzi" +
             std::string(lost ? ", ez a felbontás pedig nem függőségőrző" : "");
    },
    [](const std::string& schema) { return "ezzel a sémával kiegészítve: " + schema; },
    "nem kell kiegészíteni",
    "nincs olyan séma, amellyel kiegészítve veszteségmentes lenne",
    "minimális bázis",
    "módszer: a jobb oldalakat egy-egy attribútumra bontjuk (a triviális függőségeket "
    "elhagyjuk), majd a bal oldalakból elhagyjuk a fölösleges attribútumokat, végül elhagyjuk a "
    "fölösleges (redundáns) függőségeket; a függőségeket a fájlbeli sorrendjükben vesszük: a "
    "minimális bázis nem egyértelmű, más sorrend más bázist adhat",
    [](const std::vector<std::string>& d, size_t more) {
      std::string s = "a jobb oldalak felbontása után: " + list(d, ", ");
      if (more) s += " és még " + num(more);
      return s;
    },
    [](const std::string& d) {
      return d + ": triviális (a jobb oldala nem ad új attribútumot a bal oldalhoz), elhagyjuk";
    },
    [](const std::string& d, const std::string& removed, const std::string& rest,
       const std::string& closure, const std::string& right) {
      // Example: with A->B and AB->C, B is superfluous on the left, since A⁺ = ABC already
      // contains C. The closure may use the dependency being reduced, because the question is only
      // whether the shorter left side still implies the right one.
      return d + ": a bal oldalon fölösleges: " + removed + ", mert " + rest + "⁺ = " + closure +
             ", és ebben benne van: " + right;
    },
    [](const std::string& d) { return d + ": egy korábbi függőség ismétlése, elhagyjuk"; },
    [](const std::string& d, const std::string& left, const std::string& closure,
       const std::string& right) {
      // The closure here has to be computed without the dependency in question ("nélküle is");
      // with it, the right side would be reached trivially and everything would look redundant.
      // With A->B, B->C and A->C, the last goes, as A⁺ = ABC without it.
      return d + ": fölösleges (redundáns), mert nélküle is " + left + "⁺ = " + closure +
             ", és ebben benne van: " + right;
    },
    [](size_t n) { return "további " + num(n) + " lépést nem írunk ki"; },
    "előbb elértük a számítási korlátot: a megmaradt függőségek ekvivalensek a bemenet "
    "függőségeivel, de lehet, hogy nem alkotnak minimális bázist",
    "a minimális bázis, bal oldalak szerint csoportosítva:",
    [](size_t n) { return "további " + num(n) + " bal oldalt nem írunk ki"; },
    [](const std::vector<std::string>& groups, size_t more, bool complete) {
      // An empty basis is reported without regard to complete, since with no dependency left there
      // is nothing more to reduce.
      if (groups.empty()) return std::string("a minimális bázis üres");
      // If the limit stopped the reduction, the remaining set is still equivalent to the input but
      // may contain superfluous parts, so it must not be called a minimal basis.
      std::string s = complete ? "egy minimális bázis: "
                               : "a számítási korlát elérésekor megmaradt függőségek "
                                 "(ekvivalensek a bemenet függőségeivel, de lehet, hogy nem "
                                 "alkotnak minimális bázist): ";
      s += list(groups, "; ");
      if (more) s += " és még " + num(more);
      return s;
    },
    "normálformák",
    "minden attribútumot atominak tekintünk (1NF); R-et a függőségek szerint, minden sémát a "
    "függőségek rá vett vetülete szerint vizsgáljuk; ahol egy normálforma nem teljesül, "
    "megadunk egy ott érvényes függőséget, amely sérti",
    [](size_t schema, const std::string& names, const std::vector<std::string>& keys,
       size_t morekeys, bool complete, const std::string& prime) {
      // Schema number 0 stands for the whole relation R; the decomposition's schemas are numbered
      // from 1.
      std::string s = schema == 0 ? "R = " + names : num(schema) + ". séma " + names;
      // Without any key the prime attributes are unknown too, so the line ends here and prime is
      // not used.
      if (keys.empty()) return s + ": a számítási korlátig nem találtunk kulcsot";
      // The incomplete case uses the plural without looking at the number, as further keys may
      // exist beyond those found.
      s += complete ? (keys.size() + morekeys == 1 ? ": kulcs: " : ": kulcsok: ")
                    : ": a számítási korlátig talált kulcsok: ";
      s += list(keys, ", ");
      if (morekeys) s += " és még " + num(morekeys);
      return s + "; elsődleges attribútumok: " + prime;
    },
    [](const char* form, bool complete, bool violated, int violates, const std::string& d,
       const std::string& left, const std::string& right) {
      std::string s;
      if (!complete) {
        // After an interrupted test form is only a lower bound, hence "legalább" (at least). The
        // fixed suffix "-ben" fits 1NF, 2NF, 3NF and BCNF alike, since their readings all end in
        // the same letter.
        s = std::string("előbb elértük a számítási korlátot: legalább ") + form + "-ben van";
        // A violation of BCNF found before the limit is conclusive even though the rest is open,
        // so it is still reported with its dependency.
        if (violated) {
          s += "; nincs BCNF-ben, ez a függőség sérti: " + d + ", mert " + left +
               " nem szuperkulcs";
        }
        return s;
      }
      s = std::string(form) + "-ben van";
      if (!violated) return s;
      // violates names the lowest normal form that fails, and form should be the one just below
      // it. Example for 2: in ABC with key AB, A->C has a proper part of the key on the left and a
      // non-prime attribute on the right.
      if (violates == 2) {
        return s + ", de nem 2NF-ben; ez a függőség sérti a 2NF-et: " + d + ", mert " + left +
               " egy kulcs valódi része, és " + right + " egyik attribútuma sem elsődleges";
      }
      // Example for 3: in ABC with A->B and B->C the key is A; B is neither a superkey nor part of
      // a key, and C is not prime.
      if (violates == 3) {
        return s + ", de nem 3NF-ben; ez a függőség sérti a 3NF-et: " + d + ", mert " + left +
               " nem szuperkulcs, és " + right + " egyik attribútuma sem elsődleges";
      }
      // Any other value of violates is treated as BCNF. Example: with AB->C and C->B the keys are
      // AB and AC, so B is prime and 3NF holds, yet C is not a superkey. right is not used,
      // because prime attributes make no difference here.
      return s + ", de nem BCNF-ben; ez a függőség sérti a BCNF-et: " + d + ", mert " + left +
             " nem szuperkulcs";
    },
    [](size_t n) { return "további " + num(n) + " sémát nem írunk ki"; },
    [](size_t n) {
      // This limit is shared by all schemas, unlike one reached inside a single schema, so the
      // remaining schemas have no result at all and are only counted.
      return "előbb elértük az összes séma együttes számítási korlátját: " + num(n) +
             " sémát nem vizsgáltunk meg, a vizsgálat nem teljes";
    },
    [](const char* relation, const std::vector<size_t>& schemas,
       const std::vector<const char*>& forms, size_t more, bool complete) {
      // schemas and forms are parallel, forms[k] belonging to schema number schemas[k], so they
      // must have the same length.
      std::string s = std::string("R: ") + relation;
      for (size_t k = 0; k < schemas.size(); ++k) {
        // The first item is set off from R by a semicolon and the later ones by commas: "R: 2NF;
        // 1. séma: BCNF, 2. séma: 3NF".
        s += (k ? ", " : "; ") + num(schemas[k]) + ". séma: " + forms[k];
      }
      if (more) s += " és még " + num(more);
      if (!complete) s += " (a számítási korláton belül nem mind dőlt el)";
      return s;
    },
    "attribútumok nélkül nincs mit felbontani",
    "3NF-re bontás szintézissel",
    "módszer: a minimális bázisból minden bal oldalhoz egy sémát készítünk a bal oldalból és a "
    "hozzá tartozó jobb oldalakból; ha egyik séma sem tartalmazza R egy kulcsát, egy kulcsot is "
    "felveszünk sémaként; a más sémának részét alkotó sémákat elhagyjuk",
    [](const std::string& d, const std::string& schema, size_t inside) {
      std::string s = d + " alapján: " + schema;
      // inside is the number of the schema that contains this one, and 0 means there is none. A
      // contained schema can be dropped because its attributes are all together in the larger one.
      if (inside) s += "; ez része " + the(inside) + " sémának, elhagyjuk";
      return s;
    },
    [](bool added, const std::string& key, size_t holder) {
      // Just one of the last two arguments is used: key if it was added as a schema, otherwise
      // holder, the number of the schema that already contains a key.
      if (added) {
        return "egyik séma sem tartalmazza R egy kulcsát sem, ezért ezt a kulcsot sémaként "
               "felvesszük: " + key;
      }
      std::string s = the(holder) + " séma tartalmazza R egy kulcsát, ezért nem veszünk fel "
                      "újabb sémát";
      return s;
    },
    "a minimális bázis számítását megállította a számítási korlát: a sémák így is "
    "veszteségmentes és függőségőrző felbontást adnak, de lehet, hogy nem mind 3NF-ben vannak",
    "a kapott felbontás:",
    [](size_t n, const std::string& names) { return num(n) + ". séma: " + names; },
    [](size_t n) { return "további " + num(n) + " sémát nem írunk ki"; },
    [](bool lossless) {
      return std::string("a chase eredménye erre a felbontásra: ") +
             (lossless ? "veszteségmentes" : "veszteséges");
    },
    [](bool complete, const std::vector<std::string>& lost, size_t more) {
      std::string s = "a függőségőrzés vizsgálata: ";
      if (lost.empty()) {
        // An empty list is good news only if the test ran to its end; otherwise it shows merely
        // that nothing was found lost so far.
        return s + (complete ? "minden függőség megőrződik"
                             : "a számítási korláton belül nem dőlt el");
      }
      if (complete) {
        s += (lost.size() + more == 1 ? "elveszett függőség: " : "elveszett függőségek: ");
      } else {
        s += "a számítási korláton belül nem dőlt el; eddig elveszett: ";
      }
      s += list(lost, ", ");
      if (more) s += " és még " + num(more);
      return s;
    },
    [](const std::vector<std::string>& schemas, size_t more, bool lossless, bool preserved,
       bool decided) {
      // The decomposition itself serves as the summary, followed by its two properties.
      std::string s = list(schemas, ", ");
      if (more) s += " és még " + num(more);
      s += lossless ? "; veszteségmentes" : "; veszteséges";
      // preserved has no meaning while the test is undecided, so this return must come before it
      // is read.
      if (!decided) return s + "; a függőségőrzés a számítási korláton belül nem dőlt el";
      return s + (preserved ? " és függőségőrző" : ", nem függőségőrző");
    },
    "BCNF-re bontás",
    "módszer: ha egy sémában egy függőség sérti a BCNF-et (a bal oldala nem szuperkulcs a "
    "sémában), a sémát két sémára bontjuk: az egyik a bal oldal lezártjának a sémába eső része, "
    "a másik a séma a bal oldal által meghatározott többi attribútum nélkül; ezt addig "
    "ismételjük, amíg van BCNF-et sértő séma",
    [](const std::string& schema, const std::string& d, const std::string& first,
       const std::string& second) {
      return schema + ": ez a függőség sérti a BCNF-et: " + d + "; felbontás: " + first + " és " +
             second;
    },
    [](const std::string& schema, bool complete, bool dropped) {
      // "így marad" tells the reader that an undecided schema is kept unsplit, which means the
      // final decomposition may contain one that is not in BCNF.
      std::string s = schema + (complete ? ": BCNF-ben van"
                                         : ": a számítási korláton belül nem dőlt el, így marad");
      if (dropped) s += ", de része egy másik sémának, elhagyjuk";
      return s;
    },
    [](size_t n) { return "a felbontás további " + num(n) + " sémáját nem írjuk ki"; },
    [](const std::vector<std::string>& schemas, size_t more, bool lossless,
       const std::vector<std::string>& lost, size_t morelost, bool complete,
       bool preservationcomplete) {
      // Two separate limits are at work: complete concerns the BCNF test of the schemas,
      // preservationcomplete the test for lost dependencies. Each gets its own remark, so one may
      // be open while the other is settled.
      std::string s = list(schemas, ", ");
      if (more) s += " és még " + num(more);
      s += lossless ? "; veszteségmentes" : "; veszteséges";
      if (!preservationcomplete) s += "; a függőségőrzés a számítási korláton belül nem dőlt el";
      if (lost.empty()) {
        // That nothing was lost may be said only after a complete test; otherwise the remark just
        // above already covers the empty list.
        if (preservationcomplete) s += "; egy függőség sem veszett el";
      } else if (!preservationcomplete) {
        s += "; eddig elveszett: " + list(lost, ", ");
        if (morelost) s += " és még " + num(morelost);
      } else {
        s += (lost.size() + morelost == 1 ? "; elveszett függőség: " : "; elveszett függőségek: ") +
             list(lost, ", ");
        if (morelost) s += " és még " + num(morelost);
      }
      if (!complete) {
        s += " (egy séma vizsgálatát megállította a számítási korlát: lehet, hogy az nincs "
             "BCNF-ben)";
      }
      return s;
    },
    {
        [](size_t moves) { return "a hallgató munkája: " + count(moves) + " lépés"; },
        [](size_t n, const std::string& move, bool right, const std::string& told) {
          // The inner braces fill a nested aggregate with its own positional order, holding the
          // sentences about a student's recorded work. told is optional: a move without an
          // explanation ends after its verdict, so no stray colon is left.
          std::string s = num(n) + ". " + move + (right ? ": helyes" : ": hibás");
          return told.empty() ? s : s + ": " + told;
        },
        [](size_t n) { return "további " + count(n) + " lépést nem írunk ki"; },
        [](size_t moves, size_t right, size_t wrong) {
          return count(moves) + " lépés: " + count(right) + " helyes, " + count(wrong) + " hibás";
        },
        [](size_t d) { return the(d) + " függőség"; },
        [](const std::string& d, size_t first, size_t second) {
          // The case ending goes on the noun "sor" after the ordinals, as in "az 1. és a 2.
          // sorra", and the dependency's name in front stays bare.
          return d + " " + the(first) + " és " + the(second) + " sorra";
        },
        [](const std::string& step) { return "chase: " + step; },
        "chase: visszavonás",
        "chase: a visszavont lépés megismétlése",
        [](bool lossless) {
          return std::string("chase: döntés: ") + (lossless ? "veszteségmentes" : "veszteséges");
        },
        [](const std::string& d, size_t schema, const std::string& added) {
          return "függőségőrzés, " + d + ": " + the(schema) + " séma ezzel bővíti a halmazt: " +
                 added;
        },
        [](const std::string& d, bool preserved) {
          return "függőségőrzés, " + d + ": döntés: " + (preserved ? "megőrzött" : "elveszett");
        },
        [](const std::string& set) { return "kulcsok: kipróbált kulcs: " + set; },
        [](const std::string& keys) {
          if (keys.empty()) return std::string("kulcsok: a kulcsok teljes listája üres");
          return "kulcsok: a kulcsok teljes listája: " + keys;
        },
        [](size_t stage, const std::string& set) {
          // Stage 0 is the intersection and stage 1 its closure; any other value gets a neutral
          // label, "given set", as no further set belongs to the rule.
          return std::string(stage == 0   ? "a két sémára bontás szabálya: R1 ∩ R2 = "
                             : stage == 1 ? "a két sémára bontás szabálya: (R1 ∩ R2)⁺ = "
                                          : "a két sémára bontás szabálya: megadott halmaz: ") +
                 set;
        },
        [](bool lossless) {
          return std::string("a két sémára bontás szabálya: döntés: ") +
                 (lossless ? "veszteségmentes" : "veszteséges");
        },
        [](const std::string& schema) { return "kiegészítés: javasolt séma: " + schema; },
        [](size_t d) { return "nincs " + num(d) + ". függőség"; },
        [](size_t row) { return "nincs " + num(row) + ". sor"; },
        "a két sor ugyanaz",
        [](const std::string& d) {
          // The reason is a property of the dependency and the table's columns, so the message
          // holds for any pair of rows the student might choose.
          return d + ": a bal oldalán nincs a tabló egyik attribútuma sem, ezért sosem "
                     "alkalmazható";
        },
        [](const std::string& d) {
          return d + ": nem változtat a tablón, mert a jobb oldalán nincs a bal oldalán kívüli "
                     "attribútum";
        },
        [](size_t first, size_t second, const std::string& column, const std::string& x,
           const std::string& y) {
          // "illetve" (respectively) ties the symbols to the rows in the order given, so x must
          // come from first and y from second.
          return the(first) + " és " + the(second) + " sor nem egyezik ebben az oszlopban: " +
                 column + " (" + x + ", illetve " + y + ")";
        },
        [](size_t first, size_t second, const std::string& columns) {
          return "nem változtat a tablón, mert " + the(first) + " és " + the(second) +
                 " sor a jobb oldal attribútumaiban már megegyezik: " + columns;
        },
        [](const std::string& step) { return "visszavonva: " + step; },
        [](const std::string& step) { return "ismét elvégezve: " + step; },
        "nincs visszavonható lépés",
        "nincs megismételhető visszavont lépés",
        [](const std::string& step) {
          // Answers a claim that the chase is finished by naming one step that still changes the
          // table, which disproves it by itself.
          return "még nem végzett: " + step + " alkalmazva még változtat a tablón";
        },
        [](size_t row) {
          return "nem veszteséges: " + the(row) + " sor csupa a, tehát a felbontás "
                 "veszteségmentes";
        },
        [](const std::string& step) {
          // An empty step means that no step changes the table any more. Together with no row
          // being all a, this makes the state final and the lossy verdict justified.
          if (step.empty()) {
            return std::string("egyik sor sem csupa a, és már egyik lépés sem változtat a "
                               "tablón");
          }
          // No all-a row yet is not enough for a verdict, because a later step may still produce
          // one; the step named shows that the chase is not over.
          return "egyik sor sem csupa a, de " + step + " alkalmazva még változtat a tablón";
        },
        "a másik eredmény a helyes",
        [](size_t row) {
          // Row 0 is the marker for "no such row", as rows are numbered from 1. Any other value
          // names the row that decides for lossless.
          if (row == 0) {
            return std::string("már egyik lépés sem változtat a tablón, és egyik sor sem "
                               "csupa a");
          }
          return the(row) + " sor csupa a";
        },
        [](size_t schema) { return "nincs " + num(schema) + ". séma"; },
        [](const std::string& column) {
          return "a munka szövege olyan oszlopot említ, amely nincs a relációban: " + column;
        },
        [](const std::string& d) {
          // The chase has a similar message for a dependency whose left side is outside the table;
          // this one says that the preservation test leaves it out.
          return d + ": a bal oldalán nincs a sémákban szereplő attribútum, ezért a vizsgálat "
                     "kihagyja";
        },
        [](size_t schema, const std::string& h) {
          return the(schema) + " séma most nem bővíti ezt a halmazt: " + h;
        },
        [](const std::string& set, const std::string& h) {
          return set + ": már " + h + " része";
        },
        [](size_t schema, const std::string& set) {
          // This and the next entry are opposites: here the student claimed attributes the schema
          // does not add, there some that it does add were left out.
          return the(schema) + " séma ezt nem adja hozzá: " + set;
        },
        [](size_t schema, const std::string& set) {
          return the(schema) + " séma ezt is hozzáadja: " + set;
        },
        [](const std::string& h, const std::string& set) { return h + " = " + set; },
        [](size_t schema, const std::string& h) {
          // A dependency may be declared lost only when no schema enlarges the set any more, so
          // one schema that still does refutes the decision.
          return "még nem végzett: " + the(schema) + " séma még bővíti ezt a halmazt: " + h;
        },
        [](const std::string& h, const std::string& set) {
          // The right side is already inside the set, so the dependency is preserved whatever the
          // remaining schemas would add.
          return "nem veszett el: " + h + " = " + set +
                 " tartalmazza a jobb oldalt, tehát a függőség megőrzött";
        },
        [](const std::string& h, const std::string& missing) {
          return "nem megőrzött: " + h + " egyik sémával sem bővül tovább, és nem tartalmazza a "
                 "jobb oldal minden attribútumát; hiányzik belőle: " + missing;
        },
        [](const std::string& h, const std::string& set) {
          return h + " = " + set + " tartalmazza a jobb oldalt";
        },
        [](const std::string& h, const std::string& set, const std::string& missing) {
          return h + " = " + set + " nem bővül tovább, és nem tartalmazza a jobb oldal minden "
                 "attribútumát; hiányzik belőle: " + missing;
        },
        [](const std::string& set) {
          return set + "⁺ = R, és egyik attribútuma sem hagyható el: kulcs";
        },
        [](const std::string& set, const std::string& closure, const std::string& lacking) {
          // Failing to reach R rules out superkey and key at once, so minimality is not discussed.
          return set + "⁺ = " + closure + ", hiányzik belőle: " + lacking +
                 "; nem szuperkulcs, így kulcs sem";
        },
        [](const std::string& set, const std::string& column, const std::string& key) {
          // The set determines everything but is not minimal: one attribute that can go is enough
          // to show it, and key gives a smaller set inside it that is a key.
          return set + "⁺ = R, tehát szuperkulcs, de nem kulcs: " + column +
                 " nélkül is szuperkulcs (a benne lévő kulcs: " + key + ")";
        },
        "ez az összes kulcs",
        [](size_t most) {
          return "egy lista legfeljebb " + count(most) + " kulcsot tartalmazhat";
        },
        [](size_t entry, const std::string& set, const std::string& why) {
          // why is a complete reason, such as one of the sentences above about a set that is not a
          // key, so it is added after a colon without changes.
          return "a lista " + num(entry) + ". halmaza (" + set + ") nem kulcs: " + why;
        },
        [](size_t entry, const std::string& set) {
          return "a lista " + num(entry) + ". halmaza (" + set + ") egy korábbit ismétel";
        },
        [](const std::string& key) { return "a listából hiányzik egy kulcs: " + key; },
        "a szabály csak két sémából álló felbontásra vonatkozik",
        "a szabály alkalmazása már kész",
        [](size_t stage) {
          // The same stages as in the labels above, except that here anything beyond 1 means the
          // decision, the last question of the rule.
          return std::string(stage == 0   ? "most R1 ∩ R2 a kérdés"
                             : stage == 1 ? "most (R1 ∩ R2)⁺ a kérdés"
                                          : "most a döntés következik");
        },
        [](const std::string& set) { return "ez nem tartozik bele: " + set; },
        [](const std::string& set) { return "hiányzik belőle: " + set; },
        "ezzel a sémával kiegészítve a felbontás még mindig veszteséges",
        "ezen a bemeneten nem lehet gyakorolni: nincs benne séma vagy attribútum, vagy 30-nál "
        "több séma, 30-nál több attribútum vagy 100-nál több függőség van benne",
        [](const std::string& column) {
          return column + " nélkül is veszteségmentes, tehát nem minimális";
        },
        [](size_t most) { return "a munka szövege hosszabb " + count(most) + " bájtnál"; },
        "ez nem egy gyakorlás munkájának szövege: nem az LP1 jelzéssel kezdődik",
        [](const std::string& token) {
          return "a munka szövege más változatú (" + token +
                 "); ez a program az LP1 változatot olvassa";
        },
        "az LP1 után hiányzik a bemenet ellenőrzőkódja (16 hexadecimális számjegy)",
        "a munka szövege egy másik bemenethez tartozik: az ellenőrzőkódja nem ennek a "
        "bemenetnek a kódja",
        [](size_t position, const std::string& token) {
          return the(position) + " lépés (" + token + ") nem értelmezhető";
        },
        [](size_t most) {
          return "a munka szövegében túl sok a lépés (legfeljebb " + count(most) + ")";
        },
        [](size_t position) {
          // Distinguishes running out of computation from a wrong answer: the move at this
          // position has been neither accepted nor rejected.
          return "a lépések ellenőrzése " + the(position) + " lépésnél eléri a számítási korlátot";
        },
        [](size_t position, const std::string& escape) {
          // position counts bytes in the file, not characters, which can differ when accented
          // letters come earlier. The offending escape is quoted with it, so it can also be found
          // by searching.
          return "a hivatkozás work= paraméterében hibás a kódolás (" + escape + ", a fájl " +
                 count(position) +
                 ". bájtja): a % jel után két hexadecimális számjegynek kell állnia";
        },
        "a hivatkozásban több work= paraméter is van: nem egyértelmű, melyik rögzített szöveget "
        "kell ellenőrizni",
        [](size_t most) { return "a hivatkozás hosszabb " + count(most) + " bájtnál"; },
    },
};

}  // namespace lossless
