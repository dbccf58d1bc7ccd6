// The design's sections in words: the minimal cover, the normal forms,
// the 3NF synthesis and the BCNF decomposition.

#include "sentences/design_sentences.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "chase/hashing.h"

namespace lossless {

namespace {

// The switch names each level it handles and has no default; the lowest one breaks out to the
// return below, which also gives the function a value on the remaining path.
const char* formname(NormalFormLevel form) {
  switch (form) {
    case NormalFormLevel::boyce: return "BCNF";
    case NormalFormLevel::third: return "3NF";
    case NormalFormLevel::second: return "2NF";
    case NormalFormLevel::first: break;
  }
  return "1NF";
}

// A hash of a set of columns and its equality, for grouping many lines'
// sides by their columns without ordering or copying them.
struct ColumnsHash {
  // Hashes the columns pointed to, not the address, starting from the size and mixing in one
  // column after another. The order counts, so equal sets must be stored in the same order to meet
  // in one group.
  size_t operator()(const std::vector<int32_t>* columns) const {
    uint64_t h = columns->size();
    for (int32_t c : *columns) h = mixhash(h ^ static_cast<uint32_t>(c));
    return static_cast<size_t>(h);
  }
};
struct SameColumns {
  // Compares contents to match ColumnsHash: two separate vectors with equal columns are one key.
  // Changing one of the pair without the other would break the lookup.
  bool operator()(const std::vector<int32_t>* a, const std::vector<int32_t>* b) const {
    return *a == *b;
  }
};

// The cover by left side, in the order the left sides first come:
// "A->B,C" for each of the first WRITTEN; count, all of them.
std::vector<std::string> covergroups(const SectionWriting& w, const MinimalCover& m,
                                     size_t& count) {
  // Left sides shared by one line's dependencies are found by their
  // place, without hashing their columns again; the others by their
  // columns where the cover keeps them, not copied. Only the first
  // groups gather their right sides.
  std::unordered_map<const std::vector<int32_t>*, size_t> byplace;
  // The keys here, in byplace and in lefts are pointers into the cover, so m must stay unchanged
  // while this function runs.
  std::unordered_map<const std::vector<int32_t>*, size_t, ColumnsHash, SameColumns> place;
  std::vector<std::vector<int32_t>> rights;
  std::vector<const std::vector<int32_t>*> lefts;
  count = 0;
  // Numbers the left sides as they first come. A->B, B->C, A->D gives group 0 with B and D, group
  // 1 with C, and count 2.
  for (const CoverDependency& d : m.dependencies) {
    auto known = byplace.find(d.left.get());
    size_t group = 0;
    if (known != byplace.end()) {
      group = known->second;
    } else {
      // The current count is offered as the new group's number. If an equal left side is already
      // there, nothing is inserted and it points to the earlier entry with its number.
      auto [it, added] = place.emplace(d.left.get(), count);
      // The count goes up only for a new group, and its old value is compared. So rights and lefts
      // gain an entry for just the first WRITTEN groups, while count goes on to the full number.
      if (added && count++ < WRITTEN) {
        rights.emplace_back();
        lefts.push_back(it->first);
      }
      group = it->second;
      // Remembers this address too, so the next dependency sharing the same stored left side finds
      // its group without hashing columns.
      byplace.emplace(d.left.get(), group);
    }
    // Later groups have no entry in rights, so without this test the index would run past its end.
    if (group < WRITTEN) rights[group].push_back(d.right);
  }
  std::vector<std::string> out;
  for (size_t k = 0; k < rights.size() && k < WRITTEN; ++k) {
    out.push_back(w.arrow(*lefts[k], rights[k]));
  }
  return out;
}

// Writes two lines, the keys and then the form reached. Number 0 is for the whole relation; the
// schemas are numbered from 1.
void formlines(const SectionWriting& w, SectionText& t, size_t number, const SchemaNormalForm& nf) {
  std::vector<std::string> keys;
  size_t bytes = 0;
  // The first key is listed whatever its length. After that the bytes gathered so far decide, and
  // the keys left out are passed on as a count.
  for (size_t k = 0; k < nf.keys.size() && k < LISTS && (k == 0 || bytes < ANSWERBYTES); ++k) {
    keys.push_back(w.set(nf.keys[k]));
    bytes += keys.back().size();
  }
  t.lines.push_back(w.words.formsof(number, w.set(nf.schema, true), keys,
                                    nf.keys.size() - keys.size(), nf.keyscomplete,
                                    w.set(nf.prime)));
  t.lines.push_back(INDENT + w.words.formis(formname(nf.form), nf.complete, nf.violated,
                                            static_cast<int>(nf.violates),
                                            w.arrow(nf.left, nf.right), w.set(nf.left),
                                            w.set(nf.right)));
}

// The first schema of a decomposition made whose closure is every
// column, from 1; 0 for none.
size_t keyholder(const SectionWriting& w, const std::vector<std::vector<int32_t>>& schemas) {
  // Looks for a schema that includes one of the keys already found and computes no closure. With
  // schemas {0, 1} and {1, 2, 3} and the key {1, 3}, the result is 2. Both sides must be ascending
  // for std::includes, and 0 means only that none of the keys found fits.
  const KeySearch& k = w.checks.keys;
  for (size_t s = 0; s < schemas.size(); ++s) {
    for (const std::vector<int32_t>& key : k.keys) {
      if (std::includes(schemas[s].begin(), schemas[s].end(), key.begin(), key.end())) {
        return s + 1;
      }
    }
  }
  return 0;
}

// Shared by the synthesis and the BCNF sections, so that both end with the same lines: the
// schemas, the chase verdict and the preservation verdict.
void decompositionlines(const SectionWriting& w, SectionText& t,
                        const std::vector<std::vector<int32_t>>& schemas, bool lossless,
                        const Preservation& p) {
  t.lines.push_back(w.words.resultschemas);
  for (size_t s = 0; s < schemas.size() && s < LISTS; ++s) {
    t.lines.push_back(INDENT + w.words.decomposed(s + 1, w.set(schemas[s], true)));
  }
  if (schemas.size() > LISTS) {
    t.lines.push_back(INDENT + w.words.moredecomposed(schemas.size() - LISTS));
  }
  t.lines.push_back(w.words.chaseverdict(lossless));
  std::vector<std::string> lost;
  // Entries of p.lost are places in the echoed dependencies. This list goes into a line of the
  // working, so it is cut by LISTS alone and not by ANSWERBYTES.
  for (size_t k = 0; k < p.lost.size() && k < LISTS; ++k) lost.push_back(w.shown.echoes[p.lost[k]]);
  t.lines.push_back(w.words.preservationverdict(p.complete, lost, p.lost.size() - lost.size()));
}

// The schemas an answer lists, while it stays short, and their count.
std::vector<std::string> schemalist(const SectionWriting& w,
                                    const std::vector<std::vector<int32_t>>& schemas) {
  std::vector<std::string> out;
  size_t bytes = 0;
  // At least one schema is listed, however long. The budget is tested before each further one, so
  // the last may go over it.
  for (size_t s = 0; s < schemas.size() && s < LISTS && (s == 0 || bytes < ANSWERBYTES); ++s) {
    out.push_back(w.set(schemas[s], true));
    bytes += out.back().size();
  }
  return out;
}

// Builds the same list again just to count it. The callers subtract the result from
// schemas.size(), so it must keep using schemalist itself: with 9 schemas and 4 listed, the answer
// reports 5 more.
size_t answercount(const SectionWriting& w, const std::vector<std::vector<int32_t>>& schemas) {
  return schemalist(w, schemas).size();
}

// A node of the tree of splits and those below it, depth first, each
// level indented once more; written counts the nodes, the first
// WRITTEN of them written.
void bcnfnode(const SectionWriting& w, SectionText& t, const BcnfDecomposition& b, size_t n,
              size_t depth, size_t& written) {
  // A split node gives only its first child's index; the second child is the node right after it
  // in b.nodes.
  const BcnfNode& node = b.nodes[n];
  std::string indent;
  // The indent stops growing after 10 levels, which keeps the lines of a deep tree within bounds;
  // the recursion itself goes deeper.
  for (size_t k = 0; k < depth && k < 10; ++k) indent += INDENT;
  // The counter rises for a node that is not written too, so the caller learns the size of the
  // whole tree.
  if (written++ < WRITTEN) {
    if (node.split) {
      t.lines.push_back(indent + w.words.bcnfsplit(w.set(node.schema, true),
                                                   w.arrow(node.left, node.right),
                                                   w.set(b.nodes[node.first].schema, true),
                                                   w.set(b.nodes[node.first + 1].schema, true)));
    } else {
      t.lines.push_back(indent + w.words.bcnfleaf(w.set(node.schema, true), node.complete,
                                                  node.dropped));
    }
  }
  // The children are visited even after the limit is met, because they still have to be counted. A
  // root split into two leaves leaves written at 3.
  if (!node.split) return;
  bcnfnode(w, t, b, node.first, depth + 1, written);
  bcnfnode(w, t, b, node.first + 1, depth + 1, written);
}
}  // namespace

// Follows the order of the method: the dependencies split by right side, the steps that shrink
// them, then the groups that remain.
SectionText coversection(const SectionWriting& w) {
  const MinimalCover& m = w.checks.cover;
  SectionText t{"cover", w.words.coverheading, {}, ""};
  t.lines.push_back(w.words.covermethod);
  w.leftout(t);
  std::vector<std::string> split;
  size_t units = 0;
  for (const ColumnDependency& d : w.checks.dependencies) {
    // One unit for each column on the right, so A->B,C is shown as A->B and A->C. units counts
    // them all, split keeps the first LISTS, and the difference is reported.
    for (int32_t r : d.right) {
      if (units++ < LISTS) split.push_back(w.arrow(d.left, {r}));
    }
  }
  if (units > 0) t.lines.push_back(w.words.coversplit(split, units - split.size()));
  for (size_t k = 0; k < m.steps.size() && k < WRITTEN; ++k) {
    const CoverStep& step = m.steps[k];
    // A trivial step is written from its input line alone. The other kinds read step.left through
    // a pointer, so it must be set for them.
    switch (step.kind) {
      case CoverStep::Kind::trivial:
        t.lines.push_back(INDENT + w.words.covertrivial(w.shown.echoes[step.line]));
        break;
      case CoverStep::Kind::extraneous: {
        // The left side without the column removed: {0, 1, 2} less 1 is {0, 2}. The sentence sets
        // it beside step.closure, to show that the right side is reached without that column.
        std::vector<int32_t> rest;
        for (int32_t c : *step.left) {
          if (c != step.removed) rest.push_back(c);
        }
        t.lines.push_back(INDENT + w.words.coverextraneous(
                                       w.arrow(*step.left, {step.right}), w.name(step.removed),
                                       w.set(rest), w.set(step.closure), w.name(step.right)));
        break;
      }
      case CoverStep::Kind::repeated:
        t.lines.push_back(INDENT + w.words.coverrepeated(w.arrow(*step.left, {step.right})));
        break;
      // Here the left side stays whole, and the closure is given with it to show that the right
      // side is reached without this dependency.
      case CoverStep::Kind::redundant:
        t.lines.push_back(INDENT + w.words.coverredundant(w.arrow(*step.left, {step.right}),
                                                          w.set(*step.left), w.set(step.closure),
                                                          w.name(step.right)));
        break;
    }
  }
  if (m.steps.size() > WRITTEN) {
    t.lines.push_back(INDENT + w.words.morecoversteps(m.steps.size() - WRITTEN));
  }
  if (!m.complete) t.lines.push_back(w.words.coverstopped);
  size_t count = 0;
  std::vector<std::string> groups = covergroups(w, m, count);
  if (!groups.empty()) {
    t.lines.push_back(w.words.coverresult);
    for (const std::string& g : groups) t.lines.push_back(INDENT + g);
    // count includes the groups that covergroups numbered but did not return, so the difference is
    // what the lines above leave out.
    if (count > groups.size()) {
      t.lines.push_back(INDENT + w.words.morecovergroups(count - groups.size()));
    }
  }
  std::vector<std::string> listed;
  size_t bytes = 0;
  for (size_t k = 0; k < groups.size() && k < LISTS && (k == 0 || bytes < ANSWERBYTES); ++k) {
    listed.push_back(groups[k]);
    bytes += groups[k].size();
  }
  // The rest is taken from count, not from groups.size(): with 40 groups and 5 listed, the answer
  // reports 35 more.
  t.answer = w.words.coveranswer(listed, count - listed.size(), m.complete);
  return t;
}

SectionText normalformssection(const SectionWriting& w) {
  const NormalForms& f = w.checks.normalforms;
  SectionText t{"normalforms", w.words.formsheading, {}, ""};
  t.lines.push_back(w.words.formsmethod);
  w.leftout(t);
  // The relation comes first as number 0, so that the schemas after it keep their input numbers
  // from 1.
  formlines(w, t, 0, f.relation);
  std::vector<size_t> numbers;
  std::vector<const char*> forms;
  size_t bytes = 0;
  for (size_t s = 0; s < f.schemas.size(); ++s) {
    if (s < LISTS) formlines(w, t, s + 1, f.schemas[s]);
    // numbers and forms are filled together and read as pairs, so an entry must go into both or
    // neither.
    if (s < LISTS && (s == 0 || bytes < ANSWERBYTES)) {
      numbers.push_back(s + 1);
      forms.push_back(formname(f.schemas[s].form));
      // A flat charge for a schema number and its form, in place of a measured length. A budget of
      // 64 bytes would let 4 of them in.
      bytes += 16;
    }
  }
  if (f.schemas.size() > LISTS) t.lines.push_back(w.words.moreforms(f.schemas.size() - LISTS));
  if (f.untested) t.lines.push_back(w.words.formsstopped(f.untested));
  t.answer = w.words.formsanswer(formname(f.relation.form), numbers, forms,
                                 f.schemas.size() - numbers.size(), f.complete);
  return t;
}

SectionText synthesissection(const SectionWriting& w) {
  const Synthesis& y = w.checks.synthesis;
  SectionText t{"synthesis", w.words.synthesisheading, {}, ""};
  t.lines.push_back(w.words.synthesismethod);
  // Without attributes the section stops here, with the same sentence as its line and its answer.
  if (w.shown.cols == 0) {
    t.lines.push_back(w.words.nothingtodecompose);
    t.answer = w.words.nothingtodecompose;
    return t;
  }
  w.leftout(t);
  if (!w.checks.cover.complete) t.lines.push_back(w.words.synthesiscoverstopped);
  size_t count = 0;
  std::vector<std::string> groups = covergroups(w, w.checks.cover, count);
  // groups[k] is taken to be the group that gave y.made[k], so the core must make its schemas in
  // the order of covergroups. LISTS must not exceed WRITTEN either, or the index could pass the
  // groups returned.
  for (size_t k = 0; k < y.made.size() && k < LISTS; ++k) {
    // Turns the core's marker into the number the sentence uses: a negative value becomes 0, for
    // inside no other, and index 2 becomes 3.
    size_t inside = y.insideof[k] < 0 ? 0 : static_cast<size_t>(y.insideof[k]) + 1;
    t.lines.push_back(w.words.synthesismade(groups[k], w.set(y.made[k], true), inside));
  }
  if (y.made.size() > LISTS) t.lines.push_back(w.words.moredecomposed(y.made.size() - LISTS));
  // This test protects y.schemas.back() below, which needs at least one schema.
  if (!y.schemas.empty()) {
    size_t holder = 0;
    if (!y.keyadded) {
      // The first schema that holds a key, as the core found one.
      holder = keyholder(w, y.schemas);
    }
    // An added key must be the last schema, as back() is what the sentence shows for it. If none
    // was added, holder names the schema that has a key already; when none is found the line is
    // left out.
    if (y.keyadded || holder) {
      t.lines.push_back(w.words.synthesiskey(y.keyadded, w.set(y.schemas.back()), holder));
    }
  }
  decompositionlines(w, t, y.schemas, y.lossless, y.preservation);
  // The last argument tells whether the preservation verdict is known. It is when the test ran to
  // its end, and also when it stopped early with a loss found, since one loss decides it.
  t.answer = w.words.synthesisanswer(schemalist(w, y.schemas),
                                     y.schemas.size() - answercount(w, y.schemas), y.lossless,
                                     y.preservation.preserved,
                                     y.preservation.complete || !y.preservation.lost.empty());
  return t;
}

SectionText bcnfsection(const SectionWriting& w) {
  const BcnfDecomposition& b = w.checks.bcnf;
  SectionText t{"bcnf", w.words.bcnfheading, {}, ""};
  t.lines.push_back(w.words.bcnfmethod);
  if (w.shown.cols == 0) {
    t.lines.push_back(w.words.nothingtodecompose);
    t.answer = w.words.nothingtodecompose;
    return t;
  }
  w.leftout(t);
  size_t written = 0;
  // The tree starts at node 0 with no indent. An empty tree skips the call and leaves written at
  // 0.
  if (!b.nodes.empty()) bcnfnode(w, t, b, 0, 0, written);
  if (written > WRITTEN) t.lines.push_back(INDENT + w.words.morenodes(written - WRITTEN));
  decompositionlines(w, t, b.schemas, b.lossless, b.preservation);
  std::vector<std::string> lost;
  size_t bytes = 0;
  // The answer names the lost dependencies under the byte budget, while decompositionlines listed
  // them by LISTS alone, so the two lists can differ in length.
  for (size_t k = 0;
       k < b.preservation.lost.size() && k < LISTS && (k == 0 || bytes < ANSWERBYTES); ++k) {
    lost.push_back(w.shown.echoes[b.preservation.lost[k]]);
    bytes += lost.back().size();
  }
  // The completeness of the decomposition and that of its preservation test are passed separately,
  // as either can stop early without the other.
  t.answer = w.words.bcnfanswer(schemalist(w, b.schemas),
                                b.schemas.size() - answercount(w, b.schemas), b.lossless, lost,
                                b.preservation.lost.size() - lost.size(), b.complete,
                                b.preservation.complete);
  return t;
}
}  // namespace lossless
