// Inputs for the tests, the benchmarks and the fuzzers: files of any size
// whose chase is known, random small inputs, and the writing of an input
// back as a file.

#include "support/generators.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace lossless {

namespace {

// The names joined by ",", an empty one written as a space, so that the
// reader makes the same list of them.
void writeside(std::string& out, const NameList& names) {
  // An empty list writes nothing at all, while {"", "B"} becomes " ,B".
  for (size_t k = 0; k < names.size(); ++k) {
    if (k > 0) out += ',';
    out += names[k].empty() ? " " : names[k];
  }
}

// The same as a schema line.
void writeline(std::string& out, const NameList& names) {
  // The caller's text already holds earlier lines, so the blank test must look from this offset
  // on. An empty schema comes out as "," and one of a single empty name as " ,".
  size_t begin = out.size();
  writeside(out, names);
  // A line of spaces would be blank: the "," ends the names at once.
  if (trim(std::string_view(out).substr(begin)).empty()) out += ',';
}

}  // namespace

// Gives the distinct schema names in byte order, so "A10" sorts before "A2". Names that stand only
// in dependencies are not in the result.
NameList attributesof(const std::vector<NameList>& decomposition) {
  // Made distinct first: a large input repeats its names many times.
  std::unordered_set<std::string_view> distinct;
  // The views point into the strings of decomposition, which must stay unchanged until the return
  // copies the distinct names out.
  for (const NameList& s : decomposition) distinct.insert(s.begin(), s.end());
  std::vector<std::string_view> attrs(distinct.begin(), distinct.end());
  std::sort(attrs.begin(), attrs.end());
  return NameList(attrs.begin(), attrs.end());
}

// Draws 0 to 13 schemas of 0 to 4 names and up to 7 dependencies whose sides may be empty. The
// order of the draws is part of the result: one draw added or moved changes what a given seed
// yields from there on.
Input randominput(std::mt19937& rng) {
  const NameList pool = {"A", "B", "C", "D", "E", "F", "G", "H", "Q", "a"};
  Input in;
  size_t rows = rng() % 14;
  // At most 8, so schemas draw from "A" to "H" and the last two names of the pool stay out of
  // them.
  size_t names = 2 + rng() % 7;
  in.decomposition.resize(rows);
  for (NameList& s : in.decomposition) {
    size_t k = rng() % 5;
    for (size_t i = 0; i < k; ++i) s.push_back(pool[rng() % names]);
  }
  in.dependencies.resize(rng() % 8);
  for (Dependency& d : in.dependencies) {
    size_t l = rng() % 4, r = rng() % 4;
    // "Q" and "a" rarely or never stand in a schema: unknown names. A
    // name may fall on both sides, or twice on one.
    for (size_t i = 0; i < l; ++i) d.left.push_back(pool[rng() % pool.size()]);
    for (size_t i = 0; i < r; ++i) d.right.push_back(pool[rng() % pool.size()]);
  }
  // One time in four a dependency is repeated at the end, so exact duplicates occur often.
  if (!in.dependencies.empty() && rng() % 4 == 0) {
    in.dependencies.push_back(in.dependencies[rng() % in.dependencies.size()]);
  }
  in.attributes = attributesof(in.decomposition);
  return in;
}

// Draws again while there is no schema, which is one case in fourteen. The schemas themselves may
// still be empty lists.
Input randomsmall(std::mt19937& rng) {
  for (;;) {
    Input in = randominput(rng);
    if (!in.decomposition.empty()) return in;
  }
}

// Unlike randominput, gives at least one schema and one dependency, and neither side of a
// dependency is empty. A schema may still be empty, and a dependency may name an attribute that no
// schema drew.
Input randomkeyed(std::mt19937& rng) {
  const NameList pool = {"A", "B", "C", "D", "E", "F"};
  Input in;
  in.decomposition.resize(1 + rng() % 12);
  for (NameList& s : in.decomposition) {
    size_t k = rng() % 4;
    for (size_t i = 0; i < k; ++i) s.push_back(pool[rng() % pool.size()]);
  }
  in.dependencies.resize(1 + rng() % 10);
  for (Dependency& d : in.dependencies) {
    size_t l = 1 + rng() % 2, r = 1 + rng() % 3;
    for (size_t i = 0; i < l; ++i) d.left.push_back(pool[rng() % pool.size()]);
    for (size_t i = 0; i < r; ++i) d.right.push_back(pool[rng() % pool.size()]);
  }
  in.attributes = attributesof(in.decomposition);
  return in;
}

// Each schema gets 2 to 6 draws, so none is empty, though repeats can leave it a single distinct
// name. Dependencies draw from the same first names of the pool as the schemas.
Input randomdesign(std::mt19937& rng) {
  const NameList pool = {"A", "B", "C", "D", "E", "F", "G", "H"};
  size_t names = 2 + rng() % 7;
  Input in;
  in.decomposition.resize(1 + rng() % 6);
  for (NameList& s : in.decomposition) {
    size_t k = 2 + rng() % 5;
    for (size_t i = 0; i < k; ++i) s.push_back(pool[rng() % names]);
  }
  in.dependencies.resize(rng() % 10);
  for (Dependency& d : in.dependencies) {
    size_t l = 1 + rng() % 3, r = 1 + rng() % 3;
    for (size_t i = 0; i < l; ++i) d.left.push_back(pool[rng() % names]);
    for (size_t i = 0; i < r; ++i) d.right.push_back(pool[rng() % names]);
  }
  in.attributes = attributesof(in.decomposition);
  return in;
}

// The numbers in schemas index input.attributes and must be in range, as nothing checks them here.
// The result's attributes are computed anew, so the numbers may shift: with A, B, C and the schema
// {0, 2}, C is number 2 in input but 1 in the result. Dependencies are kept even where they name a
// dropped attribute.
Input withdecomposition(const Input& input, const std::vector<std::vector<int32_t>>& schemas) {
  Input out;
  for (const std::vector<int32_t>& s : schemas) {
    NameList names;
    for (int32_t c : s) names.push_back(input.attributes[static_cast<size_t>(c)]);
    out.decomposition.push_back(std::move(names));
  }
  out.attributes = attributesof(out.decomposition);
  out.dependencies = input.dependencies;
  return out;
}

// The function passed as draw must return at least one schema, since the first is read unchecked:
// randomsmall, randomkeyed and randomdesign do, randominput may not.
Input widenable(Input (*draw)(std::mt19937&), std::mt19937& rng) {
  for (;;) {
    Input in = draw(rng);
    if (!in.decomposition[0].empty()) return in;
  }
}

// chain(2, 2) writes the schemas A0,A1 and A1,A2, then A1->A2 before A0->A1: the dependencies run
// against the chain. With deps above schemas, the first ones name attributes that are in no
// schema.
std::string chain(size_t schemas, size_t deps) {
  auto name = [](size_t k) { return "A" + std::to_string(k); };
  std::string s;
  for (size_t i = 0; i < schemas; ++i) s += name(i) + "," + name(i + 1) + "\n";
  s += "\n";
  for (size_t k = deps; k-- > 0;) s += name(k) + "->" + name(k + 1) + "\n";
  return s;
}

// The schemas start over after length lines, but the names do not close a ring: cycle(3, 2) writes
// A0,A1, then A1,A2, then A0,A1 again. A length of 0 is not allowed with schemas to write, because
// of the remainder.
std::string cycle(size_t schemas, size_t length) {
  auto name = [](size_t k) { return "A" + std::to_string(k); };
  std::string s;
  for (size_t i = 0; i < schemas; ++i) s += name(i % length) + "," + name(i % length + 1) + "\n";
  s += "\n";
  for (size_t k = length; k-- > 0;) s += name(k) + "->" + name(k + 1) + "\n";
  return s;
}

std::string pairchain(size_t last, bool forward) {
  auto name = [](size_t k) { return "A" + std::to_string(k); };
  std::string s;
  for (size_t i = 1; i < last; ++i) s += name(i) + "," + name(i + 1) + "\n";
  s += "\n";
  for (size_t k = 1; k < last; ++k) {
    // For last = 4 the numbers run 1, 2, 3 forward and 3, 2, 1 backward, over the same
    // dependencies.
    size_t i = forward ? k : last - k;
    s += name(i) + "->" + name(i + 1) + "\n";
  }
  return s;
}

// For n = 4 the schemas are A0 to A3 alone and then A0,A1,A2, the one schema that holds several
// names.
std::string widechain(size_t n) {
  auto name = [](size_t k) { return "A" + std::to_string(k); };
  std::string s;
  for (size_t i = 0; i < n; ++i) s += name(i) + "\n";
  for (size_t i = 0; i <= n / 2; ++i) s += (i ? "," : "") + name(i);
  s += "\n\n";
  // Written as i + 1 < n because n - 1 would wrap around for n = 0.
  for (size_t i = 0; i + 1 < n; ++i) s += name(i) + "->" + name(i + 1) + "\n";
  return s;
}

// Links x to y through m groups of width names, each group a whole side of a dependency. Names
// shorter than namebytes are padded, longer ones kept. It needs m of at least 1, as the first and
// last lines name groups 1 and m regardless.
std::string widesides(size_t width, size_t m, size_t namebytes) {
  auto side = [&](size_t j) {
    std::string names;
    for (size_t k = 0; k < width; ++k) {
      std::string one = "G" + std::to_string(j) + "_" + std::to_string(k) + "_";
      if (one.size() < namebytes) one.append(namebytes - one.size(), 'p');
      names += (k ? "," : "") + one;
    }
    return names;
  };
  std::string s = "x," + side(1) + "\n";
  for (size_t j = 1; j < m; ++j) s += side(j) + "," + side(j + 1) + "\n";
  s += side(m) + ",y\n\nx->" + side(1) + "\n";
  for (size_t j = 1; j < m; ++j) s += side(j) + "->" + side(j + 1) + "\n";
  return s + side(m) + "->y\n";
}

// For n = 3 the schemas are A2,A4, then A1,A3, then A0,A2, and the dependencies A0->A1, A1->A2,
// A2->A3. Schemas j and j + 2 share one attribute, neighbours none.
std::string growbyone(size_t n) {
  auto name = [](size_t k) { return "A" + std::to_string(k); };
  std::string s;
  for (size_t j = n; j-- > 0;) s += name(j) + "," + name(j + 2) + "\n";
  s += "\n";
  for (size_t j = 0; j < n; ++j) s += name(j) + "->" + name(j + 1) + "\n";
  return s;
}

// The shortcut A0->An comes before the chain it follows from, and the schemas run from the far
// end: for n = 3, A2,A3, then A1,A2, then A0,A1.
std::string handoverchain(size_t n) {
  auto name = [](size_t k) { return "A" + std::to_string(k); };
  std::string s;
  for (size_t j = 0; j < n; ++j) s += name(n - 1 - j) + "," + name(n - j) + "\n";
  s += "\n" + name(0) + "->" + name(n) + "\n";
  for (size_t i = 0; i < n; ++i) s += name(i) + "->" + name(i + 1) + "\n";
  return s;
}

std::string hugesides(size_t width, size_t schemas, size_t copies) {
  std::string side;
  for (size_t k = 0; k < width; ++k) side += (k ? ",M" : "M") + std::to_string(k);
  std::string s = "K," + side + "\n";
  for (size_t i = 0; i < schemas; ++i) s += "K,R" + std::to_string(i) + "\n";
  s += "\n";
  // Reserved at once: the copies are what makes the file large.
  s.reserve(s.size() + copies * (side.size() + 4));
  // Each pass adds "K->", the side and a line end, which are the side's size plus 4 bytes counted
  // in the reserve above.
  for (size_t c = 0; c < copies; ++c) s += "K->" + side + "\n";
  return s;
}

// The generator is local and seeded, so equal arguments give equal text. Names are drawn with
// repeats, so a schema of 7 to 11 names may hold fewer distinct ones. attrs must not be 0.
std::string densemerges(size_t schemas, size_t attrs, size_t deps, unsigned seed) {
  std::mt19937 rng(seed);
  auto names = [&](std::string& s, size_t count) {
    for (size_t j = 0; j < count; ++j) s += (j ? ",A" : "A") + std::to_string(rng() % attrs);
  };
  std::string s;
  for (size_t i = 0; i < schemas; ++i) {
    names(s, 7 + rng() % 5);
    s += "\n";
  }
  s += "\n";
  for (size_t d = 0; d < deps; ++d) {
    names(s, 1 + rng() % 2);
    s += "->";
    names(s, 1 + rng() % 2);
    s += "\n";
  }
  return s;
}

// Without hub a last schema holds all the pairs; with it the schemas share Y instead, and each
// pair gains Bi,Y->Ai, which Bi->Ai already implies.
std::string keycycles(size_t cycles, bool hub) {
  std::string s, all, deps;
  for (size_t i = 0; i < cycles; ++i) {
    std::string a = "A" + std::to_string(i), b = "B" + std::to_string(i);
    s += a + "," + b + (hub ? ",Y\n" : "\n");
    all += (i ? "," : "") + a + "," + b;
    deps += a + "->" + b + "\n" + b + "->" + a + "\n";
    if (hub) deps += b + ",Y->" + a + "\n";
  }
  if (!hub) s += all + "\n";
  return s + "\n" + deps;
}

// A(n-1)->An is written twice, once by each dependency loop.
std::string longgrowth(size_t n) {
  auto name = [](size_t k) { return "A" + std::to_string(k); };
  std::string s;
  for (size_t j = n; j-- > 0;) s += name(j) + "," + name(j + 1) + "\n";
  s += "\n";
  for (size_t j = n; j-- > 0;) s += name(j) + "->" + name(j + 1) + "\n";
  for (size_t j = 0; j < n; ++j) s += name(j) + "->" + name(n) + "\n";
  return s;
}

// Has the schemas and dependencies of longgrowth; just the order of the last n dependencies is
// turned round.
std::string reversedgrowth(size_t n) {
  auto name = [](size_t k) { return "A" + std::to_string(k); };
  std::string s;
  for (size_t j = n; j-- > 0;) s += name(j) + "," + name(j + 1) + "\n";
  s += "\n";
  for (size_t j = n; j-- > 0;) s += name(j) + "->" + name(j + 1) + "\n";
  for (size_t j = n; j-- > 0;) s += name(j) + "->" + name(n) + "\n";
  return s;
}

// Every schema holds the same eight pairs, so all rows agree on A0 from the start and A0->C0 can
// set off the chain through the C columns. The last right side, C followed by the number chain, is
// in no schema.
std::string keyedchain(size_t chain) {
  std::string pairs, deps;
  for (int i = 0; i < 8; ++i) {
    std::string a = "A" + std::to_string(i), b = "B" + std::to_string(i);
    pairs += (i ? "," : "") + a + "," + b;
    deps += a + "->" + b + "\n" + b + "->" + a + "\n";
  }
  deps += "A0->C0\n";
  std::string s;
  for (size_t j = 0; j < chain; ++j) {
    s += pairs + ",C" + std::to_string(j) + "\n";
    deps += "C" + std::to_string(j) + "->C" + std::to_string(j + 1) + "\n";
  }
  return s + "\n" + deps;
}

// The two schemas share C alone, and no dependency follows the blank line.
std::string twowide(size_t width) {
  std::string a = "C", b = "C";
  for (size_t i = 0; i < width; ++i) {
    a += ",A" + std::to_string(i);
    b += ",B" + std::to_string(i);
  }
  return a + "\n" + b + "\n\n";
}

// No two schemas share an attribute, so no two rows agree on a left side and no dependency ever
// applies.
std::string pairsteps(size_t n) {
  std::string s, deps;
  for (size_t i = 0; i < n; ++i) {
    s += "A" + std::to_string(i) + ",B" + std::to_string(i) + "\n";
    if (i + 1 < n) deps += "A" + std::to_string(i) + "->B" + std::to_string(i + 1) + "\n";
  }
  return s + "\n" + deps;
}

// The schemas are disjoint here too, one attribute each, so the chain of dependencies changes
// nothing.
std::string singlechain(size_t n) {
  std::string s, deps;
  for (size_t i = 0; i < n; ++i) {
    s += "A" + std::to_string(i) + "\n";
    if (i + 1 < n) deps += "A" + std::to_string(i) + "->A" + std::to_string(i + 1) + "\n";
  }
  return s + "\n" + deps;
}

// g holds ready-made sides: X first, Y last, the wide groups between them. Each is joined to the
// next both as a schema and as a dependency, and the copies of X->Y come before that chain, which
// implies them.
std::string widesets(size_t width, size_t namebytes, size_t copies, size_t sets) {
  auto padded = [namebytes](std::string name) {
    if (name.size() < namebytes) name.append(namebytes - name.size(), 'q');
    return name;
  };
  std::vector<std::string> g(sets + 2);
  g[0] = padded("X");
  g[sets + 1] = padded("Y");
  for (size_t j = 1; j <= sets; ++j) {
    for (size_t i = 0; i < width; ++i) {
      g[j] += (i ? "," : "") + padded("G" + std::to_string(j) + "_" + std::to_string(i) + "_");
    }
  }
  std::string s, chain;
  for (size_t j = 0; j <= sets; ++j) {
    s += g[j] + "," + g[j + 1] + "\n";
    chain += g[j] + "->" + g[j + 1] + "\n";
  }
  s += "\n";
  for (size_t k = 0; k < copies; ++k) s += g[0] + "->" + g[sets + 1] + "\n";
  return s + chain;
}

// Writes n * (n - 1) dependencies, one for each ordered pair of different attributes, so the text
// grows with the square of n.
std::string ringsteps(size_t n) {
  std::string s, deps;
  for (size_t i = 0; i < n; ++i) {
    s += "A" + std::to_string(i) + ",A" + std::to_string((i + 1) % n) + "\n";
    for (size_t j = 0; j < n; ++j) {
      if (j != i) deps += "A" + std::to_string(i) + "->A" + std::to_string(j) + "\n";
    }
  }
  return s + "\n" + deps;
}

std::string repeatedname(size_t count) {
  std::string s;
  // Exact for a count above 0: one "A", count - 1 times ",A" and the line end make 2 * count
  // bytes.
  s.reserve(2 * count);
  for (size_t k = 0; k < count; ++k) s += k ? ",A" : "A";
  s += "\n";
  return s;
}

std::string writeinput(const Input& input) {
  std::string out;
  for (const NameList& s : input.decomposition) {
    writeline(out, s);
    out += '\n';
  }
  // The blank line is written only when dependencies follow it.
  if (input.dependencies.empty()) return out;
  out += '\n';
  for (const Dependency& d : input.dependencies) {
    // No blank-line guard is needed here, as the "->" keeps even a dependency with two empty sides
    // from being blank.
    writeside(out, d.left);
    out += "->";
    writeside(out, d.right);
    out += '\n';
  }
  return out;
}

// Tells whether writeinput's text can be read back as the same input. A comma, a line end or outer
// blanks in a name would be lost or split it; "->" matters just on a left side, where it would end
// the side early.
bool writable(const Input& input) {
  auto plain = [](const NameList& names, bool left) {
    for (std::string_view n : names) {
      if (n.find_first_of(",\n") != std::string::npos || trim(n).size() != n.size()) return false;
      if (left && n.find("->") != std::string::npos) return false;
    }
    // A final '\r' would stand right before the line end and look like part of it.
    return names.empty() || names.back().empty() || names.back().back() != '\r';
  };
  for (const NameList& s : input.decomposition) {
    if (!plain(s, false)) return false;
  }
  for (const Dependency& d : input.dependencies) {
    if (!plain(d.left, true) || !plain(d.right, false)) return false;
  }
  // Without schemas the text would begin with the blank line, which does not end the schemas
  // before one is seen, so the dependencies would be taken for schemas.
  return !input.decomposition.empty() || input.dependencies.empty();
}

// Order and repeats count: the same dependencies in another order make a different input. The
// sizes are compared first, so the loop can index both lists.
bool sameinput(const Input& a, const Input& b) {
  if (a.decomposition != b.decomposition || a.attributes != b.attributes ||
      a.dependencies.size() != b.dependencies.size()) {
    return false;
  }
  for (size_t d = 0; d < a.dependencies.size(); ++d) {
    if (a.dependencies[d].left != b.dependencies[d].left ||
        a.dependencies[d].right != b.dependencies[d].right) {
      return false;
    }
  }
  return true;
}

std::string showinput(const Input& input) {
  std::string out;
  // Unsigned, so that bytes from 0x80 up compare as large and give valid indexes into hex: 0xE2
  // shows as \xE2. A backslash is not escaped, so the result is for reading, not for parsing back.
  for (unsigned char c : writeinput(input)) {
    if (c == '\n') {
      out += " / ";
    } else if (c < 0x20 || c >= 0x7F) {
      const char* hex = "0123456789ABCDEF";
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace lossless
