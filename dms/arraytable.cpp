// The row shapes of the arrays read in rows of the model's words.
#include "dms/arraytable.h"

#include "dms/fixtext.h"

namespace dms {

const RowShape* rowShapeOf(std::string_view name) {
  const std::string_view n = fxtrim(name);
  for (const RowShape& s : kRowShapes)
    if (s.name == n) return &s;
  return nullptr;
}

bool holdsShapeRows(const RowShape& shape, int64_t length, int64_t width, int64_t count, int32_t unit, int32_t& ierr) {
  if (shape.mayBeEmpty && length <= 1) return true;
  if (shape.count.empty()) return holdsRows(length, shape.name, width, 0, TableRows::Whole, unit, ierr);
  return holdsRows(length, shape.name, width, count, TableRows::Exact, unit, ierr);
}

}  // namespace dms
