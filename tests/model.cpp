/*
 * Works out the chase by plain loops and reads a written explanation back to test it. Symbols are
 * numbers: 0 is a and n is bn, so the smaller of two is the one that stays. modeltableau and
 * modelchase give reference results as a Dense block, while replay applies recorded steps after
 * testing them against the tableau of that moment. checkexplanation parses the text line by line,
 * feeds the steps to replay one at a time, and at the end compares the verdict with that of chase
 * and islossless.
 */
#include "model.h"

#include <algorithm>
#include <sstream>

namespace lossless {

// A name given twice yields its column twice, which changes neither an agreement test nor a merge.
// An empty result means an empty side or one whose names are all unknown; for a left side the
// users below take it as a dependency that does not apply.
std::vector<int32_t> modelcolumns(const NameList& side,
                                  const NameList& attributes) {
  std::vector<int32_t> cols;
  for (const std::string& name : side) {
    int32_t c = findind(attributes, name);
    if (c >= 0) cols.push_back(c);
  }
  return cols;
}

// A write can only lower a cell, and 0 is the least symbol, so the loop ends. The last pass, which
// changes nothing, is counted too: the worked example returns 3. Pass 1 brings row 3 to a in Z,
// pass 2 brings row 1 there through W->Z, and pass 3 finds nothing.
size_t modelchase(Dense& t, const NameList& attributes,
                  const std::vector<Dependency>& dependencies) {
  auto cell = [&t](size_t i, int32_t c) -> int32_t& {
    return t.cells[i * t.cols + static_cast<size_t>(c)];
  };
  size_t passes = 0;
  bool changed = true;
  while (changed) {
    changed = false;
    ++passes;
    for (const Dependency& d : dependencies) {
      std::vector<int32_t> left = modelcolumns(d.left, attributes);
      // Written as i + 1 < rows because rows is unsigned: rows - 1 would wrap round for an empty
      // tableau.
      for (size_t i = 0; i + 1 < t.rows; ++i) {
        for (size_t k = i + 1; k < t.rows; ++k) {
          // With no left columns the loop below would find no difference and let any two rows
          // agree, so such a dependency is ruled out here.
          bool agree = !left.empty();
          for (int32_t c : left) {
            if (cell(i, c) != cell(k, c)) {
              agree = false;
              break;
            }
          }
          if (!agree) continue;
          for (int32_t c : modelcolumns(d.right, attributes)) {
            // Has to come before the writes, after which the two cells are equal and the change
            // can no longer be seen.
            if (cell(i, c) != cell(k, c)) changed = true;
            // Takes the smaller symbol as a value before either cell is written. Just these two
            // cells change; other rows that hold the greater symbol are reached through later
            // pairs or passes.
            int32_t v = cell(i, c) <= cell(k, c) ? cell(i, c) : cell(k, c);
            cell(k, c) = v;
            cell(i, c) = v;
          }
        }
      }
    }
  }
  return passes;
}

Dense modeltableau(const std::vector<NameList>& decomposition,
                     const NameList& attributes) {
  Dense t;
  t.rows = decomposition.size();
  t.cols = attributes.size();
  t.cells.resize(t.rows * t.cols);
  for (size_t i = 0; i < t.rows; ++i) {
    for (size_t j = 0; j < t.cols; ++j) {
      bool found = findind(decomposition[i], attributes[j]) >= 0;
      // Row index 2 gets 3, which is printed as b3. The same number in two columns is no clash,
      // since symbols are compared within one column.
      t.cells[i * t.cols + j] = found ? 0 : static_cast<int32_t>(i + 1);
    }
  }
  return t;
}

const char* const WORKEDEXPLANATION =
    "3 schemas, 4 attributes, 2 dependencies\n"
    "initial tableau\n"
    "row  W   X   Y   Z   schema\n"
    "1    a   a   b1  b1  W,X\n"
    "2    b2  b2  a   a   Y,Z\n"
    "3    a   a   a   b3  W,X,Y\n"
    "pass 1\n"
    "  W->Z: rows 1 and 3 agree on W; Z: b3 becomes b1 (rows 3)\n"
    "  Y->Z: rows 2 and 3 agree on Y; Z: b1 becomes a (rows 1, 3)\n"
    "row 3 is all a\n"
    "final tableau\n"
    "row  W   X   Y   Z   schema\n"
    "1    a   a   b1  a   W,X\n"
    "2    b2  b2  a   a   Y,Z\n"
    "3    a   a   a   a   W,X,Y\n"
    "verdict: lossless\n";

Dense densify(const Tableau& t) { return {t.rows(), t.cols(), cells(t)}; }

// Changes t in place, and steps before a bad one stay applied, so a caller that may have to go
// back must pass a copy. The step number in a message counts from 0.
std::string replay(Dense& t, const NameList& attributes,
                   const std::vector<Dependency>& dependencies,
                   const std::vector<Step>& steps) {
  auto cell = [&t](int32_t i, int32_t c) -> int32_t& {
    return t.cells[static_cast<size_t>(i) * t.cols + static_cast<size_t>(c)];
  };
  for (size_t n = 0; n < steps.size(); ++n) {
    const Step& s = steps[n];
    std::string at = "step " + std::to_string(n) + ": ";
    if (s.dependency >= dependencies.size()) return at + "no such dependency";
    // Signs are tested before the casts, and all of this before the first use of cell, which does
    // no range check of its own.
    if (s.newrow < 0 || s.oldrow < 0 || static_cast<size_t>(s.newrow) >= t.rows ||
        static_cast<size_t>(s.oldrow) >= t.rows || s.column < 0 ||
        static_cast<size_t>(s.column) >= t.cols) {
      return at + "row or column out of range";
    }
    const Dependency& d = dependencies[s.dependency];
    std::vector<int32_t> left = modelcolumns(d.left, attributes);
    if (left.empty()) return at + "a dependency with no left column applied";
    for (int32_t c : left) {
      if (cell(s.newrow, c) != cell(s.oldrow, c)) return at + "rows do not agree";
    }
    std::vector<int32_t> right = modelcolumns(d.right, attributes);
    if (std::find(right.begin(), right.end(), s.column) == right.end()) {
      return at + "column not on the right side";
    }
    if (cell(s.newrow, s.column) != s.newvalue || cell(s.oldrow, s.column) != s.oldvalue) {
      return at + "rows do not hold the values named";
    }
    if (s.newvalue >= s.oldvalue) return at + "new value not smaller";
    // Gathered in full before any write. A step replaces the old symbol in the whole column: in
    // the worked example the first step leaves b1 in rows 1 and 3 of Z, so the second must list
    // and change both.
    std::vector<int32_t> holders;
    for (size_t i = 0; i < t.rows; ++i) {
      if (cell(static_cast<int32_t>(i), s.column) == s.oldvalue) {
        holders.push_back(static_cast<int32_t>(i));
      }
    }
    // Compares order as well as content: holders ascends, so the rows listed must ascend too, with
    // none missing, added or repeated.
    if (holders != s.rows) return at + "rows listed are not the holders of the old value";
    for (int32_t i : holders) cell(i, s.column) = s.newvalue;
  }
  return "";
}

namespace {

// A row number, from 1, as an index from 0.
bool parserow(const std::string& s, int32_t& row) {
  // Nine digits at most keep the number within a 32-bit int, where std::stoi would otherwise
  // throw. "0" gets through here and is refused below, as its index would be -1.
  if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  row = std::stoi(s) - 1;
  return row >= 0;
}

bool parsesymbol(const std::string& s, int32_t& v) {
  if (s == "a") {
    v = 0;
    return true;
  }
  if (s.size() < 2 || s[0] != 'b' || !parserow(s.substr(1), v)) return false;
  // parserow has turned "b3" into 2; adding 1 gives back the symbol number 3 that modeltableau
  // uses. "b0" has already been refused.
  ++v;
  return true;
}

// Reads the header and rows of a printed tableau from line k on.
bool parsetable(const std::vector<std::string>& lines, size_t& k, size_t rows, size_t cols,
                Dense& t) {
  // Starts from an empty block, so cells may simply be appended. On success k is left at the line
  // after the table, where the caller reads on; the schema at the end of a row is not read.
  t = {rows, cols, {}};
  if (k >= lines.size() || lines[k].compare(0, 3, "row") != 0) return false;
  ++k;
  for (size_t i = 0; i < rows; ++i, ++k) {
    if (k >= lines.size()) return false;
    std::istringstream s(lines[k]);
    size_t n;
    if (!(s >> n) || n != i + 1) return false;
    for (size_t j = 0; j < cols; ++j) {
      std::string sym;
      int32_t v;
      if (!(s >> sym) || !parsesymbol(sym, v)) return false;
      t.cells.push_back(v);
    }
  }
  return true;
}

// Reads a step line as one of dependency d, written as echo with the left
// attributes names.
bool parsestep(const std::string& l, size_t d, const std::string& echo,
               const std::string& names, const NameList& attrs, Step& s) {
  std::string head = "  " + echo + ": rows ";
  if (l.compare(0, head.size(), head) != 0) return false;
  std::string rest = l.substr(head.size());
  size_t and_ = rest.find(" and ");
  // Searching for the left names as a whole, with the "; " after them, ties the line to dependency
  // d and finds the end of the names even if they contain spaces.
  size_t agree = rest.find(" agree on " + names + "; ");
  if (and_ == std::string::npos || agree == std::string::npos || and_ > agree) return false;
  s.dependency = d;
  if (!parserow(rest.substr(0, and_), s.newrow) ||
      !parserow(rest.substr(and_ + 5, agree - and_ - 5), s.oldrow)) {
    return false;
  }
  // " agree on " has 10 characters and "; " has 2, hence 12. For "1 and 3 agree on W; Z: b3
  // becomes b1 (rows 3)" the tail is "Z: b3 becomes b1 (rows 3)".
  std::string tail = rest.substr(agree + 12 + names.size());
  // Searched from the right, as is the colon below, because a column name may itself contain these
  // words while the symbols after it cannot. In the tail above, becomes is 5 and open is 16, so
  // the new symbol is the 2 characters from 14.
  size_t becomes = tail.rfind(" becomes ");
  size_t open = tail.rfind(" (rows ");
  if (becomes == std::string::npos || open == std::string::npos || open < becomes ||
      tail.back() != ')') {
    return false;
  }
  std::string colold = tail.substr(0, becomes);
  size_t colon = colold.rfind(": ");
  if (colon == std::string::npos) return false;
  s.column = findind(attrs, colold.substr(0, colon));
  if (s.column < 0) return false;
  if (!parsesymbol(colold.substr(colon + 2), s.oldvalue) ||
      !parsesymbol(tail.substr(becomes + 9, open - becomes - 9), s.newvalue)) {
    return false;
  }
  std::istringstream list(tail.substr(open + 7, tail.size() - open - 8));
  for (std::string n; std::getline(list, n, ',');) {
    if (!n.empty() && n[0] == ' ') n.erase(0, 1);
    int32_t row;
    if (!parserow(n, row)) return false;
    s.rows.push_back(row);
  }
  return true;
}

}  // namespace

std::string checkexplanation(const Input& input, const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream all(text);
  for (std::string l; std::getline(all, l);) lines.push_back(l);
  const NameList& attrs = input.attributes;
  size_t rows = input.decomposition.size(), cols = attrs.size();

  // If the line is missing, std::find gives the end and k equals the number of lines. From here on
  // k only moves forward through the text.
  size_t k = std::find(lines.begin(), lines.end(), "initial tableau") - lines.begin();
  if (k == lines.size()) return "no initial tableau";
  ++k;
  Dense t;
  if (!parsetable(lines, k, rows, cols, t)) return "initial tableau unreadable";
  Tableau built = buildtableau(input.decomposition, attrs);
  if (t.cells != cells(built)) return "initial tableau is not the one built";

  std::vector<std::string> echoes, names;
  for (const Dependency& d : input.dependencies) {
    echoes.push_back(joinednames(d.left) + "->" + joinednames(d.right));
    NameList left;
    for (const std::string& n : d.left) {
      // The names a step line shows are those that are attributes, once each: a left side W, W, Q
      // with Q no attribute is shown as W alone, though the echo has the side in full.
      if (findind(attrs, n) >= 0 && findind(left, n) < 0) left.push_back(n);
    }
    names.push_back(joinednames(left));
  }
  int32_t full = -1;
  for (; k < lines.size(); ++k) {
    const std::string& l = lines[k];
    if (l == "no dependency changes the tableau") break;
    if (l.compare(0, 4, "row ") == 0 && l.size() > 13 &&
        l.compare(l.size() - 9, 9, " is all a") == 0) {
      // The fixed parts "row " and " is all a" take 4 + 9 = 13 characters. "row 3 is all a" has
      // 14, so one digit is left and full becomes 2.
      if (!parserow(l.substr(4, l.size() - 13), full)) return "unreadable: " + l;
      break;
    }
    if (l.compare(0, 6, "note: ") == 0 || l.compare(0, 5, "pass ") == 0) continue;
    if (l.compare(0, 2, "  ") != 0) return "unexpected line: " + l;
    // "  LEFT->RIGHT: rows I and J agree on NAMES; COLUMN: OLD becomes NEW (rows K, ...)"
    // Dependencies may be written alike (an empty side and a side of one
    // empty name): the step must be justified by one of those.
    std::string bad = "unreadable step: " + l;
    bool done = false;
    for (size_t d = 0; d < echoes.size() && !done; ++d) {
      Step s;
      if (!parsestep(l, d, echoes[d], names[d], attrs, s)) continue;
      // replay works on a copy, and t takes over the result once a candidate is accepted. If none
      // is, bad holds the complaint of the last candidate that could be parsed.
      Dense after = t;
      bad = replay(after, attrs, input.dependencies, {s});
      if (!bad.empty()) {
        bad += " in: " + l;
        continue;
      }
      t = after;
      done = true;
    }
    if (!done) return bad;
  }
  if (k == lines.size()) return "no end of the chase";
  ++k;
  if (k >= lines.size() || lines[k] != "final tableau") return "no final tableau";
  ++k;
  Dense final;
  if (!parsetable(lines, k, rows, cols, final)) return "final tableau unreadable";
  if (final.cells != t.cells) return "the steps do not lead to the final tableau";
  if (k >= lines.size()) return "no verdict";
  bool lossless = lines[k] == "verdict: lossless";
  if (!lossless && lines[k] != "verdict: lossy") return "no verdict";
  if (lossless) {
    // With no columns a row would be all a for want of any cell to differ, so that case is refused
    // along with a verdict that no row line supports.
    if (full < 0 || static_cast<size_t>(full) >= rows || cols == 0) return "no row named all a";
    for (size_t j = 0; j < cols; ++j) {
      if (t.cells[static_cast<size_t>(full) * cols + j] != 0) return "the row named is not all a";
    }
  } else {
    // A lossy verdict needs a finished chase: if two rows agree on a left side but differ on the
    // right, a step was still to be made. A right side without known columns cannot fail, since
    // agree is true for an empty list.
    for (const Dependency& d : input.dependencies) {
      std::vector<int32_t> left = modelcolumns(d.left, attrs);
      if (left.empty()) continue;
      std::vector<int32_t> right = modelcolumns(d.right, attrs);
      for (size_t i = 0; i < rows; ++i) {
        for (size_t r = i + 1; r < rows; ++r) {
          auto agree = [&](const std::vector<int32_t>& cs) {
            for (int32_t c : cs) {
              if (t.cells[i * cols + c] != t.cells[r * cols + c]) return false;
            }
            return true;
          };
          if (agree(left) && !agree(right)) return "a dependency fails in the final tableau";
        }
      }
    }
  }
  // built is chased only now, because the initial tableau had to be compared with it as it was
  // built.
  chase(built, attrs, input.dependencies);
  if (lossless != islossless(built)) return "the verdict is not the tool's";
  return "";
}

}  // namespace lossless
