// The Composite generator: a composite section drawn component by component, each as if the
// element had that component's section alone.
#pragma once

#include <cstdint>
#include <span>

#include "dispmesh/meshsink.h"

namespace dispmesh {

// The section row and the visual-geometry record of one component.
inline constexpr int32_t kCompositeRowWords = 99;
inline constexpr int32_t kCompositeRecordWords = 105;

// Composite: for component i = 1 .. m (record word 5, rounded; cut where the pointer words run
// past the record), the section type at word p(i) + 5 and p(i + 1) - p(i) - 2 dimensions from
// word p(i) + 6 (p(i) word 5 + i, rounded) become a visual-geometry record of ZNTOMO (a beam of
// that section), which MOVEX1 draws for the same element; then the node code of every node the
// component added holds the old code and i as two 4-byte reals (R4PACK). The components share
// the element's mesh row: the defaults MOVEX1 writes for one stay for the next.
//   mesh      the display-mesh arrays and counters
//   xyz       the element's node coordinates; crodat the element's visual-geometry record
//   placement the placement matrix (in/out, as MOVEX1 takes it)
//   elem      the element (internal number)
//   meshpr    the element's 5 mesh parameters (in/out)
//   unit      message unit. A component whose record or drawing fails has written its own lines
//             and the next one is drawn, the error word unchanged; so is a component of fewer than
//             0 or more than 99 dimension words, after "  *** ERROR IN Composite  ***" (after an
//             empty line). A component of section type 14, or a drawing that the mesh refused:
//             that line, ierr lowered by one, return (what was drawn stays).
void Composite(MeshSink& mesh, std::span<const double> xyz, std::span<const double> crodat,
               std::span<double> placement, int32_t elem, std::span<int32_t> meshpr, int32_t unit, int32_t& ierr);

}  // namespace dispmesh
