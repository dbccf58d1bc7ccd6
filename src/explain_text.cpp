// The explanation's text: lines gathered and written in large pieces; the
// tableau in columns aligned by the characters a terminal shows, read row
// by row from the chase's own classes, or by its size where it is too
// large to read.

#include <algorithm>
#include <string>

#include "explanation.h"
#include "text.h"

namespace lossless {

void Explainer::texttable(bool final) {
  if (!printable_) {
    line(w_.toolarge(t_.rows(), t_.cols(), MAXROWS, MAXCOLS));
    if (final && t_.fullrow() >= 0) line(w_.allrow(static_cast<size_t>(t_.fullrow()) + 1));
    return;
  }
  std::string& s = line_;
  // Pads a field that shows shown characters to w, and separates it.
  auto pad = [&s](size_t shown, size_t w) {
    s.append(w > shown ? w - shown : 0, ' ');
    s += "  ";
  };
  auto chars = [this](const std::string& t) {
    return utf8_ ? static_cast<size_t>(std::count_if(t.begin(), t.end(), [](char c) {
      return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }))
                 : t.size();
  };
  s = w_.row;
  pad(chars(w_.row), widths_.back());
  for (size_t p = 0; p < order_.size(); ++p) {
    const std::string& name = names_[static_cast<size_t>(order_[p])];
    s += name;
    pad(chars(name), widths_[p]);
  }
  s += w_.schema;
  line(s);
  for (size_t i = 0; i < t_.rows(); ++i) {
    s.clear();
    appendnumber(s, i + 1);
    pad(s.size(), widths_.back());
    t_.row(i, values_);
    for (size_t p = 0; p < order_.size(); ++p) {
      size_t start = s.size();
      appendsymbol(s, values_[static_cast<size_t>(order_[p])]);
      pad(s.size() - start, widths_[p]);
    }
    s += shown(joinednames(in_.decomposition[i]));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    line(s);
  }
}

}  // namespace lossless
