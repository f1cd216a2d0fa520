// Work-space images as the wave records of the station series and the stored sea surface carry
// them (made by the database builder), and the same records as a reader of the other byte order
// sees them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "dbbuild/seamodel.h"

namespace seaenv::testing {

// The builder's images: MSTRU, TIMS, ELV, TCOORD, MSTSTP and SEAELV in a work space that the
// data management lays out, carried by a wave record from its theory word T(1).
using Image = dbbuild::RecordImage;

// The record as a reader of the other byte order leaves it: its words were written as 8-byte
// reals by a machine of the other byte order and swapped back as reals, so the reals of the head
// come out right while every pair of 4-byte words of the image is exchanged.
inline std::vector<double> foreignTwin(std::vector<double> rec) {
  for (size_t i = 9; i < rec.size(); ++i) {
    int32_t w[2];
    std::memcpy(w, &rec[i], 8);
    std::swap(w[0], w[1]);
    std::memcpy(&rec[i], w, 8);
  }
  return rec;
}

}  // namespace seaenv::testing
