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

std::string num(size_t n) { return std::to_string(n); }

std::string list(const std::vector<std::string>& items, const char* sep) {
  std::string s;
  for (size_t k = 0; k < items.size(); ++k) s += (k ? sep : "") + items[k];
  return s;
}

std::string numbers(const std::vector<size_t>& rows) {
  std::string s;
  for (size_t k = 0; k < rows.size(); ++k) s += (k ? ", " : "") + num(rows[k]);
  return s;
}

// n with its digits grouped by three, by sep, from five digits on, or
// from four when four is true.
std::string grouped(size_t n, const char* sep, bool four) {
  std::string digits = num(n);
  if (digits.size() < (four ? 4u : 5u)) return digits;
  std::string s;
  for (size_t k = 0; k < digits.size(); ++k) {
    if (k && (digits.size() - k) % 3 == 0) s += sep;
    s += digits[k];
  }
  return s;
}

// Groups of row numbers, each "rows I, J".
std::string groupsof(const std::vector<std::vector<size_t>>& groups, const char* rows) {
  std::string s;
  for (size_t k = 0; k < groups.size(); ++k) s += (k ? "; " : "") + std::string(rows) + numbers(groups[k]);
  return s;
}

// "az 1." or "a 2.": an ordinal with its article.
std::string the(size_t n) { return std::string(article(n)) + " " + num(n) + "."; }

}  // namespace

const char* article(size_t number) {
  std::string digits = std::to_string(number);
  // Egy, ezer, egymillió, egymilliárd... begin with a vowel, as does öt.
  bool vowel = digits[0] == '5' || (digits[0] == '1' && digits.size() % 3 == 1);
  return vowel ? "az" : "a";
}

// In the list of languages.
extern const Words HUNGARIAN;

const Words HUNGARIAN = {
    [](size_t s, size_t a, size_t d) {
      return num(s) + " séma, " + num(a) + " attribútum, " + num(d) + " függőség";
    },
    "jelölés: a = az oszlop megkülönböztetett szimbóluma, bN = az N. sor saját (nem "
    "megkülönböztetett) szimbóluma; ha két szimbólumot egyenlővé teszünk, a kisebb marad meg "
    "(a < b1 < b2 < …), és az oszlop minden olyan cellájába ez kerül, amelyben a nagyobb állt, "
    "így egy lépés a két soron kívül más sorokat is megváltoztathat",
    [](size_t n) { return " és még " + num(n); },
    "nincs séma: a tablónak nincs sora",
    "nincs attribútum: a tablónak nincs oszlopa",
    "nincs függőség: a chase semmin sem változtat",
    "kezdeti tabló",
    "végső tabló",
    "sor",
    "séma",
    [](size_t r, size_t c, size_t maxr, size_t maxc) {
      return "a tabló " + num(r) + " sorból és " + num(c) +
             " oszlopból áll, ez túl nagy ahhoz, hogy kiírjuk (csak a legfeljebb " + num(maxr) +
             " sorú és " + num(maxc) + " oszlopú tablót írjuk ki)";
    },
    [](size_t n) { return num(n) + ". kör"; },
    [](size_t i, size_t j, const std::string& names, const std::vector<std::string>& values) {
      return the(i) + " és " + the(j) + " sor megegyezik a bal oldal attribútumaiban (" + names +
             ": " + list(values, ", ") + ")";
    },
    [](const std::string& col, const std::string& o, const std::string& n,
       const std::vector<size_t>& rows, size_t count) {
      std::string s = col + " oszlop: " + o + " → " + n + " (";
      if (count == 1) return s + the(rows[0]) + " sor)";
      s += "sorok: " + numbers(rows);
      if (count > rows.size()) s += " és még " + num(count - rows.size());
      return s + ")";
    },
    [](size_t n) { return "és még " + num(n) + " oszlop"; },
    [](size_t steps, size_t first, size_t last, bool reordered) {
      std::string s;
      if (reordered) {
        s = the(first) + " körtől kezdve még " + num(steps) +
            " lépés van, már nem körönként, hanem a leggyorsabb sorrendben";
      } else {
        s = (first == last ? the(first)
                           : std::string(article(first)) + " " + num(first) + "–" + num(last) +
                                 ".") +
            " körben még " + num(steps) + " lépés van";
      }
      return s + (steps == 1 ? "; ezt nem írjuk ki (a --steps all ezt is kiírja)"
                             : "; ezeket nem írjuk ki (a --steps all mindet kiírja)");
    },
    [](size_t row) {
      return the(row) + " sor csupa megkülönböztetett szimbólumból (a) áll";
    },
    "tehát minden olyan reláció, amely teljesíti a függőségeket, megegyezik a sémákra vett "
    "vetületeinek természetes összekapcsolásával: a felbontás veszteségmentes",
    [](size_t pass) {
      return std::string(pass > 1 ? "egyik függőség sem változtat már a tablón"
                                  : "egyik függőség sem változtat a tablón");
    },
    "eredmény: veszteségmentes",
    "eredmény: veszteséges",
    [](bool noschemas) {
      return std::string(noschemas ? "séma" : "attribútum") +
             " nélkül egyik sor sem állhat csupa megkülönböztetett szimbólumból";
    },
    "megjegyzés: ",
    "a fájl UTF-8 bájtsorrend-jelzővel (byte order mark: az EF BB BF bájtok) kezdődik, és a "
    "program ezt az első név részeként olvassa be, így ez a név különbözik a jelző nélkül írt, "
    "egyébként azonos névtől",
    "a fájl sorai csak CR-rel (LF nélkül) végződnek; sort csak az LF zár le, ezért a program "
    "az egész fájlt egyetlen sorként olvassa be",
    [](size_t schema, const std::string& name) {
      return the(schema) + " séma egyik neve " + name +
             ": az üres sor elé írt függőséget a program sémaként olvassa be";
    },
    [](const std::vector<std::string>& names, bool emptyname) {
      if (names.empty()) {
        return std::string("a függőségben üres név (\"\") áll, ez egyik sémában sem szerepel");
      }
      return "egyik sémában sem szerepel: " + list(names, ", ") +
             (emptyname ? ", és a függőség üres neve (\"\") sem" : "");
    },
    "a nevekben nem UTF-8 bájtok is vannak, ezek \\xHH alakban látszanak: a fájl valószínűleg "
    "windowsos vagy ISO 8859-es kódlapot használ; a program a neveket bájtról bájtra "
    "hasonlítja össze, így az eredmény ettől még helyes; UTF-8 kódolással mentve a nevek "
    "olvashatók lennének",
    [](const std::vector<std::string>& names) {
      return list(names, ", ") + ": ezek a nevek csak kis- és nagybetűkben különböznek, ezért "
                                 "különböző attribútumnak számítanak";
    },
    [](const std::string& d) { return "; így " + d + " sosem alkalmazható"; },
    [](const std::string& d) { return "; így " + d + " semmin sem változtat"; },
    [](const std::string& d, const std::string& applied, bool stronger) {
      std::string s = "; így " + d + " helyett " + applied + " érvényesül";
      if (stronger) {
        s += ", ami erősebb a leírtnál: minden olyan sorpárra alkalmazható, amely a bal oldal "
             "megmaradt attribútumaiban megegyezik";
      }
      return s;
    },
    [](const std::string& d) {
      return d + " bal oldala üres, ezért itt sosem alkalmazható (a tankönyvek az üres bal "
                 "oldalú függőséget úgy értik, hogy a jobb oldal állandó)";
    },
    [](const std::string& d) { return d + " jobb oldala üres, ezért semmin sem változtat"; },
    [](size_t n) { return "(további " + num(n) + " megjegyzést nem írunk ki)"; },
    "ellenpélda: ",
    [](bool allapply) {
      return std::string("tekintsük a végső tablót r relációnak, minden tablósort egy sornak, "
                         "minden szimbólumot egy értéknek; r teljesíti az összes ") +
             (allapply ? "" : "itt alkalmazható ") + "függőséget";
    },
    [](size_t tuples, size_t rows, const std::vector<std::vector<size_t>>& groups) {
      return "r " + num(tuples) + " sorból áll, bár a tablónak " + num(rows) +
             " sora van: az egyenlővé vált tablósorok egy sort adnak (" +
             groupsof(groups, "tablósorok: ") + ")";
    },
    [](size_t schema, const std::string& names) {
      return "r vetülete " + the(schema) + " sémára (" + names + ")";
    },
    [](const std::vector<size_t>& schemas, const std::vector<std::string>& tuples,
       const std::string& alla) {
      std::string s = "minden vetületben van egy csupa megkülönböztetett szimbólumból álló sor: ";
      for (size_t k = 0; k < schemas.size(); ++k) {
        s += (k ? ", " : "") + the(schemas[k]) + " séma vetületében " + tuples[k];
      }
      return s + "; ezek természetes összekapcsolása " + alla;
    },
    [](size_t tuples, size_t attributes) {
      return "r " + num(tuples) + " sorból áll (" + num(attributes) +
             " attribútum), ezeket nem soroljuk fel; bármely N-re r vetülete az N. sémára "
             "tartalmazza az N. sor erre a sémára eső részét, amely csupa megkülönböztetett "
             "szimbólumból áll, és ezek természetes összekapcsolása a csupa megkülönböztetett "
             "szimbólumból álló sor";
    },
    "a csupa megkülönböztetett szimbólumból álló sor",
    [](const std::string& alla) {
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
    "oldalán megegyezik; ezekben a bal oldal attribútumainak celláit kék keret jelzi, a "
    "megváltozott cellák sárgák, a megkülönböztetett szimbólumok kékek; a végső tablóban a "
    "csupa megkülönböztetett szimbólumból álló sor zöld.",
    [](size_t n) {
      return "További " + grouped(n, "\u00A0", false) + " lépést nem írunk ki ezen az oldalon.";
    },
    [](const std::string& codes) {
      std::string option = "  --lang " + codes;
      option.append(option.size() < 18 ? 18 - option.size() : 1, ' ');
      return "használat: lossless-explain [--html OLDAL] [--latex FÁJL] [--lang " + codes +
             "]\n"
             "                            [--steps N|all] BEMENET\n"
             "A szabványos kimenetre lépésenként kiírja a tablómódszert (a chase-t), amely\n"
             "eldönti, hogy a BEMENET (a lossless bemeneti fájlja) felbontása\n"
             "veszteségmentes-e.\n"
             "  --html OLDAL    a magyarázatot weboldalként is kiírja az OLDAL fájlba\n"
             "  --latex FÁJL    LaTeX-dokumentumként (pdflatex-hez) is kiírja a FÁJL fájlba\n" +
             option +
             "magyarul vagy angolul (alapértelmezés: magyarul, ha az\n"
             "                  LC_ALL, LC_MESSAGES, LANG közül az első beállított hu-val\n"
             "                  kezdődik, vagy Windowson, ha a felhasználói felület nyelve\n"
             "                  magyar)\n"
             "  --steps N|all   legfeljebb N lépéssort ír ki (alapértelmezés: 10000),\n"
             "                  all esetén mindet\n"
             "  --help          kiírja ezt a súgót\n"
             "  --version       kiírja a verziószámot\n"
             "A BEMENET soronként egy sémát tartalmaz, az attribútumneveket \",\" választja\n"
             "el; egy üres sor után soronként egy funkcionális függőség következik BAL->JOBB\n"
             "alakban, mindkét oldal \",\"-vel elválasztott nevek listája.\n"
             "Kilépési kód: 0 a teljes magyarázat után, bármi az eredmény; 1 a lossless\n"
             "üzeneteivel, ha a BEMENET nem olvasható vagy az OLDAL nem írható; 2 hibás\n"
             "használat esetén, ezzel a súgóval.\n"
             "Bővebben: a README (telepítve /usr/share/doc/lossless/README.md) és a\n"
             "man lossless-explain.\n";
    },
    [](const std::string& o) { return "a " + o + " után hiányzik az érték"; },
    [](const std::string& o) { return "a " + o + " kétszer szerepel"; },
    [](const std::string& v) { return "a --steps értéke szám vagy all lehet, nem " + v; },
    [](const std::string& v, const std::string& codes) {
      return "a --lang értéke " + codes + " lehet, nem " + v;
    },
    [](const std::string& o) { return "ismeretlen kapcsoló: " + o; },
    "nincs megadva a BEMENET",
    [](const std::string& a, const std::string& b) {
      return "csak egy BEMENET adható meg, itt kettő is: " + a + ", " + b;
    },
    "a szabványos kimenet nem írható",
    "magyar",
    "A lépések utáni tablókban annak a két sornak a száma előtt háromszög áll, amely a "
    "függőség bal oldalán megegyezik; ezekben a bal oldal attribútumainak cellái alá vannak "
    "húzva, a megváltozott cellák keretben, a megkülönböztetett szimbólumok félkövéren "
    "láthatók.",
    [](size_t n) {
      return "További " + grouped(n, "\u00A0", false) + " lépést nem írunk ki ebben a dokumentumban.";
    },
};

}  // namespace lossless
