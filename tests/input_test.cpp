#include "chase/input.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "support/generators.h"
#include "support/relations.h"

namespace lossless {
namespace {

std::string show(const NameList& names) {
  std::string s;
  for (std::string_view n : names) s += "[" + std::string(n) + "]";
  return s;
}

// Schemas as [a][b] joined by "/", then " | " and the attributes, then
// " | " and the dependencies as left->right joined by "/".
std::string show(const Input& in) {
  std::string s;
  for (size_t i = 0; i < in.decomposition.size(); ++i) {
    s += (i ? "/" : "") + show(in.decomposition[i]);
  }
  s += " | " + show(in.attributes) + " |";
  for (size_t i = 0; i < in.dependencies.size(); ++i) {
    s += (i ? "/" : " ") + show(in.dependencies[i].left) + "->" +
         show(in.dependencies[i].right);
  }
  return s;
}

std::string read(const std::string& text) {
  std::istringstream in(text);
  return show(readinput(in));
}

TEST(Readinput, Blocks) {
  struct Case {
    std::string text, want;
  } cases[] = {
      {"\nA, B, D\nD,E\n  \nA->B\nB,D -> E", "[A][B][D]/[D][E] | [A][B][D][E] | [A]->[B]/[B][D]->[E]"},
      {"X, Y\nY ,Z\n\nY -> Z\n", "[X][Y]/[Y][Z] | [X][Y][Z] | [Y]->[Z]"},
      // Blank lines of spaces, several of them, before and between.
      {"  \n\n \nA\n \n\n  \nA->A\n", "[A] | [A] | [A]->[A]"},
      // A tab line is not blank.
      {"A\n\t\n\nA->B\n", "[A]/[\t] | [\t][A] | [A]->[B]"},
      // A dependency-like line in the schema block is a schema.
      {"A->B\nB\n\nA->B\n", "[A->B]/[B] | [A->B][B] | [A]->[B]"},
      // The dependency block ends at its first blank line.
      {"A\n\nA->B\n\nB->A\nC->D\n", "[A] | [A] | [A]->[B]"},
      {"A\n\nA->B\n  \nB->A\n", "[A] | [A] | [A]->[B]"},
      // With or without a final line end.
      {"A\n\nA->B", "[A] | [A] | [A]->[B]"},
      {"A\n\nA->B\n", "[A] | [A] | [A]->[B]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(read(c.text), c.want) << "input: [" << c.text << "]";
  }
}

TEST(Readinput, NamesAndAttributes) {
  struct Case {
    std::string text, want;
  } cases[] = {
      {",A,B\nC\n\nA->C\n", "/[C] | [C] | [A]->[C]"},
      {"A,,B\n\nB->A\n", "[A] | [A] | [B]->[A]"},
      {"A, ,B\n\nA->B\n", "[A][][B] | [][A][B] | [A]->[B]"},
      {"b,A\na,B,AB\n\nA->B\n", "[b][A]/[a][B][AB] | [A][AB][B][a][b] | [A]->[B]"},
      {"A,A\nA\n\nA->A\n", "[A][A]/[A] | [A] | [A]->[A]"},
      {"\xE9,z,Z\n\nz->Z\n", "[\xE9][z][Z] | [Z][z][\xE9] | [z]->[Z]"},
      {"a,A\n\nA->a\n", "[a][A] | [A][a] | [A]->[a]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(read(c.text), c.want) << "input: [" << c.text << "]";
  }
}

TEST(Readinput, DependencyLines) {
  struct Case {
    std::string line, want;
  } cases[] = {
      {"->D", "->[D]"},
      {"A->", "[A]->"},
      {"->", "->"},
      {" ->D", "[]->[D]"},
      {"A->B->D", "[A]->[B->D]"},
      {"A -> B", "[A]->[B]"},
      {"A,Q->B,Q", "[A][Q]->[B][Q]"},
      {"B C", "[B C]->"},
      {",A->B", "->[B]"},
      {"A->,B", "[A]->"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(read("A\n\n" + c.line + "\n"), "[A] | [A] | " + c.want)
        << "line: [" << c.line << "]";
  }
}

TEST(Readinput, LineEnds) {
  struct Case {
    std::string text, want;
  } cases[] = {
      {"X,Y\r\nY,Z\r\n\r\nY->Z\r\n", "[X][Y]/[Y][Z] | [X][Y][Z] | [Y]->[Z]"},
      // A CR that is not before an LF is an ordinary byte.
      {"A\rB\n\nA->B\r", "[A\rB] | [A\rB] | [A]->[B\r]"},
      {"A\r\r\n\nA->B\n", "[A\r] | [A\r] | [A]->[B]"},
      {"A,B\r", "[A][B\r] | [A][B\r] |"},
      // A line of spaces before a CR LF is blank.
      {"A\n  \r\nA->B\n", "[A] | [A] | [A]->[B]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(read(c.text), c.want) << "input: [" << c.text << "]";
  }
}

TEST(Readinput, EndOfFileAnywhere) {
  struct Case {
    std::string text, want;
  } cases[] = {
      {"", " |  |"},
      {"\n\n  \n", " |  |"},
      {"   ", " |  |"},
      {"A,B", "[A][B] | [A][B] |"},
      {"A,B\n", "[A][B] | [A][B] |"},
      {"A\nB\n\n\n", "[A]/[B] | [A][B] |"},
      {"A\n\n  ", "[A] | [A] |"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(read(c.text), c.want) << "input: [" << c.text << "]";
  }
}

TEST(Readinput, StopsReadingAfterTheDependencyBlock) {
  std::istringstream in("A\n\nA->B\n\nrest\n");
  readinput(in);
  std::string rest;
  std::getline(in, rest);
  EXPECT_EQ(rest, "rest");
}

// Bytes in memory read as the file of those bytes: NUL bytes, CR line
// ends, a missing last line end and a file cut short alike.
TEST(Readbytes, AsTheFileOfThoseBytes) {
  const char nul[] = "A\0B,C\n\nA\0B->C";
  const std::string files[] = {
      "",
      "A, B\r\nB,C\r\n\r\nA -> B\r\n",
      std::string(nul, sizeof nul - 1),
      "A,,B\n \nB->->C\nD\n\nignored\n",
      "A\rB\rC",
  };
  for (const std::string& file : files) {
    std::istringstream in(file);
    Input read = readbytes(file.data(), file.size());
    EXPECT_TRUE(sameinput(read, readinput(in))) << showinput(read);
  }
}


// The reader sorts the schemas' names in batches once there are 65,536 of
// them, and stops batching when a batch shows them mostly distinct. A
// small input grown past that, written as a file and read back, must give
// the same schemas and dependencies, the sorted distinct names as its
// attributes, and the small input's verdict.
TEST(ReadinputRelations, ManyNames) {
  struct Scale {
    const char* what;
    size_t fresh, copies;  // new names, copies per schema line
  } scales[] = {
      {"mostly distinct names: one batch, then sorted at the end", 70000, 0},
      {"names repeated: batch after batch", 3000, 50},
  };
  std::mt19937 rng(65536);
  for (const Scale& scale : scales) {
    Input small = widenable(randomsmall, rng);
    Changed c = unchanged(small);
    widen(c, scale.fresh, rng);
    repeatschemas(c, scale.copies * small.decomposition.size(), rng);
    rename(c, rng);
    permuteschemas(c, rng);
    std::istringstream file(writeinput(c.input));
    Input read = readinput(file);
    // Compared whole, not shown: tens of thousands of names.
    ASSERT_TRUE(sameinput(read, c.input)) << scale.what << ": the file is not read back as written";
    c.input = read;
    ASSERT_EQ(holds(small, c), "") << scale.what << ": " << c.what
                                   << "\n  small input: " << showinput(small);
  }
}

}  // namespace
}  // namespace lossless
