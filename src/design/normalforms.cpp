// The normal forms of the relation and of the decomposition's schemas:
// which of a schema's tests decide it (on the projection, or by its
// subsets), and the forms that follow from what they found.

#include "design/normalforms.h"

#include <set>

#include "design/normalforms_projected.h"
#include "design/normalforms_subsets.h"

namespace lossless {

namespace {

// A schema this narrow is tested without its projection first: its
// subsets are few, and eliminating many columns costs more.
const size_t NARROW = 8;

SchemaNormalForm formof(SchemaScratch& scratch, const std::vector<int32_t>& schema,
                        const NormalFormOptions& options, const KeySearch* keys, bool project) {
  const ColumnInput& input = scratch.input;
  SchemaNormalForm nf;
  nf.schema = schema;
  SchemaTest test(scratch, schema, options.work);
  const bool relation = keys && schema.size() == input.columns;
  if (relation) {
    nf.keys = keys->keys;
    nf.keyscomplete = keys->complete;
  } else if (project && !scratch.masks.empty() && !test.dependencies().empty() &&
             formonprojection(scratch, test, schema, options, nf)) {
    nf.work = test.work();
    return nf;
  } else if (test.dependencies().empty()) {
    // No dependency applies inside: nothing in the schema follows from the
    // rest, so it is its own only key, and in BCNF.
    nf.keys.push_back(schema);
    nf.prime = schema;
    nf.form = NormalFormLevel::boyce;
    nf.work = test.work();
    return nf;
  } else {
    schemakeys(test, scratch, options, nf);
  }
  std::vector<uint8_t>& isprime = scratch.isprime;
  // Unmarked again on every way out.
  struct Unmark {
    std::vector<uint8_t>& marks;
    const std::vector<int32_t>& columns;
    ~Unmark() {
      for (int32_t c : columns) marks[static_cast<size_t>(c)] = 0;
    }
  } unmark{isprime, schema};
  for (const std::vector<int32_t>& k : nf.keys) {
    for (int32_t c : k) isprime[static_cast<size_t>(c)] = 1;
  }
  for (int32_t c : schema) {
    if (isprime[static_cast<size_t>(c)]) nf.prime.push_back(c);
  }
  std::vector<int32_t> left, right;

  // With every column prime, 2NF and 3NF hold: only BCNF is in question.
  const bool allprime = nf.keyscomplete && nf.prime.size() == schema.size();
  if (nf.keyscomplete && !allprime) {
    // 2NF: a key less one column that determines a non-prime column.
    for (const std::vector<int32_t>& k : nf.keys) {
      for (size_t i = 0; i < k.size() && k.size() > 1 && !nf.violated; ++i) {
        std::vector<int32_t> part = k;
        part.erase(part.begin() + static_cast<std::ptrdiff_t>(i));
        if (violationof(test, part, &isprime, left, right)) {
          // The smallest part that still determines the first of them, as a
          // textbook would name it.
          std::vector<int32_t> smaller = test.shrink(left, right.front());
          violationof(test, smaller, &isprime, left, right);
          setviolation(nf, NormalFormLevel::second, left, right);
        }
      }
      if (nf.violated) break;
    }
    if (nf.violated) {
      nf.form = NormalFormLevel::first;
      nf.complete = true;
      nf.work = test.work();
      return nf;
    }
  }

  // Whether a 3NF (BCNF) violation was found, and whether its absence is
  // known when none was.
  bool third = false, boyce = false, thirdknown = false, boyceknown = false;
  std::vector<int32_t> thirdleft, thirdright, boyceleft, boyceright;
  if (relation) {
    // The relation's own dependencies decide 3NF (with every key known)
    // and BCNF.
    // A left side is judged once however many lines it starts; past the
    // bound the forms are what was shown (see below).
    std::set<std::vector<int32_t>> judged;
    for (const ColumnDependency& d : input.dependencies) {
      if ((third && boyce) || test.over()) break;
      if (d.right.empty() || !judged.insert(d.left).second || test.superkey(d.left)) continue;
      if (!boyce) boyce = violationof(test, d.left, nullptr, boyceleft, boyceright);
      if (!third && nf.keyscomplete) {
        third = violationof(test, d.left, &isprime, thirdleft, thirdright);
      }
    }
    boyceknown = true;
    thirdknown = nf.keyscomplete;
  } else {
    InsideViolations found =
        insideviolations(input, test, nf.keyscomplete && !allprime ? &isprime : nullptr);
    boyce = found.boyce;
    third = found.third;
    boyceleft = found.boyceleft;
    boyceright = found.boyceright;
    thirdleft = found.thirdleft;
    thirdright = found.thirdright;
    if (found.allkeys) {
      // S is in BCNF, and so in 3NF.
      boyceknown = thirdknown = true;
    } else if (!third && nf.keyscomplete) {
      // With every key known the largest sets without one decide both.
      third = third || allprime;  // none to look for
      bool done = largestwithoutkey(test, nf, isprime, third, thirdleft, thirdright, boyce,
                                    boyceleft, boyceright);
      if (allprime) third = false;
      boyceknown = done;
      thirdknown = done;
    } else if (!boyce) {
      // Without them, the pairs may still find a BCNF violation, or show
      // there is none.
      int p = pairviolation(test, boyceleft, boyceright);
      boyce = p == 1;
      boyceknown = p >= 0;
      thirdknown = p == 0;
    }
  }
  if (test.over()) {
    boyceknown = boyceknown && boyce;
    thirdknown = thirdknown && third;
  }

  if (nf.keyscomplete && third) {
    nf.form = NormalFormLevel::second;
    setviolation(nf, NormalFormLevel::third, thirdleft, thirdright);
  } else if (!boyce && boyceknown) {
    nf.form = NormalFormLevel::boyce;
    nf.complete = nf.keyscomplete;
  } else if (boyce && thirdknown && nf.keyscomplete) {
    nf.form = NormalFormLevel::third;
    setviolation(nf, NormalFormLevel::boyce, boyceleft, boyceright);
  } else {
    // Undecided: the form shown to hold, and a BCNF violation found.
    nf.form = nf.keyscomplete ? NormalFormLevel::second : NormalFormLevel::first;
    if (boyce) setviolation(nf, NormalFormLevel::boyce, boyceleft, boyceright);
    nf.complete = false;
  }
  nf.work = test.work();
  return nf;
}

}  // namespace

SchemaNormalForm schemanormalform(SchemaScratch& scratch, const std::vector<int32_t>& schema,
                                  const NormalFormOptions& options, const KeySearch* keys) {
  bool wide = schema.size() >= NARROW;
  SchemaNormalForm nf = formof(scratch, schema, options, keys, options.project && wide);
  if (nf.complete || !options.project || wide || scratch.masks.empty()) return nf;
  // Narrow, yet past the bound without it: once more on the projection.
  SchemaNormalForm again = formof(scratch, schema, options, keys, true);
  again.work += nf.work;
  return again.complete ? again : nf;
}

BcnfViolation findbcnfviolation(SchemaScratch& scratch, const std::vector<int32_t>& schema,
                                const NormalFormOptions& options) {
  BcnfViolation out;
  SchemaTest test(scratch, schema, options.work);
  if (options.project && !scratch.masks.empty() && !test.dependencies().empty() &&
      bcnfonprojection(scratch, test, schema, options, out)) {
    out.work = test.work();
    return out;
  }
  InsideViolations found = insideviolations(scratch.input, test, nullptr);
  out.found = found.boyce;
  out.left = found.boyceleft;
  out.right = found.boyceright;
  if (!out.found && !found.allkeys) {
    int p = pairviolation(test, out.left, out.right);
    out.found = p == 1;
    if (p == -1) {
      SchemaNormalForm nf;
      schemakeys(test, scratch, options, nf);
      const std::vector<uint8_t>& isprime = scratch.isprime;  // all clear: not looked at
      bool third = true;  // not looked for
      std::vector<int32_t> unused, unusedright;
      out.complete = nf.keyscomplete && largestwithoutkey(test, nf, isprime, third, unused,
                                                          unusedright, out.found, out.left,
                                                          out.right);
    }
  }
  out.complete = out.complete && (out.found || !test.over());
  out.work = test.work();
  return out;
}

NormalForms normalforms(const ColumnInput& input, const KeySearch& keys,
                        const NormalFormOptions& options) {
  NormalForms out;
  SchemaScratch scratch(input);
  std::vector<int32_t> all;
  for (size_t c = 0; c < input.columns; ++c) all.push_back(static_cast<int32_t>(c));
  out.relation = schemanormalform(scratch, all, options, &keys);
  out.complete = out.relation.complete;
  std::vector<SchemaNormalForm> distinct;
  std::vector<uint8_t> tested;  // per distinct schema
  size_t work = out.relation.work;
  for (size_t s = 0; s < input.schemas.size(); ++s) {
    size_t d = input.distinctof[s];
    if (d >= distinct.size()) {
      if (work > options.total) {
        // Past the bound of all the schemas: not tested, nothing shown.
        SchemaNormalForm untested;
        untested.schema = input.schemas[s];
        untested.complete = untested.keyscomplete = false;
        distinct.push_back(std::move(untested));
        tested.push_back(0);
      } else {
        distinct.push_back(schemanormalform(scratch, input.schemas[s], options, &keys));
        tested.push_back(1);
        work += distinct.back().work;
      }
      d = distinct.size() - 1;
    }
    out.schemas.push_back(distinct[d]);
    out.untested += tested[d] ? 0 : 1;
    out.complete = out.complete && distinct[d].complete;
  }
  return out;
}

}  // namespace lossless
