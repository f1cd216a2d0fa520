// A frame code's inputs declared once: a constant table of the arrays the code takes (name, the
// member of the family's view it fills, how it is taken), read by the dispatcher and by one binder.
//
// The dispatcher walks a row's table before it books TSCRA: first the per-step arrays it recalls
// (their rule says when), in table order, then the arrays it locates, in table order; a failure of
// either ends the call by the error exit. The evaluator then binds the table into its view: every
// entry with a member is located as its view type, in table order (a table sized by the settings
// must hold its rows, holdsSettingRows), and the first failure ends the binding after the
// lookup's lines, so that the evaluator fails by its family's rule. An entry without a member is
// only checked by the dispatcher; a bound-only entry is only located by the binder. Every entry is
// taken only when its rule holds (when()); one marked ifHeld() only while its array holds storage,
// its member left empty (reading as 0) otherwise. An array the dispatcher recalls at one place
// and the binder needs at another is two entries: the recall without a member, then a bound one.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "animexp/engine/engine.h"
#include "animexp/engine/enginelookup.h"
#include "animexp/engine/evalsupport.h"
#include "dms/arrview.h"

namespace animexp {

// One input of a frame code.
template <class View>
struct Input {
  InputSpec spec;
  dms::IntArr View::*ints = nullptr;
  dms::RealArr View::*reals = nullptr;

  // Located by the dispatcher and, with a member, bound into it.
  constexpr Input(std::string_view name) : spec{name} {}
  constexpr Input(std::string_view name, dms::IntArr View::*m) : spec{name}, ints(m) {}
  constexpr Input(std::string_view name, dms::RealArr View::*m) : spec{name}, reals(m) {}
  // Recalled for the step by the dispatcher when the rule holds (or taken only by the binder, with
  // Take::Bound) and bound into the member.
  constexpr Input(std::string_view name, dms::IntArr View::*m, RecallWhen when) : spec{name, Take::Recall, when}, ints(m) {}
  constexpr Input(std::string_view name, dms::RealArr View::*m, RecallWhen when)
      : spec{name, Take::Recall, when}, reals(m) {}
  constexpr Input(std::string_view name, RecallWhen when) : spec{name, Take::Recall, when} {}
  constexpr Input(std::string_view name, dms::IntArr View::*m, Take take) : spec{name, take}, ints(m) {}
  constexpr Input(std::string_view name, dms::RealArr View::*m, Take take) : spec{name, take}, reals(m) {}

  // Taken only when the rule holds.
  constexpr Input when(RecallWhen rule) const {
    Input in = *this;
    in.spec.when = rule;
    return in;
  }
  // Taken only while the array holds storage; the member is empty otherwise.
  constexpr Input ifHeld() const {
    Input in = *this;
    in.spec.ifHeld = true;
    return in;
  }
};

// The dispatcher's part of a table, for the row that points at it.
template <const auto& kTable>
inline constexpr auto kSpecsOf = [] {
  std::array<InputSpec, std::size(kTable)> a{};
  for (std::size_t i = 0; i < a.size(); ++i) a[i] = kTable[i].spec;
  return a;
}();

// Locates every entry of the table that has a member into the view, in table order; false after
// the lines of the first lookup that failed.
template <class View, std::size_t N>
bool bindInputs(const Call& call, const Input<View> (&table)[N], View& view) {
  for (const Input<View>& in : table) {
    if (in.ints == nullptr && in.reals == nullptr) continue;
    if (!recallWanted(call, in.spec.when)) continue;
    if (in.spec.ifHeld) {  // empty (reading as 0) unless the array is held now
      if (in.ints != nullptr) view.*in.ints = {};
      if (in.reals != nullptr) view.*in.reals = {};
    }
    if (!inputTaken(call, in.spec)) continue;
    const bool found = in.ints != nullptr ? locateArray(call.ws, in.spec.name, call.msgUnit, view.*in.ints)
                                          : locateArray(call.ws, in.spec.name, call.msgUnit, view.*in.reals) &&
                                                holdsSettingRows(call, view.*in.reals);
    if (!found) return false;
  }
  return true;
}

}  // namespace animexp
