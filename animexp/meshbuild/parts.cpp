// XTAB06, XMOV24, USRPRT, PARTNW and PARTRG: the display parts.
#include "animexp/meshbuild/parts.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "animexp/meshbuild/partwords.h"
#include "dms/eltypes.h"
#include "dms/failure.h"
#include "dms/msgsto.h"

namespace animexp {

namespace {

namespace et = dms::eltype;

// Polygons first .. last of element e (MPPOLY(e) .. MPPOLY(e + 1) - 1); the driver keeps them within
// the mesh's npoly polygons.
struct PolyRange {
  // An element without polygons gives last = first - 1, so loops over the range do nothing: equal
  // pointers 8 and 8 give 8 .. 7.
  int64_t first, last;
};
PolyRange polygonsOf(const dms::ConstIntArr& mppoly, int64_t e, int32_t npoly) {
  const PolyRange r{mppoly(e), int64_t{mppoly(e + 1)} - 1};
  // An empty range passes whatever its bounds, since no polygon is read through it.
  dms::expects(r.last < r.first || (r.first >= 1 && r.last <= npoly), "PARTNW: element polygons within NPOLY");
  return r;
}

// The new part tables as PARTNW fills them.
class PartTables {
 public:
  PartTables(const dms::IntArr& mpartnew, const dms::IntArr& mpmpart, const dms::IntArr& mparttyp,
             const dms::ConstIntArr& mpnpcx, int32_t npoly)
      : mpartnew_(mpartnew), mpmpart_(mpmpart), mparttyp_(mparttyp), mpnpcx_(mpnpcx), npoly_(npoly) {}
  // True for a polygon of 2 vertices (an axis line).
  bool isLine(int64_t k) const { return int64_t{mpnpcx_(k + 1)} - mpnpcx_(k) == 2; }
  // Bounding the count by npoly keeps the write inside MPARTNEW, whose size PARTNW has checked
  // against the same npoly.
  void append(int64_t k) {
    dms::expects(listed_ < npoly_, "PARTNW: each polygon listed once");
    mpartnew_.set(++listed_, static_cast<int32_t>(k));
  }
  // Polygons of the range, without the axis lines when skipLines.
  void appendRange(PolyRange r, bool skipLines) {
    for (int64_t k = r.first; k <= r.last; ++k)
      if (!skipLines || !isLine(k)) append(k);
  }
  // Closes the part of the polygons appended since the last close, when there are any.
  void close(int32_t type) {
    // The open part begins at the pointer the last close wrote, so MPMPART(1) = 1 has to be set
    // before the first close. When the next free entry is still that start, nothing was appended
    // and no part is made.
    const int64_t start = mpmpart_(parts_ + 1);
    if (listed_ + 1 == start) return;
    dms::expects(mpmpart_.has(parts_ + 2) && mparttyp_.has(parts_ + 1), "PARTNW: part tables of the parts capacity");
    // The end pointer of this part is also the start of the next one, so n parts take n + 1
    // pointers but n types.
    mpmpart_.set(parts_ + 2, static_cast<int32_t>(listed_ + 1));
    mparttyp_.set(parts_ + 1, type);
    ++parts_;
  }
  int32_t parts() const { return parts_; }

 private:
  // The views are held by reference and must outlive this object; in PARTNW they are its own
  // parameters.
  const dms::IntArr& mpartnew_;
  const dms::IntArr& mpmpart_;
  const dms::IntArr& mparttyp_;
  const dms::ConstIntArr& mpnpcx_;
  int32_t npoly_;
  int64_t listed_ = 0;
  int32_t parts_ = 0;
};

}  // namespace

void XTAB06(int32_t i, const dms::ConstIntArr& table, const dms::ConstIntArr& pointers, int32_t& first, int32_t& last,
            int32_t unit, int32_t& ierr) {
  if (i >= 1) {
    // Index 0 lies outside a view, so it serves for a pointer that can't be read. The pointer
    // array is tested first and is then the one named.
    const int64_t a = pointers.has(i) ? pointers(i) : 0;
    const int64_t b = pointers.has(int64_t{i} + 1) ? int64_t{pointers(int64_t{i} + 1)} - 1 : 0;
    if (!pointers.has(int64_t{i} + 1)) {
      dms::indexOutside(unit, "", pointers.name);
    } else if (!table.has(a) || !table.has(b)) {
      dms::indexOutside(unit, "", table.name);
    } else {
      // Both ends are known to be in the table here; on a failure first and last keep the caller's
      // values.
      first = table(a);
      last = table(b);
      return;
    }
  }
  dms::failRoutine(unit, "XTAB06", ierr);
}

namespace {

// The line of a listed element outside the model's elements 1 .. nel.
void outsideTheModel(int32_t unit, std::string_view what, int32_t nel) {
  dms::MSGSTO(unit, -1, "   " + std::string(what) + ", the model's elements are 1 to " + std::to_string(nel));
}

}  // namespace

bool groupSpan(int32_t g, int32_t nel, const dms::ConstIntArr& megr, const dms::ConstIntArr& mpmegr, int32_t& lo,
               int32_t& hi, int32_t unit, int32_t& ierr) {
  // XTAB06 lowers the local e, so the caller's ierr drops by one for the whole failure and not
  // once for each routine passed.
  int32_t first = 0, last = 0, e = 0;
  XTAB06(g, megr, mpmegr, first, last, unit, e);
  if (e != 0) {
    dms::lowerError(ierr);
    return false;
  }
  // The entries in list order: the first element outside the model is the one named.
  std::optional<int32_t> outside;
  // Starting from a listed element and not from 0 keeps lo and hi right for a list of one entry,
  // which is simply taken twice.
  lo = hi = first;
  auto take = [&](int32_t el) {
    lo = std::min(lo, el);
    hi = std::max(hi, el);
    if (!outside && (el < 1 || el > nel)) outside = el;
  };
  take(first);
  // XTAB06 found both ends of the list in MEGR, so every entry between them is there too.
  for (int64_t k = int64_t{mpmegr(g)} + 1; k < int64_t{mpmegr(int64_t{g} + 1)} - 1; ++k) take(megr(k));
  take(last);
  if (!outside) return true;
  // lo and hi already include the outside element at this point, so a caller may use them only
  // after a true return.
  outsideTheModel(unit, "Element group " + std::to_string(g) + " lists element " + std::to_string(*outside), nel);
  dms::lowerError(ierr);
  return false;
}

void XMOV24(int32_t nel, const dms::ConstIntArr& megr, const dms::ConstIntArr& mpmegr, const dms::IntArr& mpart,
            const dms::ConstIntArr& mppoly, int32_t& npart, int32_t nelgrp, int32_t unit, int32_t& ierr) {
  dms::expects(mppoly.size() >= int64_t{nel} + 2, "XMOV24: MPPOLY of NEL + 2 entries");
  for (int32_t g = 1; g <= nelgrp; ++g) {
    int32_t first = 0, last = 0, e = 0;
    groupSpan(g, nel, megr, mpmegr, first, last, unit, e);
    // The group's last word is the higher of its two, so testing it covers both writes below.
    if (e == 0 && !mpart.has(mpart::last(g))) {
      dms::indexOutside(unit, "", mpart.name);
      e = -1;
    }
    if (e != 0) {
      dms::failRoutine(unit, "XMOV24", ierr);
      return;
    }
    mpart.set(mpart::first(g), mppoly(first));
    // The polygons end just before those of the next element. A group listing 5, 2, 9, with two
    // polygons an element, spans elements 2 to 9: MPPOLY(2) = 3 and MPPOLY(10) - 1 = 18.
    mpart.set(mpart::last(g), mppoly(int64_t{last} + 1) - 1);
  }
  // Set only once all groups succeed; after a failure npart is unchanged, though MPART keeps the
  // ranges of the groups before the bad one.
  npart = nelgrp;
}

void USRPRT(int32_t nel, int32_t nUsrPart, const dms::ConstIntArr& melpart, const dms::ConstIntArr& mppoly,
            const dms::IntArr& mpart, int32_t unit, int32_t& ierr) {
  dms::expects(mppoly.size() >= int64_t{nel} + 2, "USRPRT: MPPOLY of NEL + 2 entries");
  dms::expects(mpart.size() >= 2 * int64_t{nUsrPart}, "USRPRT: MPART of the user parts");
  for (int64_t k = 1; k <= nUsrPart; ++k) {
    const bool listed = melpart.has(2 * k);
    const int32_t a = listed ? melpart(2 * k - 1) : 0, b = listed ? melpart(2 * k) : 0;
    // A part given backwards would cover no polygon.
    if (!listed || a < 1 || a > nel || b < 1 || b > nel || b < a) {
      const std::string part = "User part " + std::to_string(k) + " runs from element " + std::to_string(a) +
                               " to element " + std::to_string(b);
      // Backwards is reported only when both elements are in the model: with b < a, testing b >= 1
      // and a <= nel is enough. A part from 6 to 4 of 10 elements gets that line, one from 0 to 6
      // the range line.
      if (!listed)
        dms::indexOutside(unit, "", melpart.name);
      else if (b < a && b >= 1 && a <= nel)
        dms::MSGSTO(unit, -1, "   " + part + ", which comes before it");
      else
        outsideTheModel(unit, part, nel);
      dms::failRoutine(unit, "USRPRT", ierr);
      return;
    }
    mpart.set(mpart::first(k), mppoly(a));
    mpart.set(mpart::last(k), mppoly(int64_t{b} + 1) - 1);
  }
}

void PARTNW(int32_t nel, int32_t nUsrPart, int32_t npoly, const dms::ConstIntArr& meltyp,
            const dms::ConstIntArr& mppoly, const dms::ConstIntArr& melpart, const dms::IntArr& mpartnew,
            const dms::IntArr& mpmpart, const dms::IntArr& mparttyp, const dms::ConstIntArr& mpnpcx, bool axisLines,
            int32_t& nparts) {
  dms::expects(meltyp.size() >= nel && melpart.size() >= nel, "PARTNW: MELTYP and MELPART of NEL entries");
  // The sea patch is read as element NEL + 1, whose end comes from MPPOLY(NEL + 2).
  dms::expects(mppoly.size() >= int64_t{nel} + 2, "PARTNW: MPPOLY of NEL + 2 entries");
  dms::expects(npoly >= 0 && mpartnew.size() >= npoly && mpnpcx.size() > npoly, "PARTNW: MPARTNEW and MPNPCX of NPOLY");
  dms::expects(mparttyp.size() >= nparts && mpmpart.size() >= 1, "PARTNW: MPARTTYP of the current parts");
  for (int64_t k = 1; k <= npoly; ++k) mpartnew.set(k, 0);
  // nparts still holds the old count here; it is replaced only at the end.
  for (int64_t k = 1; k <= nparts; ++k) mparttyp.set(k, 0);
  mpmpart.set(1, 1);
  PartTables parts(mpartnew, mpmpart, mparttyp, mpnpcx, npoly);

  // The elements of each user part in element order, gathered in one pass (a counting sort).
  const int64_t users = nUsrPart > 0 ? nUsrPart : 0;
  // Counts go in one slot high, so that after the running sum part h has members start[h] ..
  // start[h + 1] - 1. With MELPART 2, 0, 1, 0, 3, -1 and 3 user parts, start becomes 0, 0, 1, 2, 3
  // and members 3, 1, 5.
  std::vector<int64_t> start(static_cast<size_t>(users + 2), 0);
  for (int64_t e = 1; e <= nel; ++e)
    if (const int32_t h = melpart(e); h >= 1 && h <= users) ++start[static_cast<size_t>(h) + 1];
  for (int64_t h = 1; h <= users; ++h) start[static_cast<size_t>(h) + 1] += start[static_cast<size_t>(h)];
  std::vector<int64_t> members(static_cast<size_t>(start[static_cast<size_t>(users) + 1]));
  {
    // Filling advances a copy, because start is needed unchanged to read the members back.
    std::vector<int64_t> next(start.begin(), start.end());
    for (int64_t e = 1; e <= nel; ++e)
      if (const int32_t h = melpart(e); h >= 1 && h <= users) members[static_cast<size_t>(next[static_cast<size_t>(h)]++)] = e;
  }
  for (int64_t h = 1; h <= users; ++h) {
    for (int64_t i = start[static_cast<size_t>(h)]; i < start[static_cast<size_t>(h) + 1]; ++i)
      parts.appendRange(polygonsOf(mppoly, members[static_cast<size_t>(i)], npoly), axisLines);
    // A user part without polygons makes no part, so later parts move up; the user part's number
    // survives only as the type.
    parts.close(static_cast<int32_t>(h));
  }

  auto noUserPart = [&](int64_t e) { return melpart(e) < 1; };
  for (int64_t e = 1; e <= nel; ++e)
    if (noUserPart(e) && meltyp(e) != et::kIce && meltyp(e) != et::kSea)
      parts.appendRange(polygonsOf(mppoly, e, npoly), axisLines);
  // A close takes everything appended since the one before, so each kind must be closed before the
  // next is appended.
  parts.close(static_cast<int32_t>(PartType::NoUserPart));

  parts.appendRange(polygonsOf(mppoly, int64_t{nel} + 1, npoly), false);
  parts.close(static_cast<int32_t>(PartType::Sea));

  // Ice keeps its 2-vertex polygons even with the axis-line flag.
  for (int64_t e = 1; e <= nel; ++e)
    if (noUserPart(e) && meltyp(e) == et::kIce) parts.appendRange(polygonsOf(mppoly, e, npoly), false);
  parts.close(static_cast<int32_t>(PartType::Ice));

  if (axisLines) {
    for (int64_t e = 1; e <= nel; ++e) {
      // Ice without a user part has already listed its 2-vertex polygons, and taking them here
      // would list them twice.
      if (meltyp(e) == et::kIce || meltyp(e) == et::kSea) continue;
      const PolyRange r = polygonsOf(mppoly, e, npoly);
      for (int64_t k = r.first; k <= r.last; ++k)
        if (parts.isLine(k)) parts.append(k);
    }
    parts.close(static_cast<int32_t>(PartType::AxisLines));
  }
  nparts = parts.parts();
}

bool PARTRG(const dms::IntArr& mpartnew, const dms::IntArr& mpmpart, const dms::IntArr& mparttyp, int32_t npart,
            const dms::ConstIntArr& mpart) {
  dms::expects(mpart.size() >= 2 * int64_t{npart} && mpmpart.size() > npart && mparttyp.size() >= npart,
               "PARTRG: part tables of NPART parts");
  // A backward range such as 6 .. 4 would count -1 and is raised to 0.
  auto count = [&](int64_t k) { return std::max<int64_t>(int64_t{mpart(mpart::last(k))} - mpart(mpart::first(k)) + 1, 0); };
  int64_t listed = 0;
  for (int64_t k = 1; k <= npart; ++k) listed += count(k);
  // The total is tested before the first write, so a false return leaves the tables untouched: 1
  // .. 5 and 2 .. 5 need 9 entries and fail on 8.
  if (listed > mpartnew.size()) return false;
  mpmpart.set(1, 1);
  int64_t next = 1;
  for (int64_t k = 1; k <= npart; ++k) {
    const int64_t a = mpart(mpart::first(k));
    dms::expects(count(k) == 0 || a >= 1, "PARTRG: part polygons from polygon 1");
    for (int64_t j = a; j < a + count(k); ++j) mpartnew.set(next++, static_cast<int32_t>(j));
    // An empty part still gets its pointer, equal to the one before, so part k here stays part k
    // of MPART, unlike in PARTNW. Ranges 1 .. 3, 6 .. 4 and 4 .. 5 give pointers 1, 4, 4, 6.
    mpmpart.set(k + 1, static_cast<int32_t>(next));
    mparttyp.set(k, static_cast<int32_t>(PartType::Range));
  }
  return true;
}

}  // namespace animexp
