// The explanation's entry: a writer per output, from the list of formats,
// each behind a channel of the step bound the options and its format allow,
// all told by the one run of the chase; or told again from a kept one.

#include "explain/explain.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "explain/formats.h"
#include "explain/gather.h"
#include "explain/recording.h"
#include "writers/writer.h"

namespace lossless {

namespace {

const Format& formatof(const Output& output) {
  const Format* f = formatnamed(output.format);
  if (!f) throw std::invalid_argument("no output is called " + std::string(output.format));
  return *f;
}

}  // namespace

bool isformat(std::string_view format) { return formatnamed(format) != nullptr; }

Explanation::Explanation() = default;
Explanation::~Explanation() = default;
Explanation::Explanation(Explanation&&) noexcept = default;
Explanation& Explanation::operator=(Explanation&&) noexcept = default;

bool explain(const Input& input, const std::vector<Output>& outputs,
             const ExplainOptions& options, Explanation* keep) {
  std::vector<std::unique_ptr<Writer>> writers;
  std::vector<Channel> channels;
  Sections computed = options.sections;
  bool inputlines = false;
  for (const Output& o : outputs) {
    const Format& f = formatof(o);
    if (!o.to) continue;
    writers.push_back(f.make(*o.to, options.language));
    channels.emplace_back(*writers.back(), std::min(f.maxsteps, options.steps));
    if (f.whole) computed = Sections();
    inputlines = inputlines || f.inputlines;
  }
  if (keep) {
    keep->recording = std::make_unique<Recording>(options.steps);
    channels.emplace_back(*keep->recording, options.steps);
    // Kept, it may be written again into an output of the whole result.
    computed = Sections();
    inputlines = true;
  }
  return gather(input, options.file, channels, options.sections, computed, inputlines,
                options.decided);
}

bool explain(const Input& input, std::ostream& text, std::ostream* html,
             const ExplainOptions& options) {
  return explain(input, {{"text", &text}, {"page", html}}, options);
}

bool rewrite(const Explanation& kept, const std::vector<Output>& outputs, Language language) {
  if (!kept.recording) throw std::invalid_argument("no explanation was kept");
  for (const Output& o : outputs) formatof(o);
  for (const Output& o : outputs) {
    if (!o.to) continue;
    const Format& f = formatof(o);
    std::unique_ptr<Writer> writer = f.make(*o.to, language);
    kept.recording->replay(*writer, f.maxsteps);
  }
  return kept.recording->lossless();
}

}  // namespace lossless
