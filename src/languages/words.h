// Internal to the explanation: the sentences a language writes it in, as
// one table per language (words_CODE.cpp), which the list of languages
// (languages.cpp) points to. The writers fill them in.

#ifndef LOSSLESS_LANGUAGES_WORDS_H_
#define LOSSLESS_LANGUAGES_WORDS_H_

#include <cstddef>
#include <string>
#include <vector>

namespace lossless {

// The sentences of the check of a student's recorded work (work_writer.h):
// a line per move, what the student did and what its check told. Sets and
// schemas come written ({A, B}, (A, B)), dependencies as shown; letter is
// the preservation test's growing set, as the explanation names it; rows,
// schemas, dependencies and a list's entries from 1.
struct WorkWords {
  std::string (*heading)(size_t moves);
  // The move's line: its number, what was done, and what its check told
  // (right, with told when not empty, or wrong and why).
  std::string (*line)(size_t number, const std::string& move, bool right,
                      const std::string& told);
  std::string (*morelines)(size_t moves);  // moves past the bound, not written
  std::string (*summary)(size_t moves, size_t right, size_t wrong);
  // What the student did. A dependency comes as numbered writes it, or
  // as nodependency's number when there is none of it; a step is
  // onrows's text.
  std::string (*unnumbered)(size_t dependency);
  std::string (*onrows)(const std::string& dependency, size_t first, size_t second);
  std::string (*chasestep)(const std::string& step);
  const char* chaseundo;
  const char* chaseredo;
  std::string (*chaseverdict)(bool lossless);
  std::string (*growth)(const std::string& dependency, size_t schema, const std::string& added);
  std::string (*growthverdict)(const std::string& dependency, bool preserved);
  std::string (*keyproposal)(const std::string& set);
  // keys: the sets joined, "" for none.
  std::string (*keylist)(const std::string& keys);
  // stage: 0 R1 ∩ R2, 1 its closure, else a set where none is asked for.
  std::string (*ruleset)(size_t stage, const std::string& set);
  std::string (*ruleverdict)(bool lossless);
  std::string (*repairproposal)(const std::string& schema);
  // What the chase's check told.
  std::string (*nodependency)(size_t dependency);
  std::string (*norow)(size_t row);
  const char* samerow;
  std::string (*neverapplies)(const std::string& dependency);
  std::string (*changesnothing)(const std::string& dependency);
  std::string (*disagree)(size_t first, size_t second, const std::string& column,
                          const std::string& firstsymbol, const std::string& secondsymbol);
  std::string (*agree)(size_t first, size_t second, const std::string& columns);
  std::string (*undone)(const std::string& step);
  std::string (*redone)(const std::string& step);
  const char* noundo;
  const char* noredo;
  std::string (*premature)(const std::string& step);  // lossy while the step changes
  std::string (*notlossy)(size_t row);                // lossy while the row is all a
  // Lossless while no row is all a; step "" when none changes the tableau.
  std::string (*notlossless)(const std::string& step);
  const char* otherverdict;
  // A right verdict: the row all a, or 0 when no step changes the tableau.
  std::string (*verdictright)(size_t row);
  // Preservation's.
  std::string (*noschema)(size_t schema);
  std::string (*nocolumn)(const std::string& column);  // a column the record names
  std::string (*leftout)(const std::string& dependency);
  std::string (*addsnothing)(size_t schema, const std::string& letter);
  std::string (*alreadyin)(const std::string& set, const std::string& letter);
  std::string (*notadded)(size_t schema, const std::string& set);
  std::string (*missed)(size_t schema, const std::string& set);
  std::string (*grown)(const std::string& letter, const std::string& set);
  std::string (*stillgrows)(size_t schema, const std::string& letter);
  std::string (*holds)(const std::string& letter, const std::string& set);
  std::string (*notheld)(const std::string& letter, const std::string& missing);
  std::string (*preservedright)(const std::string& letter, const std::string& set);
  std::string (*lostright)(const std::string& letter, const std::string& set,
                           const std::string& missing);
  // The keys'.
  std::string (*iskey)(const std::string& set);
  std::string (*notsuperkey)(const std::string& set, const std::string& closure,
                             const std::string& lacking);
  // column can go, key is a key within set.
  std::string (*notminimal)(const std::string& set, const std::string& column,
                            const std::string& key);
  const char* complete;
  std::string (*toomanykeys)(size_t most);
  std::string (*notakey)(size_t entry, const std::string& set, const std::string& why);
  std::string (*repeatedkey)(size_t entry, const std::string& set);
  std::string (*missingkey)(const std::string& key);
  // The two-schema rule's and the repair's.
  const char* notwo;
  const char* ruledone;
  std::string (*otherstage)(size_t stage);  // the stage at hand, as ruleset's
  std::string (*extra)(const std::string& set);
  std::string (*lacking)(const std::string& set);
  const char* stilllossy;
  const char* refused;  // any move on an input practicable refuses
  std::string (*droppable)(const std::string& column);
  // Why a record is refused: its fault, the move's place and the token
  // (quoted) where one is at fault.
  std::string (*toolong)(size_t most);
  const char* noheader;
  std::string (*version)(const std::string& token);
  const char* nohash;
  const char* otherinput;
  std::string (*badmove)(size_t position, const std::string& token);
  std::string (*toomany)(size_t most);
  std::string (*budget)(size_t position);
  // Why no record is read out of a link: a bad escape (quoted) at its
  // byte in the file, work= given twice, a link too long to read whole.
  std::string (*badescape)(size_t position, const std::string& escape);
  const char* worktwice;
  std::string (*linktoolong)(size_t most);
};

// Every sentence of the explanation in one language. Names and
// dependencies come in already shown (visible.h, bounded.h) and, where a
// note quotes them, quoted; row numbers from 1.
struct Words {
  std::string (*counts)(size_t schemas, size_t attributes, size_t dependencies);
  const char* legend;
  const char* noschemas;
  const char* noattributes;
  const char* nodependencies;
  const char* initial;  // "initial tableau"
  const char* final;    // "final tableau"
  const char* row;      // the heads of the row and schema columns
  const char* schema;
  std::string (*toolarge)(size_t rows, size_t cols, size_t maxrows, size_t maxcols);
  std::string (*pass)(size_t number);
  // The rows that agree on a dependency's left names, and the values they
  // share there, one per name shown.
  std::string (*agree)(size_t first, size_t second, const std::string& names,
                       const std::vector<std::string>& values);
  // One column's change; rows are the first of count rows changed.
  std::string (*clause)(const std::string& column, const std::string& oldsymbol,
                        const std::string& newsymbol, const std::vector<size_t>& rows,
                        size_t count);
  // After a step's first columns: the N more it changed.
  std::string (*morecolumns)(size_t columns);
  // Steps not written, from firstpass to lastpass or, when the chase left
  // the pass order, from firstpass on.
  // none: no step was written before them.
  std::string (*moresteps)(size_t steps, size_t firstpass, size_t lastpass, bool reordered,
                           bool none);
  std::string (*allrow)(size_t row);
  const char* why;  // why a row of all a means lossless
  std::string (*nochange)(size_t pass);  // after the pass that changed nothing
  const char* lossless;  // the verdict lines
  const char* lossy;
  std::string (*nothing)(bool noschemas);  // why no row can be all a
  const char* note;                        // "note: "
  const char* openquote;   // the quotes around a name on a printed page
  const char* closequote;
  const char* bom;
  const char* cronly;
  std::string (*arrow)(size_t schema, const std::string& name);
  // Names of a dependency in no schema; emptyname when one is empty.
  std::string (*unknown)(const std::vector<std::string>& names, bool emptyname);
  const char* codepage;  // names hold bytes that are no UTF-8
  std::string (*samecase)(const std::vector<std::string>& names);
  std::string (*neverapplies)(const std::string& dependency);
  std::string (*changesnothing)(const std::string& dependency);
  std::string (*appliedas)(const std::string& dependency, const std::string& applied,
                           bool stronger);
  std::string (*noleft)(const std::string& dependency);
  std::string (*noright)(const std::string& dependency);
  std::string (*morenotes)(size_t notes);
  const char* counterlabel;  // "counterexample: "
  // Reading the final tableau as r; allapply when every dependency has a
  // left side.
  std::string (*counterexample)(bool allapply);
  // r has fewer tuples than the tableau rows: groups of rows that are one.
  std::string (*sametuples)(size_t tuples, size_t rows,
                            const std::vector<std::vector<size_t>>& groups);
  std::string (*projectionof)(size_t schema, const std::string& names);
  // One all-a tuple per schema, their join is alla.
  std::string (*join)(const std::vector<size_t>& schemas,
                      const std::vector<std::string>& tuples, const std::string& alla);
  std::string (*bigrelation)(size_t tuples, size_t attributes);
  const char* bigalla;  // the all-a tuple, where it is too long to write
  std::string (*notheld)(const std::string& alla);
  const char* chase;           // the page's headings: of the chase
  const char* counterheading;  // of the counterexample
  const char* title;           // of the page
  std::string (*listed)(size_t rows, size_t cols);
  const char* notrepeated;  // after the size of a tableau too large to print
  const char* fromrows;     // the head of the column of a tuple's rows
  const char* marks;     // what the page's marks of a step mean
  const char* fullmark;  // and its mark of the row of all a
  std::string (*pagemore)(size_t steps);
  // lossless-explain's usage, codes the values --lang takes ("en|hu") and
  // sections those --sections does, and what it says of wrong usage and of
  // its output; values come quoted.
  std::string (*usage)(const std::string& codes, const std::string& sections);
  // repeated: value is a section named twice, else no section.
  std::string (*badsections)(const std::string& value, const std::string& sections,
                             bool repeated);
  std::string (*novalue)(const std::string& option);
  std::string (*twice)(const std::string& option);
  std::string (*badsteps)(const std::string& value);
  std::string (*baddecompose)(const std::string& value);
  std::string (*badlang)(const std::string& value, const std::string& codes);
  // --exercise's level is none of levels ("binary|three|passes|any").
  std::string (*badlevel)(const std::string& value, const std::string& levels);
  std::string (*unknownoption)(const std::string& option);
  const char* noinput;
  std::string (*twoinputs)(const std::string& first, const std::string& second);
  const char* nooutput;
  const char* latexlanguage;  // the document's language, as babel names it
  const char* latexmarks;     // what the document's marks of a step mean
  const char* latexfullmark;  // and its mark of the row of all a
  std::string (*latexmore)(size_t steps);
  // From step on the tableau is no longer repeated after each step.
  std::string (*latexnotrepeated)(size_t step);

  // The exercise's sections, after the verdict. Sets come written ({A, B}),
  // schemas as lists ((A, B)), dependencies as shown; each list already
  // cut to its first items, with andmore after them.
  std::string (*andmore)(size_t count);  // " and N more", after a list's first items
  const char* answer;                    // "answer: ", before a section's last line
  const char* preservationheading;
  // The method, letter the growing set's name (one that is no attribute).
  std::string (*preservationmethod)(const std::string& letter);
  // The dependencies every check leaves out (no attribute on the left).
  std::string (*leftout)(const std::vector<std::string>& dependencies, size_t more);
  std::string (*growthstart)(const std::string& dependency, const std::string& letter,
                             const std::string& start);
  // Schema S taken in a pass; names, when not empty, is S as written;
  // added empty when it adds nothing, grown then unused.
  std::string (*tried)(size_t pass, size_t schema, const std::string& names,
                       const std::string& letter, const std::string& common,
                       const std::string& added, const std::string& grown);
  // The schemas taken past those written, grew of them adding to the set.
  std::string (*moretried)(size_t count, size_t grew, const std::string& letter);
  // right: the right side's attributes; trivial when all on the left; none
  // when it has no attribute.
  std::string (*preserved)(const std::string& right, const std::string& letter, bool trivial,
                           bool none);
  // grew: the set grew before it stopped.
  std::string (*lost)(const std::string& missing, const std::string& letter, bool grew);
  // The witness of a lost X->Y: t2 distinguished exactly on agreed.
  std::string (*witness)(const std::string& agreed, const std::string& letter,
                         const std::string& left, const std::string& missing);
  std::string (*witnesstuples)(const std::string& first, const std::string& second,
                               const std::string& attributes);
  const char* undecided;
  std::string (*moredependencies)(size_t count, size_t preserved, size_t lost,
                                  size_t undecided);
  const char* allpreserved;
  // A dependency in a list, with its number among the dependency lines.
  std::string (*numbered)(const std::string& dependency, size_t number);
  // Lists of numbered dependencies, separated by "; ".
  // decided of total: the dependencies the test decided, when its bound
  // came first (decided < total); lost still holds then.
  std::string (*notpreserved)(const std::vector<std::string>& lost, size_t more, size_t decided,
                              size_t total);
  std::string (*preservationstopped)(size_t decided, size_t total,
                                     const std::vector<std::string>& lost, size_t more);
  const char* ruleheading;
  const char* rulestatement;  // the rule, before it is applied
  std::string (*rulenotfor)(size_t schemas, size_t distinct);
  // lines schema lines that are two distinct schemas, first and second.
  std::string (*ruledistinct)(size_t lines, size_t first, size_t second);
  const char* rulenotapplies;
  std::string (*rulecommon)(const std::string& common, const std::string& closure);
  std::string (*rulestep)(const std::string& dependency, const std::string& added);
  std::string (*moreclosuresteps)(size_t count);
  // R1 - R2 (first) or R2 - R1, and whether the closure holds it.
  std::string (*ruledifference)(bool first, const std::string& difference, bool held);
  std::string (*ruleanswer)(bool lossless);
  const char* keysheading;
  std::string (*keysrelation)(const std::string& attributes);  // R = ...
  const char* keysnoattributes;  // with none, the empty key and the verdict
  std::string (*keysinevery)(const std::string& columns);  // on no right side
  std::string (*keysinnone)(const std::string& columns);   // on right sides alone
  std::string (*keysfound)(size_t count, bool complete);
  // Key N, its closure R; then its parts, each without one attribute, and
  // their closures, short of R; more parts not written.
  std::string (*key)(size_t number, const std::string& key);
  std::string (*keypart)(const std::string& part, const std::string& closure);
  std::string (*morekeyparts)(size_t count);
  // The first key where the bound came before it was made minimal: a
  // superkey, its closure R.
  std::string (*superkey)(size_t number, const std::string& key);
  std::string (*morekeys)(size_t count);
  // names, when not empty, is the schema as written.
  std::string (*schemakey)(size_t schema, const std::string& names, bool holds);
  std::string (*moreschemakeys)(size_t count, size_t holding);
  const char* schemasundecided;
  // The bound came before key 1 was minimal: it is a superkey only.
  const char* firstnotminimal;
  // schemasdecided: every schema tested; else holding are those of the
  // schemas tested within the bound.
  std::string (*keysanswer)(const std::vector<std::string>& keys, size_t more, bool complete,
                            const std::vector<size_t>& holding, size_t moreholding,
                            bool schemasdecided);
  const char* repairheading;
  const char* norepair;
  const char* norepairpossible;
  std::string (*repairadd)(const std::string& schema);
  // The row all a in the decomposition with S: S's own, or another's.
  std::string (*repairrow)(size_t row, bool own);
  std::string (*repairminimal)(bool minimal);
  std::string (*repairkey)(bool superkey, bool key, bool decided);
  // The other minimal schemas; complete when every one was sought.
  std::string (*otherrepairs)(const std::vector<std::string>& schemas, size_t more,
                              bool complete);
  const char* norepairsought;  // too many attributes to seek the others
  // Schema N holds a key and yet the split is lossy; lost: the
  // decomposition loses a dependency (known false when not checked).
  std::string (*keynotenough)(size_t schema, bool lost);
  std::string (*repairanswer)(const std::string& schema);
  const char* norepairanswer;
  const char* notpossibleanswer;
  // The design sections. A dependency comes written as its names joined by
  // "," on each side of "->"; a form as 1NF, 2NF, 3NF or BCNF.
  const char* coverheading;
  const char* covermethod;
  std::string (*coversplit)(const std::vector<std::string>& dependencies, size_t more);
  std::string (*covertrivial)(const std::string& dependency);
  // removed is extraneous on dependency's left: rest+ = closure holds right.
  std::string (*coverextraneous)(const std::string& dependency, const std::string& removed,
                                 const std::string& rest, const std::string& closure,
                                 const std::string& right);
  std::string (*coverrepeated)(const std::string& dependency);
  // Without dependency, left+ = closure still holds right.
  std::string (*coverredundant)(const std::string& dependency, const std::string& left,
                                const std::string& closure, const std::string& right);
  std::string (*morecoversteps)(size_t count);
  const char* coverstopped;
  const char* coverresult;  // before the cover's lines, one per left side
  std::string (*morecovergroups)(size_t count);
  // Not complete: the groups are equivalent, but not known to be minimal.
  std::string (*coveranswer)(const std::vector<std::string>& groups, size_t more, bool complete);
  const char* formsheading;
  const char* formsmethod;
  // Schema 0 is the relation R; names is the schema as a list. keys come
  // cut, with morekeys after them; keyscomplete when they are all.
  std::string (*formsof)(size_t schema, const std::string& names,
                         const std::vector<std::string>& keys, size_t morekeys,
                         bool keyscomplete, const std::string& prime);
  // The form, and when violated the dependency left->right that breaks
  // violates (2, 3 or 4 for BCNF); not complete: at least form.
  std::string (*formis)(const char* form, bool complete, bool violated, int violates,
                        const std::string& dependency, const std::string& left,
                        const std::string& right);
  std::string (*moreforms)(size_t count);
  // The bound on all the schemas' tests met: count schemas not tested.
  std::string (*formsstopped)(size_t count);
  // forms: per schema numbered in schemas (from 1).
  std::string (*formsanswer)(const char* relation, const std::vector<size_t>& schemas,
                             const std::vector<const char*>& forms, size_t more, bool complete);
  const char* nothingtodecompose;  // no attributes: the line and the answer
  const char* synthesisheading;
  const char* synthesismethod;
  // The schema made from the dependencies of one left side; inside, when
  // not 0, the schema of the result that holds it.
  std::string (*synthesismade)(const std::string& dependencies, const std::string& schema,
                               size_t inside);
  // added: key became a schema; else schema holder holds a key.
  std::string (*synthesiskey)(bool added, const std::string& key, size_t holder);
  const char* synthesiscoverstopped;
  const char* resultschemas;  // before the schemas of a decomposition made
  std::string (*decomposed)(size_t schema, const std::string& names);
  std::string (*moredecomposed)(size_t count);
  std::string (*chaseverdict)(bool lossless);
  // complete: every dependency decided; lost those found lost, even when not.
  std::string (*preservationverdict)(bool complete, const std::vector<std::string>& lost,
                                     size_t more);
  // decided: whether preserved is known (every dependency decided, or one
  // found lost); not decided, preserved is unused.
  std::string (*synthesisanswer)(const std::vector<std::string>& schemas, size_t more,
                                 bool lossless, bool preserved, bool decided);
  const char* bcnfheading;
  const char* bcnfmethod;
  std::string (*bcnfsplit)(const std::string& schema, const std::string& dependency,
                           const std::string& first, const std::string& second);
  // A schema not split: in BCNF, or undecided (not complete); dropped when
  // inside another schema of the result.
  std::string (*bcnfleaf)(const std::string& schema, bool complete, bool dropped);
  std::string (*morenodes)(size_t count);
  // complete: every schema's BCNF test ended; preservationcomplete: the
  // preservation test decided every dependency (lost, when not, are those
  // found lost before its bound).
  std::string (*bcnfanswer)(const std::vector<std::string>& schemas, size_t more,
                            bool lossless, const std::vector<std::string>& lost,
                            size_t morelost, bool complete, bool preservationcomplete);
  // lossless-explain --work.
  WorkWords work;
};

}  // namespace lossless

#endif  // LOSSLESS_LANGUAGES_WORDS_H_
