#ifndef LOSSLESS_TESTS_MODEL_H_
#define LOSSLESS_TESTS_MODEL_H_

#include <cstddef>
#include <vector>

#include <string>

#include "core/chase.h"
#include "core/input.h"
#include "core/names.h"
#include "core/tableau.h"

namespace lossless {

// Columns of a dependency side, by findind, names outside attributes
// dropped, in the order of the side.
std::vector<int32_t> modelcolumns(const NameList& side,
                                  const NameList& attributes);

// A tableau as one block of cells, row by row: cell (i, j) is
// cells[i * cols + j].
struct Dense {
  size_t rows = 0;
  size_t cols = 0;
  std::vector<int32_t> cells;
};

// The chase done the plain way: for every dependency, every pair of rows
// in order, lookups by findind, writes at once. The reference the fast
// chase is held to. Returns the number of passes.
size_t modelchase(Dense& tableau, const NameList& attributes,
                  const std::vector<Dependency>& dependencies);

// The tableau built by a scan of the schema for every cell.
Dense modeltableau(const std::vector<NameList>& decomposition,
                     const NameList& attributes);

// The tableau's cells as one block.
Dense densify(const Tableau& tableau);

// Replays steps on t, checking each against t as it stands: the two rows
// agree on the dependency's left columns and hold the two values in the
// column, the new one smaller, and the rows listed are exactly those that
// hold the old one. Returns what was wrong with the first bad step, or "".
std::string replay(Dense& t, const NameList& attributes,
                   const std::vector<Dependency>& dependencies,
                   const std::vector<Step>& steps);

// Input files of any size whose chase is known. chain: schema i holds Ai
// and Ai+1 for i < schemas, then the dependencies Ak->Ak+1 for k from deps
// - 1 down to 0, so that each pass carries the chase one step further.
// cycle: the same over the attributes A0 to A(length) only, schema i
// holding the pair of i mod length, and length dependencies; lossless once
// the chain has run through.
std::string chain(size_t schemas, size_t deps);
std::string cycle(size_t schemas, size_t length);

// What lossless-explain writes for the worked example (the bundled one):
// W,X / Y,Z / W,X,Y with W->Z, Y->Z; in English and in Hungarian.
extern const char* const WORKEDEXPLANATION;
extern const char* const WORKEDHUNGARIAN;

// The attributes in the order the explanation shows them: as they first
// appear in the schemas, read line by line.
std::vector<int32_t> shownorder(const Input& input);

// What in text a terminal must not get raw: a byte that is no UTF-8, a C0
// control but the line end, DEL, a C1 control (U+0080-U+009F) or a
// bidirectional control (U+202A-U+202E, U+2066-U+2069); "" for none.
std::string unsafebytes(const std::string& text);

// A name as the English explanation shows it: each control and each byte
// that is no UTF-8 as \xHH per byte; when that is over 48 bytes, the
// characters that fit into 24 bytes, "…" and "(N bytes)".
std::string modelshown(const std::string& name);

// Checks the English text that explain wrote for input against the tool
// itself: no control byte is in it; the initial tableau printed, columns
// in the order shown, is the one built; replayed on it, every step line is
// justified at its moment (its rows, ascending, agree on the left columns
// named; in each of its columns one holds the new symbol and the other the
// old, greater one; the rows listed are the first ten holders of the old
// one, and "and N more" counts the rest); unless the lines were cut short,
// the result is the final tableau printed; when lossy that satisfies every
// dependency and is the counterexample's relation, when lossless the row
// named is all a; and the verdict, last, is the tool's. Returns what is
// wrong, or "".
std::string checkexplanation(const Input& input, const std::string& text);

}  // namespace lossless

#endif  // LOSSLESS_TESTS_MODEL_H_
