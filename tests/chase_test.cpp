#include "chase/chase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <sstream>
#include <string>

#include "chase/chase_plan.h"
#include "checks/columns.h"
#include "chase/input.h"
#include "support/generators.h"
#include "support/reference_chase.h"
#include "support/relations.h"
#include "support/replay.h"

namespace lossless {
namespace {

std::string show(const Dense& t) {
  std::ostringstream s;
  for (size_t i = 0; i < t.rows; ++i) {
    s << (i ? " / " : "");
    for (size_t j = 0; j < t.cols; ++j) {
      s << (j ? "," : "") << t.cells[i * t.cols + j];
    }
  }
  return s.str();
}

struct Recorder : ChaseListener {
  std::vector<Step> steps;
  std::vector<size_t> passes;  // steps made before each pass
  void pass(size_t number) override {
    EXPECT_EQ(number, passes.size() + 1);
    passes.push_back(steps.size());
  }
  void step(const Step& s) override { steps.push_back(s); }
};

std::string chased(const std::vector<NameList>& dec,
                   const std::vector<Dependency>& deps, ChaseOptions o) {
  NameList attrs = attributesof(dec);
  Tableau t = buildtableau(dec, attrs);
  chase(t, attrs, deps, o);
  return show(densify(t));
}

ChaseOptions options(ChaseOrder order, bool full, ChaseListener* listener = nullptr) {
  ChaseOptions o;
  o.order = order;
  o.full = full;
  o.listener = listener;
  return o;
}

const ChaseOrder BOTHORDERS[] = {ChaseOrder::fastest, ChaseOrder::passbypass};

TEST(Chase, Cases) {
  struct Case {
    const char* what;
    std::vector<NameList> dec;
    std::vector<Dependency> deps;
    std::string want;
  } cases[] = {
      {"the worked example", {{"W", "X"}, {"Y", "Z"}, {"W", "X", "Y"}},
       {{{"W"}, {"Z"}}, {{"Y"}, {"Z"}}}, "0,0,1,0 / 2,2,0,0 / 0,0,0,0"},
      {"the overview's run", {{"X", "Y"}, {"Y", "Z"}}, {{{"Y"}, {"Z"}}},
       "0,0,0 / 2,0,0"},
      {"no dependencies", {{"X", "Y"}, {"Y", "Z"}}, {}, "0,0,1 / 2,0,0"},
      {"no rows", {}, {{{"A"}, {"B"}}}, ""},
      {"one row", {{"A"}}, {{{"A"}, {"A"}}}, "0"},
      {"no attributes", {{}, {}}, {{{"A"}, {"B"}}}, " / "},
      {"empty left side", {{"A"}, {"B"}}, {{{}, {"A", "B"}}}, "0,1 / 2,0"},
      {"unknown left side", {{"A", "B"}, {"A"}}, {{{"a"}, {"B"}}}, "0,0 / 0,2"},
      {"empty right side", {{"A", "B"}, {"A"}}, {{{"A"}, {}}}, "0,0 / 0,2"},
      {"unknown names dropped, left", {{"W", "X"}, {"W", "Y"}},
       {{{"W", "Q"}, {"X"}}}, "0,0,1 / 0,0,0"},
      {"unknown names dropped, right", {{"W", "X"}, {"W", "Y"}},
       {{{"W"}, {"X", "Q"}}}, "0,0,1 / 0,0,0"},
      {"names written twice", {{"W", "X"}, {"W", "Y"}},
       {{{"W", "W"}, {"X", "X"}}}, "0,0,1 / 0,0,0"},
      {"a column on both sides", {{"W", "X"}, {"W", "Y"}},
       {{{"W"}, {"W", "Y"}}}, "0,0,0 / 0,2,0"},
      {"later dependency enables earlier one",
       {{"W", "X"}, {"X", "Y"}, {"Y", "Z"}}, {{{"Y"}, {"Z"}}, {{"X"}, {"Y"}}},
       "0,0,0,0 / 2,0,0,0 / 3,3,0,0"},
      {"same, opposite order", {{"W", "X"}, {"X", "Y"}, {"Y", "Z"}},
       {{{"X"}, {"Y"}}, {{"Y"}, {"Z"}}}, "0,0,0,0 / 2,0,0,0 / 3,3,0,0"},
      {"lower row's symbol wins", {{"A", "C"}, {"A"}, {"B"}},
       {{{"A"}, {"B"}}}, "0,1,0 / 0,1,2 / 3,0,3"},
      {"two left columns", {{"A", "B"}, {"A", "B", "C"}, {"A", "C"}},
       {{{"A", "B"}, {"C"}}}, "0,0,0 / 0,0,0 / 0,3,0"},
      // Rows 0 and 2 agree on A: C of both is 1. Rows 1 and 2 agree on B,
      // and 1's C joins the class; the symbol is one value wherever it is.
      {"a symbol shared by three rows", {{"A"}, {"B"}, {"A", "B"}, {"C"}},
       {{{"A"}, {"C"}}, {{"B"}, {"C"}}}, "0,1,1 / 2,0,1 / 0,0,1 / 4,4,0"},
  };
  for (const Case& c : cases) {
    for (ChaseOrder order : BOTHORDERS) {
      EXPECT_EQ(chased(c.dec, c.deps, options(order, true)), c.want)
          << c.what << (order == ChaseOrder::passbypass ? ", pass by pass" : "");
    }
  }
}

// The worked example by hand (rows from 1): W->Z, rows 1 and 3 agree on W
// and b3 becomes b1 in row 3; Y->Z, rows 2 and 3 agree on Y and b1 becomes
// a in rows 1 and 3 at once, which leaves row 3 all a.
TEST(Chase, WorkedExamplePassByPass) {
  Recorder r;
  std::vector<NameList> dec = {{"W", "X"}, {"Y", "Z"}, {"W", "X", "Y"}};
  std::vector<Dependency> deps = {{{"W"}, {"Z"}}, {{"Y"}, {"Z"}}};
  EXPECT_EQ(chased(dec, deps, options(ChaseOrder::passbypass, false, &r)),
            "0,0,1,0 / 2,2,0,0 / 0,0,0,0");
  ASSERT_EQ(r.steps.size(), 2u);
  const Step& a = r.steps[0];
  EXPECT_EQ(a.dependency, 0u);
  EXPECT_EQ(a.newrow, 0);
  EXPECT_EQ(a.oldrow, 2);
  EXPECT_EQ(a.column, 3);
  EXPECT_EQ(a.oldvalue, 3);
  EXPECT_EQ(a.newvalue, 1);
  EXPECT_EQ(a.rows, (std::vector<int32_t>{2}));
  const Step& b = r.steps[1];
  EXPECT_EQ(b.dependency, 1u);
  EXPECT_EQ(b.newrow, 1);
  EXPECT_EQ(b.oldrow, 2);
  EXPECT_EQ(b.oldvalue, 1);
  EXPECT_EQ(b.newvalue, 0);
  EXPECT_EQ(b.rows, (std::vector<int32_t>{0, 2}));
  // Row 2 is all distinguished after the second step: the chase ends in
  // pass 1.
  EXPECT_EQ(r.passes, (std::vector<size_t>{0}));
}

// A dependency that takes effect only through a later one waits for the
// next pass; the last pass changes nothing.
TEST(Chase, PassesFollowTheFileOrder) {
  std::vector<NameList> dec = {{"W", "X"}, {"X", "Y"}, {"Y", "Z"}};
  Recorder r;
  chased(dec, {{{"Y"}, {"Z"}}, {{"X"}, {"Y"}}}, options(ChaseOrder::passbypass, true, &r));
  // Pass 1: Y->Z on rows 2 and 3 (from 1), then X->Y on rows 1 and 2;
  // pass 2: Y->Z on rows 1 and 2; pass 3: nothing.
  ASSERT_EQ(r.steps.size(), 3u);
  EXPECT_EQ(r.passes, (std::vector<size_t>{0, 2, 3}));
  EXPECT_EQ(r.steps[2].dependency, 0u);
  EXPECT_EQ(r.steps[2].rows, (std::vector<int32_t>{0}));
}

TEST(Chase, StopsAtTheFirstAllDistinguishedRow) {
  std::vector<NameList> dec = {{"A", "B"}, {"A", "C"}, {"C", "D"}};
  std::vector<Dependency> deps = {{{"A"}, {"C"}}, {{"C"}, {"D"}}, {{"C"}, {"B"}}};
  for (ChaseOrder order : BOTHORDERS) {
    NameList attrs = attributesof(dec);
    Tableau t = buildtableau(dec, attrs);
    chase(t, attrs, deps, options(order, false));
    EXPECT_TRUE(islossless(t));
    Tableau full = buildtableau(dec, attrs);
    chase(full, attrs, deps, options(order, true));
    EXPECT_TRUE(islossless(full));
  }
  // A schema of every attribute: nothing to do at all.
  Recorder r;
  chased({{"A", "B"}, {"A"}}, {{{"A"}, {"B"}}}, options(ChaseOrder::passbypass, false, &r));
  EXPECT_TRUE(r.steps.empty());
  EXPECT_TRUE(r.passes.empty());
  Recorder fast;
  chased({{"A", "B"}, {"A"}}, {{{"A"}, {"B"}}}, options(ChaseOrder::fastest, false, &fast));
  EXPECT_TRUE(fast.steps.empty());
}

// The lowest row all distinguished in t, or -1.
int32_t lowestfullrow(const Dense& t) {
  for (size_t i = 0; i < t.rows && t.cols > 0; ++i) {
    if (std::all_of(t.cells.begin() + static_cast<std::ptrdiff_t>(i * t.cols),
                    t.cells.begin() + static_cast<std::ptrdiff_t>((i + 1) * t.cols),
                    [](int32_t v) { return v == DISTINGUISHED; })) {
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

// What is wrong with the end of a pass-by-pass chase that stopped early
// (steps made, t the tableau left), or "": the last step is whole, its two
// rows agreeing on every right column of its dependency.
std::string wholelaststep(const Dense& t, const NameList& attrs,
                          const std::vector<Dependency>& deps, const std::vector<Step>& steps) {
  if (steps.empty()) return "";
  const Step& last = steps.back();
  size_t a = static_cast<size_t>(std::min(last.newrow, last.oldrow));
  size_t b = static_cast<size_t>(std::max(last.newrow, last.oldrow));
  for (int32_t c : modelcolumns(deps[last.dependency].right, attrs)) {
    size_t j = static_cast<size_t>(c);
    if (t.cells[a * t.cols + j] != t.cells[b * t.cols + j]) {
      return "rows " + std::to_string(a + 1) + " and " + std::to_string(b + 1) +
             " still differ on " + std::string(attrs[j]) + " after the last step, of dependency " +
             std::to_string(last.dependency + 1);
    }
  }
  return "";
}

// A step is one dependency applied to one pair of rows. Pass by pass the
// chase stops at an all-distinguished row only once the step that made it
// is whole: the tableau it leaves is the one after whole steps, so that a
// column renamed, which changes the order of the columns within a step,
// changes nothing; and the row named all distinguished is the lowest.
TEST(Chase, PassByPassStopsAfterAWholeStep) {
  struct Case {
    const char* what;
    std::vector<NameList> dec;
    std::vector<Dependency> deps;
    std::string want;  // the tableau left
    size_t steps;
  } cases[] = {
      // Dept is the first right column: row 1 is all a before Name is
      // made equal.
      {"row 1 full at the first right column", {{"EID", "Name"}, {"EID", "Dept"}},
       {{{"EID"}, {"Name", "Dept"}}}, "0,0,0 / 0,0,0", 2},
      {"the same, renamed: row 2 full at the first", {{"EID", "Name"}, {"EID", "Zdept"}},
       {{{"EID"}, {"Name", "Zdept"}}}, "0,0,0 / 0,0,0", 2},
      {"row 1 full at the middle right column", {{"K", "A", "C"}, {"K", "B"}},
       {{{"K"}, {"A", "B", "C"}}}, "0,0,0,0 / 0,0,0,0", 3},
      {"the same, renamed: full at the first", {{"K", "Z", "C"}, {"K", "B"}},
       {{{"K"}, {"Z", "B", "C"}}}, "0,0,0,0 / 0,0,0,0", 3},
      // D->Z gives rows 2 and 3 one symbol in Z; K->C,D,Z makes row 1 all
      // a at D, and then that symbol a in both rows.
      {"a symbol of two rows after the full row", {{"K", "A", "Z"}, {"K", "C", "D"}, {"D"}},
       {{{"D"}, {"Z"}}, {{"K"}, {"C", "D", "Z"}}}, "0,0,0,0,0 / 2,0,0,0,0 / 3,3,0,3,0", 4},
  };
  for (const Case& c : cases) {
    NameList attrs = attributesof(c.dec);
    Recorder r;
    Tableau t = buildtableau(c.dec, attrs);
    chase(t, attrs, c.deps, options(ChaseOrder::passbypass, false, &r));
    Dense d = densify(t);
    EXPECT_EQ(show(d), c.want) << c.what;
    EXPECT_EQ(r.steps.size(), c.steps) << c.what;
    EXPECT_EQ(wholelaststep(d, attrs, c.deps, r.steps), "") << c.what;
    EXPECT_EQ(t.fullrow(), 0) << c.what;
  }
  std::mt19937 rng(2024);
  for (int round = 0; round < 3000; ++round) {
    Input in = randominput(rng);
    const NameList& attrs = in.attributes;
    Recorder r;
    Tableau t = buildtableau(in.decomposition, attrs);
    chase(t, attrs, in.dependencies, options(ChaseOrder::passbypass, false, &r));
    Dense d = densify(t);
    std::string at = "round " + std::to_string(round) + ": " + showinput(in);
    ASSERT_EQ(wholelaststep(d, attrs, in.dependencies, r.steps), "") << at;
    ASSERT_EQ(t.fullrow(), lowestfullrow(d)) << at;
  }
}

// Random decompositions and dependency lists, against the pairwise chase:
// the same final tableau in both orders; every reported step justified
// when it is made and the steps replayed give that tableau; the run that
// stops early gives the same verdict.
TEST(Chase, SameAsThePairwiseChase) {
  std::mt19937 rng(12345);
  for (int round = 0; round < 4000; ++round) {
    Input in = randominput(rng);
    const NameList& attrs = in.attributes;
    Tableau built = buildtableau(in.decomposition, attrs);
    Dense model = densify(built);
    modelchase(model, attrs, in.dependencies);
    for (ChaseOrder order : BOTHORDERS) {
      std::string at = "round " + std::to_string(round) + (order == ChaseOrder::passbypass ? ", pass by pass" : "");
      Recorder r;
      Tableau t = built;
      chase(t, attrs, in.dependencies, options(order, true, &r));
      ASSERT_EQ(show(densify(t)), show(model)) << at;
      Dense replayed = densify(built);
      ASSERT_EQ(replay(replayed, attrs, in.dependencies, r.steps), "") << at;
      ASSERT_EQ(show(replayed), show(model)) << at;

      Recorder early;
      Tableau e = built;
      chase(e, attrs, in.dependencies, options(order, false, &early));
      ASSERT_EQ(islossless(e), islossless(t)) << at;
      Dense part = densify(built);
      ASSERT_EQ(replay(part, attrs, in.dependencies, early.steps), "") << at;
      ASSERT_EQ(show(part), show(densify(e))) << at;
    }
    Recorder rowbyrow;
    Tableau t = built;
    ChaseOptions o = options(ChaseOrder::fastest, true, &rowbyrow);
    o.byblocks = false;
    chase(t, attrs, in.dependencies, o);
    std::string at = "round " + std::to_string(round) + ", row by row";
    ASSERT_EQ(show(densify(t)), show(model)) << at;
    Dense replayed = densify(built);
    ASSERT_EQ(replay(replayed, attrs, in.dependencies, rowbyrow.steps), "") << at;
  }
}

// Inputs of more rows than one block of the fastest order's first stage
// holds, so that rules found in one block are carried to the others, also
// back to those chased before: each held to the pairwise chase, with and
// without the stage, to the fixpoint and to the first full row, every
// step told replayed.
TEST(Chase, BlocksOfRowsSameAsThePairwiseChase) {
  struct Case {
    std::string what;
    Input in;
  };
  std::vector<Case> cases;
  {
    // X -> A holds for the last row only, which is alone in its block; A
    // -> B for row 0 once it has A.
    Input in;
    for (int i = 0; i < 1299; ++i) in.decomposition.push_back({"X", "Y" + std::to_string(i % 7)});
    in.decomposition[0].push_back("B");
    in.decomposition.push_back({"X", "A"});
    in.dependencies = {{{"A"}, {"B"}}, {{"X"}, {"A"}}};
    cases.push_back({"a rule found in the last block", in});
    in.dependencies.push_back({{"B"}, {"Y0", "Y1", "Y2", "Y3", "Y4", "Y5", "Y6"}});
    cases.push_back({"the same, then every row full", in});
  }
  {
    std::istringstream text(cycle(1100, 37));
    cases.push_back({"a chain through the blocks", readinput(text)});
  }
  {
    // Rows that agree on cells not distinguished: the row-by-row work
    // goes on from where the stage ended.
    Input in;
    for (int i = 0; i < 700; ++i) {
      in.decomposition.push_back({"K" + std::to_string(i % 9), "L" + std::to_string(i % 5)});
    }
    in.decomposition.push_back({"M", "N"});
    in.dependencies = {{{"K0"}, {"M"}}, {{"L1"}, {"N"}}, {{"M", "N"}, {"K3"}},
                       {{"K3"}, {"L0"}}, {{"L0"}, {"K0", "L1"}}};
    cases.push_back({"classes of symbols not distinguished", in});
  }
  std::mt19937 rng(2024);
  for (int round = 0; round < 6; ++round) {
    // Random schemas of 2 to 5 of 8 to 20 names, dependencies of one or
    // two names on each side.
    size_t rows = 520 + rng() % 700, names = 8 + rng() % 13, deps = 4 + rng() % 10;
    auto name = [&rng, names] { return "A" + std::to_string(rng() % names); };
    Input in;
    for (size_t i = 0; i < rows; ++i) {
      NameList schema;
      for (size_t k = 2 + rng() % 4; k-- > 0;) schema.push_back(name());
      in.decomposition.push_back(schema);
    }
    for (size_t d = 0; d < deps; ++d) {
      Dependency dep;
      for (size_t k = 1 + rng() % 2; k-- > 0;) dep.left.push_back(name());
      for (size_t k = 1 + rng() % 2; k-- > 0;) dep.right.push_back(name());
      in.dependencies.push_back(dep);
    }
    cases.push_back({"random, round " + std::to_string(round), in});
  }
  for (Case& c : cases) {
    Input& in = c.in;
    in.attributes = attributesof(in.decomposition);
    const NameList& attrs = in.attributes;
    Tableau built = buildtableau(in.decomposition, attrs);
    Dense model = densify(built);
    modelchase(model, attrs, in.dependencies);
    for (bool byblocks : {true, false}) {
      for (bool full : {true, false}) {
        std::string at = c.what + (byblocks ? "" : ", row by row") + (full ? ", to the fixpoint" : "");
        Recorder r;
        ChaseOptions o = options(ChaseOrder::fastest, full, &r);
        o.byblocks = byblocks;
        Tableau t = built;
        chase(t, attrs, in.dependencies, o);
        if (full) {
          ASSERT_EQ(show(densify(t)), show(model)) << at;
        }
        Dense replayed = densify(built);
        ASSERT_EQ(replay(replayed, attrs, in.dependencies, r.steps), "") << at;
        ASSERT_EQ(show(replayed), show(densify(t))) << at;
        // Unheard, as the tool runs.
        Tableau quiet = built;
        o.listener = nullptr;
        chase(quiet, attrs, in.dependencies, o);
        ASSERT_EQ(islossless(quiet), islossless(t)) << at;
        if (full) {
          ASSERT_EQ(show(densify(quiet)), show(model)) << at;
        }
      }
    }
  }
}

// A chase that leaves the pass order after some steps, when its listener
// asks, and ends in the fast one: the same fixpoint, every step justified,
// told of the change once and of no pass after it.
TEST(Chase, LeavesThePassOrderWhenAsked) {
  struct Hurried : Recorder {
    size_t after = 0;
    size_t reorders = 0, passesafter = 0;
    bool inorder() const override { return steps.size() < after; }
    void reordered() override { ++reorders; }
    void pass(size_t) override { passesafter += reorders; }
    bool listrows() const override { return true; }
  };
  std::mt19937 rng(777);
  for (int round = 0; round < 3000; ++round) {
    Input in = randominput(rng);
    const NameList& attrs = in.attributes;
    Tableau built = buildtableau(in.decomposition, attrs);
    Dense model = densify(built);
    modelchase(model, attrs, in.dependencies);
    for (bool full : {true, false}) {
      std::string at = "round " + std::to_string(round) + (full ? ", to the fixpoint" : "");
      Hurried h;
      h.after = rng() % 6;
      Tableau t = built;
      chase(t, attrs, in.dependencies, options(ChaseOrder::passbypass, full, &h));
      EXPECT_LE(h.reorders, 1u) << at;
      EXPECT_EQ(h.passesafter, 0u) << at;
      Dense replayed = densify(built);
      ASSERT_EQ(replay(replayed, attrs, in.dependencies, h.steps), "") << at;
      ASSERT_EQ(show(replayed), show(densify(t))) << at;
      if (full) {
        ASSERT_EQ(show(densify(t)), show(model)) << at;
      } else {
        Tableau fast = built;
        chase(fast, attrs, in.dependencies);
        ASSERT_EQ(islossless(t), islossless(fast)) << at;
      }
    }
  }
}

// Handed over after a few steps of its first pass, the pass order goes on
// as the fastest order would from there, producers first: on the chain
// that the first pass carries every row along (about n * n / 2 steps in
// order), it makes a few times the steps of the fastest order from the start.
TEST(Chase, HandsOverToTheFastestOrderProducersFirst) {
  struct Hurried : Recorder {
    bool inorder() const override { return steps.size() < 10; }
  };
  for (size_t n : {200, 5000}) {
    std::istringstream in(handoverchain(n));
    Input input = readinput(in);
    const NameList& attrs = input.attributes;
    Tableau built = buildtableau(input.decomposition, attrs);
    Recorder fastest;
    Tableau f = built;
    chase(f, attrs, input.dependencies, options(ChaseOrder::fastest, false, &fastest));
    Hurried h;
    Tableau t = built;
    chase(t, attrs, input.dependencies, options(ChaseOrder::passbypass, false, &h));
    EXPECT_TRUE(islossless(t)) << n;
    EXPECT_LE(h.steps.size(), 4 * fastest.steps.size() + 10) << n;
    if (n > 1000) continue;
    Dense replayed = densify(built);
    EXPECT_EQ(replay(replayed, attrs, input.dependencies, h.steps), "") << n;
    EXPECT_EQ(show(replayed), show(densify(t))) << n;
  }
}

// The wide chain of 2,200 puts off more changes than the fastest order
// keeps (about 1.2 million of 2^20): past them it makes each at once, and
// reaches the fixpoint of the pass order, which puts off none.
TEST(Chase, ChangesPastThoseKeptPutOffAreMadeAtOnce) {
  std::istringstream in(widechain(2200));
  Input input = readinput(in);
  const NameList& attrs = input.attributes;
  Tableau fast = buildtableau(input.decomposition, attrs);
  Tableau passes = fast;
  chase(fast, attrs, input.dependencies, options(ChaseOrder::fastest, true));
  chase(passes, attrs, input.dependencies, options(ChaseOrder::passbypass, true));
  EXPECT_FALSE(islossless(fast));
  EXPECT_TRUE(densify(fast).cells == densify(passes).cells);
  // The wide row's cells past A1100 share one class, of about half the rows.
  std::vector<uint64_t> shared = fast.sharedcells();
  EXPECT_GT(shared.size(), size_t(1) << 20);
}

// Left by the pass order where a row's cell shares a class: the stage by
// blocks of rows then makes row 0's cell in A distinguished, which makes
// its key for A,B -> C (B shared with row 1) row 1's, though the pass
// order took row 0 for that dependency before, when its A was alone.
TEST(Chase, LeavesThePassOrderWithASharedClass) {
  struct After : Recorder {
    bool inorder() const override { return steps.size() < 2; }
  };
  std::vector<NameList> dec = {{"Q", "K"}, {"Q", "A", "C"}, {"K", "A"}, {"M"}, {"M", "N"}, {"B"}};
  std::vector<Dependency> deps = {
      {{"Q"}, {"B"}}, {{"A", "B"}, {"C"}}, {{"M"}, {"N"}}, {{"K"}, {"A"}}};
  NameList attrs = attributesof(dec);
  Tableau built = buildtableau(dec, attrs);
  Dense model = densify(built);
  modelchase(model, attrs, deps);
  for (bool byblocks : {true, false}) {
    After r;
    ChaseOptions o = options(ChaseOrder::passbypass, true, &r);
    o.byblocks = byblocks;
    Tableau t = built;
    chase(t, attrs, deps, o);
    EXPECT_EQ(show(densify(t)), show(model)) << byblocks;
    Dense replayed = densify(built);
    EXPECT_EQ(replay(replayed, attrs, deps, r.steps), "") << byblocks;
    EXPECT_EQ(show(replayed), show(model)) << byblocks;
  }
}

// Shapes that break a naive union-find, each checked against the pairwise
// chase: one class merged into again and again, many classes of two, one
// huge class absorbing many small ones, a long left side.
TEST(Chase, HardShapesSameAsThePairwiseChase) {
  struct Case {
    const char* what;
    Input in;
  };
  std::vector<Case> cases;
  {
    // Row i holds K and Pi; Pi -> X joins the rows two by two, K,Pi->X
    // would too: many classes of two in column X, then one chain of merges
    // as Ki links them.
    Input in;
    for (int i = 0; i < 60; ++i) {
      std::string p = "P" + std::to_string(i / 2);
      in.decomposition.push_back({p, "K" + std::to_string(i / 4)});
      in.dependencies.push_back({{p}, {"X"}});
    }
    for (int i = 0; i < 15; ++i) in.dependencies.push_back({{"K" + std::to_string(i)}, {"X"}});
    in.decomposition.push_back({"X", "Y"});
    cases.push_back({"many classes of two, then chained", in});
  }
  {
    // A chain of merges in one column: row i and row i+1 share Li.
    Input in;
    for (int i = 0; i < 80; ++i) {
      in.decomposition.push_back({"L" + std::to_string(i), "L" + std::to_string(i + 1)});
    }
    for (int i = 80; i-- > 0;) in.dependencies.push_back({{"L" + std::to_string(i)}, {"Z"}});
    in.decomposition.push_back({"Z", "L0"});
    cases.push_back({"a class merged into again and again", in});
  }
  {
    // Half the rows hold H and form one class in column V; the others come
    // in pairs that then join it one by one.
    Input in;
    for (int i = 0; i < 50; ++i) in.decomposition.push_back({"H", "S" + std::to_string(i)});
    for (int i = 0; i < 50; ++i) {
      in.decomposition.push_back({"T" + std::to_string(i / 2), "S" + std::to_string(i)});
    }
    in.dependencies.push_back({{"H"}, {"V"}});
    for (int i = 0; i < 25; ++i) in.dependencies.push_back({{"T" + std::to_string(i)}, {"V"}});
    for (int i = 0; i < 50; ++i) in.dependencies.push_back({{"S" + std::to_string(i)}, {"V"}});
    in.decomposition.push_back({"V"});
    cases.push_back({"one huge class absorbing small ones", in});
  }
  {
    // A left side of 30 names, which the rows come to agree on one by one.
    Input in;
    Dependency big;
    for (int k = 0; k < 30; ++k) {
      std::string n = "N" + std::to_string(k);
      big.left.push_back(n);
      in.decomposition.push_back({"R", n});
      in.dependencies.push_back({{"R"}, {n}});
    }
    big.right = {"OUT"};
    in.dependencies.insert(in.dependencies.begin(), big);
    in.decomposition.push_back({"OUT"});
    cases.push_back({"a long left side", in});
  }
  for (Case& c : cases) {
    NameList attrs = attributesof(c.in.decomposition);
    Tableau built = buildtableau(c.in.decomposition, attrs);
    Dense model = densify(built);
    modelchase(model, attrs, c.in.dependencies);
    for (ChaseOrder order : BOTHORDERS) {
      Recorder r;
      Tableau t = built;
      chase(t, attrs, c.in.dependencies, options(order, true, &r));
      EXPECT_EQ(show(densify(t)), show(model)) << c.what;
      Dense replayed = densify(built);
      EXPECT_EQ(replay(replayed, attrs, c.in.dependencies, r.steps), "") << c.what;
    }
  }
}

// The shapes the benchmark times at large sizes, made small: the fixpoint
// and every step are the pairwise chase's, and the verdict the known one
// (or, for the random ones, the pairwise chase's).
TEST(Chase, LargeShapesMadeSmallSameAsThePairwiseChase) {
  struct Case {
    std::string what;
    std::string text;
    int lossless;  // 1 or 0 when known, else -1
  };
  std::vector<Case> cases = {
      {"pairchain(40, forward)", pairchain(40, true), 1},
      {"pairchain(40, reversed)", pairchain(40, false), 1},
      {"pairchain(2, forward)", pairchain(2, true), 1},
      {"hugesides(30, 12, 5)", hugesides(30, 12, 5), 0},
      {"hugesides(1, 1, 1)", hugesides(1, 1, 1), 1},
      {"hugesides(1, 2, 1)", hugesides(1, 2, 1), 0},
      {"repeatedname(50)", repeatedname(50), 1},
      {"repeatedname(1)", repeatedname(1), 1},
      // Rows whose shared cells outgrow their table of columns, classes
      // that outgrow their list of rows.
      {"widechain(40)", widechain(40), 0},
      {"widechain(3)", widechain(3), 0},
      {"widesides(30, 5, 3)", widesides(30, 5, 3), 1},
      {"growbyone(40)", growbyone(40), 0},
      {"handoverchain(40)", handoverchain(40), 1},
  };
  for (unsigned seed = 1; seed <= 20; ++seed) {
    // Few names for many schemas, so that rows agree and classes merge.
    cases.push_back({"densemerges(40, 14, 30, " + std::to_string(seed) + ")",
                     densemerges(40, 14, 30, seed), -1});
  }
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    Input input = readinput(in);
    const NameList& attrs = input.attributes;
    Tableau built = buildtableau(input.decomposition, attrs);
    Dense model = densify(built);
    modelchase(model, attrs, input.dependencies);
    bool modellossless = false;
    for (size_t i = 0; i < model.rows && !modellossless; ++i) {
      modellossless = std::all_of(model.cells.begin() + i * model.cols,
                                  model.cells.begin() + (i + 1) * model.cols,
                                  [](int32_t v) { return v == DISTINGUISHED; });
    }
    if (c.lossless >= 0) {
      EXPECT_EQ(modellossless, c.lossless == 1) << c.what;
    }
    for (ChaseOrder order : BOTHORDERS) {
      Recorder r;
      Tableau t = built;
      chase(t, attrs, input.dependencies, options(order, true, &r));
      EXPECT_EQ(show(densify(t)), show(model)) << c.what;
      Dense replayed = densify(built);
      EXPECT_EQ(replay(replayed, attrs, input.dependencies, r.steps), "") << c.what;
      Tableau early = built;
      chase(early, attrs, input.dependencies, options(order, false));
      EXPECT_EQ(islossless(early), modellossless) << c.what;
    }
  }
}


// Each relation alone, and chains of them, on random small inputs: the
// verdict, and the final tableau up to the change, are the pairwise
// chase's on the small input.
TEST(ChaseRelations, KeepTheVerdictAndTheTableau) {
  struct Relation {
    const char* what;
    void (*apply)(Changed&, std::mt19937&);
  } relations[] = {
      {"repeat schemas", [](Changed& c, std::mt19937& g) { repeatschemas(c, 1 + g() % 12, g); }},
      {"add subsets", [](Changed& c, std::mt19937& g) { addsubsets(c, 1 + g() % 6, SIZE_MAX, g); }},
      {"rename", [](Changed& c, std::mt19937& g) { rename(c, g); }},
      {"permute schemas", [](Changed& c, std::mt19937& g) { permuteschemas(c, g); }},
      {"permute dependencies", [](Changed& c, std::mt19937& g) { permutedependencies(c, g); }},
      {"repeat dependencies", [](Changed& c, std::mt19937& g) { repeatdependencies(c, 1 + g() % 3, g); }},
      {"widen", [](Changed& c, std::mt19937& g) { widen(c, 1 + g() % 40, g); }},
  };
  std::mt19937 rng(17);
  for (const Relation& r : relations) {
    for (int round = 0; round < 300; ++round) {
      Input small = randomsmall(rng);
      Changed c = unchanged(small);
      r.apply(c, rng);
      ASSERT_EQ(holds(small, c), "") << r.what << ", round " << round << ": " << c.what
                                     << "\n  small input: " << showinput(small);
    }
  }
  for (int round = 0; round < 300; ++round) {
    Input small = randomsmall(rng);
    Changed c = unchanged(small);
    for (int k = 0; k < 4; ++k) relations[rng() % std::size(relations)].apply(c, rng);
    ASSERT_EQ(holds(small, c), "") << "round " << round << ": " << c.what
                                   << "\n  small input: " << showinput(small);
  }
}

// Every copy of a dependency line files its rows in the key table apart,
// so repeating the lines fills the table past its first size while merges
// absorb the classes that earlier keys hold: growing must keep every key
// that a row still has and may drop only the dead ones. Input inputs of
// the common kind seldom get that far; these have few names and short
// left sides, so that rows agree on cells that are not distinguished.
TEST(ChaseRelations, KeysOfAbsorbedClassesWhileTheTableGrows) {
  std::mt19937 rng(4711);
  for (int round = 0; round < 500; ++round) {
    Input small = randomkeyed(rng);
    Changed c = unchanged(small);
    repeatdependencies(c, 6 + rng() % 10, rng);
    if (rng() % 2) repeatschemas(c, rng() % 12, rng);
    if (rng() % 2) permuteschemas(c, rng);
    ASSERT_EQ(holds(small, c), "") << "round " << round << ": " << c.what
                                   << "\n  small input: " << showinput(small);
  }
}

}  // namespace
}  // namespace lossless

namespace lossless {
namespace {

// The reference chase of the decomposition with schema s added: whether it
// is lossless, and which rows end all distinguished.
std::vector<bool> referencefull(const Input& in, const std::vector<int32_t>& s) {
  std::vector<NameList> dec = in.decomposition;
  NameList names;
  for (int32_t c : s) names.push_back(in.attributes[static_cast<size_t>(c)]);
  dec.push_back(names);
  Dense t = modeltableau(dec, in.attributes);
  modelchase(t, in.attributes, in.dependencies);
  std::vector<bool> full(t.rows, t.cols > 0);
  for (size_t i = 0; i < t.rows; ++i) {
    for (size_t j = 0; j < t.cols; ++j) full[i] = full[i] && t.cells[i * t.cols + j] == 0;
  }
  return full;
}

std::string showschema(const std::vector<int32_t>& s) {
  std::string out;
  for (int32_t c : s) out += (out.empty() ? "" : ",") + std::to_string(c);
  return "{" + out + "}";
}

// A trial resumed from the fixpoint decides as the reference chase from
// scratch and names a row that chase leaves all distinguished; trial after
// trial, the tableau goes back to the fixpoint. Random small inputs, with
// the added row empty, full, a schema's copy and random.
TEST(ChaseFixpoint, TrialsAsTheReferenceChase) {
  std::mt19937 rng(31);
  size_t lossy = 0, repaired = 0;
  for (int n = 0; n < 600; ++n) {
    Input in = randominput(rng);
    ColumnInput columns = columninput(in);
    ChaseFixpoint fixpoint(Tableau(columns.schemas, columns.columns),
                           dependencycolumns(in.attributes, in.dependencies), nullptr);
    std::vector<bool> none = referencefull(in, {});
    bool lossless = std::find(none.begin(), none.end(), true) != none.end();
    ASSERT_EQ(!fixpoint.atfixpoint(), lossless) << showinput(in);
    if (lossless) continue;
    ++lossy;
    const std::vector<int32_t> before = cells(fixpoint.tableau());
    for (int k = 0; k < 8; ++k) {
      std::vector<int32_t> s;
      for (size_t c = 0; c < columns.columns; ++c) {
        if (k == 1 || (k > 2 && rng() % 3 == 0)) s.push_back(static_cast<int32_t>(c));
      }
      if (k == 2 && !columns.schemas.empty()) s = columns.schemas[rng() % columns.schemas.size()];
      std::string at = showinput(in) + " with " + showschema(s);
      std::vector<bool> full = referencefull(in, s);
      int32_t row = fixpoint.trial(s, nullptr);
      bool expected = std::find(full.begin(), full.end(), true) != full.end();
      ASSERT_EQ(row >= 0, expected) << at;
      if (row >= 0) {
        ++repaired;
        ASSERT_LT(static_cast<size_t>(row), full.size()) << at;
        ASSERT_TRUE(full[static_cast<size_t>(row)]) << at << " names row " << row;
      }
      ASSERT_EQ(cells(fixpoint.tableau()), before) << at;
    }
  }
  EXPECT_GT(lossy, 100u);
  EXPECT_GT(repaired, 100u);
}

// Past 4,096 columns a row holds no bit per column and its shared cells
// become one class per column: trials there decide as a chase from
// scratch to its fixpoint, and are taken back as well.
TEST(ChaseFixpoint, TrialsOnAWideTableau) {
  std::mt19937 rng(37);
  const size_t cols = 4200;
  std::string text;
  auto name = [](size_t k) { return "A" + std::to_string(k); };
  for (int r = 0; r < 6; ++r) {
    std::string line;
    for (size_t c = 0; c < cols; ++c) {
      if (c % 6 == static_cast<size_t>(r) || rng() % 3 == 0) line += (line.empty() ? "" : ",") + name(c);
    }
    text += line + "\n";
  }
  text += "\n";
  for (int d = 0; d < 60; ++d) {
    text += name(rng() % cols) + "->";
    for (int k = 0; k < 80; ++k) text += (k ? "," : "") + name(rng() % cols);
    text += "\n";
  }
  std::istringstream is(text);
  Input in = readinput(is);
  ColumnInput columns = columninput(in);
  ASSERT_EQ(columns.columns, cols);
  std::vector<DependencyColumns> deps = dependencycolumns(in.attributes, in.dependencies);
  ChaseFixpoint fixpoint(Tableau(columns.schemas, cols), deps, nullptr);
  ASSERT_TRUE(fixpoint.atfixpoint());
  std::vector<bool> onright(cols, false);
  for (const DependencyColumns& d : deps) {
    for (int32_t c : d.right) onright[static_cast<size_t>(c)] = true;
  }
  const std::vector<int32_t> before = cells(fixpoint.tableau());
  size_t repaired = 0;
  for (int k = 0; k < 12; ++k) {
    std::vector<int32_t> s;
    // Sparse at first, then all but the right sides' columns and some of
    // those, then every column.
    for (size_t c = 0; c < cols; ++c) {
      bool in = k < 6 ? rng() % 16 < static_cast<unsigned>(k + 4)
                      : k == 11 || !onright[c] || rng() % 6 < static_cast<unsigned>(k - 6);
      if (in) s.push_back(static_cast<int32_t>(c));
    }
    std::vector<std::vector<int32_t>> rows = columns.schemas;
    rows.push_back(s);
    Tableau scratch(rows, cols);
    ChaseOptions options;
    options.full = true;
    chase(scratch, deps, options);
    int32_t row = fixpoint.trial(s, nullptr);
    ASSERT_EQ(row >= 0, islossless(scratch)) << "trial " << k << ", " << s.size() << " columns";
    if (row >= 0) {
      ++repaired;
      std::vector<int32_t> values;
      scratch.row(static_cast<size_t>(row), values);
      EXPECT_EQ(std::count(values.begin(), values.end(), DISTINGUISHED),
                static_cast<std::ptrdiff_t>(cols)) << "trial " << k;
    }
    ASSERT_EQ(cells(fixpoint.tableau()), before) << "trial " << k;
  }
  EXPECT_GT(repaired, 0u);
  EXPECT_LT(repaired, 12u);
}

// A trial that changes more than its notes may hold (Z grown by one a
// pass: a row added holding its first columns sets off about n^2 / 2
// changes) is made as a chase from scratch, and the fixpoint is made again:
// the same verdicts, and the tableau as it was.
TEST(ChaseFixpoint, TrialsPastTheirNotes) {
  std::istringstream is(growbyone(700));
  Input in = readinput(is);
  ColumnInput columns = columninput(in);
  std::vector<DependencyColumns> deps = dependencycolumns(in.attributes, in.dependencies);
  const size_t limit = 70000;
  ChaseFixpoint fixpoint(Tableau(columns.schemas, columns.columns), deps, nullptr, limit);
  ASSERT_TRUE(fixpoint.atfixpoint());
  const std::vector<int32_t> before = cells(fixpoint.tableau());
  size_t past = 0;
  std::mt19937 rng(41);
  for (int k = 0; k < 6; ++k) {
    std::vector<int32_t> s;
    for (size_t c = 0; c < columns.columns; ++c) {
      if (c < 2 || (k > 0 && rng() % 6 < static_cast<unsigned>(k))) s.push_back(static_cast<int32_t>(c));
    }
    std::vector<std::vector<int32_t>> rows = columns.schemas;
    rows.push_back(s);
    Tableau scratch(rows, columns.columns);
    chase(scratch, deps);
    int32_t row = fixpoint.trial(s, nullptr);
    ASSERT_EQ(row >= 0, islossless(scratch)) << "trial " << k;
    if (fixpoint.noted() > limit) ++past;
    ASSERT_TRUE(fixpoint.atfixpoint()) << "trial " << k;
    ASSERT_EQ(cells(fixpoint.tableau()), before) << "trial " << k;
  }
  EXPECT_GT(past, 0u);
}

}  // namespace
}  // namespace lossless
