// What happened in the chase, gathered once for every writer. The chase
// runs pass by pass; the steps of one dependency on one pair of rows make a
// line, its columns in the order shown. Before it: the input as shown and
// the notes on how it was read; after it: the final tableau and, when
// lossy, the counterexample. No sentence is made here.

#include "explain/gather.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "chase/chase.h"
#include "chase/names.h"
#include "chase/tableau.h"
#include "explain/bounded.h"
#include "explain/checks.h"
#include "explain/model.h"
#include "explain/visible.h"

namespace lossless {

namespace {

// Notes kept in all, and tuples listed per projection.
const size_t NOTES = 1000;
const size_t TUPLES = 20;

// The names of side that are attributes, in the side's order, as the test
// reads the side; with once, each name once.
NameList attributenames(const NameList& side, const NameList& attributes, bool once = false) {
  // Each name's column with its place, sorted by column, finds the first
  // place of each column: a side of many names costs a sort, not a scan
  // of the names kept for every name.
  std::vector<std::pair<int32_t, size_t>> placed;
  for (size_t k = 0; k < side.size(); ++k) {
    int32_t c = findcolumn(attributes, side[k]);
    if (c >= 0) placed.push_back({c, k});
  }
  std::vector<bool> keep(side.size(), false);
  if (once) {
    std::sort(placed.begin(), placed.end());
    for (size_t k = 0; k < placed.size(); ++k) {
      if (k == 0 || placed[k].first != placed[k - 1].first) keep[placed[k].second] = true;
    }
  } else {
    for (const auto& p : placed) keep[p.second] = true;
  }
  NameList names;
  for (size_t k = 0; k < side.size(); ++k) {
    if (keep[k]) names.push_back(side[k]);
  }
  return names;
}

// The columns of names, each an attribute, in the same order.
std::vector<int32_t> columnsof(const NameList& names, const NameList& attributes) {
  std::vector<int32_t> cols;
  for (std::string_view n : names) cols.push_back(findcolumn(attributes, n));
  return cols;
}

Shown shownof(const Input& input, size_t rows, size_t cols) {
  Shown s;
  s.rows = rows;
  s.cols = cols;
  std::vector<bool> seen(cols, false);
  for (const NameList& schema : input.decomposition) {
    for (std::string_view n : schema) {
      int32_t c = findcolumn(input.attributes, n);
      if (seen[static_cast<size_t>(c)]) continue;
      seen[static_cast<size_t>(c)] = true;
      s.order.push_back(c);
    }
  }
  for (std::string_view a : input.attributes) s.names.push_back(shownname(a));
  for (const Dependency& d : input.dependencies) {
    s.echoes.push_back(showndependency(d));
    NameList left = attributenames(d.left, input.attributes, true);
    s.lefts.push_back(shownlist(left));
    s.leftcols.push_back(columnsof(left, input.attributes));
  }
  s.leftcols.shrink();
  s.printable = rows <= MAXROWS && cols <= MAXCOLS;
  s.repeated = rows <= REPEATED && cols <= REPEATED;
  if (s.printable) {
    for (const NameList& schema : input.decomposition) {
      s.schemas.push_back(shownlist(schema, MAXCOLS));
    }
  }
  return s;
}

// Says how the input was read where that may differ from what was meant:
// marks of the file, names that are no UTF-8 or differ only in letter
// case, a dependency read as a schema, names in no schema, an empty side.
void notes(const Input& input, const FileFacts& file, Opening& opening) {
  auto add = [&opening](Note n) {
    if (opening.notes.size() < NOTES) {
      opening.notes.push_back(std::move(n));
    } else {
      ++opening.morenotes;
    }
  };
  Note note;
  if (file.bom) add(note);
  note.kind = Note::Kind::cronly;
  if (file.cronly) add(note);
  bool codepage = false;
  for (std::string_view a : input.attributes) codepage = codepage || hasinvalidutf8(a);
  for (const Dependency& d : input.dependencies) {
    for (const NameList* side : {&d.left, &d.right}) {
      for (std::string_view n : *side) codepage = codepage || hasinvalidutf8(n);
    }
  }
  note.kind = Note::Kind::codepage;
  if (codepage) add(note);
  // Attributes that differ only in letter case, grouped in the order of
  // their first.
  std::unordered_map<std::string, size_t> folded;
  std::vector<std::vector<std::string_view>> cases;
  for (std::string_view a : input.attributes) {
    std::string key(a);
    for (char& c : key) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    auto [at, added] = folded.emplace(std::move(key), cases.size());
    if (added) cases.emplace_back();
    cases[at->second].push_back(a);
  }
  for (const std::vector<std::string_view>& group : cases) {
    if (group.size() < 2) continue;
    note = Note();
    note.kind = Note::Kind::samecase;
    for (size_t k = 0; k < group.size() && k < LISTNAMES; ++k) {
      note.unknown.push_back(shownname(group[k]));
    }
    note.count = group.size();
    add(note);
  }
  for (size_t i = 0; i < input.decomposition.size(); ++i) {
    for (std::string_view n : input.decomposition[i]) {
      if (n.find("->") == std::string::npos) continue;
      note = Note();
      note.kind = Note::Kind::arrow;
      note.schema = i;
      note.name = shownname(n);
      add(note);
      break;
    }
  }
  for (size_t k = 0; k < input.dependencies.size(); ++k) {
    const Dependency& d = input.dependencies[k];
    note = Note();
    note.dependency = opening.shown.echoes[k];
    if (d.left.empty()) {
      note.kind = Note::Kind::noleft;
      add(note);
      continue;
    }
    std::unordered_set<std::string_view> seen;
    bool leftlost = false;
    for (const NameList* side : {&d.left, &d.right}) {
      for (std::string_view n : *side) {
        if (findcolumn(input.attributes, n) >= 0) continue;
        leftlost = leftlost || side == &d.left;
        if (n.empty()) {
          note.emptyname = true;
        } else if (seen.insert(n).second && note.count++ < LISTNAMES) {
          note.unknown.push_back(shownname(n));
        }
      }
    }
    NameList l = attributenames(d.left, input.attributes);
    NameList r = attributenames(d.right, input.attributes);
    // "A -> " shows as "A->" does, and says the same.
    if (note.count == 0 && (!note.emptyname || (!leftlost && r.empty()))) {
      note.kind = Note::Kind::noright;
      if (r.empty()) add(note);
      continue;
    }
    note.kind = Note::Kind::unknown;
    if (l.empty()) {
      note.remains = Note::Remains::never;
    } else if (r.empty()) {
      note.remains = Note::Remains::nothing;
    } else {
      note.remains = Note::Remains::applied;
      note.applied = shownlist(l) + "->" + shownlist(r);
      note.stronger = leftlost;
    }
    add(note);
  }
}

// The values of the row at values in cols, as one key.
std::string tuplekey(const int32_t* values, const std::vector<int32_t>& cols) {
  std::string key;
  for (int32_t c : cols) key.append(reinterpret_cast<const char*>(&values[c]), sizeof(int32_t));
  return key;
}

Counterexample counterexampleof(const Input& input, const Shown& shown,
                                const std::vector<int32_t>& cells) {
  Counterexample ce;
  std::vector<int32_t> all(shown.cols);
  for (size_t c = 0; c < shown.cols; ++c) all[c] = static_cast<int32_t>(c);
  std::unordered_map<std::string, size_t> seen;  // a tuple's key -> its number
  for (size_t i = 0; i < shown.rows; ++i) {
    auto [at, added] = seen.emplace(tuplekey(cells.data() + i * shown.cols, all), ce.relation.size());
    if (added) {
      ce.relation.push_back(i);
      ce.rowsof.emplace_back();
    }
    ce.rowsof[at->second].push_back(i);
  }
  for (size_t i = 0; i < shown.rows; ++i) {
    Counterexample::Projection p;
    p.columns = columnsof(attributenames(input.decomposition[i], input.attributes, true),
                          input.attributes);
    seen.clear();
    for (size_t r = 0; r < shown.rows; ++r) {
      auto [at, added] = seen.emplace(tuplekey(cells.data() + r * shown.cols, p.columns), p.count);
      if (added && p.rows.size() < TUPLES) {
        p.rows.push_back(r);
        p.rowsof.emplace_back();
      }
      if (added) ++p.count;
      if (at->second < p.rowsof.size()) p.rowsof[at->second].push_back(r);
    }
    ce.projections.push_back(std::move(p));
  }
  return ce;
}

class Gatherer : public ChaseListener {
 public:
  Gatherer(std::vector<Channel>& channels, const Shown& shown, const Tableau& tableau)
      : channels_(channels), shown_(shown), tableau_(tableau), position_(shown.cols, -1) {
    for (size_t p = 0; p < shown.order.size(); ++p) {
      position_[static_cast<size_t>(shown.order[p])] = static_cast<int32_t>(p);
    }
    for (const Channel& c : channels) shownbound_ = std::max(shownbound_, c.bound());
  }

  void pass(size_t number) override {
    closeline();
    passes_ = number;
  }

  void step(const Step& s) override {
    int32_t first = std::min(s.newrow, s.oldrow), second = std::max(s.newrow, s.oldrow);
    if (open_ && (current_.dependency != s.dependency || current_.first != first ||
                  current_.second != second)) {
      closeline();
    }
    if (!open_) {
      open_ = true;
      current_.dependency = s.dependency;
      current_.first = first;
      current_.second = second;
      current_.clauses.clear();
      current_.values.clear();
      // The values the rows share on the left: the line changes only right
      // columns the rows differ in, none of them on the left.
      ColumnRun left = shown_.leftcols[s.dependency];
      for (size_t k = 0; k < left.size() && k < LISTNAMES && lines_ < shownbound_; ++k) {
        current_.values.push_back(
            tableau_.cell(static_cast<size_t>(first), static_cast<size_t>(left[k])));
      }
    }
    // Past the lines shown, the steps are only counted.
    if (lines_ >= shownbound_) return;
    // A repeated tableau takes every row of a change.
    size_t keep = shown_.repeated ? s.rows.size() : std::min(LISTED, s.rows.size());
    current_.clauses.push_back({s.column, s.oldvalue, s.newvalue,
                                std::vector<int32_t>(s.rows.begin(), s.rows.begin() + keep),
                                s.rows.size()});
  }

  // The pass order is kept while lines are shown, and to the end when the
  // final tableau is (so that it is the one every step would lead to).
  bool inorder() const override { return shown_.printable || lines_ < shownbound_; }
  void reordered() override { reordered_ = true; }
  bool listrows() const override { return lines_ < shownbound_; }
  bool counting() const override { return lines_ >= shownbound_; }
  void counted(size_t lines) override {
    closeline();
    lines_ += lines;
    for (Channel& c : channels_) c.unshown(passes_, lines);
  }

  // The last line, once the chase is done.
  void closeline() {
    if (!open_) return;
    open_ = false;
    ++lines_;
    if (lines_ > shownbound_) {
      for (Channel& c : channels_) c.unshown(passes_, 1);
      return;
    }
    std::sort(current_.clauses.begin(), current_.clauses.end(),
              [this](const StepLine::Clause& a, const StepLine::Clause& b) {
                return position_[static_cast<size_t>(a.column)] <
                       position_[static_cast<size_t>(b.column)];
              });
    for (Channel& c : channels_) c.step(passes_, current_);
    // A channel may have stopped short of its bound (its output full).
    shownbound_ = 0;
    for (const Channel& c : channels_) shownbound_ = std::max(shownbound_, c.bound());
  }

  void tell(Ending& ending) const {
    ending.steps = lines_;
    ending.passes = passes_;
    ending.reordered = reordered_;
  }

 private:
  std::vector<Channel>& channels_;
  const Shown& shown_;
  const Tableau& tableau_;
  std::vector<int32_t> position_;  // column -> shown position
  size_t shownbound_ = 0;          // the greatest bound of a channel
  StepLine current_;
  bool open_ = false;
  size_t lines_ = 0;   // made so far
  size_t passes_ = 0;  // the pass under way
  bool reordered_ = false;
};

}  // namespace

bool gather(const Input& input, const FileFacts& file, std::vector<Channel>& channels,
            const Sections& shown, const Sections& computed, bool inputlines,
            const std::function<void(bool lossless)>& decided) {
  Tableau tableau = buildtableau(input.decomposition, input.attributes);
  Opening opening;
  opening.dependencies = input.dependencies.size();
  opening.shown = shownof(input, tableau.rows(), tableau.cols());
  if (opening.shown.printable) opening.cells = cells(tableau);
  notes(input, file, opening);
  opening.sections = shown;
  for (Channel& c : channels) c.begin(opening);

  Gatherer gatherer(channels, opening.shown, tableau);
  ChaseOptions o;
  o.order = ChaseOrder::passbypass;
  o.listener = &gatherer;
  chase(tableau, input.attributes, input.dependencies, o);
  gatherer.closeline();

  Ending ending;
  gatherer.tell(ending);
  ending.lossless = islossless(tableau);
  if (decided) decided(ending.lossless);
  ending.fullrow = tableau.fullrow();
  if (opening.shown.printable) ending.cells = cells(tableau);
  if (!ending.lossless && opening.shown.printable && tableau.rows() > 0 && tableau.cols() > 0) {
    ending.counterexample = counterexampleof(input, opening.shown, ending.cells);
  }
  // The checks chase tableaux of their own: this one's memory is theirs.
  tableau = Tableau();
  ending.checks = gatherchecks(input, ending.lossless, computed, opening.shown.order, inputlines);
  for (Channel& c : channels) c.end(ending);
  return ending.lossless;
}

}  // namespace lossless
