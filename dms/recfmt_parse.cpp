// RECFMT's layout parser: a layout's text taken apart once into the flat list of items of
// dms/recfmt_layout.h, and the cache of parsed layouts by text.
#include <functional>
#include <unordered_map>

#include "dms/recfmt_layout.h"

namespace dms::detail {

namespace {

class Parser {
 public:
  Parser(std::string_view text, Layout& out) : s_(text), out_(out) {}

  bool run() {
    // Strip blanks and the enclosing parentheses when they enclose the whole layout.
    size_t b = 0, e = s_.size();
    while (b < e && s_[b] == ' ') ++b;
    while (e > b && s_[e - 1] == ' ') --e;
    s_ = s_.substr(b, e - b);
    if (!s_.empty() && s_.front() == '(' && closing(0) == s_.size() - 1) s_ = s_.substr(1, s_.size() - 2);
    p_ = 0;
    int lastTopGroup = -1;
    if (s_.empty()) return true;  // "()" writes one empty record
    if (!list(0, lastTopGroup)) return false;
    if (p_ != s_.size()) return false;
    Layout& L = out_;
    L.revert = lastTopGroup < 0 ? 0 : lastTopGroup;
    for (size_t i = 0; i < L.items.size(); ++i) {
      if (isData(L.items[i].op)) {
        L.hasData = true;
        if (static_cast<int32_t>(i) >= L.revert) L.revertData = true;
      }
    }
    return true;
  }

 private:
  // Index of the parenthesis closing the one at `open`, skipping literals; npos when none.
  size_t closing(size_t open) const {
    int depth = 0;
    for (size_t i = open; i < s_.size(); ++i) {
      char c = s_[i];
      if (c == '\'' || c == '"') {
        for (++i; i < s_.size(); ++i) {
          if (s_[i] == c) {
            if (i + 1 < s_.size() && s_[i + 1] == c) ++i;
            else break;
          }
        }
      } else if (c == '(') {
        ++depth;
      } else if (c == ')') {
        if (--depth == 0) return i;
      }
    }
    return std::string_view::npos;
  }

  void blanks() {
    while (p_ < s_.size() && s_[p_] == ' ') ++p_;
  }
  bool atDigit() const { return p_ < s_.size() && s_[p_] >= '0' && s_[p_] <= '9'; }
  char upper() const {
    char c = p_ < s_.size() ? s_[p_] : '\0';
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  // An unsigned number (blanks allowed between digits); -1 when absent or too large.
  int32_t number() {
    blanks();
    if (!atDigit()) return -1;
    int32_t v = 0;
    while (atDigit()) {
      v = v * 10 + (s_[p_] - '0');
      if (v > kMaxNum) return -1;
      ++p_;
      blanks();
    }
    return v;
  }

  // A list of items up to ')' or the end; commas between items are optional, empty items not.
  bool list(int depth, int& lastTopGroup) {
    bool first = true;
    for (;;) {
      blanks();
      if (p_ >= s_.size() || s_[p_] == ')') return !first;
      if (!first && s_[p_] == ',') {
        ++p_;
        blanks();
        if (p_ >= s_.size() || s_[p_] == ')' || s_[p_] == ',') return false;
      }
      if (!item(depth, lastTopGroup)) return false;
      first = false;
    }
  }

  bool item(int depth, int& lastTopGroup) {
    std::vector<Item>& items = out_.items;
    blanks();
    char c = s_[p_];
    if (c == '\'' || c == '"') {
      Item it{Op::Lit};
      it.ref = static_cast<int32_t>(out_.lits.size());
      for (++p_;; ++p_) {
        if (p_ >= s_.size()) return false;
        if (s_[p_] == c) {
          if (p_ + 1 < s_.size() && s_[p_ + 1] == c) {
            ++p_;
          } else {
            ++p_;
            break;
          }
        }
        out_.lits.push_back(s_[p_]);
      }
      it.len = static_cast<int32_t>(out_.lits.size()) - it.ref;
      items.push_back(it);
      return true;
    }
    if (c == '/' || c == '$') {
      ++p_;
      items.push_back(Item{c == '/' ? Op::Slash : Op::Dollar});
      return true;
    }
    bool neg = false;
    if (c == '-' || c == '+') {  // only a scale factor may be signed
      neg = c == '-';
      ++p_;
    }
    int32_t n = number();
    bool signedNum = neg || c == '+';
    if (signedNum && n < 0) return false;
    blanks();
    char u = upper();
    if (u == 'P') {
      ++p_;
      if (n < 0 || neg || n > kMaxDigits) return false;  // scale factors 0..kMaxDigits
      Item it{Op::Scale};
      it.w = n;
      items.push_back(it);
      return true;
    }
    if (signedNum || n == 0) return false;
    int32_t rep = n < 0 ? 1 : n;
    if (u == '(') {
      if (depth + 1 >= kMaxDepth) return false;
      int32_t open = static_cast<int32_t>(items.size());
      if (depth == 0) lastTopGroup = open;
      Item it{Op::Open};
      it.rep = rep;
      items.push_back(it);
      ++p_;
      if (!list(depth + 1, lastTopGroup)) return false;
      if (p_ >= s_.size() || s_[p_] != ')') return false;
      ++p_;
      Item cl{Op::Close};
      cl.ref = open;
      items[open].ref = static_cast<int32_t>(items.size());
      items.push_back(cl);
      return true;
    }
    if (u == '/' || u == 'X') {
      ++p_;
      Item it{u == '/' ? Op::Slash : Op::X};
      it.rep = rep;
      items.push_back(it);
      return true;
    }
    Item it;
    if (u == 'A') {
      it.op = Op::A;
    } else if (u == 'I') {
      it.op = Op::I;
    } else if (u == 'F') {
      it.op = Op::F;
    } else if (u == 'E') {
      it.op = Op::E;
    } else {
      return false;
    }
    ++p_;
    it.rep = rep;
    it.w = number();
    if (it.op != Op::A && it.w < 0) return false;
    if (it.w == 0) return false;
    blanks();
    if (it.op != Op::A && p_ < s_.size() && s_[p_] == '.') {
      ++p_;
      it.d = number();
      if (it.d < 0) return false;
    }
    if ((it.op == Op::F || it.op == Op::E) && (it.d < 0 || it.d > kMaxDigits)) return false;
    items.push_back(it);
    return true;
  }

  std::string_view s_;
  Layout& out_;
  size_t p_ = 0;
};

struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The parsed layouts by text, made at the first use and never destroyed (dms/luntab.h): row
// plans and rows written at the exit point into it. The entry used last (its key in the cache,
// which never drops entries) is kept: a table written row by row finds its layout by one
// comparison instead of a hash.
struct LayoutCache {
  std::unordered_map<std::string, std::unique_ptr<Layout>, StringHash, std::equal_to<>> map;
  std::string_view lastText;
  const Layout* lastLayout = nullptr;
};

}  // namespace

const Layout* layoutFor(std::string_view text) {
  static LayoutCache& cache = *new LayoutCache;
  if (cache.lastLayout != nullptr && text == cache.lastText) return cache.lastLayout;
  auto it = cache.map.find(text);
  if (it == cache.map.end()) {
    auto L = std::make_unique<Layout>();
    if (!Parser(text, *L).run()) return nullptr;
    it = cache.map.emplace(std::string(text), std::move(L)).first;
  }
  cache.lastText = it->first;
  cache.lastLayout = it->second.get();
  return cache.lastLayout;
}

}  // namespace dms::detail
