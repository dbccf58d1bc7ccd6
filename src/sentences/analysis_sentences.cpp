// The decomposition's sections in words: the preservation test by hand,
// the two-schema rule, the keys and the repair.

#include "sentences/analysis_sentences.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "checks/minimalrepairs.h"

namespace lossless {

namespace {

// The schemas taken written per dependency, and the dependencies of a
// closure written.
const size_t TRIED = 12;
// Caps the closure lines rulesection writes; with 13 steps, 10 are written and the last line
// reports the other 3.
const size_t CLOSURESTEPS = 10;

// The set's name is worked out from the attribute names, so the sentences of one section must all
// use this one result to speak of the same set.
std::string growingset(const SectionWriting& w) { return growingsetname(w.shown.names); }

// Schema's place among the distinct schemas.
size_t placeof(const SectionWriting& w, size_t schema) {
  // A binary search, so distinct must be ascending and hold the schema. For a schema that is
  // missing, it would give the place where it belongs, or distinct.size().
  return static_cast<size_t>(
      std::lower_bound(w.checks.distinct.begin(), w.checks.distinct.end(), schema) -
      w.checks.distinct.begin());
}

// The passes of the test by hand for dependency k: every distinct schema
// in input order, pass after pass, the first TRIED of them written. The
// core lists only the schemas that grew the set; the others add nothing,
// and their H ∩ S is H's as it stood.
void passes(const SectionWriting& w, SectionText& t, size_t k, const std::string& h) {
  // The core's record of dependency k and its columns sit at the same index in two vectors, so
  // both must keep one order.
  const DependencyPreservation& d = w.checks.preservation.dependencies[k];
  const ColumnDependency& cd = w.checks.dependencies[k];
  const std::vector<size_t>& distinct = w.checks.distinct;
  // With nothing to reach or no schema to try, there is no pass to show, and preservationsection
  // goes straight to the outcome line.
  if (cd.right.empty() || distinct.empty()) return;
  // From the counts, as the growth kept may be cut short.
  size_t last = d.growths == 0 ? 0 : d.lastround;
  // A preserved one stops at the schema that completed it; a lost one
  // after a whole pass that adds nothing.
  size_t count = d.preserved ? last : last + 1;
  // The grown set is held twice: inz answers whether a column is in it without a search, z lists
  // its columns for the sentence. Both start from the left side and must be updated together.
  std::vector<uint8_t> inz(w.shown.cols, 0);
  std::vector<int32_t> z = cd.left;
  for (int32_t c : z) inz[static_cast<size_t>(c)] = 1;
  // g is the next growth not yet written, written the number of lines so far. Neither is reset
  // between passes.
  size_t g = 0, written = 0;
  for (size_t pass = 1; pass <= count; ++pass) {
    for (size_t place = 0; place < distinct.size(); ++place) {
      size_t schema = distinct[place];
      // Only the next growth is compared, so d.growth must be ordered by round and then by place
      // in distinct. One out of order would never match, and it would hold back those behind it.
      bool grows = g < d.growth.size() && d.growth[g].round == pass &&
                   d.growth[g].schema == schema;
      if (written == TRIED) {
        // The rest only counted: whole passes, and the last one up to
        // the schema that completed the dependency.
        size_t total = (count - 1) * distinct.size() +
                       (d.preserved ? placeof(w, d.lastschema) + 1 : distinct.size());
        // Takes off the schemas already written. With 5 distinct schemas and a dependency
        // completed in pass 3 by the one at place 3, total is 2 * 5 + 4 = 14; the limit of 12 is
        // met at pass 3, place 2, so done is 2 * 5 + 2 = 12 and 2 are reported as left.
        size_t done = (pass - 1) * distinct.size() + place;
        t.lines.push_back(INDENT + w.words.moretried(total - done, d.growths - g, h));
        return;
      }
      ++written;
      if (grows) {
        const PreservationGrowth& growth = d.growth[g++];
        // The set is enlarged before the sentence is built, so its last argument shows the set
        // after this step, while growth.common comes from the core's record of the step.
        for (int32_t c : growth.added) inz[static_cast<size_t>(c)] = 1;
        z.insert(z.end(), growth.added.begin(), growth.added.end());
        t.lines.push_back(INDENT + w.words.tried(pass, schema + 1, w.schemanames(schema), h,
                                                 w.set(growth.common), w.set(growth.added),
                                                 w.set(z)));
        // The last growth completes a preserved dependency, so the schemas after it in this pass
        // are not written. A lost one goes on to the end of its extra pass.
        if (d.preserved && g == d.growths) return;
        continue;
      }
      // The core keeps no record for a schema that adds nothing, so its intersection with the set
      // is worked out here. The two empty strings stand where a growing step gives the added
      // columns and the new set.
      std::vector<int32_t> common;
      for (int32_t c : w.checks.schemas[schema]) {
        if (inz[static_cast<size_t>(c)]) common.push_back(c);
      }
      t.lines.push_back(INDENT + w.words.tried(pass, schema + 1, w.schemanames(schema), h,
                                               w.set(common), "", ""));
    }
  }
}

// t1 all a; t2 a on reached, b elsewhere; in the columns' order.
std::string witnesstuples(const SectionWriting& w, const std::vector<int32_t>& reached) {
  // The three rows are built in one loop so that their entries line up. For names A, B, C shown in
  // the order 2, 0, 1 and reached {0, 2}, they are (a, a, a), (a, a, b) and (C, A, B).
  std::string first = "(", second = "(", attributes = "(";
  for (size_t p = 0; p < w.shown.order.size(); ++p) {
    int32_t c = w.shown.order[p];
    const char* sep = p ? ", " : "";
    first += sep + std::string("a");
    // The binary search needs reached in ascending column order; the display order of the loop
    // does not matter to it.
    second += sep + std::string(std::binary_search(reached.begin(), reached.end(), c) ? "a" : "b");
    attributes += sep + w.shown.names[static_cast<size_t>(c)];
  }
  return w.words.witnesstuples(first + ")", second + ")", attributes + ")");
}
}  // namespace

// Tries a fixed list of letters, H first, and takes the first that equals no name. With attributes
// A to H the set is called T. Only whole names count, so an attribute called H2 does not rule out
// H.
std::string growingsetname(const std::vector<std::string>& names) {
  for (const char* letter : {"H", "T", "U", "V", "G", "K", "L", "M", "N", "P", "Q"}) {
    if (std::find(names.begin(), names.end(), letter) == names.end()) return letter;
  }
  // Reached when all the letters are attributes. The names are finite, so some H1, H2 and so on is
  // free and the loop ends.
  for (size_t n = 1;; ++n) {
    std::string letter = "H" + std::to_string(n);
    if (std::find(names.begin(), names.end(), letter) == names.end()) return letter;
  }
}

// Writes the working of the first WRITTEN dependencies, counts the outcomes of the others, then
// builds the answer from p.lost and p.complete. Index k is shared by p.dependencies,
// checks.dependencies and checks.rights, whereas the echoed input line is found through
// d.dependency.
SectionText preservationsection(const SectionWriting& w) {
  const Preservation& p = w.checks.preservation;
  SectionText t{"preservation", w.words.preservationheading, {}, ""};
  std::string h = growingset(w);
  t.lines.push_back(w.words.preservationmethod(h));
  w.leftout(t);
  size_t kept = 0, lost = 0, undecided = 0;
  for (size_t k = 0; k < p.dependencies.size(); ++k) {
    const DependencyPreservation& d = p.dependencies[k];
    if (k >= WRITTEN) {
      // Undecided is tested first, so that a dependency without a verdict is counted neither as
      // kept nor as lost.
      if (!d.decided) ++undecided;
      else if (d.preserved) ++kept;
      else ++lost;
      continue;
    }
    const ColumnDependency& cd = w.checks.dependencies[k];
    t.lines.push_back(w.words.growthstart(w.shown.echoes[d.dependency], h, w.set(cd.left)));
    if (!d.decided) {
      t.lines.push_back(INDENT + std::string(w.words.undecided));
      continue;
    }
    passes(w, t, k, h);
    if (d.preserved) {
      // The sentence quotes the right side from rights, not from cd.right, and is told separately
      // whether each is empty, since the two cases can be worded differently.
      ColumnRun run = w.checks.rights[k];
      std::vector<int32_t> right(run.begin(), run.end());
      t.lines.push_back(INDENT +
                        w.words.preserved(w.set(right), h, cd.right.empty(), right.empty()));
      continue;
    }
    // The right-side columns the grown set never reached: right {2, 3} with reached {0, 1, 2}
    // leaves {3}. As in witnesstuples, reached must be ascending.
    std::vector<int32_t> missing;
    for (int32_t c : cd.right) {
      if (!std::binary_search(d.reached.begin(), d.reached.end(), c)) missing.push_back(c);
    }
    t.lines.push_back(INDENT + w.words.lost(w.set(missing), h, d.growths > 0));
    t.lines.push_back(INDENT + w.words.witness(w.set(d.reached), h, w.set(cd.left),
                                               w.set(missing)));
    // The tuples have one entry per column, so they are shown only while the columns number at
    // most NAMES.
    if (w.shown.cols <= NAMES) t.lines.push_back(INDENT + witnesstuples(w, d.reached));
  }
  if (p.dependencies.size() > WRITTEN) {
    t.lines.push_back(
        w.words.moredependencies(p.dependencies.size() - WRITTEN, kept, lost, undecided));
  }
  std::vector<std::string> lostnames;
  size_t bytes = 0;
  // The first name is taken whatever its length, so the answer shows at least one lost dependency.
  // The budget is tested before a name is added, so the last one may run past it.
  for (size_t k = 0; k < p.lost.size() && k < LISTS && (k == 0 || bytes < ANSWERBYTES); ++k) {
    lostnames.push_back(w.words.numbered(w.shown.echoes[p.lost[k]], p.lost[k] + 1));
    bytes += lostnames.back().size();
  }
  size_t decided = 0;
  for (const DependencyPreservation& d : p.dependencies) decided += d.decided ? 1 : 0;
  // One lost dependency settles the question even if the test stopped early, so this case comes
  // before the incomplete one. The total given is then the number decided, not the number of
  // dependencies.
  if (!p.lost.empty()) {
    t.answer = w.words.notpreserved(lostnames, p.lost.size() - lostnames.size(),
                                    p.complete ? p.dependencies.size() : decided,
                                    p.dependencies.size());
  } else if (!p.complete) {
    t.answer = w.words.preservationstopped(decided, p.dependencies.size(), lostnames, 0);
  } else {
    t.answer = w.words.allpreserved;
  }
  return t;
}

// When the rule does not apply, the section ends after saying so, and neither the row numbers nor
// the closure in r are read.
SectionText rulesection(const SectionWriting& w) {
  const TwoSchemaRule& r = w.checks.rule;
  SectionText t{"rule", w.words.ruleheading, {}, ""};
  t.lines.push_back(w.words.rulestatement);
  if (!r.applies) {
    t.lines.push_back(w.words.rulenotfor(w.shown.rows, w.checks.distinct.size()));
    t.answer = w.words.rulenotapplies;
    return t;
  }
  // The rule can apply to more than two rows when repeats leave two distinct schemas, so the line
  // names the rows meant. Rows count from 0 in the core and from 1 in the text.
  if (w.shown.rows != 2) {
    t.lines.push_back(w.words.ruledistinct(w.shown.rows, r.first + 1, r.second + 1));
  }
  t.lines.push_back(w.words.rulecommon(w.set(r.common), w.set(r.closure.columns)));
  const std::vector<ClosureStep>& steps = r.closure.steps;
  for (size_t k = 0; k < steps.size() && k < CLOSURESTEPS; ++k) {
    t.lines.push_back(INDENT +
                      w.words.rulestep(w.shown.echoes[steps[k].dependency], w.set(steps[k].added)));
  }
  if (steps.size() > CLOSURESTEPS) {
    t.lines.push_back(INDENT + w.words.moreclosuresteps(steps.size() - CLOSURESTEPS));
  }
  // Both differences are written with their own outcome, since the rule asks for only one of them
  // to follow from the common columns.
  t.lines.push_back(w.words.ruledifference(true, w.set(r.onlyfirst), r.holdsfirst));
  t.lines.push_back(w.words.ruledifference(false, w.set(r.onlysecond), r.holdssecond));
  t.answer = w.words.ruleanswer(r.lossless);
  return t;
}

// Writes each listed key with its parts, then which schemas hold a key. The answer is gathered on
// the way: listed for the keys, holding for the schema numbers.
SectionText keyssection(const SectionWriting& w) {
  const KeySearch& k = w.checks.keys;
  SectionText t{"keys", w.words.keysheading, {}, ""};
  if (w.shown.cols == 0) {
    t.lines.push_back(w.words.keysnoattributes);
  } else {
    std::vector<int32_t> all;
    for (size_t c = 0; c < w.shown.cols; ++c) all.push_back(static_cast<int32_t>(c));
    t.lines.push_back(w.words.keysrelation(w.set(all)));
  }
  w.leftout(t);
  if (!k.prime.empty()) t.lines.push_back(w.words.keysinevery(w.set(k.prime)));
  if (!k.nonkey.empty()) t.lines.push_back(w.words.keysinnone(w.set(k.nonkey)));
  t.lines.push_back(w.words.keysfound(k.keys.size(), k.complete));
  std::vector<std::string> listed;  // for the answer, while it stays short
  size_t bytes = 0;
  for (size_t i = 0; i < k.keys.size() && i < LISTS; ++i) {
    std::string key = w.set(k.keys[i]);
    // Without columns there is nothing to drop from a key, so its line stands alone with no lines
    // for parts.
    if (w.shown.cols == 0) {
      t.lines.push_back(INDENT + w.words.key(i + 1, key));
    } else if (i == 0 && !k.firstminimal) {
      // Not made minimal within the bound: a superkey, no claim on its parts.
      t.lines.push_back(INDENT + w.words.superkey(i + 1, key));
    } else {
      t.lines.push_back(INDENT + w.words.key(i + 1, key));
      const std::vector<int32_t>& columns = k.keys[i];
      // keyparts may cover fewer keys than were found. A key past its end gets 0 parts, and all
      // its columns then go into the count of parts not shown.
      size_t parts = i < w.checks.keyparts.size() ? w.checks.keyparts[i].size() : 0;
      // Leaves out one column at a time: from key {0, 2, 5}, drop 1 gives {0, 5}. The entry
      // keyparts[i][drop] is printed beside that part, so it must follow the key's column order.
      for (size_t drop = 0; drop < parts; ++drop) {
        std::vector<int32_t> part;
        for (size_t c = 0; c < columns.size(); ++c) {
          if (c != drop) part.push_back(columns[c]);
        }
        t.lines.push_back(INDENT + std::string(INDENT) +
                          w.words.keypart(w.set(part), w.set(w.checks.keyparts[i][drop])));
      }
      if (columns.size() > parts) {
        t.lines.push_back(INDENT + std::string(INDENT) +
                          w.words.morekeyparts(columns.size() - parts));
      }
    }
    // Skips only the answer, not the loop, as the later keys still need their lines. The byte
    // count never falls, so listed stays a prefix of the keys and the subtraction below gives the
    // right rest.
    if (i > 0 && bytes >= ANSWERBYTES) continue;
    bytes += key.size();
    // The text is moved away here, so its size is added to bytes first and nothing may use key
    // afterwards.
    listed.push_back(std::move(key));
  }
  if (!k.firstminimal) t.lines.push_back(INDENT + std::string(w.words.firstnotminimal));
  if (k.keys.size() > LISTS) t.lines.push_back(INDENT + w.words.morekeys(k.keys.size() - LISTS));
  std::vector<size_t> holding;
  size_t moreholding = 0, restholding = 0;
  // The two counters differ. restholding counts holders past the lines written, moreholding those
  // past the numbers kept for the answer. Were LISTS 3 and schemas 1, 4, 5 and 6 the holders,
  // holding would be 1, 4, 5, with moreholding 1 and restholding 3.
  for (size_t i = 0; i < k.schemaholdskey.size(); ++i) {
    bool holds = k.schemaholdskey[i];
    if (i < LISTS) t.lines.push_back(w.words.schemakey(i + 1, w.schemanames(i), holds));
    if (i >= LISTS && holds) ++restholding;
    if (!holds) continue;
    if (holding.size() < LISTS) holding.push_back(i + 1);
    else ++moreholding;
  }
  if (k.schemaholdskey.size() > LISTS) {
    t.lines.push_back(w.words.moreschemakeys(k.schemaholdskey.size() - LISTS, restholding));
  }
  if (!k.schemasdecided) t.lines.push_back(w.words.schemasundecided);
  t.answer = w.words.keysanswer(listed, k.keys.size() - listed.size(), k.complete, holding,
                                moreholding, k.schemasdecided);
  return t;
}

// A lossless decomposition and one with no possible repair each return early with their own
// answer; what follows can rely on r.schema being a repair.
SectionText repairsection(const SectionWriting& w) {
  const Repair& r = w.checks.repair;
  SectionText t{"repair", w.words.repairheading, {}, ""};
  if (w.ending.lossless) {
    t.lines.push_back(w.words.norepair);
    t.answer = w.words.norepairanswer;
    return t;
  }
  w.leftout(t);
  if (!r.possible) {
    t.lines.push_back(w.words.norepairpossible);
    t.answer = w.words.notpossibleanswer;
    return t;
  }
  std::string schema = w.set(r.schema, true);
  t.lines.push_back(w.words.repairadd(schema));
  // A negative row means there is none to report. Given rows are 0 to w.shown.rows - 1, so an
  // index equal to w.shown.rows is one past them: with 3 schemas, repairedrow 3 is written as row
  // 4 with the flag true.
  if (w.checks.repairedrow >= 0) {
    size_t row = static_cast<size_t>(w.checks.repairedrow);
    t.lines.push_back(INDENT + w.words.repairrow(row + 1, row == w.shown.rows));
  }
  t.lines.push_back(INDENT + w.words.repairminimal(r.minimal));
  t.lines.push_back(INDENT + w.words.repairkey(r.superkey, r.key, r.keydecided));
  // Past this width a line says that other repairs were not sought, where an empty list could read
  // as though none existed. The bound comes from the default options, so it follows a change made
  // there.
  if (w.shown.cols > MinimalRepairOptions().columns) {
    t.lines.push_back(INDENT + std::string(w.words.norepairsought));
  } else {
    std::vector<std::string> others;
    for (size_t k = 0; k < w.checks.otherrepairs.size() && k < LISTS; ++k) {
      others.push_back(w.set(w.checks.otherrepairs[k], true));
    }
    t.lines.push_back(INDENT + w.words.otherrepairs(others, w.checks.otherrepairs.size() -
                                                               others.size(),
                                                    w.checks.othersknown));
  }
  // A schema that holds a key makes a preserving decomposition lossless;
  // this one is lossy, so it loses a dependency whenever one holds a key.
  const std::vector<bool>& holds = w.checks.keys.schemaholdskey;
  // With no holder, or an empty vector, find returns the end and holding equals holds.size(), so
  // no line is written. For {false, true} it is 1, named as schema 2.
  size_t holding = std::find(holds.begin(), holds.end(), true) - holds.begin();
  if (holding < holds.size()) t.lines.push_back(w.words.keynotenough(holding + 1, true));
  t.answer = w.words.repairanswer(schema);
  return t;
}
}  // namespace lossless
