// What lossless-explain writes for the bundled worked example, byte for
// byte, in each language.

#include "support/golden.h"

namespace lossless {

// Adjacent literals join with nothing between them, so the spaces at their ends and in the padded
// columns belong to the expected bytes. In pass 1 the b3 of row 3 in Z first becomes b1, then Y->Z
// turns b1 into a in rows 1 and 3 together: a change reaches each row that holds the symbol, not
// just the pair that agreed.
const char* const WORKEDEXPLANATION =
    "3 schemas, 4 attributes, 2 dependencies\n"
    "symbols: a = the distinguished symbol of the column, bN = row N's own symbol; "
    "of two symbols the smaller stays (a < b1 < b2 < ...)\n"
    "initial tableau\n"
    "row  W   X   Y   Z   schema\n"
    "1    a   a   b1  b1  W,X\n"
    "2    b2  b2  a   a   Y,Z\n"
    "3    a   a   a   b3  W,X,Y\n"
    "pass 1\n"
    "  W->Z: rows 1 and 3 agree on W; Z: b3 becomes b1 (row 3)\n"
    "  Y->Z: rows 2 and 3 agree on Y; Z: b1 becomes a (rows 1, 3)\n"
    "row 3 is all a\n"
    "so for every relation that satisfies the dependencies, the join of its projections "
    "onto the schemas is the relation itself: the decomposition is lossless\n"
    "final tableau\n"
    "row  W   X   Y   Z   schema\n"
    "1    a   a   b1  a   W,X\n"
    "2    b2  b2  a   a   Y,Z\n"
    "3    a   a   a   a   W,X,Y\n"
    "verdict: lossless\n";

// The same run as in English, with the same tableaus. The text has letters and signs outside
// ASCII, so the source must stay in UTF-8. Its arrows differ: "->" in a dependency, "→" for a
// change of symbol.
const char* const WORKEDHUNGARIAN =
    "3 séma, 4 attribútum, 2 függőség\n"
    "jelölés: a = az oszlop megkülönböztetett szimbóluma, "
    "bN = az N sorszámú sor saját szimbóluma; két szimbólum "
    "közül a kisebb marad meg (a < b1 < b2 < …)\n"
    "kezdeti tabló\n"
    "sor  W   X   Y   Z   séma\n"
    "1    a   a   b1  b1  W,X\n"
    "2    b2  b2  a   a   Y,Z\n"
    "3    a   a   a   b3  W,X,Y\n"
    "1. kör\n"
    "  W->Z: az 1. és a 3. sor megegyezik a bal oldalon (W); Z oszlop: b3 → b1 "
    "(a 3. sor)\n"
    "  Y->Z: a 2. és a 3. sor megegyezik a bal oldalon (Y); Z oszlop: b1 → a "
    "(sorok: 1, 3)\n"
    "a 3. sor minden oszlopában a megkülönböztetett szimbólum "
    "áll\n"
    "tehát minden olyan reláció, amely teljesíti a függőségeket, "
    "megegyezik a sémákra vett vetületeinek természetes "
    "összekapcsolásával: a felbontás veszteségmentes\n"
    "végső tabló\n"
    "sor  W   X   Y   Z   séma\n"
    "1    a   a   b1  a   W,X\n"
    "2    b2  b2  a   a   Y,Z\n"
    "3    a   a   a   a   W,X,Y\n"
    "eredmény: veszteségmentes\n";

}  // namespace lossless
