// The list of the explanation's outputs: what each is called, how many step
// lines it shows at most, and what makes its writer.

#include "explain/formats.h"

#include <cstdint>
#include <string_view>

#include "writers/decomposition_writer.h"
#include "writers/json_writer.h"
#include "writers/latex_writer.h"
#include "writers/page_writer.h"
#include "writers/text_writer.h"

namespace lossless {

namespace {

const Format FORMATS[] = {
    {"text", SIZE_MAX, maketextwriter},
    // A page of more steps than this is slow to open and read.
    {"page", 1000, makepagewriter},
    // Every section's answer, and the steps as the text tells them.
    {"json", SIZE_MAX, makejsonwriter, true},
    // As the page: a document of more steps than this is too long to read.
    {"latex", 1000, makelatexwriter},
    // The decompositions the design sections make, as input files: no step.
    {"3nf", 0, makesynthesisfile, true, true},
    {"bcnf", 0, makebcnffile, true, true},
    // The document's tableaux, one fragment each, as many as it has.
    {"fragments", 1000, makefragmentswriter},
};

}  // namespace

const Format* formatnamed(std::string_view name) {
  for (const Format& f : FORMATS) {
    if (name == f.name) return &f;
  }
  return nullptr;
}

}  // namespace lossless
