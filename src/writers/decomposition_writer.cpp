// A decomposition made by the tool, as an input file.

#include "writers/decomposition_writer.h"

#include <string>
#include <vector>

namespace lossless {

namespace {

class DecompositionFile : public Writer {
 public:
  DecompositionFile(std::ostream& to, bool bcnf) : to_(to), bcnf_(bcnf) {}

  void begin(const Opening&) override {}
  void pass(size_t) override {}
  void step(const StepLine&) override {}

  void end(const Ending& ending, const More&) override {
    const Checks& e = ending.checks;
    const std::vector<std::vector<int32_t>>& schemas =
        bcnf_ ? e.bcnf.schemas : e.synthesis.schemas;
    std::string out;
    for (const std::vector<int32_t>& s : schemas) {
      for (size_t k = 0; k < s.size(); ++k) {
        if (k) out += ',';
        name(out, e.inputnames[static_cast<size_t>(s[k])]);
      }
      out += '\n';
      flushsome(out);
    }
    out += '\n';
    for (size_t k = 0; k < e.inputlines.size(); ++k) {
      out += e.inputlines.view(k);
      out += '\n';
      flushsome(out);
    }
    to_ << out;
  }

 private:
  // A name as the reader takes it back: an empty one (read from blanks)
  // as a blank.
  static void name(std::string& out, const std::string& n) { out += n.empty() ? " " : n; }

  void flushsome(std::string& out) {
    if (out.size() < (1u << 16)) return;
    to_ << out;
    out.clear();
  }

  std::ostream& to_;
  bool bcnf_;
};

}  // namespace

std::unique_ptr<Writer> makesynthesisfile(std::ostream& to, Language) {
  return std::make_unique<DecompositionFile>(to, false);
}

std::unique_ptr<Writer> makebcnffile(std::ostream& to, Language) {
  return std::make_unique<DecompositionFile>(to, true);
}

}  // namespace lossless
