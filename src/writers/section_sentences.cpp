// The exercise's sections in words: each check's working as a textbook
// shows it, then its answer. Sets of attributes are written in the order
// of the tableau's columns, cut to their first names.

#include "writers/section_sentences.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "chase/hashing.h"
#include "checks/minimalrepairs.h"

namespace lossless {

namespace {

// A set shows at most this many names, and stops adding them once its
// names take this many bytes.
const size_t NAMES = 20;
// The size is tested before a name is added, so a set can run past the limit by one name, and a
// first name is written however long it is.
const size_t NAMEBYTES = 300;
// An answer lists items (keys, dependencies) while it stays this short.
const size_t ANSWERBYTES = 600;
// The dependencies whose growth is written, the schemas taken written per
// dependency, the keys, schemas and lost dependencies listed, and the
// dependencies of a closure written.
const size_t WRITTEN = 50;
// Counted over all the passes of one dependency, not per pass: with 5 distinct schemas, the 12
// lines are passes 1 and 2 and the first two schemas of pass 3.
const size_t TRIED = 12;
// Must stay at or below WRITTEN, since synthesis() indexes the groups of the cover, of which at
// most WRITTEN are kept, with a counter bounded only by this.
const size_t LISTS = 20;
const size_t CLOSURESTEPS = 10;

// A hash of a set of columns and its equality, for grouping many lines'
// sides by their columns without ordering or copying them.
struct ColumnsHash {
  // The hash runs over the columns in the order they stand, as the equality below compares them,
  // so two sides fall together only when they list the same columns in the same order. The length
  // is the starting value, which gives an empty side a hash as well.
  size_t operator()(const std::vector<int32_t>* columns) const {
    uint64_t h = columns->size();
    for (int32_t c : *columns) h = mixhash(h ^ static_cast<uint32_t>(c));
    return static_cast<size_t>(h);
  }
};
// Compares what the pointers point to, so two separate vectors with equal contents are one key.
// The map holds only the pointers, and the vectors must outlive it and stay unchanged meanwhile.
struct SameColumns {
  bool operator()(const std::vector<int32_t>* a, const std::vector<int32_t>* b) const {
    return *a == *b;
  }
};

// The second level of a section's lines.
const char* const INDENT = "  ";

// Turns the finished checks into lines and an answer, one method per section. It keeps references
// to what it is given and changes none of it, so the ending, the shown names and the words must
// outlive it, and the sections can be asked for in any order.
class Sentences {
 public:
  // position_ is the inverse of shown.order: an order of {2, 0, 1} gives the positions {1, 2, 0},
  // so that column 2 sorts first. The columns in the order must be below shown.cols, as they index
  // the vector directly.
  Sentences(const Ending& ending, const Shown& shown, const Words& words)
      : ending_(ending), checks_(ending.checks), shown_(shown), words_(words),
        position_(shown.cols, 0) {
    for (size_t p = 0; p < shown.order.size(); ++p) {
      position_[static_cast<size_t>(shown.order[p])] = p;
    }
  }

  // {A, B}, or (A, B) for a schema.
  std::string set(const std::vector<int32_t>& columns, bool schema = false) const {
    // An empty set gets its own sign instead of empty braces, while an empty schema keeps its
    // parentheses.
    if (columns.empty()) return schema ? "()" : "∅";
    std::vector<int32_t> sorted = ordered(columns);
    std::string s = schema ? "(" : "{";
    size_t k = 0;
    for (; k < sorted.size(); ++k) {
      // The test for k > 0 lets the first name through whatever its length, so a set that isn't
      // empty never shows only a count. Of 25 short names, 20 are written and andmore gets 5.
      if (k > 0 && (k == NAMES || s.size() >= NAMEBYTES)) break;
      if (k) s += ", ";
      s += shown_.names[static_cast<size_t>(sorted[k])];
    }
    if (k < sorted.size()) s += words_.andmore(sorted.size() - k);
    return s + (schema ? ")" : "}");
  }

  // Schema i as written, when the schemas are shown.
  std::string schemanames(size_t schema) const {
    // An empty string tells the wording that there are no names to show, either because the
    // schemas aren't printable or because the index lies past those shown.
    return shown_.printable && schema < shown_.schemas.size() ? shown_.schemas[schema] : "";
  }

  // The name of the set the preservation test grows: a letter that is no
  // attribute's name, so that "{Z} ⊆ H" never reads as an attribute.
  std::string growingset() const {
    // The first free letter is taken, in this order: with attributes named H and T the set is
    // called U. The caller picks it once and passes it on, so all lines of the section use the
    // same name.
    for (const char* letter : {"H", "T", "U", "V", "G", "K", "L", "M", "N", "P", "Q"}) {
      if (std::find(shown_.names.begin(), shown_.names.end(), letter) == shown_.names.end()) {
        return letter;
      }
    }
    // Reached only when all the letters above are attributes. It ends because the names are finite
    // in number, so some H1, H2 and so on is free.
    for (size_t n = 1;; ++n) {
      std::string letter = "H" + std::to_string(n);
      if (std::find(shown_.names.begin(), shown_.names.end(), letter) == shown_.names.end()) {
        return letter;
      }
    }
  }

  void leftout(SectionText& t) const {
    if (checks_.leftout.empty()) return;
    std::vector<std::string> out;
    // The lines left out are shown by their echoes up to LISTS, and the remainder is passed as a
    // number: 23 of them give 20 echoes and a count of 3.
    for (size_t k = 0; k < checks_.leftout.size() && k < LISTS; ++k) {
      out.push_back(shown_.echoes[checks_.leftout[k]]);
    }
    t.lines.push_back(words_.leftout(out, checks_.leftout.size() - out.size()));
  }

  // The passes of the test by hand for dependency k: every distinct schema
  // in input order, pass after pass, the first TRIED of them written. The
  // core lists only the schemas that grew the set; the others add nothing,
  // and their H ∩ S is H's as it stood.
  void passes(SectionText& t, size_t k, const std::string& h) const {
    // The preservation results and the dependencies checked run in parallel, so k indexes both. It
    // isn't the number of the input line, which d.dependency holds.
    const DependencyPreservation& d = checks_.preservation.dependencies[k];
    const ColumnDependency& cd = checks_.dependencies[k];
    const std::vector<size_t>& distinct = checks_.distinct;
    // With nothing on the right to reach, or no schema to try, there is no pass to show. The
    // caller still writes the verdict.
    if (cd.right.empty() || distinct.empty()) return;
    // From the counts, as the growth kept may be cut short.
    size_t last = d.growths == 0 ? 0 : d.lastround;
    // A preserved one stops at the schema that completed it; a lost one
    // after a whole pass that adds nothing.
    size_t count = d.preserved ? last : last + 1;
    // The set is kept twice: inz answers whether a column is in it at once, and z is the list that
    // gets written. Both start as the left side and must grow together.
    std::vector<uint8_t> inz(shown_.cols, 0);
    std::vector<int32_t> z = cd.left;
    for (int32_t c : z) inz[static_cast<size_t>(c)] = 1;
    size_t g = 0, written = 0;
    for (size_t pass = 1; pass <= count; ++pass) {
      for (size_t place = 0; place < distinct.size(); ++place) {
        size_t schema = distinct[place];
        // g points at the next growth not yet written. The growths have to be stored in the order
        // of this walk, by pass and then by schema, or one would be skipped and block all those
        // after it.
        bool grows = g < d.growth.size() && d.growth[g].round == pass &&
                     d.growth[g].schema == schema;
        if (written == TRIED) {
          // The rest only counted: whole passes, and the last one up to
          // the schema that completed the dependency.
          size_t total = (count - 1) * distinct.size() +
                         (d.preserved ? placeof(d.lastschema) + 1 : distinct.size());
          // The visits already written, which is TRIED here. For a lost dependency with 5 schemas
          // and 3 passes, the stop comes at pass 3, place 2: done is 2 * 5 + 2 = 12 of 15, so 3
          // are left. Were it preserved by the schema at place 3, the total would be 2 * 5 + 4 =
          // 14, leaving 2.
          size_t done = (pass - 1) * distinct.size() + place;
          t.lines.push_back(INDENT + words_.moretried(total - done, d.growths - g, h));
          return;
        }
        ++written;
        if (grows) {
          const PreservationGrowth& growth = d.growth[g++];
          // The flags are updated before the next schema is looked at, because a column gained
          // here already counts for the later schemas of the same pass.
          for (int32_t c : growth.added) inz[static_cast<size_t>(c)] = 1;
          z.insert(z.end(), growth.added.begin(), growth.added.end());
          t.lines.push_back(INDENT + words_.tried(pass, schema + 1, schemanames(schema), h,
                                                  set(growth.common), set(growth.added), set(z)));
          // The last growth completed a preserved dependency, so the schemas after it in this pass
          // were not needed and aren't written.
          if (d.preserved && g == d.growths) return;
          continue;
        }
        std::vector<int32_t> common;
        // A schema that adds nothing has no stored intersection, so it is worked out here from the
        // set as it stands at this point of the pass.
        for (int32_t c : checks_.schemas[schema]) {
          if (inz[static_cast<size_t>(c)]) common.push_back(c);
        }
        t.lines.push_back(INDENT + words_.tried(pass, schema + 1, schemanames(schema), h,
                                                set(common), "", ""));
      }
    }
  }

  // Schema's place among the distinct schemas.
  size_t placeof(size_t schema) const {
    // A binary search, which relies on the distinct schemas being in ascending order and on the
    // schema being one of them. Among {0, 2, 5}, schema 5 is at place 2.
    return static_cast<size_t>(
        std::lower_bound(checks_.distinct.begin(), checks_.distinct.end(), schema) -
        checks_.distinct.begin());
  }

  // Each dependency gets its starting set, its passes and its verdict, and a lost one also the
  // pair of tuples that shows the loss. The answer is then taken from the core's list of lost
  // dependencies, not from the lines written, so cutting the lines doesn't change it.
  SectionText preservation() const {
    const Preservation& p = checks_.preservation;
    SectionText t{"preservation", words_.preservationheading, {}, ""};
    std::string h = growingset();
    t.lines.push_back(words_.preservationmethod(h));
    leftout(t);
    size_t kept = 0, lost = 0, undecided = 0;
    for (size_t k = 0; k < p.dependencies.size(); ++k) {
      const DependencyPreservation& d = p.dependencies[k];
      // Past the written ones a dependency is only tallied. Whether it was decided is asked first,
      // as preserved says nothing about one that was not.
      if (k >= WRITTEN) {
        if (!d.decided) ++undecided;
        else if (d.preserved) ++kept;
        else ++lost;
        continue;
      }
      const ColumnDependency& cd = checks_.dependencies[k];
      t.lines.push_back(words_.growthstart(shown_.echoes[d.dependency], h, set(cd.left)));
      if (!d.decided) {
        t.lines.push_back(INDENT + std::string(words_.undecided));
        continue;
      }
      passes(t, k, h);
      if (d.preserved) {
        // The right side shown comes from rights, while the passes and the missing columns go by
        // cd.right. Either can be empty, and both facts are handed over so that the sentence can
        // differ.
        ColumnRun run = checks_.rights[k];
        std::vector<int32_t> right(run.begin(), run.end());
        t.lines.push_back(INDENT + words_.preserved(set(right), h, cd.right.empty(), right.empty()));
        continue;
      }
      std::vector<int32_t> missing;
      for (int32_t c : cd.right) {
        // The columns reached must be in ascending order for this search. With {1, 3} on the right
        // and {0, 1, 2} reached, the missing set is {3}.
        if (!std::binary_search(d.reached.begin(), d.reached.end(), c)) missing.push_back(c);
      }
      t.lines.push_back(INDENT + words_.lost(set(missing), h, d.growths > 0));
      t.lines.push_back(INDENT + words_.witness(set(d.reached), h, set(cd.left), set(missing)));
      // The tuples have a value for every column and are not cut, so they are written only when
      // the columns are few enough for a set to name them all.
      if (shown_.cols <= NAMES) t.lines.push_back(INDENT + witnesstuples(d.reached));
    }
    if (p.dependencies.size() > WRITTEN) {
      t.lines.push_back(
          words_.moredependencies(p.dependencies.size() - WRITTEN, kept, lost, undecided));
    }
    std::vector<std::string> lostnames;
    size_t bytes = 0;
    // The first lost dependency is listed however long it is. After it the size so far decides, so
    // the list can pass ANSWERBYTES by its last item. The same pattern bounds the other answers.
    for (size_t k = 0; k < p.lost.size() && k < LISTS && (k == 0 || bytes < ANSWERBYTES); ++k) {
      lostnames.push_back(words_.numbered(shown_.echoes[p.lost[k]], p.lost[k] + 1));
      bytes += lostnames.back().size();
    }
    size_t decided = 0;
    for (const DependencyPreservation& d : p.dependencies) decided += d.decided ? 1 : 0;
    // One lost dependency settles the answer even when others stayed undecided, so this is asked
    // before completeness. Only when none is lost does an unfinished test lead to an answer that
    // it stopped.
    if (!p.lost.empty()) {
      t.answer = words_.notpreserved(lostnames, p.lost.size() - lostnames.size());
    } else if (!p.complete) {
      t.answer = words_.preservationstopped(decided, p.dependencies.size(), lostnames, 0);
    } else {
      t.answer = words_.allpreserved;
    }
    return t;
  }

  // Writes the statement of the rule first, then either why it doesn't apply, ending there, or the
  // common columns, their closure step by step, and the two differences that the closure is held
  // against.
  SectionText rule() const {
    const TwoSchemaRule& r = checks_.rule;
    SectionText t{"rule", words_.ruleheading, {}, ""};
    t.lines.push_back(words_.rulestatement);
    if (!r.applies) {
      t.lines.push_back(words_.rulenotfor(shown_.rows, checks_.distinct.size()));
      t.answer = words_.rulenotapplies;
      return t;
    }
    // The rule can apply with more than two rows when only two distinct schemas are among them.
    // The line then tells which two rows stand for them, counted from 1.
    if (shown_.rows != 2) t.lines.push_back(words_.ruledistinct(shown_.rows, r.first + 1, r.second + 1));
    t.lines.push_back(words_.rulecommon(set(r.common), set(r.closure.columns)));
    const std::vector<ClosureStep>& steps = r.closure.steps;
    // Only the first steps are spelled out: of 13, 10 are written and 3 counted. The whole closure
    // is already on the line above, so no result is lost by the cut.
    for (size_t k = 0; k < steps.size() && k < CLOSURESTEPS; ++k) {
      t.lines.push_back(INDENT +
                        words_.rulestep(shown_.echoes[steps[k].dependency], set(steps[k].added)));
    }
    if (steps.size() > CLOSURESTEPS) {
      t.lines.push_back(INDENT + words_.moreclosuresteps(steps.size() - CLOSURESTEPS));
    }
    // The flag chooses the side: true for what only the first schema has, false for what only the
    // second has. Each is passed with whether the closure holds it.
    t.lines.push_back(words_.ruledifference(true, set(r.onlyfirst), r.holdsfirst));
    t.lines.push_back(words_.ruledifference(false, set(r.onlysecond), r.holdssecond));
    t.answer = words_.ruleanswer(r.lossless);
    return t;
  }

  SectionText keys() const {
    const KeySearch& k = checks_.keys;
    SectionText t{"keys", words_.keysheading, {}, ""};
    if (shown_.cols == 0) {
      t.lines.push_back(words_.keysnoattributes);
    } else {
      // The full relation is built as a set, so it is ordered and cut like any other set of
      // columns.
      std::vector<int32_t> all;
      for (size_t c = 0; c < shown_.cols; ++c) all.push_back(static_cast<int32_t>(c));
      t.lines.push_back(words_.keysrelation(set(all)));
    }
    leftout(t);
    if (!k.prime.empty()) t.lines.push_back(words_.keysinevery(set(k.prime)));
    if (!k.nonkey.empty()) t.lines.push_back(words_.keysinnone(set(k.nonkey)));
    t.lines.push_back(words_.keysfound(k.keys.size(), k.complete));
    std::vector<std::string> listed;  // for the answer, while it stays short
    size_t bytes = 0;
    for (size_t i = 0; i < k.keys.size() && i < LISTS; ++i) {
      std::string key = set(k.keys[i]);
      // Without columns the only candidate is the empty set. It has no smaller part to test, so
      // the key stands alone on its line.
      if (shown_.cols == 0) {
        t.lines.push_back(INDENT + words_.key(i + 1, key));
      } else if (i == 0 && !k.firstminimal) {
        // Not made minimal within the bound: a superkey, no claim on its parts.
        t.lines.push_back(INDENT + words_.superkey(i + 1, key));
      } else {
        t.lines.push_back(INDENT + words_.key(i + 1, key));
        const std::vector<int32_t>& columns = k.keys[i];
        // Parts may have been worked out for fewer keys than were found. A key without them gets 0
        // here, and all its parts are then counted in the line after the loop.
        size_t parts = i < checks_.keyparts.size() ? checks_.keyparts[i].size() : 0;
        // Entry drop of keyparts belongs to the key without its column at that index, so the two
        // must keep the same order. For a key {0, 1, 2}, drop 1 shows the part {0, 2} with the
        // closure stored at 1.
        for (size_t drop = 0; drop < parts; ++drop) {
          std::vector<int32_t> part;
          for (size_t c = 0; c < columns.size(); ++c) {
            if (c != drop) part.push_back(columns[c]);
          }
          t.lines.push_back(INDENT + std::string(INDENT) +
                            words_.keypart(set(part), set(checks_.keyparts[i][drop])));
        }
        if (columns.size() > parts) {
          t.lines.push_back(INDENT + std::string(INDENT) + words_.morekeyparts(columns.size() - parts));
        }
      }
      // The key's own lines are already written at this point. Only the answer stops taking keys
      // once it is long enough, though it takes the first in any case.
      if (i > 0 && bytes >= ANSWERBYTES) continue;
      bytes += key.size();
      listed.push_back(std::move(key));
    }
    if (!k.firstminimal) t.lines.push_back(INDENT + std::string(words_.firstnotminimal));
    if (k.keys.size() > LISTS) t.lines.push_back(INDENT + words_.morekeys(k.keys.size() - LISTS));
    // Two remainders are kept because the lines and the answer cut differently: the lines after 20
    // schemas, the answer after 20 holders. If all of 25 schemas but the first hold a key, the
    // answer lists 2 to 21 and counts 4 more, while the lines count 5 holders past schema 20.
    std::vector<size_t> holding;
    size_t moreholding = 0, restholding = 0;
    for (size_t i = 0; i < k.schemaholdskey.size(); ++i) {
      bool holds = k.schemaholdskey[i];
      if (i < LISTS) t.lines.push_back(words_.schemakey(i + 1, schemanames(i), holds));
      if (i >= LISTS && holds) ++restholding;
      if (!holds) continue;
      if (holding.size() < LISTS) holding.push_back(i + 1);
      else ++moreholding;
    }
    if (k.schemaholdskey.size() > LISTS) {
      t.lines.push_back(words_.moreschemakeys(k.schemaholdskey.size() - LISTS, restholding));
    }
    if (!k.schemasdecided) t.lines.push_back(words_.schemasundecided);
    t.answer = words_.keysanswer(listed, k.keys.size() - listed.size(), k.complete, holding,
                                 moreholding);
    return t;
  }

  // Has three ways out, in this order: a lossless decomposition needs no repair, an impossible one
  // gets only that sentence, and otherwise the schema to add is written with what is known of it.
  // The left-out dependencies are named only when the decomposition is lossy.
  SectionText repair() const {
    const Repair& r = checks_.repair;
    SectionText t{"repair", words_.repairheading, {}, ""};
    if (ending_.lossless) {
      t.lines.push_back(words_.norepair);
      t.answer = words_.norepairanswer;
      return t;
    }
    leftout(t);
    if (!r.possible) {
      t.lines.push_back(words_.norepairpossible);
      t.answer = words_.notpossibleanswer;
      return t;
    }
    std::string schema = set(r.schema, true);
    t.lines.push_back(words_.repairadd(schema));
    // A negative row means that there is none to point to. A row equal to the number of input rows
    // is one past the last, which is the added schema's own row, and the flag tells the wording
    // so.
    if (checks_.repairedrow >= 0) {
      size_t row = static_cast<size_t>(checks_.repairedrow);
      t.lines.push_back(INDENT + words_.repairrow(row + 1, row == shown_.rows));
    }
    t.lines.push_back(INDENT + words_.repairminimal(r.minimal));
    t.lines.push_back(INDENT + words_.repairkey(r.superkey, r.key, r.keydecided));
    // The bound is read from the default options of the search for other repairs instead of being
    // repeated here, so the sentence follows when that default changes.
    if (shown_.cols > MinimalRepairOptions().columns) {
      t.lines.push_back(INDENT + std::string(words_.norepairsought));
    } else {
      std::vector<std::string> others;
      for (size_t k = 0; k < checks_.otherrepairs.size() && k < LISTS; ++k) {
        others.push_back(set(checks_.otherrepairs[k], true));
      }
      t.lines.push_back(INDENT + words_.otherrepairs(others, checks_.otherrepairs.size() -
                                                                 others.size(),
                                                     checks_.othersknown));
    }
    // A schema that holds a key makes a preserving decomposition lossless;
    // this one is lossy, so it loses a dependency whenever one holds a key.
    const std::vector<bool>& holds = checks_.keys.schemaholdskey;
    // The search gives an index equal to the size when no schema holds a key, and the line is then
    // left out.
    size_t holding = std::find(holds.begin(), holds.end(), true) - holds.begin();
    if (holding < holds.size()) t.lines.push_back(words_.keynotenough(holding + 1, true));
    t.answer = words_.repairanswer(schema);
    return t;
  }

  // Follows the cover from the dependencies split to one attribute on the right, through the steps
  // that dropped something, to what remains grouped by left side. When the work stopped early the
  // groups are still written, after a line that says so.
  SectionText cover() const {
    const MinimalCover& m = checks_.cover;
    SectionText t{"cover", words_.coverheading, {}, ""};
    t.lines.push_back(words_.covermethod);
    leftoutline(t);
    std::vector<std::string> split;
    size_t units = 0;
    for (const ColumnDependency& d : checks_.dependencies) {
      for (int32_t r : d.right) {
        // Every unit is counted but only the first LISTS are built as text. A dependency with two
        // attributes on the right counts as two units, so A->B,C gives A->B and A->C.
        if (units++ < LISTS) split.push_back(arrow(d.left, {r}));
      }
    }
    if (units > 0) t.lines.push_back(words_.coversplit(split, units - split.size()));
    for (size_t k = 0; k < m.steps.size() && k < WRITTEN; ++k) {
      const CoverStep& step = m.steps[k];
      // A trivial step is told by its input line alone, and its left side isn't touched. The other
      // kinds read step.left through a pointer, which must be set for them.
      switch (step.kind) {
        case CoverStep::Kind::trivial:
          t.lines.push_back(INDENT + words_.covertrivial(shown_.echoes[step.line]));
          break;
        case CoverStep::Kind::extraneous: {
          // The left side without the attribute removed. It is written beside the stored closure,
          // which is what shows that the attribute wasn't needed.
          std::vector<int32_t> rest;
          for (int32_t c : *step.left) {
            if (c != step.removed) rest.push_back(c);
          }
          t.lines.push_back(INDENT + words_.coverextraneous(
                                         arrow(*step.left, {step.right}), name(step.removed),
                                         set(rest), set(step.closure), name(step.right)));
          break;
        }
        case CoverStep::Kind::repeated:
          t.lines.push_back(INDENT + words_.coverrepeated(arrow(*step.left, {step.right})));
          break;
        case CoverStep::Kind::redundant:
          t.lines.push_back(INDENT + words_.coverredundant(arrow(*step.left, {step.right}),
                                                           set(*step.left), set(step.closure),
                                                           name(step.right)));
          break;
      }
    }
    if (m.steps.size() > WRITTEN) {
      t.lines.push_back(INDENT + words_.morecoversteps(m.steps.size() - WRITTEN));
    }
    if (!m.complete) t.lines.push_back(words_.coverstopped);
    // Filled by covergroups with the number of all groups, while the vector it returns holds at
    // most WRITTEN. With 60 left sides, 50 groups are written and 10 counted.
    size_t count = 0;
    std::vector<std::string> groups = covergroups(m, count);
    if (!groups.empty()) {
      t.lines.push_back(words_.coverresult);
      for (const std::string& g : groups) t.lines.push_back(INDENT + g);
      if (count > groups.size()) t.lines.push_back(INDENT + words_.morecovergroups(count - groups.size()));
    }
    std::vector<std::string> listed;
    size_t bytes = 0;
    for (size_t k = 0; k < groups.size() && k < LISTS && (k == 0 || bytes < ANSWERBYTES); ++k) {
      listed.push_back(groups[k]);
      bytes += groups[k].size();
    }
    // The remainder is taken from the count of all groups, not from those returned, so groups that
    // were never built as text are included.
    t.answer = words_.coveranswer(listed, count - listed.size());
    return t;
  }

  SectionText normalforms() const {
    const NormalForms& f = checks_.normalforms;
    SectionText t{"normalforms", words_.formsheading, {}, ""};
    t.lines.push_back(words_.formsmethod);
    leftoutline(t);
    // Number 0 stands for the whole relation, and the schemas follow from 1, as in the other
    // sections.
    formlines(t, 0, f.relation);
    std::vector<size_t> numbers;
    std::vector<const char*> forms;
    size_t bytes = 0;
    for (size_t s = 0; s < f.schemas.size(); ++s) {
      if (s < LISTS) formlines(t, s + 1, f.schemas[s]);
      // Each form adds a flat 16 to the size, so 20 of them come to 320 and the limit of LISTS is
      // reached before ANSWERBYTES.
      if (s < LISTS && (s == 0 || bytes < ANSWERBYTES)) {
        numbers.push_back(s + 1);
        forms.push_back(formname(f.schemas[s].form));
        bytes += 16;
      }
    }
    if (f.schemas.size() > LISTS) t.lines.push_back(words_.moreforms(f.schemas.size() - LISTS));
    if (f.untested) t.lines.push_back(words_.formsstopped(f.untested));
    t.answer = words_.formsanswer(formname(f.relation.form), numbers, forms,
                                  f.schemas.size() - numbers.size(), f.complete);
    return t;
  }

  SectionText synthesis() const {
    const Synthesis& y = checks_.synthesis;
    SectionText t{"synthesis", words_.synthesisheading, {}, ""};
    t.lines.push_back(words_.synthesismethod);
    // Without attributes there is nothing to split, so the same sentence serves as line and
    // answer, and the code below never meets an empty relation.
    if (shown_.cols == 0) {
      t.lines.push_back(words_.nothingtodecompose);
      t.answer = words_.nothingtodecompose;
      return t;
    }
    leftoutline(t);
    if (!checks_.cover.complete) t.lines.push_back(words_.synthesiscoverstopped);
    size_t count = 0;
    std::vector<std::string> groups = covergroups(checks_.cover, count);
    // Schema k was made from group k of the cover, so both must come in the same order and number.
    for (size_t k = 0; k < y.made.size() && k < LISTS; ++k) {
      // A negative insideof means that the schema lies within no other. It becomes 0, and an index
      // becomes a number from 1, so index 0 is passed as 1.
      size_t inside = y.insideof[k] < 0 ? 0 : static_cast<size_t>(y.insideof[k]) + 1;
      t.lines.push_back(words_.synthesismade(groups[k], set(y.made[k], true), inside));
    }
    if (y.made.size() > LISTS) t.lines.push_back(words_.moredecomposed(y.made.size() - LISTS));
    if (!y.schemas.empty()) {
      size_t holder = 0;
      // An added key is the last schema of the result. When none was added, a schema should be
      // named that holds a key already, and if no known key lies within one, the line is left out.
      if (!y.keyadded) {
        // The first schema that holds a key, as the core found one.
        holder = keyholder(y.schemas);
      }
      if (y.keyadded || holder) {
        t.lines.push_back(words_.synthesiskey(y.keyadded, set(y.schemas.back()), holder));
      }
    }
    decompositionlines(t, y.schemas, y.lossless, y.preservation);
    // The remainder is the number of schemas less those that schemalist returns for the same
    // input, so the two always add up to the whole.
    t.answer = words_.synthesisanswer(schemalist(y.schemas), y.schemas.size() - answercount(y.schemas),
                                      y.lossless, y.preservation.preserved);
    return t;
  }

  SectionText bcnf() const {
    const BcnfDecomposition& b = checks_.bcnf;
    SectionText t{"bcnf", words_.bcnfheading, {}, ""};
    t.lines.push_back(words_.bcnfmethod);
    if (shown_.cols == 0) {
      t.lines.push_back(words_.nothingtodecompose);
      t.answer = words_.nothingtodecompose;
      return t;
    }
    leftoutline(t);
    size_t written = 0;
    // Node 0 is the root, and the walk from it reaches the others. Afterwards written holds the
    // number of nodes visited, which can exceed WRITTEN, and the next line tells the difference.
    if (!b.nodes.empty()) bcnfnode(t, b, 0, 0, written);
    if (written > WRITTEN) t.lines.push_back(INDENT + words_.morenodes(written - WRITTEN));
    decompositionlines(t, b.schemas, b.lossless, b.preservation);
    std::vector<std::string> lost;
    size_t bytes = 0;
    for (size_t k = 0; k < b.preservation.lost.size() && k < LISTS && (k == 0 || bytes < ANSWERBYTES); ++k) {
      lost.push_back(shown_.echoes[b.preservation.lost[k]]);
      bytes += lost.back().size();
    }
    t.answer = words_.bcnfanswer(schemalist(b.schemas), b.schemas.size() - answercount(b.schemas),
                                 b.lossless, lost, b.preservation.lost.size() - lost.size(),
                                 b.complete);
    return t;
  }

 private:
  // t1 all a; t2 a on reached, b elsewhere; in the columns' order.
  std::string witnesstuples(const std::vector<int32_t>& reached) const {
    // With columns A, B, C in the shown order and A and C reached, the result is (a, a, a), (a, b,
    // a) and (A, B, C). The tuples agree on just the columns reached. These must be in ascending
    // order for the binary search.
    std::string first = "(", second = "(", attributes = "(";
    for (size_t p = 0; p < shown_.order.size(); ++p) {
      int32_t c = shown_.order[p];
      const char* sep = p ? ", " : "";
      first += sep + std::string("a");
      second += sep + std::string(std::binary_search(reached.begin(), reached.end(), c) ? "a" : "b");
      attributes += sep + shown_.names[static_cast<size_t>(c)];
    }
    return words_.witnesstuples(first + ")", second + ")", attributes + ")");
  }

  // A column's name.
  std::string name(int32_t column) const { return shown_.names[static_cast<size_t>(column)]; }

  // The names joined by ",", in the columns' order, cut as a set is.
  std::string joined(const std::vector<int32_t>& columns) const {
    // Written without braces and without a space after the comma, unlike set(), so that a rebuilt
    // dependency looks like an input line. No columns give an empty string.
    std::vector<int32_t> sorted = ordered(columns);
    std::string s;
    size_t k = 0;
    for (; k < sorted.size(); ++k) {
      if (k > 0 && (k == NAMES || s.size() >= NAMEBYTES)) break;
      if (k) s += ",";
      s += name(sorted[k]);
    }
    if (k < sorted.size()) s += words_.andmore(sorted.size() - k);
    return s;
  }

  // left->right as a dependency line writes it.
  std::string arrow(const std::vector<int32_t>& left, const std::vector<int32_t>& right) const {
    return joined(left) + "->" + joined(right);
  }

  // First normal form leaves the switch and shares the final return, which also covers a value
  // outside the listed ones.
  static const char* formname(NormalFormLevel form) {
    switch (form) {
      case NormalFormLevel::boyce: return "BCNF";
      case NormalFormLevel::third: return "3NF";
      case NormalFormLevel::second: return "2NF";
      case NormalFormLevel::first: break;
    }
    return "1NF";
  }

  // The dependencies left out of every check, when there are any.
  void leftoutline(SectionText& t) const {
    if (checks_.leftout.empty()) return;
    std::vector<std::string> out;
    for (size_t k = 0; k < checks_.leftout.size() && k < LISTS; ++k) {
      out.push_back(shown_.echoes[checks_.leftout[k]]);
    }
    t.lines.push_back(words_.leftout(out, checks_.leftout.size() - out.size()));
  }

  // The cover by left side, in the order the left sides first come:
  // "A->B,C" for each of the first WRITTEN; count, all of them.
  std::vector<std::string> covergroups(const MinimalCover& m, size_t& count) const {
    // Left sides shared by one line's dependencies are found by their
    // place, without hashing their columns again; the others by their
    // columns where the cover keeps them, not copied. Only the first
    // groups gather their right sides.
    std::unordered_map<const std::vector<int32_t>*, size_t> byplace;
    // Equal left sides held in different vectors meet here by content, and their pointers then go
    // into byplace. The pointers belong to the cover, which must stay alive and unchanged during
    // the call.
    std::unordered_map<const std::vector<int32_t>*, size_t, ColumnsHash, SameColumns> place;
    std::vector<std::vector<int32_t>> rights;
    std::vector<const std::vector<int32_t>*> lefts;
    count = 0;
    for (const CoverDependency& d : m.dependencies) {
      auto known = byplace.find(d.left.get());
      size_t group = 0;
      if (known != byplace.end()) {
        group = known->second;
      } else {
        // The number offered is the next free one and is kept only if the left side is new. The
        // count then rises, as the test for added comes first. For A->B, C->D, A->E the groups are
        // 0, 1, 0, which gives A->B,E and C->D with a count of 2.
        auto [it, added] = place.emplace(d.left.get(), count);
        if (added && count++ < WRITTEN) {
          rights.emplace_back();
          lefts.push_back(it->first);
        }
        group = it->second;
        byplace.emplace(d.left.get(), group);
      }
      // Groups from WRITTEN on have no entry in rights, so this guard keeps the index in range.
      // They are still in the count.
      if (group < WRITTEN) rights[group].push_back(d.right);
    }
    std::vector<std::string> out;
    for (size_t k = 0; k < rights.size() && k < WRITTEN; ++k) out.push_back(arrow(*lefts[k], rights[k]));
    return out;
  }

  // Writes two lines: the schema with its keys and prime attributes, then its form. The violating
  // dependency is passed along even when none was found, so the wording has to go by nf.violated
  // before it uses it.
  void formlines(SectionText& t, size_t number, const SchemaNormalForm& nf) const {
    std::vector<std::string> keys;
    size_t bytes = 0;
    for (size_t k = 0; k < nf.keys.size() && k < LISTS && (k == 0 || bytes < ANSWERBYTES); ++k) {
      keys.push_back(set(nf.keys[k]));
      bytes += keys.back().size();
    }
    t.lines.push_back(words_.formsof(number, set(nf.schema, true), keys, nf.keys.size() - keys.size(),
                                     nf.keyscomplete, set(nf.prime)));
    t.lines.push_back(INDENT + words_.formis(formname(nf.form), nf.complete, nf.violated,
                                             static_cast<int>(nf.violates),
                                             arrow(nf.left, nf.right), set(nf.left),
                                             set(nf.right)));
  }

  // The first schema of a decomposition made whose closure is every
  // column, from 1; 0 for none.
  size_t keyholder(const std::vector<std::vector<int32_t>>& schemas) const {
    const KeySearch& k = checks_.keys;
    for (size_t s = 0; s < schemas.size(); ++s) {
      for (const std::vector<int32_t>& key : k.keys) {
        // Tests for a known key within the schema instead of computing a closure. Both lists must
        // be in ascending order. If the key search stopped early, 0 means only that none of the
        // keys found lies in a schema.
        if (std::includes(schemas[s].begin(), schemas[s].end(), key.begin(), key.end())) {
          return s + 1;
        }
      }
    }
    return 0;
  }

  // The common ending of the synthesis and BCNF sections: the resulting schemas, then whether they
  // are lossless, then which dependencies they lose. Both sections must therefore store their
  // results in the same form.
  void decompositionlines(SectionText& t, const std::vector<std::vector<int32_t>>& schemas,
                          bool lossless, const Preservation& p) const {
    t.lines.push_back(words_.resultschemas);
    for (size_t s = 0; s < schemas.size() && s < LISTS; ++s) {
      t.lines.push_back(INDENT + words_.decomposed(s + 1, set(schemas[s], true)));
    }
    if (schemas.size() > LISTS) t.lines.push_back(INDENT + words_.moredecomposed(schemas.size() - LISTS));
    t.lines.push_back(words_.chaseverdict(lossless));
    std::vector<std::string> lost;
    for (size_t k = 0; k < p.lost.size() && k < LISTS; ++k) lost.push_back(shown_.echoes[p.lost[k]]);
    t.lines.push_back(words_.preservationverdict(p.complete, lost, p.lost.size() - lost.size()));
  }

  // The schemas an answer lists, while it stays short.
  size_t answercount(const std::vector<std::vector<int32_t>>& schemas) const {
    // Builds the list again just to count it, so the number can't drift from what schemalist
    // shows.
    return schemalist(schemas).size();
  }
  std::vector<std::string> schemalist(const std::vector<std::vector<int32_t>>& schemas) const {
    std::vector<std::string> out;
    size_t bytes = 0;
    for (size_t s = 0; s < schemas.size() && s < LISTS && (s == 0 || bytes < ANSWERBYTES); ++s) {
      out.push_back(set(schemas[s], true));
      bytes += out.back().size();
    }
    return out;
  }

  // A node of the tree of splits and those below it, depth first, each
  // level indented once more; written counts the nodes, the first
  // WRITTEN of them written.
  void bcnfnode(SectionText& t, const BcnfDecomposition& b, size_t n, size_t depth,
                size_t& written) const {
    const BcnfNode& node = b.nodes[n];
    std::string indent;
    // The indent stops growing at 10 levels, so a node at depth 12 is set as far in as one at
    // depth 10 and a deep chain of splits stays readable.
    for (size_t k = 0; k < depth && k < 10; ++k) indent += INDENT;
    // The counter rises for every node, written or not, because the caller needs the total to tell
    // how many were passed over.
    if (written++ < WRITTEN) {
      if (node.split) {
        // The two halves of a split are stored next to each other, at first and first + 1. Both
        // the line and the walk below rely on that.
        t.lines.push_back(indent + words_.bcnfsplit(set(node.schema, true),
                                                    arrow(node.left, node.right),
                                                    set(b.nodes[node.first].schema, true),
                                                    set(b.nodes[node.first + 1].schema, true)));
      } else {
        t.lines.push_back(indent + words_.bcnfleaf(set(node.schema, true), node.complete,
                                                   node.dropped));
      }
    }
    // The walk goes on below nodes that were not written, so that they are counted too. It
    // recurses once per level of the tree.
    if (!node.split) return;
    bcnfnode(t, b, node.first, depth + 1, written);
    bcnfnode(t, b, node.first + 1, depth + 1, written);
  }

  // The columns, the first NAMES of them in the order of the tableau's
  // (no more are ever written), the rest after them in no order.
  std::vector<int32_t> ordered(const std::vector<int32_t>& columns) const {
    std::vector<int32_t> sorted = columns;
    // Only as many as can be shown are put in order, which spares a full sort of wide sets. With
    // 1000 columns, the 20 that come first in the tableau are at the front, and the remaining 980
    // are only counted.
    auto first = sorted.begin() + static_cast<std::ptrdiff_t>(std::min(sorted.size(), NAMES));
    std::partial_sort(sorted.begin(), first, sorted.end(), [this](int32_t a, int32_t b) {
      return position_[static_cast<size_t>(a)] < position_[static_cast<size_t>(b)];
    });
    return sorted;
  }

  // References into the caller's objects, with checks_ being a part of ending_. They are set once
  // in the constructor, and position_ is the only data the class owns.
  const Ending& ending_;
  const Checks& checks_;
  const Shown& shown_;
  const Words& words_;
  std::vector<size_t> position_;  // column -> shown position
};

}  // namespace

// A section appears only when it was asked for and its check was carried out, so one asked for but
// not done is left out without a word. The order is fixed here and doesn't depend on how the
// sections were requested. The result can be empty.
std::vector<SectionText> sectionsentences(const Ending& ending, const Shown& shown,
                                           const Sections& sections, const Words& words) {
  const Checks& e = ending.checks;
  Sentences s(ending, shown, words);
  std::vector<SectionText> out;
  if (sections.preservation && e.preservationdone) out.push_back(s.preservation());
  if (sections.rule && e.ruledone) out.push_back(s.rule());
  if (sections.keys && e.keysdone) out.push_back(s.keys());
  if (sections.repair && e.repairdone) out.push_back(s.repair());
  if (sections.cover && e.coverdone) out.push_back(s.cover());
  if (sections.normalforms && e.normalformsdone) out.push_back(s.normalforms());
  if (sections.synthesis && e.synthesisdone) out.push_back(s.synthesis());
  if (sections.bcnf && e.bcnfdone) out.push_back(s.bcnf());
  return out;
}

}  // namespace lossless
