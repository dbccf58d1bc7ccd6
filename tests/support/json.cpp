// A recursive descent over the grammar of RFC 8259, byte by byte, with
// UTF-8 checked in strings and \u escapes (surrogate pairs included)
// decoded.

#include "support/json.h"

#include <cstdlib>
#include <string>

namespace lossless {

namespace {

// The methods share one position, at_. Each reading method starts with at_ on the first byte of
// its item and on success leaves it just past the item; on failure it returns false at once, and
// at_ stays near the spot for the message. parse chooses by the first byte, and object and array
// call it again for what they hold. A Reader serves one text once, as nothing sets at_ back.
class Reader {
 public:
  explicit Reader(const std::string& text) : text_(text) {}

  // The one place where the offset joins the message. For "[1,]" the error is "no value at 3", and
  // for "1 2" it is "text after the value at 2".
  bool document(Json& value, std::string& error) {
    space();
    if (!parse(value, 0)) {
      error = error_ + " at " + std::to_string(at_);
      return false;
    }
    space();
    if (at_ != text_.size()) {
      error = "text after the value at " + std::to_string(at_);
      return false;
    }
    return true;
  }

 private:
  bool fail(const char* what) {
    // The first message is kept, as it comes from the innermost place; a caller that fails in turn
    // cannot replace it.
    if (error_.empty()) error_ = what;
    return false;
  }
  void space() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) {
      ++at_;
    }
  }
  bool literal(const char* word) {
    size_t n = std::string(word).size();
    // compare stops at the end of the text, so a cut word such as "tru" just differs. What follows
    // the word is left to the caller: in "truex" the x is found as text after the value.
    if (text_.compare(at_, n, word) != 0) return fail("an unknown word");
    at_ += n;
    return true;
  }

  bool parse(Json& value, int depth) {
    // Bounds the recursion, and with it the stack. The outermost value has depth 0, so one at
    // depth 200 is still read and one at 201 is refused.
    if (depth > 200) return fail("nested too deep");
    if (at_ >= text_.size()) return fail("the text ends before a value");
    char c = text_[at_];
    if (c == '{') return object(value, depth);
    if (c == '[') return array(value, depth);
    if (c == '"') {
      value.kind = Json::Kind::string;
      return string(value.string);
    }
    if (c == 't' || c == 'f') {
      value.kind = Json::Kind::boolean;
      value.boolean = c == 't';
      return literal(c == 't' ? "true" : "false");
    }
    if (c == 'n') {
      value.kind = Json::Kind::null;
      return literal("null");
    }
    // Whatever begins no other value comes here too, and number refuses it with "no value".
    return number(value);
  }

  bool object(Json& value, int depth) {
    value.kind = Json::Kind::object;
    ++at_;
    space();
    if (at_ < text_.size() && text_[at_] == '}') {
      ++at_;
      return true;
    }
    while (true) {
      space();
      if (at_ >= text_.size() || text_[at_] != '"') return fail("no member name");
      std::string name;
      if (!string(name)) return false;
      for (const auto& m : value.members) {
        if (m.first == name) return fail("a member named twice");
      }
      space();
      if (at_ >= text_.size() || text_[at_] != ':') return fail("no colon after a name");
      ++at_;
      space();
      // Appended first and filled in place. The nested parse adds to the new value's own lists,
      // not to this one, so the reference from back() holds until it returns.
      value.members.emplace_back(name, Json());
      if (!parse(value.members.back().second, depth + 1)) return false;
      space();
      if (at_ < text_.size() && text_[at_] == ',') {
        ++at_;
        continue;
      }
      if (at_ < text_.size() && text_[at_] == '}') {
        ++at_;
        return true;
      }
      return fail("no comma or brace after a member");
    }
  }

  bool array(Json& value, int depth) {
    value.kind = Json::Kind::array;
    ++at_;
    space();
    if (at_ < text_.size() && text_[at_] == ']') {
      ++at_;
      return true;
    }
    while (true) {
      space();
      // Added before it is known that an item follows, so after a failure the list may end with an
      // empty or half-read item. After a comma an item is required, which is how "[1,]" fails.
      value.items.emplace_back();
      if (!parse(value.items.back(), depth + 1)) return false;
      space();
      if (at_ < text_.size() && text_[at_] == ',') {
        ++at_;
        continue;
      }
      if (at_ < text_.size() && text_[at_] == ']') {
        ++at_;
        return true;
      }
      return fail("no comma or bracket after an item");
    }
  }

  bool digits() {
    size_t start = at_;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
    return at_ > start;
  }

  bool number(Json& value) {
    size_t start = at_;
    if (text_[at_] == '-') ++at_;
    // A leading 0 stands alone: of "01" just the 0 is read, and the caller then stumbles over the
    // 1.
    if (at_ < text_.size() && text_[at_] == '0') {
      ++at_;
    } else if (!digits()) {
      return fail("no value");
    }
    if (at_ < text_.size() && text_[at_] == '.') {
      ++at_;
      if (!digits()) return fail("no digits after the point");
    }
    if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
      ++at_;
      if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
      if (!digits()) return fail("no digits in the exponent");
    }
    value.kind = Json::Kind::number;
    // The grammar was checked above, so strtod gets none of the forms it would take beyond JSON,
    // such as hex or "inf". A number too large, such as 1e999, becomes infinity and not an error.
    value.number = std::strtod(text_.substr(start, at_ - start).c_str(), nullptr);
    return true;
  }

  // Expects a code up to 0x10FFFF that is no surrogate, which the caller sees to. The lead byte
  // carries the high bits and each later byte six more: 0xE9 gives 0xC3 and 0xA9.
  static void appendutf8(std::string& s, unsigned long code) {
    if (code < 0x80) {
      s += static_cast<char>(code);
    } else if (code < 0x800) {
      s += static_cast<char>(0xC0 | (code >> 6));
      s += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      s += static_cast<char>(0xE0 | (code >> 12));
      s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      s += static_cast<char>(0xF0 | (code >> 18));
      s += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  bool hex4(unsigned long& code) {
    // Ensures the four reads below stay inside the text. "00e9" then builds up as 0, 0, 14, 14 *
    // 16 + 9 = 233.
    if (at_ + 4 > text_.size()) return fail("a short \\u escape");
    code = 0;
    for (int k = 0; k < 4; ++k) {
      char c = text_[at_++];
      int v = c >= '0' && c <= '9' ? c - '0'
              : c >= 'a' && c <= 'f' ? c - 'a' + 10
              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                     : -1;
      if (v < 0) return fail("a bad \\u escape");
      code = code * 16 + static_cast<unsigned long>(v);
    }
    return true;
  }

  // One UTF-8 character at at_, appended whole.
  bool character(std::string& out) {
    unsigned char c = static_cast<unsigned char>(text_[at_]);
    // The length from the high bits of the first byte: 0xC3 >> 5 is 6, so two bytes. A
    // continuation byte such as 0x80, or one from 0xF8 up, fits no case and gives 0.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || at_ + n > text_.size()) return fail("a string not in UTF-8");
    unsigned long code = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; k < n; ++k) {
      unsigned char d = static_cast<unsigned char>(text_[at_ + k]);
      if ((d >> 6) != 2) return fail("a string not in UTF-8");
      code = code << 6 | (d & 0x3F);
    }
    // The least code that needs n bytes, by n. It refuses overlong forms: 0xC0 0xAF decodes to
    // 0x2F, which is below 0x80.
    static const unsigned long LEAST[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < LEAST[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return fail("a string not in UTF-8");
    }
    out.append(text_, at_, n);
    at_ += n;
    return true;
  }

  bool string(std::string& out) {
    ++at_;
    while (true) {
      if (at_ >= text_.size()) return fail("a string without its end");
      // Unsigned, or bytes from 0x80 up could be negative and pass for control characters below.
      unsigned char c = static_cast<unsigned char>(text_[at_]);
      if (c == '"') {
        ++at_;
        return true;
      }
      if (c < 0x20) return fail("a control character in a string");
      if (c != '\\') {
        if (!character(out)) return false;
        continue;
      }
      ++at_;
      if (at_ >= text_.size()) return fail("a string without its end");
      char e = text_[at_++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          unsigned long code;
          if (!hex4(code)) return false;
          // A high surrogate takes its low one along below, so a low one met here has no partner.
          if (code >= 0xDC00 && code <= 0xDFFF) return fail("a lone low surrogate");
          if (code >= 0xD800 && code <= 0xDBFF) {
            unsigned long low;
            // at_ may be at the end of the text here; compare allows that and finds a difference.
            if (text_.compare(at_, 2, "\\u") != 0) return fail("a lone high surrogate");
            at_ += 2;
            if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return fail("a bad surrogate pair");
            // Each half gives ten bits: D83D and DE00 make 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          }
          appendutf8(out, code);
          break;
        }
        default: return fail("an unknown escape");
      }
    }
  }

  const std::string& text_;
  size_t at_ = 0;
  std::string error_;
};

}  // namespace

bool parsejson(const std::string& text, Json& value, std::string& error) {
  // Cleared first, because object and array append to the lists they find. After a failure value
  // may hold the part read so far.
  value = Json();
  return Reader(text).document(value, error);
}

// The pointer leads into object and holds as long as object lives and its members are not changed.
const Json* member(const Json& object, const std::string& name) {
  if (object.kind != Json::Kind::object) return nullptr;
  for (const auto& m : object.members) {
    if (m.first == name) return &m.second;
  }
  return nullptr;
}

// Kinds are not checked: an item that is no string gives an empty one, and a value that is no
// array gives an empty list.
std::vector<std::string> strings(const Json& array) {
  std::vector<std::string> out;
  for (const Json& item : array.items) out.push_back(item.string);
  return out;
}

std::vector<long long> integers(const Json& array) {
  std::vector<long long> out;
  // The cast drops any fraction. Whole numbers are exact up to 2^53, the limit of a double.
  for (const Json& item : array.items) out.push_back(static_cast<long long>(item.number));
  return out;
}

}  // namespace lossless
