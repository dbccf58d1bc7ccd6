// A reader of the English text that lossless-explain writes, which checks
// every line of it against the tool itself.

#include "support/explanation_check.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string_view>
#include <unordered_map>

#include "chase/chase.h"
#include "chase/names.h"
#include "chase/tableau.h"
#include "support/reference_chase.h"

namespace lossless {

namespace {

// A row number, from 1, as an index from 0.
bool parserow(const std::string& s, int32_t& row) {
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
  ++v;
  return true;
}

std::string symbolof(int32_t v) { return v == 0 ? "a" : "b" + std::to_string(v); }

// The length of the valid UTF-8 sequence at s[i], or 0: by the table of
// well-formed sequences, lead byte by lead byte.
size_t utf8at(const std::string& s, size_t i) {
  auto in = [&](size_t k, unsigned lo, unsigned hi) {
    if (i + k >= s.size()) return false;
    unsigned char c = static_cast<unsigned char>(s[i + k]);
    return c >= lo && c <= hi;
  };
  unsigned char c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) return in(1, 0x80, 0xBF) ? 2 : 0;
  unsigned lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
  if (c >= 0xE0 && c <= 0xEF) return in(1, lo, hi) && in(2, 0x80, 0xBF) ? 3 : 0;
  lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
  if (c >= 0xF0 && c <= 0xF4) {
    return in(1, lo, hi) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
  }
  return 0;
}

// The code point of the valid UTF-8 sequence of n bytes at s[i].
uint32_t codepointat(const std::string& s, size_t i, size_t n) {
  static const unsigned LEAD[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  uint32_t cp = static_cast<unsigned char>(s[i]) & LEAD[n];
  for (size_t k = 1; k < n; ++k) cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return cp;
}

// The format characters (Cf) of Unicode 15.1, and U+2065, unassigned in
// their block.
bool formatcharacter(uint32_t cp) {
  static const uint32_t SINGLE[] = {0xAD,   0x61C,   0x6DD,   0x70F,   0x8E2,  0x180E,
                                    0xFEFF, 0x110BD, 0x110CD, 0xE0001, 0x2065};
  for (uint32_t c : SINGLE) {
    if (cp == c) return true;
  }
  return (cp >= 0x600 && cp <= 0x605) || (cp >= 0x890 && cp <= 0x891) ||
         (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x202A && cp <= 0x202E) ||
         (cp >= 0x2060 && cp <= 0x206F) || (cp >= 0xFFF9 && cp <= 0xFFFB) ||
         (cp >= 0x13430 && cp <= 0x1343F) || (cp >= 0x1BCA0 && cp <= 0x1BCA3) ||
         (cp >= 0x1D173 && cp <= 0x1D17A) || (cp >= 0xE0020 && cp <= 0xE007F);
}

// What the sequence of n bytes at s[i] is, when a terminal must not get
// it raw: a C0 control or DEL, a C1 control, a line or paragraph
// separator, a format character (the bidirectional controls among them).
const char* controlat(const std::string& s, size_t i, size_t n) {
  uint32_t cp = codepointat(s, i, n);
  if (cp < 0x20 || cp == 0x7F) return "a C0 control or DEL";
  if (cp >= 0x80 && cp <= 0x9F) return "a C1 control";
  if (cp == 0x2028 || cp == 0x2029) return "a line or paragraph separator";
  if (formatcharacter(cp)) return "a format character";
  return nullptr;
}

// Whether a name shows the character as \u{HHHH}: those controlat finds
// but C0 and DEL, every space but U+0020 (Zs), and the ellipsis.
bool shownbycodepoint(uint32_t cp) {
  bool space = cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x202F ||
               cp == 0x205F || cp == 0x3000;
  return cp >= 0x80 && (space || cp == 0x2026 || (cp >= 0x80 && cp <= 0x9F) || cp == 0x2028 ||
                        cp == 0x2029 || formatcharacter(cp));
}

// The pieces a name shows as, until they pass max bytes: each character,
// \\ for a backslash, \xHH for a C0 control or DEL and for each byte that
// is no UTF-8, \u{HHHH} for a character shownbycodepoint.
std::vector<std::string> shownpieces(const std::string& name, size_t max) {
  std::vector<std::string> pieces;
  char hex[16];
  size_t bytes = 0;
  for (size_t i = 0; i < name.size() && bytes <= max;) {
    size_t n = utf8at(name, i);
    uint32_t cp = n ? codepointat(name, i, n) : 0;
    if (n == 0 || cp < 0x20 || cp == 0x7F) {
      std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(name[i]));
      n = 1;
    } else if (cp == '\\') {
      std::snprintf(hex, sizeof hex, "\\\\");
    } else if (shownbycodepoint(cp)) {
      std::snprintf(hex, sizeof hex, "\\u{%04X}", static_cast<unsigned>(cp));
    } else {
      std::snprintf(hex, sizeof hex, "%s", name.substr(i, n).c_str());
    }
    pieces.push_back(hex);
    bytes += pieces.back().size();
    i += n;
  }
  return pieces;
}

// The names of a list as the explanation shows them: the first eight, then
// ",… (+N)".
std::string shownlistof(const NameList& names) {
  std::string s;
  for (size_t k = 0; k < names.size() && k < 8; ++k) s += (k ? "," : "") + modelshown(names[k]);
  if (names.size() > 8) s += ",\xE2\x80\xA6 (+" + std::to_string(names.size() - 8) + ")";
  return s;
}

// Reads the header and rows of a printed tableau from line k on; printed
// column p is attribute order[p].
bool parsetable(const std::vector<std::string>& lines, size_t& k, size_t rows,
                const std::vector<int32_t>& order, Dense& t) {
  size_t cols = order.size();
  t = {rows, cols, std::vector<int32_t>(rows * cols)};
  if (k >= lines.size() || lines[k].compare(0, 3, "row") != 0) return false;
  ++k;
  for (size_t i = 0; i < rows; ++i, ++k) {
    if (k >= lines.size()) return false;
    std::istringstream s(lines[k]);
    size_t n;
    if (!(s >> n) || n != i + 1) return false;
    for (size_t p = 0; p < cols; ++p) {
      std::string sym;
      int32_t v;
      if (!(s >> sym) || !parsesymbol(sym, v)) return false;
      t.cells[i * cols + static_cast<size_t>(order[p])] = v;
    }
  }
  return true;
}

// One column's change as a step line gives it.
struct Clause {
  int32_t column;
  int32_t oldvalue, newvalue;
  std::vector<int32_t> rows;  // as listed
  size_t more = 0;            // "and N more"
  bool one = false;           // "row K" rather than "rows ..."
};

// Reads "OLD becomes NEW (row K)" or "(rows K, L and N more)" at l[p...],
// then "; " and more clauses or the end of the line, the columns taken
// from cands[from...] in order.
bool parseclauses(const std::string& l, size_t p, const std::vector<int32_t>& cands, size_t from,
                  const std::vector<std::string>& shownnames, std::vector<Clause>& out) {
  if (p == l.size()) return !out.empty();
  if (!out.empty()) {
    if (l.compare(p, 2, "; ") != 0) return false;
    p += 2;
  }
  for (size_t k = from; k < cands.size(); ++k) {
    const std::string& name = shownnames[static_cast<size_t>(cands[k])];
    if (l.compare(p, name.size() + 2, name + ": ") != 0) continue;
    size_t q = p + name.size() + 2;
    Clause c;
    c.column = cands[k];
    size_t b = l.find(" becomes ", q);
    if (b == std::string::npos || !parsesymbol(l.substr(q, b - q), c.oldvalue)) continue;
    q = b + 9;
    size_t open = l.find(" (", q);
    if (open == std::string::npos || !parsesymbol(l.substr(q, open - q), c.newvalue)) continue;
    q = open + 2;
    size_t close = l.find(')', q);
    if (close == std::string::npos) continue;
    std::string list = l.substr(q, close - q);
    if (list.compare(0, 4, "row ") == 0) {
      c.one = true;
      list.erase(0, 4);
    } else if (list.compare(0, 5, "rows ") == 0) {
      list.erase(0, 5);
    } else {
      continue;
    }
    size_t and_ = list.find(" and ");
    if (and_ != std::string::npos) {
      std::string more = list.substr(and_ + 5);
      int32_t n;
      if (more.size() < 6 || more.compare(more.size() - 5, 5, " more") != 0 ||
          !parserow(more.substr(0, more.size() - 5), n)) {
        continue;
      }
      c.more = static_cast<size_t>(n) + 1;
      list.erase(and_);
    }
    bool ok = true;
    for (size_t at = 0; ok && at <= list.size();) {
      size_t comma = list.find(", ", at);
      if (comma == std::string::npos) comma = list.size();
      int32_t row;
      ok = parserow(list.substr(at, comma - at), row);
      c.rows.push_back(row);
      at = comma + 2;
    }
    if (!ok) continue;
    out.push_back(c);
    if (parseclauses(l, close + 1, cands, k + 1, shownnames, out)) return true;
    out.pop_back();
  }
  return false;
}

// Checks clause c of a step of rows i < j on t as it stands, and makes it,
// each cell's old value kept in undo.
std::string makeclause(Dense& t, int32_t i, int32_t j, const Clause& c,
                       std::vector<std::pair<size_t, int32_t>>& undo) {
  auto cell = [&t](int32_t r, int32_t col) -> int32_t& {
    return t.cells[static_cast<size_t>(r) * t.cols + static_cast<size_t>(col)];
  };
  int32_t vi = cell(i, c.column), vj = cell(j, c.column);
  if (!((vi == c.newvalue && vj == c.oldvalue) || (vj == c.newvalue && vi == c.oldvalue))) {
    return "rows do not hold the symbols named";
  }
  if (c.newvalue >= c.oldvalue) return "new symbol not smaller";
  std::vector<int32_t> holders = holdersof(t, c.column, c.oldvalue);
  size_t listed = std::min<size_t>(10, holders.size());
  if (c.rows != std::vector<int32_t>(holders.begin(), holders.begin() + listed) ||
      c.more != holders.size() - listed || c.one != (holders.size() == 1)) {
    return "rows listed are not the holders of the old symbol";
  }
  for (int32_t r : holders) {
    undo.emplace_back(static_cast<size_t>(r) * t.cols + static_cast<size_t>(c.column), c.oldvalue);
    cell(r, c.column) = c.newvalue;
  }
  return "";
}

}  // namespace

std::string unsafebytes(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    // Printable ASCII and the line end, most of any output, need no more.
    unsigned char c = static_cast<unsigned char>(text[i]);
    if ((c >= 0x20 && c < 0x7F) || c == '\n') {
      ++i;
      continue;
    }
    size_t n = utf8at(text, i);
    if (n == 0) return "a byte that is no UTF-8";
    if (text[i] != '\n' && controlat(text, i, n)) return controlat(text, i, n);
    i += n;
  }
  return "";
}

std::string modelshown(std::string_view name) {
  std::vector<std::string> pieces = shownpieces(std::string(name), 48);
  std::string whole;
  for (const std::string& p : pieces) whole += p;
  if (whole.size() <= 48) return whole;
  std::string start;
  for (size_t k = 0; k < pieces.size() && start.size() + pieces[k].size() <= 24; ++k) {
    start += pieces[k];
  }
  uint32_t fnv = 0x811C9DC5;
  for (char c : name) fnv = (fnv ^ static_cast<unsigned char>(c)) * 0x01000193;
  char hash[16];
  std::snprintf(hash, sizeof hash, "%08x", static_cast<unsigned>(fnv));
  return start + "\xE2\x80\xA6 (" + std::to_string(name.size()) + " B, #" + hash + ")";
}

std::vector<int32_t> shownorder(const Input& input) {
  std::vector<int32_t> order;
  std::vector<bool> seen(input.attributes.size(), false);
  std::unordered_map<std::string_view, int32_t> column;
  for (size_t j = 0; j < input.attributes.size(); ++j) {
    column.emplace(input.attributes[j], static_cast<int32_t>(j));
  }
  for (const NameList& s : input.decomposition) {
    for (std::string_view n : s) {
      int32_t c = column.at(n);
      if (!seen[static_cast<size_t>(c)]) order.push_back(c);
      seen[static_cast<size_t>(c)] = true;
    }
  }
  return order;
}

namespace {

// The tableau a text shows from line k on: printed, or, when too large to
// print, taken as given (known) and the size line passed.
bool tableauat(const std::vector<std::string>& lines, size_t& k, size_t rows,
               const std::vector<int32_t>& order, const Dense& known, Dense& t, bool& printed) {
  printed = k < lines.size() && lines[k].compare(0, 3, "row") == 0;
  if (printed) return parsetable(lines, k, rows, order, t);
  std::string size = "the tableau has ";
  if (k >= lines.size() || lines[k].compare(0, size.size(), size) != 0 ||
      lines[k].find(", too large to print") == std::string::npos) {
    return false;
  }
  ++k;
  t = known;
  return true;
}

}  // namespace

std::string checkexplanation(const Input& input, const std::string& text) {
  // The chase's explanation ends at the verdict; the exercise's other
  // sections follow it.
  std::string unsafe = unsafebytes(text);
  if (!unsafe.empty()) return unsafe + " in the text";
  std::vector<std::string> lines;
  std::istringstream all(text);
  bool verdict = false;
  for (std::string l; std::getline(all, l);) {
    if (!verdict) lines.push_back(l);
    verdict = verdict || l == "verdict: lossless" || l == "verdict: lossy";
  }
  const NameList& attrs = input.attributes;
  size_t rows = input.decomposition.size(), cols = attrs.size();
  std::vector<int32_t> order = shownorder(input);
  if (order.size() != cols) return "the columns shown are not the attributes";
  std::vector<size_t> position(cols);
  for (size_t p = 0; p < cols; ++p) position[static_cast<size_t>(order[p])] = p;
  std::vector<std::string> shownnames;
  for (std::string_view a : attrs) shownnames.push_back(modelshown(a));

  size_t k = std::find(lines.begin(), lines.end(), "initial tableau") - lines.begin();
  if (k == lines.size()) return "no initial tableau";
  ++k;
  Tableau built = buildtableau(input.decomposition, attrs);
  Dense start{rows, cols, cells(built)};
  Dense t;
  bool printed;
  if (!tableauat(lines, k, rows, order, start, t, printed)) return "initial tableau unreadable";
  if (t.cells != start.cells) return "initial tableau is not the one built";

  std::vector<std::string> echoes, names;
  std::vector<std::vector<int32_t>> lefts, rights;
  for (const Dependency& d : input.dependencies) {
    echoes.push_back(shownlistof(d.left) + "->" + shownlistof(d.right));
    NameList left;
    for (std::string_view n : d.left) {
      if (findind(attrs, n) >= 0 && findind(left, n) < 0) left.push_back(n);
    }
    names.push_back(shownlistof(left));
    lefts.push_back(modelcolumns(left, attrs));
    std::vector<int32_t> right;
    std::vector<bool> taken(cols, false);
    for (int32_t c : lefts.back()) taken[static_cast<size_t>(c)] = true;
    for (int32_t c : modelcolumns(d.right, attrs)) {
      if (!taken[static_cast<size_t>(c)]) right.push_back(c);
      taken[static_cast<size_t>(c)] = true;
    }
    std::sort(right.begin(), right.end(),
              [&](int32_t a, int32_t b) { return position[a] < position[b]; });
    rights.push_back(right);
  }
  int32_t full = -1;
  bool cut = false;  // the step lines end before the chase does
  for (; k < lines.size(); ++k) {
    const std::string& l = lines[k];
    if (l == "no dependency changes the tableau") break;
    if (l.compare(0, 4, "row ") == 0 && l.size() > 13 &&
        l.compare(l.size() - 9, 9, " is all a") == 0) {
      if (!parserow(l.substr(4, l.size() - 13), full)) return "unreadable: " + l;
      ++k;
      if (k == lines.size() || lines[k].compare(0, 7, "so for ") != 0) return "no reason";
      break;
    }
    if (l.compare(0, 6, "note: ") == 0 || l.compare(0, 5, "pass ") == 0) continue;
    if (l.compare(0, 1, "(") == 0 && l.size() > 25 &&
        l.compare(l.size() - 17, 17, "notes, not shown)") == 0) {
      continue;
    }
    if (!cut && l.find(" step") != std::string::npos &&
        l.find(", not shown (--steps all shows ") != std::string::npos) {
      cut = true;
      continue;
    }
    if (cut || l.compare(0, 2, "  ") != 0) return "unexpected line: " + l;
    // "  LEFT->RIGHT: rows I and J agree on NAMES (VALUES); COL: OLD becomes
    // NEW (row K); ...; and N more columns". Dependencies may be written
    // alike (an empty side and a side of one empty name): the step must be
    // justified by one of those.
    std::string bad = "unreadable step: " + l;
    bool done = false;
    for (size_t d = 0; d < echoes.size() && !done; ++d) {
      std::string head = "  " + echoes[d] + ": rows ";
      if (l.compare(0, head.size(), head) != 0) continue;
      size_t and_ = l.find(" and ", head.size());
      std::string agree = " agree on " + names[d] + " (";
      size_t on = and_ == std::string::npos ? and_ : l.find(agree, and_);
      int32_t i, j;
      if (on == std::string::npos || !parserow(l.substr(head.size(), and_ - head.size()), i) ||
          !parserow(l.substr(and_ + 5, on - and_ - 5), j)) {
        continue;
      }
      // The shared values, one per left name shown.
      size_t p = on + agree.size();
      std::vector<int32_t> values;
      size_t shown = std::min<size_t>(8, lefts[d].size());
      bool ok = true;
      for (size_t v = 0; ok && v < shown; ++v) {
        size_t end = l.find(v + 1 < shown ? ", " : ")", p);
        int32_t value;
        ok = end != std::string::npos && parsesymbol(l.substr(p, end - p), value);
        values.push_back(value);
        p = end + (v + 1 < shown ? 2 : 1);
      }
      if (!ok || l.compare(p, 2, "; ") != 0) continue;
      p += 2;
      // The columns listed, then those counted.
      size_t more = 0;
      std::string line = l;
      size_t tail = line.rfind("; and ");
      if (tail != std::string::npos && line.size() > tail + 14 &&
          line.compare(line.size() - 13, 13, " more columns") == 0) {
        int32_t n;
        if (parserow(line.substr(tail + 6, line.size() - 13 - tail - 6), n)) {
          more = static_cast<size_t>(n) + 1;
          line.erase(tail);
        }
      } else if (tail != std::string::npos &&
                 line.compare(tail, std::string::npos, "; and 1 more column") == 0) {
        // One column past the ten listed, in the singular.
        more = 1;
        line.erase(tail);
      }
      std::vector<Clause> clauses;
      if (!parseclauses(line, p, rights[d], 0, shownnames, clauses)) continue;
      bad = "";
      if (i >= j || static_cast<size_t>(j) >= rows) bad = "rows not ascending or out of range";
      auto cell = [&](int32_t r, int32_t c) {
        return t.cells[static_cast<size_t>(r) * cols + static_cast<size_t>(c)];
      };
      for (size_t v = 0; bad.empty() && v < lefts[d].size(); ++v) {
        int32_t c = lefts[d][v];
        if (cell(i, c) != cell(j, c)) bad = "rows do not agree";
        if (bad.empty() && v < values.size() && values[v] != cell(i, c)) {
          bad = "the values shown are not the rows' own";
        }
      }
      if (lefts[d].empty()) bad = "a dependency with no left column applied";
      // A step is whole: every right column the rows differ in, in the
      // order shown, the first ten listed and the rest counted.
      std::vector<int32_t> differ;
      for (int32_t c : rights[d]) {
        if (bad.empty() && cell(i, c) != cell(j, c)) differ.push_back(c);
      }
      if (bad.empty() && (differ.size() != clauses.size() + more || clauses.size() > 10 ||
                          (more > 0 && clauses.size() != 10))) {
        bad = "the step is not whole, or not bounded to ten columns";
      }
      // Made on t in place, column by column, each clause checked on its
      // own column as it stood; undone if the line is not this step.
      std::vector<std::pair<size_t, int32_t>> undo;
      for (size_t c = 0; bad.empty() && c < clauses.size(); ++c) {
        if (clauses[c].column != differ[c]) bad = "the columns listed are not the first changed";
        if (bad.empty()) bad = makeclause(t, i, j, clauses[c], undo);
      }
      for (size_t c = clauses.size(); bad.empty() && c < differ.size(); ++c) {
        int32_t vi = cell(i, differ[c]), vj = cell(j, differ[c]);
        for (int32_t r : holdersof(t, differ[c], std::max(vi, vj))) {
          size_t at = static_cast<size_t>(r) * cols + static_cast<size_t>(differ[c]);
          undo.emplace_back(at, t.cells[at]);
          t.cells[at] = std::min(vi, vj);
        }
      }
      if (!bad.empty()) {
        for (size_t u = undo.size(); u-- > 0;) t.cells[undo[u].first] = undo[u].second;
        bad += " in: " + l;
        continue;
      }
      done = true;
    }
    if (!done) return bad;
  }
  if (k == lines.size()) return "no end of the chase";
  ++k;
  if (k >= lines.size() || lines[k] != "final tableau") return "no final tableau";
  ++k;
  Dense final;
  // Unprinted, the final tableau is the fixpoint, unless the chase ended
  // early; only a printed one is read.
  Dense fast = start;
  if (cut && (k >= lines.size() || lines[k].compare(0, 3, "row") != 0)) {
    modelchase(fast, attrs, input.dependencies);
  }
  if (!tableauat(lines, k, rows, order, cut ? fast : t, final, printed)) {
    return "final tableau unreadable";
  }
  if (!printed && k < lines.size() && lines[k].compare(0, 4, "row ") == 0 &&
      lines[k].size() > 13 && lines[k].compare(lines[k].size() - 9, 9, " is all a") == 0) {
    ++k;
  }
  if (!cut && final.cells != t.cells) return "the steps do not lead to the final tableau";
  t = final;
  if (k >= lines.size()) return "no verdict";
  bool lossless = lines.back() == "verdict: lossless";
  if (!lossless && lines.back() != "verdict: lossy") return "the verdict is not the last line";
  if (lossless) {
    if (full < 0 || static_cast<size_t>(full) >= rows || cols == 0) return "no row named all a";
    for (size_t j = 0; j < cols; ++j) {
      if (t.cells[static_cast<size_t>(full) * cols + j] != 0) return "the row named is not all a";
    }
  } else {
    for (size_t d = 0; d < input.dependencies.size(); ++d) {
      if (lefts[d].empty()) continue;
      for (size_t i = 0; i < rows; ++i) {
        for (size_t r = i + 1; r < rows; ++r) {
          auto agree = [&](const std::vector<int32_t>& cs) {
            for (int32_t c : cs) {
              if (t.cells[i * cols + c] != t.cells[r * cols + c]) return false;
            }
            return true;
          };
          if (agree(lefts[d]) && !agree(rights[d])) return "a dependency fails in the final tableau";
        }
      }
    }
    if (rows > 0 && cols > 0 && printed) {
      // The counterexample's relation: the final tableau's distinct rows.
      std::vector<std::string> want;
      for (size_t i = 0; i < rows; ++i) {
        std::string tuple = "    (";
        for (size_t p = 0; p < cols; ++p) {
          tuple += (p ? ", " : "") + symbolof(t.cells[i * cols + static_cast<size_t>(order[p])]);
        }
        tuple += ")";
        if (std::find(want.begin(), want.end(), tuple) == want.end()) want.push_back(tuple);
      }
      size_t r = std::find_if(lines.begin() + static_cast<std::ptrdiff_t>(k), lines.end(),
                              [](const std::string& l) { return l.compare(0, 4, "  r(") == 0; }) -
                 lines.begin();
      if (r + want.size() >= lines.size() ||
          !std::equal(want.begin(), want.end(), lines.begin() + static_cast<std::ptrdiff_t>(r + 1))) {
        return "the counterexample's relation is not the final tableau";
      }
    }
  }
  chase(built, attrs, input.dependencies);
  if (lossless != islossless(built)) return "the verdict is not the tool's";
  return "";
}

}  // namespace lossless
