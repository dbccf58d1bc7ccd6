// A practice session's moves, their record and its replay.

#include "classroom/practice_record.h"

#include <utility>

#include "chase/hashing.h"
#include "classroom/practice_sets.h"

namespace lossless {

namespace {

// Plays moves of several practices on one input, keeps them with their result codes, and turns
// them into text and back. shapeof is the one table of what fields a letter takes, and play,
// writemove and readmove all consult it. play checks the limits and the shape, charges the work,
// hands the move to its practice and then stores it. Reading goes through readrecord, which
// accepts a text whole or not at all, and replayrecord then feeds the moves to play in order,
// since later checks depend on the state that earlier moves left.
const char* const FAULTNAMES[] = {"",       "toolong", "noheader",  "version",
                                  "nohash", "otherinput", "badmove", "toomany", "budget"};

// The shape of a move of kind: its numbers, whether the last two must be
// 0 or 1 (flags), its sets (-1: a list of any length). False for a letter
// that is no move.
struct MoveShape {
  size_t numbers;
  bool flag;  // the last number is 0 or 1
  int sets;
};

// A new letter needs its shape here and a case in play's switch; without the shape, play and
// readmove both refuse it, and without the case it would be kept with an empty code.
bool shapeof(char kind, MoveShape& shape) {
  switch (kind) {
    case 'c': shape = {3, false, 0}; return true;
    case 'u': case 'r': shape = {0, false, 0}; return true;
    case 'v': case 'd': shape = {1, true, 0}; return true;
    case 'g': shape = {2, false, 1}; return true;
    case 'p': shape = {2, true, 0}; return true;
    case 'k': case 'a': case 'x': shape = {0, false, 1}; return true;
    case 'l': shape = {0, false, -1}; return true;
    default: return false;
  }
}

// Nine digits at most keep the value under 1000000000, so the multiplication can't overflow even a
// 32-bit size_t; signs and spaces are refused.
bool readnumber(std::string_view text, size_t& value) {
  if (text.empty() || text.size() > 9) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<size_t>(c - '0');
  }
  return true;
}

// The length goes in before the bytes, so that the names "ab","c" and "a","bc" feed the hash
// differently although their letters run the same.
void mixin(uint64_t& hash, std::string_view bytes) {
  hash = mixhash(hash ^ bytes.size());
  for (unsigned char c : bytes) hash = (hash ^ c) * 0x100000001b3ULL;
}

void mixnames(uint64_t& hash, const NameList& names) {
  hash = mixhash(hash ^ (0x9e3779b97f4a7c15ULL + names.size()));
  for (std::string_view name : names) mixin(hash, name);
}

std::string hex16(uint64_t value) {
  static const char HEX[] = "0123456789abcdef";
  std::string out(16, '0');
  // Fills from the last digit backwards, so the leading zeros stay: 255 becomes fourteen zeros and
  // "ff".
  for (int i = 15; i >= 0; --i, value >>= 4) out[static_cast<size_t>(i)] = HEX[value & 15];
  return out;
}

}  // namespace

std::vector<std::string_view> recordtokens(std::string_view text) {
  auto isspace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && isspace(text[i])) ++i;
    size_t start = i;
    while (i < text.size() && !isspace(text[i])) ++i;
    if (i > start) out.push_back(text.substr(start, i - start));
  }
  return out;
}

std::string writemove(const SessionMove& move) {
  std::string out(1, move.kind);
  bool first = true;
  for (size_t n : move.numbers) {
    if (!first) out += ',';
    out += std::to_string(n);
    first = false;
  }
  MoveShape shape;
  // A list joins its sets with "+" and has no numbers before it. An empty list leaves the bare
  // letter, which readmove takes back as no sets.
  if (shapeof(move.kind, shape) && shape.sets < 0) {
    for (size_t s = 0; s < move.sets.size(); ++s) {
      if (s) out += '+';
      out += writeset(move.sets[s]);
    }
    return out;
  }
  for (const std::vector<int32_t>& set : move.sets) {
    if (!first) out += ',';
    out += writeset(set);
    first = false;
  }
  return out;
}

// Builds the result in a local move and assigns it only on success, so a refused token leaves the
// caller's move as it was.
bool readmove(std::string_view token, SessionMove& move) {
  MoveShape shape;
  if (token.empty() || !shapeof(token[0], shape)) return false;
  SessionMove read;
  read.kind = token[0];
  std::string_view rest = token.substr(1);
  if (shape.sets < 0) {
    if (!rest.empty()) {
      for (;;) {
        size_t plus = rest.find('+');
        std::vector<int32_t> set;
        std::string_view part = rest.substr(0, plus);
        // An empty part is refused, which rules out a leading, doubled or trailing "+".
        if (part.empty() || !readset(part, set)) return false;
        read.sets.push_back(std::move(set));
        if (plus == std::string_view::npos) break;
        rest.remove_prefix(plus + 1);
      }
    }
    move = std::move(read);
    return true;
  }
  size_t fields = shape.numbers + static_cast<size_t>(shape.sets);
  std::vector<std::string_view> parts;
  if (fields > 0) {
    for (;;) {
      size_t comma = rest.find(',');
      parts.push_back(rest.substr(0, comma));
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
  } else if (!rest.empty()) {
    return false;
  }
  // Splitting on commas yields one part more than there are commas, so "c1,2" gives two parts
  // where c wants three and is refused, as is "c1,2,3,4" with four.
  if (parts.size() != fields) return false;
  for (std::string_view part : parts) {
    if (part.empty()) return false;  // the empty set is "-"
  }
  for (size_t k = 0; k < shape.numbers; ++k) {
    size_t value = 0;
    if (!readnumber(parts[k], value)) return false;
    if (shape.flag && k + 1 == shape.numbers && value > 1) return false;
    read.numbers.push_back(value);
  }
  if (shape.sets == 1) {
    std::vector<int32_t> set;
    if (!readset(parts[shape.numbers], set)) return false;
    read.sets.push_back(std::move(set));
  }
  move = std::move(read);
  return true;
}

uint64_t inputhash(const Input& input) {
  uint64_t hash = 0xcbf29ce484222325ULL;
  hash = mixhash(hash ^ input.decomposition.size());
  for (const NameList& schema : input.decomposition) mixnames(hash, schema);
  hash = mixhash(hash ^ input.dependencies.size());
  for (const Dependency& d : input.dependencies) {
    mixnames(hash, d.left);
    mixnames(hash, d.right);
  }
  return mixhash(hash);
}

// The session keeps its own input because record hashes it and the repair moves read it again long
// after construction.
PracticeSession::PracticeSession(const Input& input)
    : input_(input), chase_(input), preservation_(input), keys_(input), rule_(input) {}

std::string PracticeSession::play(const SessionMove& move) {
  MoveShape shape;
  // The budget is tested before the move and not against its cost, so the move that crosses the
  // limit is still played and kept, and the one after it is refused.
  if (moves_.size() >= PRACTICEMOVES || work_ >= PRACTICESESSIONWORK) return "full";
  if (!shapeof(move.kind, shape) || move.numbers.size() != shape.numbers ||
      (shape.sets >= 0 && move.sets.size() != static_cast<size_t>(shape.sets)) ||
      (shape.flag && move.numbers.back() > 1) ||
      (shape.sets < 0 && move.sets.size() > PRACTICEKEYS)) {
    return "badmove";
  }
  const std::vector<size_t>& n = move.numbers;
  std::string code;
  // The chase's own checks count no work: a move looks at its columns
  // and rows, a verdict may try every dependency on every pair of rows,
  // each on the dependency's columns; that much is counted.
  size_t sides = 0;
  for (const PracticeDependency& d : chase_.dependencies()) sides += d.left.size() + d.right.size();
  // With 3 rows, 4 columns and 5 columns over all dependency sides this is 12 + 5 + 1 = 18. The 1
  // makes a move cost something even when the chase is empty.
  size_t cells = chase_.rows() * chase_.columns() + sides + 1;
  if (move.kind == 'c' || move.kind == 'u' || move.kind == 'r') work_ += cells;
  size_t pairs = chase_.rows() * (chase_.rows() + 1) / 2;
  // Pairs include a row with itself: 3 rows make 6. With the 18 cells above and 2 dependencies, a
  // verdict is charged 18 + 6 * (5 + 2) = 60.
  if (move.kind == 'v') work_ += cells + pairs * (sides + chase_.dependencies().size());
  switch (move.kind) {
    case 'c': {
      Move m;
      m.dependency = n[0];
      m.first = n[1];
      m.second = n[2];
      lastmove_ = chase_.apply(m);
      code = lastmove_.mistake == Mistake::none ? "" : mistakename(lastmove_.mistake);
      break;
    }
    case 'u': code = chase_.undo() ? "" : "noundo"; break;
    case 'r': code = chase_.redo() ? "" : "noredo"; break;
    case 'v':
      lastverdict_ = chase_.declare(n[0] != 0);
      code = lastverdict_.mistake != Mistake::none ? mistakename(lastverdict_.mistake)
             : lastverdict_.right                 ? ""
                                                  : "wrongverdict";
      break;
    case 'g':
      lastgrowth_ = preservation_.grow(n[0], n[1], move.sets[0]);
      work_ += lastgrowth_.work;
      code = growthmistakename(lastgrowth_.mistake);
      break;
    case 'p':
      lastgrowth_ = preservation_.declare(n[0], n[1] != 0);
      work_ += lastgrowth_.work;
      code = growthmistakename(lastgrowth_.mistake);
      break;
    case 'k':
      lastkey_ = keys_.propose(move.sets[0]);
      work_ += lastkey_.work;
      code = keymistakename(lastkey_.mistake);
      break;
    case 'l':
      lastkey_ = keys_.complete(move.sets);
      work_ += lastkey_.work;
      code = keymistakename(lastkey_.mistake);
      break;
    case 'a':
      lastrule_ = rule_.answer(move.sets[0]);
      code = rulemistakename(lastrule_.mistake);
      break;
    case 'd':
      lastrule_ = rule_.declare(n[0] != 0);
      code = rulemistakename(lastrule_.mistake);
      break;
    case 'x':
      // The basis depends on the input alone, so it is found once and its work charged once; later
      // proposals pay only for their own check.
      if (!repairfound_) {
        repair_ = repairbasis(input_);
        repairfound_ = true;
        work_ += repair_.work;
      }
      lastrepair_ = checkrepair(input_, repair_, move.sets[0]);
      work_ += lastrepair_.work;
      code = rulemistakename(lastrepair_.mistake);
      break;
  }
  // Reached by wrong moves too, so a replay meets the same mistakes again. Both lists grow
  // together, which keeps codes_[k] the code of moves_[k].
  moves_.push_back(move);
  codes_.push_back(code);
  return code;
}

std::string PracticeSession::record() const {
  std::string out = "LP1 " + hex16(inputhash(input_));
  for (const SessionMove& move : moves_) {
    out += ' ';
    out += writemove(move);
  }
  return out;
}

const char* recordfaultname(RecordFault fault) { return FAULTNAMES[static_cast<int>(fault)]; }

// The checks run from cheap to costly, and each relies on those before it: the subtraction of 2
// below can't wrap because the hash test has already required two words. The caller's moves stay
// empty unless all tokens read well.
RecordFault readrecord(std::string_view text, const Input& input, std::vector<SessionMove>& moves,
                       size_t& position) {
  position = 0;
  moves.clear();
  if (text.size() > PRACTICERECORDBYTES) return RecordFault::toolong;
  std::vector<std::string_view> words = recordtokens(text);
  if (words.empty() || words[0].size() < 3 || words[0].substr(0, 2) != "LP") {
    return RecordFault::noheader;
  }
  size_t version = 0;
  if (!readnumber(words[0].substr(2), version)) return RecordFault::noheader;
  if (version != 1) return RecordFault::version;
  if (words.size() < 2 || words[1].size() != 16 ||
      words[1].find_first_not_of("0123456789abcdef") != std::string_view::npos) {
    return RecordFault::nohash;
  }
  // Compared as text, which works because hex16 writes the same sixteen lower-case digits that the
  // test above demands.
  if (words[1] != hex16(inputhash(input))) return RecordFault::otherinput;
  if (words.size() - 2 > PRACTICEMOVES) return RecordFault::toomany;
  std::vector<SessionMove> read(words.size() - 2);
  for (size_t k = 0; k < read.size(); ++k) {
    if (!readmove(words[k + 2], read[k]) || read[k].sets.size() > PRACTICEKEYS) {
      position = k + 1;
      return RecordFault::badmove;
    }
  }
  moves = std::move(read);
  return RecordFault::none;
}

RecordFault replayrecord(std::string_view text, PracticeSession& session, size_t& position,
                         const std::function<void(const PracticeSession&)>& played) {
  std::vector<SessionMove> moves;
  RecordFault fault = readrecord(text, session.input(), moves, position);
  if (fault != RecordFault::none) return fault;
  for (size_t k = 0; k < moves.size(); ++k) {
    // Only "full" needs handling, since readrecord has already refused misshapen moves and
    // overlong lists. In a fresh session the count can't pass PRACTICEMOVES either, so "full" here
    // means the work ran out.
    if (session.play(moves[k]) == "full") {
      position = k + 1;
      return RecordFault::budget;
    }
    if (played) played(session);
  }
  return RecordFault::none;
}

}  // namespace lossless
