// A student's recorded work checked and written move by move: each move is
// played in the session as the page played it, and its line is made from
// the check the session keeps for it.

#include "writers/work_writer.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "chase/tableau.h"
#include "classroom/practice.h"
#include "classroom/practice_keys.h"
#include "classroom/practice_preservation.h"
#include "classroom/practice_repair.h"
#include "classroom/practice_sets.h"
#include "explain/bounded.h"
#include "explain/visible.h"
#include "languages/phrasing.h"
#include "sentences/analysis_sentences.h"

namespace lossless {

namespace {

// A set shows at most this many names, a list of keys this many sets, as
// the explanation's sections show them; a witness's tuples are written up
// to this many attributes.
const size_t NAMES = 20;
const size_t KEYS = 20;

// The words of one session's moves, made from its checks.
class WorkLines {
 public:
  // Keeps references to input and words, so both must outlive this object. Everything that stays
  // the same from move to move is worked out here once: the shown names, the order of columns, the
  // growing set's name and whether the input can be practised at all.
  WorkLines(const Input& input, const Words& words) : input_(input), words_(words) {
    for (std::string_view a : input.attributes) names_.push_back(shownname(a));
    // The tableau's order: the names as they first appear in the schemas.
    std::vector<bool> seen(input.attributes.size(), false);
    position_.assign(input.attributes.size(), 0);
    // Builds order_ and position_ as inverses of each other. With attributes A, B, C and schemas
    // (B, C), (A, B), order_ becomes 1, 2, 0 and position_ becomes 2, 0, 1: B is column 1 but
    // comes first.
    for (const NameList& schema : input.decomposition) {
      for (std::string_view n : schema) {
        // The result is used as an index unchecked, so each name in a schema must be among the
        // attributes.
        size_t c = static_cast<size_t>(findcolumn(input.attributes, n));
        if (seen[c]) continue;
        seen[c] = true;
        position_[c] = order_.size();
        order_.push_back(static_cast<int32_t>(c));
      }
    }
    letter_ = growingsetname(names_);
    // Kept for line(), which then gives one reason for a wrong move in place of the practice's
    // own.
    practised_ = practicable(input) == Refusal::none;
  }

  // The line of the session's last move: what was done, and what its
  // check told.
  std::string line(const PracticeSession& session) const {
    // Needs a session with at least one move already played. The checks read below are the
    // session's latest, so a line has to be made before the next move is played.
    const SessionMove& move = session.moves().back();
    // An empty code means the move was right; otherwise it was refused or mistaken.
    const std::string& code = session.codes().back();
    std::string what, told;
    switch (move.kind) {
      case 'c': case 'u': case 'r': case 'v': chase(session, move, what, told); break;
      case 'g': case 'p': preservation(session, move, what, told); break;
      case 'k': case 'l': keys(session, move, what, told); break;
      case 'a': case 'd': rule(session, move, what, told); break;
      // Takes every kind not listed above, and repair() reads the move's first set.
      default: repair(session, move, what, told); break;
    }
    // The practices of such an input are empty and refuse nearly every
    // move, each for a reason of its own: the input is the reason.
    if (!practised_ && !code.empty()) told = words_.work.refused;
    // The move is already in the session, so the count of moves is its own number from 1.
    return words_.work.line(session.moves().size(), what, code.empty(), told);
  }

 private:
  // {A, B} in the tableau's order, the first NAMES names; a column the
  // relation does not have as its number in the record, after the others.
  std::string set(std::vector<int32_t> columns, bool schema = false) const {
    // Braces are for sets of attributes and parentheses for a schema, so the empty case differs
    // too. The columns come by value, and sorting them leaves the caller's set in its own order.
    if (columns.empty()) return schema ? "()" : "∅";
    std::sort(columns.begin(), columns.end(), [this](int32_t x, int32_t y) {
      return rank(x) < rank(y);
    });
    std::string s = schema ? "(" : "{";
    size_t k = 0;
    for (; k < columns.size() && k < NAMES; ++k) {
      if (k) s += ", ";
      s += column(columns[k]);
    }
    // With 23 columns the loop stops at k = 20 and the remaining 3 are only counted.
    if (k < columns.size()) s += words_.andmore(columns.size() - k);
    return s + (schema ? ")" : "}");
  }

  // Columns the relation lacks sort after the known ones, in order of their number: with 3
  // attributes, column 5 ranks 3 + 5 = 8, past the places 0 to 2.
  size_t rank(int32_t c) const {
    size_t column = static_cast<size_t>(c);
    return column < position_.size() ? position_[column] : position_.size() + column;
  }

  // A record can name a column that does not exist, and the sentence about that mistake still has
  // to show it, so the bare number stands in for the name.
  std::string column(int32_t c) const {
    size_t column = static_cast<size_t>(c);
    return c >= 0 && column < names_.size() ? names_[column] : std::to_string(c);
  }

  // The dependency numbered d (from 0) as the sections number it.
  std::string dependency(size_t d) const {
    // Called before the check's outcome is looked at, so d may be out of range here.
    if (d >= input_.dependencies.size()) return words_.work.unnumbered(d + 1);
    return words_.numbered(showndependency(input_.dependencies[d]), d + 1);
  }

  // Unlike dependency(), shows a known dependency without its number. The rows are passed on as
  // they are, with nothing added.
  std::string step(size_t d, size_t first, size_t second) const {
    std::string shown = d < input_.dependencies.size() ? showndependency(input_.dependencies[d])
                                                       : words_.work.unnumbered(d + 1);
    return words_.work.onrows(shown, first, second);
  }

  std::string step(const Move& m) const { return step(m.dependency, m.first, m.second); }

  // The chase's columns are the tableau's, in its order.
  std::string chasecolumns(const Practice& chase, const std::vector<size_t>& columns) const {
    // These columns index chase.names(), not names_. Where the tableau's order is B, C, A, chase
    // column 0 is B while names_[0] is A, so column() would show the wrong name.
    std::vector<std::string> shown;
    for (size_t c : columns) shown.push_back(shownname(chase.names()[c]));
    return list(shown, ", ");
  }

  // Reads the chase as it stands after the move. A step's numbers are the dependency from 0 and
  // then its two rows; a verdict has one number, nonzero for lossless.
  void chase(const PracticeSession& session, const SessionMove& move, std::string& what,
             std::string& told) const {
    const WorkWords& w = words_.work;
    const Practice& chase = session.chase();
    const std::vector<size_t>& n = move.numbers;
    bool right = session.codes().back().empty();
    if (move.kind == 'u' || move.kind == 'r') {
      what = move.kind == 'u' ? w.chaseundo : w.chaseredo;
      // Tested before the lists are read: a refused undo or redo may leave them empty, and back()
      // on an empty vector is undefined.
      if (!right) {
        told = move.kind == 'u' ? w.noundo : w.noredo;
      } else if (move.kind == 'u') {
        // The undo has already been played, so the step taken back is now the last one in
        // undone().
        told = w.undone(step(chase.undone().back().move));
      } else {
        // A redone step has returned to the end of the history.
        told = w.redone(step(chase.history().back().move));
      }
      return;
    }
    if (move.kind == 'v') {
      what = w.chaseverdict(n[0] != 0);
      const VerdictCheck& v = session.lastverdict();
      switch (v.mistake) {
        case Mistake::premature: told = w.premature(step(v.move)); break;
        case Mistake::fullrow: told = w.notlossy(v.fullrow); break;
        // The check names a step only when moveleft is set; otherwise the sentence gets an empty
        // string.
        case Mistake::nofullrow: told = w.notlossless(v.moveleft ? step(v.move) : ""); break;
        // The row of all a is passed on only for a right claim of lossless; a right claim of lossy
        // passes 0.
        default: told = v.right ? w.verdictright(n[0] != 0 ? v.fullrow : 0) : w.otherverdict;
      }
      return;
    }
    what = w.chasestep(words_.work.onrows(dependency(n[0]), n[1], n[2]));
    const MoveCheck& m = session.lastmove();
    // Guarded because this runs before the mistake is known, and nodependency is one of the
    // possible mistakes.
    std::string shown = n[0] < input_.dependencies.size()
                            ? showndependency(input_.dependencies[n[0]])
                            : std::string();
    switch (m.mistake) {
      case Mistake::none: {
        std::vector<std::string> changes;
        for (const Change& c : m.changes) {
          changes.push_back(words_.clause(shownname(chase.names()[c.column]),
                                          symboltext(c.oldsymbol), symboltext(c.newsymbol),
                                          c.rows, c.rows.size()));
        }
        // A single step can change several columns; each gets its own clause.
        told = list(changes, "; ");
        break;
      }
      case Mistake::norow: told = w.norow(m.row); break;
      case Mistake::nodependency: told = w.nodependency(n[0] + 1); break;
      case Mistake::samerow: told = w.samerow; break;
      case Mistake::noleft: told = w.neverapplies(shown); break;
      case Mistake::noright: told = w.changesnothing(shown); break;
      case Mistake::disagree:
        told = w.disagree(n[1], n[2], shownname(chase.names()[m.column]),
                          symboltext(m.firstsymbol), symboltext(m.secondsymbol));
        break;
      case Mistake::agree:
        // Indexes the dependencies by the move's number, which relies on the check reporting a
        // missing dependency as nodependency and not as this mistake.
        told = w.agree(n[1], n[2], chasecolumns(chase, chase.dependencies()[n[0]].right));
        break;
      default: told = mistakename(m.mistake);
    }
  }

  void preservation(const PracticeSession& session, const SessionMove& move, std::string& what,
                    std::string& told) const {
    const WorkWords& w = words_.work;
    const PreservationPractice& p = session.preservation();
    const GrowthCheck& g = session.lastgrowth();
    // The second number depends on the kind: for a growth step it is the schema's number, for a
    // verdict it is the claim, nonzero for preserved.
    size_t d = move.numbers[0];
    if (move.kind == 'g') {
      what = w.growth(dependency(d), move.numbers[1], set(move.sets[0]));
    } else {
      what = w.growthverdict(dependency(d), move.numbers[1] != 0);
    }
    // Each mistake returns from inside the switch, so the code after it runs for right moves. The
    // cases that look up dependency d by index rely on a missing one being reported as
    // nodependency.
    switch (g.mistake) {
      case GrowthMistake::nodependency: told = w.nodependency(d + 1); return;
      case GrowthMistake::leftout:
        told = w.leftout(showndependency(input_.dependencies[d]));
        return;
      case GrowthMistake::noschema: told = w.noschema(move.numbers[1]); return;
      case GrowthMistake::nocolumn: told = w.nocolumn(column(g.wrong[0])); return;
      case GrowthMistake::addsnothing: told = w.addsnothing(move.numbers[1], letter_); return;
      case GrowthMistake::alreadyin: told = w.alreadyin(set(g.wrong), letter_); return;
      case GrowthMistake::notadded: told = w.notadded(move.numbers[1], set(g.wrong)); return;
      case GrowthMistake::missed: told = w.missed(move.numbers[1], set(g.missing)); return;
      case GrowthMistake::premature: told = w.stillgrows(g.schema, letter_); return;
      case GrowthMistake::holds: told = w.holds(letter_, set(p.grown(d))); return;
      case GrowthMistake::notheld: told = w.notheld(letter_, set(g.missing)); return;
      case GrowthMistake::none: break;
    }
    // The set as it stands after this move, so for a growth step it already holds the names just
    // added.
    const std::vector<int32_t>& h = p.grown(d);
    if (move.kind == 'g') {
      told = w.grown(letter_, set(h));
    } else if (move.numbers[1] != 0) {
      told = w.preservedright(letter_, set(h));
    } else {
      // Tells what the set never reached: with a right side of C, D and a grown set of A, C, the
      // difference is D.
      told = w.lostright(letter_, set(h), set(setminus(p.right(d), h)));
      // The tuples name every column of the tableau with no cut of their own, so they are left out
      // when there are more than NAMES.
      if (order_.size() <= NAMES) told += "; " + witnesstuples(g.witness);
    }
  }

  // t1 all a; t2 a on reached, b elsewhere; in the tableau's order.
  std::string witnesstuples(const std::vector<int32_t>& reached) const {
    // For the order B, C, A and B, C reached, the tuples are (a, a, a) and (a, a, b) over (B, C,
    // A). The binary search needs reached sorted by column number, not by place in the tableau.
    std::string first = "(", second = "(", attributes = "(";
    for (size_t p = 0; p < order_.size(); ++p) {
      int32_t c = order_[p];
      const char* sep = p ? ", " : "";
      first += sep + std::string("a");
      second += sep + std::string(std::binary_search(reached.begin(), reached.end(), c) ? "a"
                                                                                      : "b");
      attributes += sep + names_[static_cast<size_t>(c)];
    }
    return words_.witnesstuples(first + ")", second + ")", attributes + ")");
  }

  // Why a set proposed is no key, from its check.
  std::string nokey(const std::vector<int32_t>& given, const KeyCheck& k) const {
    // A single proposal carries its failure in mistake, while an entry of a list has notakey there
    // and the cause in reason. Both are tested so that one function serves both; anything else is
    // told as not minimal.
    if (k.reason == KeyMistake::notsuperkey || k.mistake == KeyMistake::notsuperkey) {
      return words_.work.notsuperkey(set(given), set(k.closure), set(k.lacking));
    }
    return words_.work.notminimal(set(given), column(k.column), set(k.part));
  }

  void keys(const PracticeSession& session, const SessionMove& move, std::string& what,
            std::string& told) const {
    const WorkWords& w = words_.work;
    const KeyCheck& k = session.lastkey();
    if (move.kind == 'k') {
      what = w.keyproposal(set(move.sets[0]));
    } else {
      std::vector<std::string> listed;
      // Bounds the list at KEYS sets, and set() bounds each of them at NAMES: of 25 sets, 20 are
      // shown and 5 counted.
      for (size_t s = 0; s < move.sets.size() && s < KEYS; ++s) listed.push_back(set(move.sets[s]));
      std::string all = list(listed, ", ");
      if (listed.size() < move.sets.size()) all += words_.andmore(move.sets.size() - listed.size());
      what = w.keylist(all);
    }
    switch (k.mistake) {
      case KeyMistake::none:
        told = move.kind == 'k' ? w.iskey(set(move.sets[0])) : w.complete;
        break;
      case KeyMistake::nocolumn: told = w.nocolumn(column(k.column)); break;
      case KeyMistake::notsuperkey:
      case KeyMistake::notminimal: told = nokey(move.sets[0], k); break;
      case KeyMistake::toomany: told = w.toomanykeys(PRACTICEKEYS); break;
      case KeyMistake::notakey:
        // The entry counts from 0 in the check and from 1 in the sentence; the reason after it is
        // told as for a single proposal.
        told = w.notakey(k.entry + 1, set(move.sets[k.entry]), nokey(move.sets[k.entry], k));
        break;
      case KeyMistake::repeated: told = w.repeatedkey(k.entry + 1, set(move.sets[k.entry])); break;
      case KeyMistake::missing: told = w.missingkey(set(k.part)); break;
    }
  }

  // The number under which the words know a stage: 0 for common, 1 for closure and 2 for whatever
  // else.
  static size_t stagenumber(RuleStage stage) {
    return stage == RuleStage::common ? 0 : stage == RuleStage::closure ? 1 : 2;
  }

  void rule(const PracticeSession& session, const SessionMove& move, std::string& what,
            std::string& told) const {
    const WorkWords& w = words_.work;
    const RuleCheck& r = session.lastrule();
    // The stage comes from the check, since the move itself carries only the set.
    what = move.kind == 'a' ? w.ruleset(stagenumber(r.stage), set(move.sets[0]))
                            : w.ruleverdict(move.numbers[0] != 0);
    const TwoSchemaRule& rule = session.rule().rule();
    switch (r.mistake) {
      case RuleMistake::notwo: told = w.notwo; break;
      case RuleMistake::nocolumn: told = w.nocolumn(column(r.column)); break;
      case RuleMistake::done: told = w.ruledone; break;
      case RuleMistake::otherstage: told = w.otherstage(stagenumber(r.stage)); break;
      case RuleMistake::extra:
      case RuleMistake::lacking:
        // One answer can have both faults, so both lists are told whichever of the two the check
        // names. The appending relies on told arriving empty.
        if (!r.extra.empty()) told = w.extra(set(r.extra));
        if (!r.extra.empty() && !r.lacking.empty()) told += "; ";
        if (!r.lacking.empty()) told += w.lacking(set(r.lacking));
        break;
      case RuleMistake::verdict: told = w.otherverdict; break;
      case RuleMistake::none:
        // For lossless, one difference that holds is enough, and holdsfirst picks which to show.
        // For lossy, both are told, since both have to fail. A right set, kind a, adds nothing to
        // what was done.
        if (move.kind == 'd' && rule.lossless) {
          told = rule.holdsfirst ? words_.ruledifference(true, set(rule.onlyfirst), true)
                                 : words_.ruledifference(false, set(rule.onlysecond), true);
        } else if (move.kind == 'd') {
          told = words_.ruledifference(true, set(rule.onlyfirst), false) + "; " +
                 words_.ruledifference(false, set(rule.onlysecond), false);
        }
        break;
      default: told = rulemistakename(r.mistake);
    }
  }

  void repair(const PracticeSession& session, const SessionMove& move, std::string& what,
              std::string& told) const {
    const WorkWords& w = words_.work;
    const RepairCheck& r = session.lastrepair();
    what = w.repairproposal(set(move.sets[0], true));
    switch (r.mistake) {
      case RuleMistake::none:
        // Rows count from 1 and the proposed schema comes after the given ones: with 3 schemas,
        // row 4 is the proposal's own. A fullrow of 0 means there is no row to tell.
        if (r.fullrow) {
          told = words_.repairrow(r.fullrow, r.fullrow == input_.decomposition.size() + 1) + "; ";
        }
        // A negative droppable means no column was found that could be left out, so the proposal
        // is told as minimal.
        told += r.droppable >= 0 ? w.droppable(column(r.droppable)) : words_.repairminimal(true);
        break;
      case RuleMistake::refused: told = w.refused; break;
      case RuleMistake::nocolumn: told = w.nocolumn(column(r.column)); break;
      case RuleMistake::notneeded: told = words_.norepair; break;
      case RuleMistake::stilllossy: told = w.stilllossy; break;
      default: told = rulemistakename(r.mistake);
    }
  }

  const Input& input_;
  const Words& words_;
  std::vector<std::string> names_;  // per column of Input::attributes
  std::vector<int32_t> order_;      // the tableau's order: place -> column
  std::vector<size_t> position_;    // column -> place
  std::string letter_;
  bool practised_ = false;
};

}  // namespace

// Replays the record once, making each line in the callback while the session still holds that
// move's check. The totals are taken from the session afterwards, so they include moves whose
// lines were not written.
CheckedWork checkwork(std::string_view record, const Input& input, const Words& words) {
  CheckedWork work;
  WorkLines lines(input, words);
  PracticeSession session(input);
  std::string written;
  size_t unwritten = 0;
  work.fault = replayrecord(record, session, work.position, [&](const PracticeSession& s) {
    // Tested before a line is added, so the text can pass the bound by at most one line. Later
    // moves are still replayed and checked, but no words are made for them.
    if (written.size() >= WORKTEXTBYTES) {
      ++unwritten;
      return;
    }
    written += INDENT + lines.line(s) + "\n";
  });
  if (work.fault != RecordFault::none) {
    std::vector<std::string_view> tokens = recordtokens(record);
    // Two tokens stand before the moves, the version being the first, so move 1 is token 2, or
    // position + 1. Other faults get an index past the end, which leaves the token empty.
    size_t at = work.fault == RecordFault::version   ? 0
                : work.fault == RecordFault::badmove ? work.position + 1
                                                     : tokens.size();
    if (at < tokens.size()) work.token = "\"" + shownname(tokens[at]) + "\"";
    // The lines gathered so far are dropped: a refused record keeps its text empty and its counts
    // at 0.
    return work;
  }
  work.moves = session.moves().size();
  for (const std::string& code : session.codes()) (code.empty() ? work.right : work.wrong)++;
  // The heading needs the number of moves, known only once the replay is over, which is why the
  // lines were gathered apart.
  work.text = words.work.heading(work.moves) + "\n" + written;
  if (unwritten) work.text += INDENT + words.work.morelines(unwritten) + "\n";
  work.text += words.work.summary(work.moves, work.right, work.wrong) + "\n";
  return work;
}

// Reads only the fields checkwork() fills for that fault: the token for version and badmove, the
// position for badmove and budget.
std::string workrefusal(const CheckedWork& work, const Words& words) {
  const WorkWords& w = words.work;
  switch (work.fault) {
    case RecordFault::none: return "";
    case RecordFault::toolong: return w.toolong(PRACTICERECORDBYTES);
    case RecordFault::noheader: return w.noheader;
    case RecordFault::version: return w.version(work.token);
    case RecordFault::nohash: return w.nohash;
    case RecordFault::otherinput: return w.otherinput;
    case RecordFault::badmove: return w.badmove(work.position, work.token);
    case RecordFault::toomany: return w.toomany(PRACTICEMOVES);
    case RecordFault::budget: return w.budget(work.position);
  }
  // Reached only by a value that none of the cases names.
  return "";
}

std::string linkrefusal(const LinkedRecord& linked, const Words& words) {
  const WorkWords& w = words.work;
  switch (linked.fault) {
    case LinkFault::none: return "";
    case LinkFault::escape:
      // The escape is taken from the link, so it goes through shownname() before it is quoted.
      return w.badescape(linked.position, "\"" + shownname(linked.escape) + "\"");
    case LinkFault::twice: return w.worktwice;
    case LinkFault::toolong: return w.linktoolong(WORKFILEBYTES);
  }
  return "";
}

}  // namespace lossless
