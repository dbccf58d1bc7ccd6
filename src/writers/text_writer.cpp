// The explanation's text: a line per sentence, each step line indented
// under its pass, and the tableau in columns aligned by the characters a
// terminal shows, or told by its size where it is too large to read. Lines
// are gathered and written in large pieces, and let go at each pass.

#include "writers/text_writer.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "sentences/section_sentences.h"
#include "sentences/sentences.h"
#include "explain/shown.h"
#include "explain/visible.h"
#include "languages/words.h"

namespace lossless {

namespace {

const size_t STEPBYTES = 4 << 20;

class TextWriter : public Writer {
 public:
  TextWriter(std::ostream& to, const Words& words) : to_(to), words_(words) {}

  void begin(const Opening& opening) override {
    opening_ = &opening;
    const Shown& shown = opening.shown;
    std::string last;
    appendsymbol(last, static_cast<int32_t>(shown.rows));
    for (int32_t c : shown.order) {
      widths_.push_back(
          std::max(visiblewidth(shown.names[static_cast<size_t>(c)]), last.size()));
    }
    widths_.push_back(std::max(visiblewidth(words_.row), std::to_string(shown.rows).size()));
    line(countsentence(opening, words_));
    chase_ = opening.sections.lossless;
    if (chase_) {
      line(words_.legend);
      for (const std::string& e : edgesentences(opening, words_)) line(e);
      line(words_.initial);
      table(opening.cells, -1);
    }
    for (const std::string& n : notesentences(opening, words_)) line(n);
  }

  void pass(size_t number) override {
    if (!chase_) return;
    flush();
    line(words_.pass(number));
  }

  void step(const StepLine& l) override {
    if (!chase_) return;
    std::string s = "  " + stepsentence(l, opening_->shown, words_);
    stepbytes_ += s.size() + 1;
    line(s);
  }

  // The step lines stop at STEPBYTES, so that the text stays within what
  // is read on any input.
  bool full() const override { return stepbytes_ > STEPBYTES; }

  void flush() override {
    to_.write(out_.data(), static_cast<std::streamsize>(out_.size()));
    out_.clear();
  }

  void end(const Ending& ending, const More& more) override {
    const Shown& shown = opening_->shown;
    if (chase_) {
      if (more.steps) line(moresentence(more, words_));
      if (more.nextpass) line(words_.pass(more.nextpass));
      for (const std::string& e : endsentences(ending, words_)) line(e);
      line(words_.final);
      table(ending.cells, ending.fullrow);
      for (const std::string& w : whysentences(ending, shown, words_)) line(w);
      line(verdictsentence(ending, words_));
    }
    for (const SectionText& s : sectionsentences(ending, shown, opening_->sections, words_)) {
      line(s.heading);
      for (const std::string& l : s.lines) line("  " + l);
      line(words_.answer + s.answer);
    }
    flush();
  }

 private:
  void line(std::string_view s) {
    out_.append(s.data(), s.size());
    out_ += '\n';
    if (out_.size() > (1 << 16)) flush();
  }

  // The tableau of cells; where it is too large, its size, and in the
  // final one (full not -1 for it) its row of all a.
  void table(const std::vector<int32_t>& cells, int32_t full) {
    const Shown& shown = opening_->shown;
    if (!shown.printable) {
      line(words_.toolarge(shown.rows, shown.cols, MAXROWS, MAXCOLS));
      if (full >= 0) line(words_.allrow(static_cast<size_t>(full) + 1));
      return;
    }
    std::string& s = scratch_;
    // Pads a field that shows shown characters to w, and separates it.
    auto pad = [&s](size_t shown, size_t w) {
      s.append(w > shown ? w - shown : 0, ' ');
      s += "  ";
    };
    s = words_.row;
    pad(visiblewidth(words_.row), widths_.back());
    for (size_t p = 0; p < shown.order.size(); ++p) {
      const std::string& name = shown.names[static_cast<size_t>(shown.order[p])];
      s += name;
      pad(visiblewidth(name), widths_[p]);
    }
    s += words_.schema;
    line(s);
    for (size_t i = 0; i < shown.rows; ++i) {
      s.clear();
      appendnumber(s, i + 1);
      pad(s.size(), widths_.back());
      const int32_t* values = cells.data() + i * shown.cols;
      for (size_t p = 0; p < shown.order.size(); ++p) {
        size_t start = s.size();
        appendsymbol(s, values[static_cast<size_t>(shown.order[p])]);
        pad(s.size() - start, widths_[p]);
      }
      s += shown.schemas[i];
      while (!s.empty() && s.back() == ' ') s.pop_back();
      line(s);
    }
  }

  std::ostream& to_;
  const Words& words_;
  const Opening* opening_ = nullptr;
  bool chase_ = true;           // the lossless section is written
  std::vector<size_t> widths_;  // per shown position, and the row numbers' last
  std::string out_;             // lines not yet written
  std::string scratch_;         // the line being made
  size_t stepbytes_ = 0;        // of the step lines written
};

}  // namespace

std::unique_ptr<Writer> maketextwriter(std::ostream& to, Language language) {
  return std::make_unique<TextWriter>(to, language.words());
}

}  // namespace lossless
