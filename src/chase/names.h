// The text helpers every reading step rests on: trim, sorfelbontas (line
// splitting) and findind (find index), the list of names they make, and
// the writing and sorting of names.

#ifndef LOSSLESS_CHASE_NAMES_H_
#define LOSSLESS_CHASE_NAMES_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace lossless {

// Names in the order of their line; duplicates and empty names allowed.
// The names are kept joined by ",", with the end of each, in one block of
// memory: a name costs its bytes, a separator and one offset however short
// it is, a list one allocation however many names it has, and it is
// written with one write. The elements are views of that block, valid
// until the list changes or goes away.
class NameList {
 public:
  // A random-access iterator whose elements are views, not references.
  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using reference = std::string_view;
    // it->size() and the like, on a view that lives as long as the arrow.
    struct pointer {
      std::string_view name;
      const std::string_view* operator->() const { return &name; }
    };

    const_iterator() = default;
    const_iterator(const NameList* list, size_t at) : list_(list), at_(at) {}

    std::string_view operator*() const { return (*list_)[at_]; }
    pointer operator->() const { return {**this}; }
    std::string_view operator[](difference_type n) const { return *(*this + n); }

    const_iterator& operator++() { ++at_; return *this; }
    const_iterator& operator--() { --at_; return *this; }
    const_iterator operator++(int) { const_iterator old = *this; ++at_; return old; }
    const_iterator operator--(int) { const_iterator old = *this; --at_; return old; }
    const_iterator& operator+=(difference_type n) {
      at_ = static_cast<size_t>(static_cast<difference_type>(at_) + n);
      return *this;
    }
    const_iterator& operator-=(difference_type n) { return *this += -n; }
    friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
    friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
    friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const_iterator a, const_iterator b) {
      return static_cast<difference_type>(a.at_) - static_cast<difference_type>(b.at_);
    }
    friend bool operator==(const_iterator a, const_iterator b) { return a.at_ == b.at_; }
    friend bool operator!=(const_iterator a, const_iterator b) { return a.at_ != b.at_; }
    friend bool operator<(const_iterator a, const_iterator b) { return a.at_ < b.at_; }
    friend bool operator>(const_iterator a, const_iterator b) { return a.at_ > b.at_; }
    friend bool operator<=(const_iterator a, const_iterator b) { return a.at_ <= b.at_; }
    friend bool operator>=(const_iterator a, const_iterator b) { return a.at_ >= b.at_; }

   private:
    const NameList* list_ = nullptr;
    size_t at_ = 0;
  };
  using iterator = const_iterator;
  using value_type = std::string_view;
  using reference = std::string_view;
  using const_reference = std::string_view;
  using size_type = size_t;
  using difference_type = std::ptrdiff_t;

  NameList() = default;
  NameList(const NameList& other);
  NameList(NameList&& other) noexcept { swap(other); }
  NameList& operator=(NameList other) noexcept {
    swap(other);
    return *this;
  }
  NameList(std::initializer_list<std::string_view> names) : NameList(names.begin(), names.end()) {}
  // The names of [first, last), each anything a string_view is made from.
  template <class It, class = typename std::iterator_traits<It>::iterator_category>
  NameList(It first, It last) {
    if constexpr (std::is_base_of_v<std::forward_iterator_tag,
                                    typename std::iterator_traits<It>::iterator_category>) {
      size_t names = 0, bytes = 0;
      for (It it = first; it != last; ++it, ++names) bytes += std::string_view(*it).size();
      reserve(names, bytes);
    }
    for (; first != last; ++first) push_back(std::string_view(*first));
  }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::string_view operator[](size_t i) const {
    const size_t* ends = block_.get();
    size_t begin = i == 0 ? 0 : ends[i - 1] + 1;
    return std::string_view(bytes() + begin, ends[i] - begin);
  }
  std::string_view front() const { return (*this)[0]; }
  std::string_view back() const { return (*this)[size() - 1]; }
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, size()); }
  // The names in order, a "," before each but the first.
  std::string_view joined() const { return std::string_view(bytes(), used_); }

  // Appends name (which may view this list's own bytes).
  void push_back(std::string_view name);
  // Makes room at once for names more names of bytes more bytes in all,
  // their separators not counted.
  void reserve(size_t names, size_t bytes = 0);
  void clear();
  void swap(NameList& other) noexcept;

  friend bool operator==(const NameList& a, const NameList& b);
  friend bool operator!=(const NameList& a, const NameList& b) { return !(a == b); }
  // Name by name, as the names compare; a list before its longer lists.
  friend bool operator<(const NameList& a, const NameList& b);
  friend bool operator>(const NameList& a, const NameList& b) { return b < a; }
  friend bool operator<=(const NameList& a, const NameList& b) { return !(b < a); }
  friend bool operator>=(const NameList& a, const NameList& b) { return !(a < b); }

 private:
  const char* bytes() const { return reinterpret_cast<const char*>(block_.get() + namecap_); }
  char* bytes() { return reinterpret_cast<char*>(block_.get() + namecap_); }
  // Moves the list into a block with room for namecap names and bytecap
  // bytes; returns the old block, which names being added may still view.
  std::unique_ptr<size_t[]> regrow(size_t namecap, size_t bytecap);

  // The ends, namecap_ of them, then bytecap_ bytes: the names joined by
  // ",", name i at [ends[i-1] + 1, ends[i]) (the first at 0).
  std::unique_ptr<size_t[]> block_;
  size_t size_ = 0;
  size_t namecap_ = 0;
  size_t used_ = 0;     // bytes in use, the separators counted
  size_t bytecap_ = 0;
};

// The text without its leading and trailing spaces (0x20 only; tabs, CR
// and every other byte stay). The result views the argument's bytes.
std::string_view trim(std::string_view text);

// Cuts line into trimmed fields at sep, as if sep were appended to it.
// A field of zero bytes ends the cut: it and everything after it are
// dropped. A field of spaces gives an empty name. Linear in the line.
NameList sorfelbontas(std::string_view line, char sep);

// Index of the first element of list equal to name (exact bytes), or -1.
int32_t findind(const NameList& list, std::string_view name);

// Writes the names in order, a "," before each but the first.
void writenames(std::ostream& out, const NameList& names);

// The same, as a text.
std::string joinednames(const NameList& names);

// The distinct names among names, ascending by their bytes as unsigned
// values, a name before every longer name that begins with it. The time
// grows with the bytes that tell the names apart, not with n log n
// comparisons at scattered places.
NameList sortednames(const std::vector<std::string_view>& names);

// The same, as views of the given names' bytes.
std::vector<std::string_view> sortedviews(const std::vector<std::string_view>& names);

// Gathers names and gives the distinct ones sorted as sortednames does,
// with the memory growing with the distinct names rather than with all
// that were added: the names are made distinct in batches, together with
// those kept so far. Where a batch shows them to be mostly distinct,
// batching would only sort them again and again: they are then sorted
// once, at the end. The names added must stay alive until sorted.
class DistinctNames {
 public:
  void add(std::string_view name) {
    names_.push_back(name);
    if (batches_ && names_.size() - kept_ >= batchsize()) batch();
  }

  // The distinct names added so far, as sortednames gives them.
  NameList sorted() const { return sortednames(names_); }

 private:
  size_t batchsize() const { return std::max<size_t>(size_t(1) << 16, 4 * kept_); }
  void batch();

  std::vector<std::string_view> names_;
  size_t kept_ = 0;      // names_[0, kept_) are sorted and distinct
  bool batches_ = true;
};

}  // namespace lossless

#endif  // LOSSLESS_CHASE_NAMES_H_
