// The metamorphic relations: changes to an input that keep its verdict,
// and the check that the tool's chase of the changed input agrees with the
// pairwise chase of the small one.

#include "support/relations.h"

#include <algorithm>
#include <map>
#include <set>

#include "chase/chase.h"
#include "chase/tableau.h"
#include "support/generators.h"
#include "support/reference_chase.h"

namespace lossless {

namespace {

// Swaps in a new list built through the map, keeping order and repeats. The find is dereferenced
// unchecked, so each name passed in must be a key of to; rename ensures this by building the map
// from allnames.
void renamed(NameList& names, const std::map<std::string, std::string, std::less<>>& to) {
  NameList renamed;
  for (std::string_view n : names) renamed.push_back(to.find(n)->second);
  names = renamed;
}

// A new name: printable bytes and bytes from 0x80 up, at times after a
// beginning shared by many, never one the format would read otherwise.
std::string newname(std::mt19937& rng) {
  // Three of the six beginnings are empty, so about half the draws share no beginning with others.
  static const char* const starts[] = {"", "", "", "attribute ", "\xE9l\xE9m ", "Z"};
  static const char bytes[] = "ABCXYZabcxyz019_-> .\x7F\x80\xE9\xFF";
  for (;;) {
    std::string n = starts[rng() % 6];
    size_t len = 1 + rng() % 6;
    // The - 1 keeps the literal's closing NUL out of the draw.
    for (size_t k = 0; k < len; ++k) n += bytes[rng() % (sizeof bytes - 1)];
    // The pool has no comma, LF or CR, so outer spaces and an arrow are what is left to reject. A
    // beginning that ends in a space is fine, since at least one byte follows it.
    if (n.front() == ' ' || n.back() == ' ' || n.find("->") != std::string::npos) continue;
    return n;
  }
}

// Takes in names that stand in dependencies alone, which attributes leaves out. The set's sorted
// order also makes rename draw its names in the same sequence for the same seed.
std::set<std::string> allnames(const Input& in) {
  std::set<std::string> all;
  for (const NameList& s : in.decomposition) all.insert(s.begin(), s.end());
  for (const Dependency& d : in.dependencies) {
    all.insert(d.left.begin(), d.left.end());
    all.insert(d.right.begin(), d.right.end());
  }
  return all;
}

}  // namespace

// Starts the bookkeeping as the identity: small row i is row i, stands for itself and counts as an
// exact copy. nameof is in sorted order, and holds pairs it by index with small.attributes, so
// those must be sorted and distinct too.
Changed unchanged(const Input& small) {
  Changed c;
  c.input = small;
  c.input.attributes = attributesof(small.decomposition);
  for (size_t i = 0; i < small.decomposition.size(); ++i) {
    c.rowof.push_back(static_cast<int32_t>(i));
    c.origin.push_back(static_cast<int32_t>(i));
    c.copy.push_back(true);
  }
  c.nameof = c.input.attributes;
  return c;
}

void repeatschemas(Changed& c, size_t copies, std::mt19937& rng) {
  std::vector<NameList>& dec = c.input.decomposition;
  if (dec.empty()) return;
  // Fixed before the loop, so the draws come from the rows that stood at the start. New rows go to
  // the end, which leaves the positions in rowof valid.
  size_t rows = dec.size();
  dec.reserve(rows + copies);
  for (size_t k = 0; k < copies; ++k) {
    size_t from = rng() % rows;
    dec.push_back(dec[from]);
    // Origin and flag are inherited, not set to from and true: repeating a row that is a part of
    // small row 1 gives another part of small row 1.
    c.origin.push_back(c.origin[from]);
    c.copy.push_back(c.copy[from]);
  }
  c.what += "repeat schemas " + std::to_string(copies) + "; ";
}

void addsubsets(Changed& c, size_t count, size_t most, std::mt19937& rng) {
  std::vector<NameList>& dec = c.input.decomposition;
  if (dec.empty()) return;
  size_t rows = dec.size();
  for (size_t k = 0; k < count; ++k) {
    size_t from = rng() % rows;
    NameList part;
    for (std::string_view n : dec[from]) {
      // Once part holds most names the rest are passed over, so names early in the line are
      // favoured. The part may come out empty.
      if (part.size() < most && rng() % 2) part.push_back(n);
    }
    dec.push_back(part);
    c.origin.push_back(c.origin[from]);
    // Stays false even when the draw happens to take the whole line; addedrows then applies its
    // looser test, which a full copy meets as well.
    c.copy.push_back(false);
  }
  c.input.attributes = attributesof(dec);
  c.what += "add subsets " + std::to_string(count) + " of at most " + std::to_string(most) +
            " names; ";
}

void rename(Changed& c, std::mt19937& rng) {
  std::map<std::string, std::string, std::less<>> to;
  std::set<std::string> taken;
  for (const std::string& n : allnames(c.input)) {
    // On a clash the name grows by letters until it is new. A letter at the end can make neither
    // an outer space nor an arrow, so the name stays one that newname would accept.
    std::string m = newname(rng);
    while (!taken.insert(m).second) m += static_cast<char>('a' + rng() % 26);
    to[n] = m;
  }
  // Every list of names in Changed must go through the same map, or holds would look up columns by
  // names that are gone. nameof keeps the small input's order, while attributes is sorted afresh
  // below.
  for (NameList& s : c.input.decomposition) renamed(s, to);
  for (Dependency& d : c.input.dependencies) {
    renamed(d.left, to);
    renamed(d.right, to);
  }
  renamed(c.nameof, to);
  renamed(c.fresh, to);
  renamed(c.left, to);
  c.input.attributes = attributesof(c.input.decomposition);
  c.what += "rename; ";
}

void permuteschemas(Changed& c, std::mt19937& rng) {
  size_t rows = c.input.decomposition.size();
  std::vector<int32_t> order(rows);  // new row n is old row order[n]
  for (size_t n = 0; n < rows; ++n) order[n] = static_cast<int32_t>(n);
  std::shuffle(order.begin(), order.end(), rng);
  std::vector<NameList> dec(rows);
  std::vector<int32_t> origin(rows), where(rows);
  std::vector<bool> copy(rows);
  for (size_t n = 0; n < rows; ++n) {
    // order and where are inverses: with order {2, 0, 1}, where becomes {1, 2, 0}. As order is a
    // permutation, each old list is swapped out exactly once.
    size_t old = static_cast<size_t>(order[n]);
    std::swap(dec[n], c.input.decomposition[old]);
    origin[n] = c.origin[old];
    copy[n] = c.copy[old];
    where[old] = static_cast<int32_t>(n);
  }
  c.input.decomposition.swap(dec);
  c.origin.swap(origin);
  c.copy.swap(copy);
  // rowof holds positions in the changed input and has to be translated; origin holds small row
  // numbers, so its entries moved along with their rows but kept their values.
  for (int32_t& r : c.rowof) r = where[static_cast<size_t>(r)];
  c.what += "permute schemas; ";
}

void permutedependencies(Changed& c, std::mt19937& rng) {
  // Nothing in Changed refers to a dependency by its position, so no bookkeeping follows.
  std::shuffle(c.input.dependencies.begin(), c.input.dependencies.end(), rng);
  c.what += "permute dependencies; ";
}

void repeatdependencies(Changed& c, size_t copies, std::mt19937& rng) {
  std::vector<Dependency>& deps = c.input.dependencies;
  // Fixed before the inserts, so the list ends with count * (1 + copies) lines: 3 dependencies
  // with copies 2 give 9.
  size_t count = deps.size();
  for (size_t d = 0; d < count; ++d) {
    for (size_t k = 0; k < copies; ++k) {
      // Copied out first, because the insert shifts the elements of the same vector and may
      // reallocate it. The + 1 in the position lets a copy land at the very end.
      Dependency dep = deps[d];
      deps.insert(deps.begin() + static_cast<std::ptrdiff_t>(rng() % (deps.size() + 1)),
                  std::move(dep));
    }
  }
  c.what += "repeat dependencies " + std::to_string(copies) + "; ";
}

void widen(Changed& c, size_t count, std::mt19937& rng) {
  if (c.input.decomposition.empty() || c.input.decomposition[0].empty() || !c.fresh.empty()) {
    return;
  }
  std::set<std::string> all = allnames(c.input);
  // A long shared beginning: the names sort past their eighth byte.
  std::string start = "new name ";
  // Lengthens the beginning until no known name starts with it, so that no numbered name can meet
  // an old one. If "new name 3" exists, "new name _" is tried next.
  for (;;) {
    bool clash = false;
    for (const std::string& n : all) clash = clash || n.compare(0, start.size(), start) == 0;
    if (!clash) break;
    start += '_';
  }
  NameList& first = c.input.decomposition[0];
  // Must be taken before the new names are appended, or the dependency's left side would hold its
  // own right side. The verdict stays because a row distinguished in all old columns agrees with
  // schema 1's row on left, and so gets its distinguished new cells too.
  c.left = first;
  for (size_t k = 0; k < count; ++k) c.fresh.push_back(start + std::to_string(k));
  for (std::string_view n : c.fresh) first.push_back(n);
  std::vector<Dependency>& deps = c.input.dependencies;
  deps.insert(deps.begin() + static_cast<std::ptrdiff_t>(rng() % (deps.size() + 1)),
              Dependency{c.left, c.fresh});
  c.input.attributes = attributesof(c.input.decomposition);
  c.what += "widen " + std::to_string(count) + "; ";
}

namespace {

// The small input chased by the model and the changed one by the tool,
// with where the small input's attributes went.
struct Chased {
  // References to locals of holds: a Chased must not outlive the round of the loop that made it.
  const Input& small;
  const Changed& changed;
  const Dense& s;              // the small input's final tableau
  const Dense& d;              // the changed input's
  std::vector<size_t> col;     // per small attribute: its column now
  std::string order;           // for a message
  // S takes a small row and column. D takes a row and column of the changed input, so small
  // indices go through rowof and col first.
  int32_t S(size_t i, size_t j) const { return s.cells[i * s.cols + j]; }
  int32_t D(size_t i, size_t j) const { return d.cells[i * d.cols + j]; }
};

// The small input's rows: the same distinguished cells and the same equal
// cells, and the same values where the rows kept their places.
std::string smallrows(const Chased& x) {
  const std::vector<int32_t>& rowof = x.changed.rowof;
  // Once a row has moved, the symbols themselves are not compared, just the pattern of
  // distinguished and equal cells.
  bool inplace = true;
  for (size_t i = 0; i < rowof.size(); ++i) inplace = inplace && rowof[i] == static_cast<int32_t>(i);
  for (size_t i = 0; i < x.s.rows; ++i) {
    size_t ri = static_cast<size_t>(rowof[i]);
    for (size_t j = 0; j < x.s.cols; ++j) {
      auto at = [&] {
        return x.order + "row " + std::to_string(i) + ", column " + std::string(x.small.attributes[j]) + ": ";
      };
      int32_t v = x.D(ri, x.col[j]);
      if ((v == DISTINGUISHED) != (x.S(i, j) == DISTINGUISHED)) {
        return at() + "distinguished in one and not in the other";
      }
      if (inplace && v != x.S(i, j)) return at() + "another value";
      // Equality is symmetric, so later rows suffice. Both tableaux must agree on whether the two
      // cells are equal, whatever symbols they hold.
      for (size_t k = i + 1; k < x.s.rows; ++k) {
        size_t rk = static_cast<size_t>(rowof[k]);
        if ((v == x.D(rk, x.col[j])) != (x.S(i, j) == x.S(k, j))) {
          return at() + "equal to row " + std::to_string(k) + " in one and not in the other";
        }
      }
    }
  }
  return "";
}

// The added rows on the small input's columns: a copy like its row, a part
// of a row never distinguished nor equal to another row where that row is
// not.
std::string addedrows(const Chased& x) {
  // Rows that rowof points to were checked by smallrows; the others were added by a relation.
  std::vector<uint8_t> original(x.d.rows, 0);
  for (int32_t r : x.changed.rowof) original[static_cast<size_t>(r)] = 1;
  for (size_t b = 0; b < x.d.rows; ++b) {
    if (original[b]) continue;
    size_t o = static_cast<size_t>(x.changed.origin[b]);
    const bool copy = x.changed.copy[b];
    for (size_t j = 0; j < x.s.cols; ++j) {
      auto at = [&] {
        return x.order + "row " + std::to_string(b) + " (from row " + std::to_string(o) +
               "), column " + std::string(x.small.attributes[j]) + ": ";
      };
      int32_t v = x.D(b, x.col[j]);
      bool dist = v == DISTINGUISHED, sdist = x.S(o, j) == DISTINGUISHED;
      // A copy must match its row both ways. A part may lack a distinguished cell that its row
      // has, but not the reverse.
      if (copy ? dist != sdist : dist && !sdist) return at() + "distinguished unlike its row";
      for (size_t k = 0; k < x.s.rows; ++k) {
        // Not compared with its own row: even an exact copy starts with its own symbols outside
        // its schema, and these need not become equal.
        if (k == o) continue;
        bool same = v == x.D(static_cast<size_t>(x.changed.rowof[k]), x.col[j]);
        bool ssame = x.S(o, j) == x.S(k, j);
        if (copy ? same != ssame : same && !ssame) {
          return at() + "equal to row " + std::to_string(k) + " unlike its row";
        }
      }
    }
  }
  return "";
}

// The new columns. Rows with the same cells on the left side of the one
// dependency form a group, and only it makes a new column's cells equal:
// a group's cells are one symbol, distinguished when one of them was from
// the start (holders: per column, the rows whose schema holds it).
std::string newcolumns(const Chased& x, const std::vector<std::vector<size_t>>& holders) {
  const NameList& attrs = x.changed.input.attributes;
  const size_t rows = x.d.rows;
  std::vector<size_t> left;
  for (std::string_view l : x.changed.left) {
    left.push_back(static_cast<size_t>(findcolumn(attrs, l)));
  }
  std::map<std::vector<int32_t>, size_t> groups;
  std::vector<size_t> group(rows);
  std::vector<int32_t> key;
  for (size_t b = 0; b < rows; ++b) {
    key.clear();
    for (size_t c : left) key.push_back(x.D(b, c));
    // A key seen before keeps its number, a new one gets the next: keys (0,3), (0,5), (0,3) give
    // groups 0, 1, 0.
    group[b] = groups.emplace(key, groups.size()).first->second;
  }
  std::vector<int32_t> value(groups.size());
  std::vector<uint8_t> seen(groups.size()), held(groups.size());
  // Indexed by symbol, with room for 0 to rows; the range test below must come before the lookup.
  std::vector<int32_t> owner(rows + 1);
  for (std::string_view name : x.changed.fresh) {
    size_t f = static_cast<size_t>(findcolumn(attrs, name));
    // Cleared for each new column, since symbols are compared within one column. value needs no
    // clearing, as seen guards it.
    std::fill(seen.begin(), seen.end(), 0);
    std::fill(held.begin(), held.end(), 0);
    std::fill(owner.begin(), owner.end(), -1);
    for (size_t b : holders[f]) held[group[b]] = 1;
    for (size_t b = 0; b < rows; ++b) {
      auto at = [&] { return x.order + "row " + std::to_string(b) + ", new column " + std::string(name) + ": "; };
      size_t g = group[b];
      int32_t v = x.D(b, f);
      if (!seen[g]) {
        seen[g] = 1;
        value[g] = v;
      } else if (value[g] != v) {
        return at() + "not the symbol of the rows that agree with it on the left side";
      }
      if ((v == DISTINGUISHED) != (held[g] != 0)) return at() + "distinguished wrongly";
      // Several groups may be distinguished in one column, as when a part of schema 1 keeps a new
      // name but not all of left. Ownership therefore covers the other symbols alone.
      if (v == DISTINGUISHED) continue;
      if (v < 0 || static_cast<size_t>(v) > rows) return at() + "no symbol of the column";
      int32_t& who = owner[static_cast<size_t>(v)];
      if (who >= 0 && static_cast<size_t>(who) != g) {
        return at() + "the symbol of rows that do not agree with it on the left side";
      }
      who = static_cast<int32_t>(g);
    }
  }
  return "";
}

}  // namespace

std::string holds(const Input& small, const Changed& changed) {
  const Input& big = changed.input;
  Dense s = modeltableau(small.decomposition, small.attributes);
  modelchase(s, small.attributes, small.dependencies);
  bool lossless = false;
  // Lossless when some row is distinguished throughout. The test of cols matters: all_of over an
  // empty row would be true, so without it an input with rows but no columns would count as
  // lossless.
  for (size_t i = 0; i < s.rows && s.cols > 0 && !lossless; ++i) {
    lossless = std::all_of(s.cells.begin() + static_cast<std::ptrdiff_t>(i * s.cols),
                           s.cells.begin() + static_cast<std::ptrdiff_t>((i + 1) * s.cols),
                           [](int32_t v) { return v == DISTINGUISHED; });
  }
  // Maps each small column to its present one by name, since rename and widen can shift columns.
  std::vector<size_t> col;
  for (size_t j = 0; j < small.attributes.size(); ++j) {
    int32_t c = findcolumn(big.attributes, changed.nameof[j]);
    if (c < 0) return "attribute " + std::string(small.attributes[j]) + " lost";
    col.push_back(static_cast<size_t>(c));
  }
  std::vector<std::vector<size_t>> holders(big.attributes.size());
  if (!changed.fresh.empty()) {
    for (size_t b = 0; b < big.decomposition.size(); ++b) {
      for (std::string_view name : big.decomposition[b]) {
        std::vector<size_t>& h = holders[static_cast<size_t>(findcolumn(big.attributes, name))];
        // b ascends, so looking at the last entry is enough to list a row once when its schema
        // repeats a name.
        if (h.empty() || h.back() != b) h.push_back(b);
      }
    }
  }

  // Built once and copied for each of the six runs, since a chase changes its tableau.
  const Tableau built = buildtableau(big.decomposition, big.attributes);
  // The fastest order also row by row throughout, without its first stage
  // by blocks of rows.
  for (int way = 0; way < 3; ++way) {
    const bool passbypass = way == 1;
    const std::string order = passbypass ? "pass by pass: "
                              : way == 0 ? "fast order: "
                                         : "fast order, row by row: ";
    ChaseOptions o;
    o.order = passbypass ? ChaseOrder::passbypass : ChaseOrder::fastest;
    o.byblocks = way == 0;
    // Run before full is set, so it may end short of the fixpoint; its verdict is all that is
    // compared.
    Tableau early = built;
    chase(early, big.attributes, big.dependencies, o);
    if (islossless(early) != lossless) return order + "the verdict of the run is not the small input's";
    o.full = true;
    Tableau t = built;
    chase(t, big.attributes, big.dependencies, o);
    if (islossless(t) != lossless) return order + "the verdict at the fixpoint is not the small input's";
    const Dense d = densify(t);
    const Chased x{small, changed, s, d, col, order};
    std::string bad = smallrows(x);
    // The first failure is the one reported. newcolumns runs just after widen has added names,
    // which is also when holders is filled.
    if (bad.empty()) bad = addedrows(x);
    if (bad.empty() && !changed.fresh.empty()) bad = newcolumns(x, holders);
    if (!bad.empty()) return bad;
  }
  return "";
}

}  // namespace lossless
