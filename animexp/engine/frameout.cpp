// Frame and range output.
#include "animexp/engine/frameout.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "animexp/engine/enginelookup.h"
#include "dms/failure.h"
#include "dms/filopn.h"
#include "dms/fixtext.h"
#include "dms/msgsto.h"
#include "dms/params.h"
#include "dms/recfmt.h"
#include "dms/rounding.h"

namespace animexp {

namespace {

// The type texts of the range block's header by the number of values a row.
constexpr std::string_view kRowTypes[] = {
    " FLOAT ",
    " FLOAT/FLOAT",
    " FLOAT/FLOAT/FLOAT",
    " FLOAT/FLOAT/FLOAT/FLOAT",
    " FLOAT/FLOAT/FLOAT/FLOAT/FLOAT",
    " FLOAT/FLOAT/FLOAT/FLOAT/FLOAT/FLOAT",
};

// Stores the size of the hand-over in MSTRU; false when MSTRU cannot be reached or written.
bool storeSize(Call& call, int32_t m) {
  dms::IntArr mstru;
  if (!locateArray(call.ws, "MSTRU", call.msgUnit, mstru)) return false;
  int32_t e = 0;
  // Both words go in before e is tested once, so a true return stands for the pair: the length m
  // as mRZimo and the single row as nRZimo.
  dms::PTSTRU(mstru.v, "mRZimo", m, call.msgUnit, e);
  dms::PTSTRU(mstru.v, "nRZimo", 1, call.msgUnit, e);
  return e >= 0;
}

}  // namespace

// The number is put in ierr before the report and the release, and the outcome of releaseScratch
// is not looked at, so a failed release does not replace -23 or -24.
void movieFailed(Call& call, int32_t number, int32_t& ierr) {
  ierr = number;
  dms::NPMERR("XMOV00", number, 0, 0, "MOVIE", 0, call.msgUnit);
  releaseScratch(call, "CLEAN");
}

void Wri_Range(std::span<const double> values, int32_t nval, int32_t nrow, int32_t unit) {
  // Only 1 to 6 values a row have a type text. With 3 the index is 2, " FLOAT/FLOAT/FLOAT"; with 0
  // or 7 the text is empty, and the header is still written.
  const std::string_view type = nval >= 1 && nval <= 6 ? kRowTypes[nval - 1] : std::string_view();
  dms::wrfmt(unit, "(A,I8,A)", " $DATA", nrow, dms::fxtext(type, 40));
  // A negative nval counts as 0, and the 64-bit n keeps n * nrow below from overflowing 32 bits.
  const int64_t n = std::max(nval, 0);
  dms::expects(nrow <= 0 || static_cast<int64_t>(values.size()) >= n * nrow, "Wri_Range: NVAL x NROW values");
  std::vector<dms::FmtVal> row;
  for (int64_t r = 0; r < nrow; ++r) {
    // Emptied for each row, because every row is its own write and so begins a new line. Seven
    // values give a line of six and a line of one.
    row.clear();
    for (int64_t k = 0; k < n; ++k)
      row.emplace_back(static_cast<double>(static_cast<float>(values[static_cast<std::size_t>(r * n + k)])));
    dms::fmtWrite(unit, "(6E13.5)", row);
  }
}

void XWRI03(dms::RealArr values, int64_t l, int32_t unit, int32_t& ierr) {
  // Only this branch sets ierr. A successful write leaves it as it came in, so the caller must
  // pass 0 to be able to test it afterwards.
  if (l <= 0) {
    dms::wrfmt(unit, "(/,2X,'*** ERROR IN XWRI03 ***')");
    ierr = -1;
    return;
  }
  dms::expects(values.size() >= l, "XWRI03: L values");
  // The float literal widened to double lies just under the double 1.0e-20, so a value of exactly
  // -1.0e-20 is kept while 5.0e-21 becomes 0.
  const double tiny = 1.0e-20f;
  std::vector<dms::FmtVal> vals;
  vals.reserve(static_cast<std::size_t>(l));
  for (int64_t i = 1; i <= l; ++i) {
    double v = values(i);
    if (std::abs(v) < tiny) {
      v = 0.0;
      values.set(i, v);
    }
    vals.emplace_back(v);
  }
  // One write for the whole frame: the format starts a new line after every six values, across
  // what may be row or vertex boundaries.
  dms::fmtWrite(unit, "(1P,6E12.5)", vals);
}

void handOutFrame(Call& call, int64_t l, int32_t& ierr) {
  switch (call.mode) {
    case Mode::InProcess:
      if (!storeSize(call, dms::saturateWord(l))) errorExit(call, ierr);
      return;
    case Mode::File: {
      // With IUNFC other than 0 nothing is opened or written, and the frame's TSCRA is just
      // released below.
      if (call.set.IUNFC == 0) {
        int32_t e = 0;
        dms::FILOPN(call.movieName, call.movieUnit, 1, 10, 1, 0, 0, 0, call.msgUnit, e);
        if (e != 0) return movieFailed(call, -23, ierr);
        dms::RealArr tscra;
        if (!call.scratch(tscra)) {
          // The unit was opened above, so each way out from here on closes it first; otherwise it
          // would still be open at the next frame.
          dms::FILCLS(call.movieUnit, 1, 0, call.msgUnit, e);
          return errorExit(call, ierr);
        }
        // e is 0 here, as the test after FILOPN proves, so a nonzero value afterwards can only
        // come from XWRI03 refusing an l of 0 or less.
        XWRI03(tscra, l, call.movieUnit, e);
        if (e != 0) {
          // The record's error line stays in the MOVIE file.
          int32_t c = 0;
          dms::FILCLS(call.movieUnit, 1, 0, call.msgUnit, c);
          return errorExit(call, ierr);
        }
        dms::FILCLS(call.movieUnit, 1, 0, call.msgUnit, e);
        if (e != 0) return movieFailed(call, -24, ierr);
      }
      if (!releaseScratch(call, "CLEAN")) errorExit(call, ierr);
      return;
    }
    case Mode::Off: {
      dms::RealArr tscra;
      // The checks run left to right: tscra is bound by call.scratch before its size is asked.
      // Nothing is copied unless both the caller's array and TSCRA can hold l values.
      if (l > static_cast<int64_t>(call.result.size()) || !call.scratch(tscra) || tscra.size() < l)
        return errorExit(call, ierr);
      for (int64_t i = 1; i <= l; ++i) call.result[static_cast<std::size_t>(i - 1)] = tscra(i);
      if (!releaseScratch(call, "CLEAN")) errorExit(call, ierr);
      return;
    }
  }
}

void handOutRange(Call& call, double min, double max, int32_t& ierr) {
  switch (call.mode) {
    case Mode::File: {
      const double pair[2] = {min, max};
      Wri_Range(pair, 2, 1, call.msgUnit);
      if (!releaseScratch(call, "NOCLEAN")) errorExit(call, ierr);
      return;
    }
    case Mode::InProcess: {
      // The frame's TSCRA has to go first, since an array of the same name with just two entries
      // is booked next.
      if (!releaseScratch(call, "NOCLEAN")) return errorExit(call, ierr);
      int32_t ptr = 0;
      if (!bookArray(call.ws, "TSCRA", 2, "SKIP", "RE", call.msgUnit, ptr)) return errorExit(call, ierr);
      EngineState& st = engineState();
      // The engine state is brought in line with the new TSCRA before call.scratch is asked for
      // it: booked, its pointer, and a length of 2.
      st.scratchBooked = true;
      st.scratchPointer = ptr;
      st.scratchLength = 2;
      dms::RealArr tscra;
      if (!call.scratch(tscra) || tscra.size() < 2) return errorExit(call, ierr);
      tscra.set(1, min);
      tscra.set(2, max);
      // The size is stored last, so mRZimo becomes 2 only once both values are in place.
      if (!storeSize(call, 2)) errorExit(call, ierr);
      return;
    }
    case Mode::Off:
      if (!releaseScratch(call, "NOCLEAN")) errorExit(call, ierr);
      return;
  }
}

}  // namespace animexp
