// The exercise's sections in words: each check's working as a textbook
// shows it, then its answer. Sets of attributes are written in the order
// of the tableau's columns, cut to their first names.

#include "explain/section_sentences.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace lossless {

namespace {

// A set shows at most this many names, and stops adding them once its
// names take this many bytes.
const size_t NAMES = 20;
const size_t NAMEBYTES = 300;
// An answer lists items (keys, dependencies) while it stays this short.
const size_t ANSWERBYTES = 600;
// The dependencies whose growth is written, the growth written per
// dependency, the keys, schemas and lost dependencies listed, and the
// dependencies of a closure written.
const size_t WRITTEN = 50;
const size_t GROWTHS = 20;
const size_t LISTS = 20;
const size_t CLOSURESTEPS = 10;

// The second level of a section's lines.
const char* const INDENT = "  ";

// Turns the finished checks into lines and an answer per section, changing nothing it reads. It
// keeps references to the ending, the shown names and the words, so all three must outlive it.
class Sentences {
 public:
  Sentences(const Ending& ending, const Shown& shown, const Words& words)
      : ending_(ending), checks_(ending.checks), shown_(shown), words_(words),
        position_(shown.cols, 0) {
    // Inverts order, which maps a shown place to a column: with order {2, 0, 1}, column 2 gets
    // position 0, column 0 gets 1 and column 1 gets 2. set() needs this direction to sort by shown
    // place.
    for (size_t p = 0; p < shown.order.size(); ++p) {
      position_[static_cast<size_t>(shown.order[p])] = p;
    }
  }

  // {A, B}, or (A, B) for a schema.
  std::string set(const std::vector<int32_t>& columns, bool schema = false) const {
    if (columns.empty()) return schema ? "()" : "∅";
    std::vector<int32_t> sorted = columns;
    std::sort(sorted.begin(), sorted.end(), [this](int32_t a, int32_t b) {
      return position_[static_cast<size_t>(a)] < position_[static_cast<size_t>(b)];
    });
    std::string s = schema ? "(" : "{";
    size_t k = 0;
    for (; k < sorted.size(); ++k) {
      // The first name is written whatever its length, so a set that is not empty never shows as
      // only a count. The size is tested before a name is added, so the last one may run past the
      // byte limit. With 25 short names, 20 are written and andmore gets 5.
      if (k > 0 && (k == NAMES || s.size() >= NAMEBYTES)) break;
      if (k) s += ", ";
      s += shown_.names[static_cast<size_t>(sorted[k])];
    }
    if (k < sorted.size()) s += words_.andmore(sorted.size() - k);
    return s + (schema ? ")" : "}");
  }

  // Schema i as written, when the schemas are shown.
  std::string schemanames(size_t schema) const {
    // An empty string tells the words that only the schema's number can be given; the index is
    // tested before the lookup.
    return shown_.printable && schema < shown_.schemas.size() ? shown_.schemas[schema] : "";
  }

  SectionText preservation() const {
    const Preservation& p = checks_.preservation;
    SectionText t{"preservation", words_.preservationheading, {}, ""};
    t.lines.push_back(words_.preservationmethod);
    if (!checks_.leftout.empty()) {
      std::vector<std::string> out;
      for (size_t k = 0; k < checks_.leftout.size() && k < LISTS; ++k) {
        out.push_back(shown_.echoes[checks_.leftout[k]]);
      }
      // The second argument is how many left-out dependencies are not listed: 23 of them give 20
      // echoes and a rest of 3.
      t.lines.push_back(words_.leftout(out, checks_.leftout.size() - out.size()));
    }
    // These tallies cover only the dependencies past the first WRITTEN, for the one line that sums
    // them up; those written out are not in them.
    size_t kept = 0, lost = 0, undecided = 0;
    for (size_t k = 0; k < p.dependencies.size(); ++k) {
      const DependencyPreservation& d = p.dependencies[k];
      if (k >= WRITTEN) {
        if (!d.decided) ++undecided;
        else if (d.preserved) ++kept;
        else ++lost;
        continue;
      }
      // Entry k here and entry k of the preservation results describe the same dependency, so the
      // two lists must stay parallel. d.dependency is a different index, the one into the echoes.
      const ColumnDependency& cd = checks_.dependencies[k];
      t.lines.push_back(words_.growthstart(shown_.echoes[d.dependency], set(cd.left)));
      if (!d.decided) {
        t.lines.push_back(INDENT + std::string(words_.undecided));
        continue;
      }
      // z is the set as it stands after each growth, starting from the left side. Additions are
      // simply appended, because set() sorts them into shown order; it does not drop duplicates,
      // so added must hold only columns that are new to z.
      std::vector<int32_t> z = cd.left;
      for (size_t g = 0; g < d.growth.size() && g < GROWTHS; ++g) {
        const PreservationGrowth& growth = d.growth[g];
        z.insert(z.end(), growth.added.begin(), growth.added.end());
        t.lines.push_back(INDENT + words_.growth(growth.round, growth.schema + 1,
                                                 schemanames(growth.schema), set(growth.common),
                                                 set(growth.added), set(z)));
      }
      // growths is the full count, while the loop above walks the growth entries kept, so 26
      // growths leave 6 to be told as a number.
      if (d.growths > GROWTHS) {
        t.lines.push_back(INDENT + words_.moregrowth(d.growths - GROWTHS));
      }
      if (d.preserved) {
        t.lines.push_back(INDENT + words_.preserved(set(cd.right)));
        continue;
      }
      std::vector<int32_t> missing;
      for (int32_t c : cd.right) {
        // The search needs reached sorted by column number, not by shown position. What is left in
        // missing are the right-side columns the growth never reached, which is why the dependency
        // is lost.
        if (!std::binary_search(d.reached.begin(), d.reached.end(), c)) missing.push_back(c);
      }
      t.lines.push_back(INDENT + words_.lost(set(missing)));
      t.lines.push_back(INDENT + words_.witness(set(d.reached), set(cd.left), set(missing)));
      // The tuples have an entry for every column and are not cut as sets are, so they are written
      // only for tableaux of at most NAMES columns.
      if (shown_.cols <= NAMES) t.lines.push_back(INDENT + witnesstuples(d.reached));
    }
    if (p.dependencies.size() > WRITTEN) {
      t.lines.push_back(
          words_.moredependencies(p.dependencies.size() - WRITTEN, kept, lost, undecided));
    }
    std::vector<std::string> lostnames;
    size_t bytes = 0;
    // The first lost dependency is named even if it is long. The byte count is tested before each
    // further one, so the list can pass ANSWERBYTES by one name.
    for (size_t k = 0; k < p.lost.size() && k < LISTS && (k == 0 || bytes < ANSWERBYTES); ++k) {
      lostnames.push_back(shown_.echoes[p.lost[k]]);
      bytes += lostnames.back().size();
    }
    size_t decided = 0;
    for (const DependencyPreservation& d : p.dependencies) decided += d.decided ? 1 : 0;
    // One lost dependency settles the answer even when the check did not finish, so this case
    // comes before the incomplete one. In the incomplete case p.lost is empty, hence the empty
    // names and the rest of 0.
    if (!p.lost.empty()) {
      t.answer = words_.notpreserved(lostnames, p.lost.size() - lostnames.size());
    } else if (!p.complete) {
      t.answer = words_.preservationstopped(decided, p.dependencies.size(), lostnames, 0);
    } else {
      t.answer = words_.allpreserved;
    }
    return t;
  }

  SectionText rule() const {
    const TwoSchemaRule& r = checks_.rule;
    SectionText t{"rule", words_.ruleheading, {}, ""};
    // When the rule does not apply, the section returns here, before any of its closure or
    // difference fields are read.
    if (!r.applies) {
      t.lines.push_back(words_.rulenotfor(shown_.rows));
      t.answer = words_.rulenotapplies;
      return t;
    }
    t.lines.push_back(words_.rulecommon(set(r.common), set(r.closure.columns)));
    const std::vector<ClosureStep>& steps = r.closure.steps;
    for (size_t k = 0; k < steps.size() && k < CLOSURESTEPS; ++k) {
      t.lines.push_back(INDENT +
                        words_.rulestep(shown_.echoes[steps[k].dependency], set(steps[k].added)));
    }
    if (steps.size() > CLOSURESTEPS) {
      t.lines.push_back(INDENT + words_.moreclosuresteps(steps.size() - CLOSURESTEPS));
    }
    // The same closure is set against both differences, the attributes only in the first schema
    // and those only in the second. Each gets its own line with its own result, and the verdict
    // comes from r.lossless rather than being worked out again here.
    t.lines.push_back(words_.ruledifference(true, set(r.onlyfirst), r.holdsfirst));
    t.lines.push_back(words_.ruledifference(false, set(r.onlysecond), r.holdssecond));
    t.answer = words_.ruleanswer(r.lossless);
    return t;
  }

  SectionText keys() const {
    const KeySearch& k = checks_.keys;
    SectionText t{"keys", words_.keysheading, {}, ""};
    t.lines.push_back(words_.keysfound(k.keys.size(), k.complete));
    std::vector<std::string> listed;  // for the answer, while it stays short
    size_t bytes = 0;
    for (size_t i = 0; i < k.keys.size() && i < LISTS; ++i) {
      std::string key = set(k.keys[i]);
      t.lines.push_back(INDENT + words_.key(i + 1, key));
      // Goes on instead of stopping: the lines still list up to LISTS keys after the answer is
      // full. The bytes never shrink, so listed is always a prefix of the keys.
      if (i > 0 && bytes >= ANSWERBYTES) continue;
      bytes += key.size();
      listed.push_back(std::move(key));
    }
    if (!k.firstminimal) t.lines.push_back(INDENT + std::string(words_.firstnotminimal));
    if (k.keys.size() > LISTS) t.lines.push_back(INDENT + words_.morekeys(k.keys.size() - LISTS));
    std::vector<size_t> holding;
    // Two different remainders. moreholding counts holders beyond the LISTS numbers the answer can
    // name; restholding counts holders among the schemas past the LISTS lines. If only schemas 11
    // to 30 of 30 hold a key, the answer names all 20 and moreholding is 0, but restholding is 10.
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
    // The rest is counted from what the answer lists, not from the lines above, as the byte limit
    // may have cut the answer sooner.
    t.answer = words_.keysanswer(listed, k.keys.size() - listed.size(), k.complete, holding,
                                 moreholding);
    return t;
  }

  SectionText repair() const {
    const Repair& r = checks_.repair;
    SectionText t{"repair", words_.repairheading, {}, ""};
    // A lossless split is asked about first, so the repair result is read only for a lossy one,
    // and its schema only when a repair is possible.
    if (ending_.lossless) {
      t.lines.push_back(words_.norepair);
      t.answer = words_.norepairanswer;
      return t;
    }
    if (!r.possible) {
      t.lines.push_back(words_.norepairpossible);
      t.answer = words_.notpossibleanswer;
      return t;
    }
    std::string schema = set(r.schema, true);
    t.lines.push_back(words_.repairadd(schema));
    // Rows count from 0 in the model and from 1 in the text. A full row equal to the number of
    // rows is the one after the existing schemas: with 3 schemas, fullrow 3 is written as row 4
    // and the flag is true.
    t.lines.push_back(INDENT + words_.repairrow(static_cast<size_t>(r.fullrow) + 1,
                                                static_cast<size_t>(r.fullrow) == shown_.rows));
    t.lines.push_back(INDENT + words_.repairminimal(r.minimal));
    t.lines.push_back(INDENT + words_.repairkey(r.superkey, r.key, r.keydecided));
    t.lines.push_back(words_.keynotenough);
    t.answer = words_.repairanswer(schema);
    return t;
  }

 private:
  // t1 all a; t2 a on reached, b elsewhere; in the columns' order.
  std::string witnesstuples(const std::vector<int32_t>& reached) const {
    // All three tuples are built in one walk over the shown order, so each symbol stands under its
    // attribute. For A, B, C with A and B reached they are (a, a, a), (a, a, b) and (A, B, C).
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

  const Ending& ending_;
  const Checks& checks_;
  const Shown& shown_;
  const Words& words_;
  std::vector<size_t> position_;  // column -> shown position
};

}  // namespace

// A section is written only if the reader chose it and its check was done, so a check that did not
// run leaves no heading. The order of these tests is the order of the sections in the result.
std::vector<SectionText> sectionsentences(const Ending& ending, const Shown& shown,
                                           const Sections& sections, const Words& words) {
  const Checks& e = ending.checks;
  Sentences s(ending, shown, words);
  std::vector<SectionText> out;
  if (sections.preservation && e.preservationdone) out.push_back(s.preservation());
  if (sections.rule && e.ruledone) out.push_back(s.rule());
  if (sections.keys && e.keysdone) out.push_back(s.keys());
  if (sections.repair && e.repairdone) out.push_back(s.repair());
  return out;
}

}  // namespace lossless
