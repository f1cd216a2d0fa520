// RECFMT's layout writer: where records go, and the write of values by a parsed layout (internal
// to the formatter's files).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dms/recfmt.h"
#include "dms/recfmt_layout.h"

namespace dms::detail {

// Where records go: a unit, a list of records, or one fixed-length text.
struct Sink {
  enum class Kind { Unit, Records, Text, Append } kind;
  int unit = 0;
  std::vector<std::string>* records = nullptr;
  std::string* text = nullptr;
  int32_t made = 0;   // records emitted
  bool open = false;  // the last record was left open

  // Emits one record; returns 0 or FMT_OVERFLOW (a text holds one record of its length).
  int emit(std::string_view rec, bool advance);
};

// Writes the values by the parsed layout (nullptr: malformed, FMT_BAD_LAYOUT) to the sink, with
// the shared record buffer (or a private one when a write is under way). Returns 0 or an error.
int writeTo(const Layout* L, std::span<const FmtVal> vals, Sink& sink);

}  // namespace dms::detail
