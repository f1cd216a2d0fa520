// The row shapes of the arrays read in rows of the model's words.
#include "dms/arraytable.h"

#include "dms/fixtext.h"
#include "dms/msgsto.h"

namespace dms {

// A linear search whose result points into the constexpr table itself, so it stays valid for the
// whole run and nobody frees it. The match is exact, letter case included, once the argument has
// gone through fxtrim.
const RowShape* rowShapeOf(std::string_view name) {
  const std::string_view n = fxtrim(name);
  for (const RowShape& s : kRowShapes)
    if (s.name == n) return &s;
  return nullptr;
}

// Neither key is enough alone: NEL has rows for MPEVEC, MELTYP and MELEX, while MELTYP is counted
// by both NEL and NBEAM. The template holdsCountRows treats nullptr as a broken precondition, not
// as an array without a rule.
const CountRow* countRowOf(std::string_view word, std::string_view array) {
  const std::string_view w = fxtrim(word), a = fxtrim(array);
  for (const CountRow& r : kCountRows)
    if (r.word == w && r.array == a) return &r;
  return nullptr;
}

// The test itself is one call of rowsLine, whose empty text means that the array fits. The lines
// before it choose the row width, the number of rows and the rule; those after it report a text.
bool holdsCountRows(const CountRow& row, int64_t length, int64_t count, int64_t per, int32_t unit, int32_t& ierr,
                    bool zeroRow, std::string* line) {
  // Entries per counted item: EIGMOD with NNP = 100 gives 6 * 100 = 600 for each mode.
  const int64_t width = int64_t{row.perCount} * per;
  const bool empty = row.placeholder && zeroRow && length == width;  // one row of zeros: no item
  if (empty && count == 0) return true;
  // A table with entries after its rows is counted in rows of one entry.
  const bool ones = row.extra != 0;
  // For MPEVEC with 5 elements the width is 1, so 1 * 5 + 1 = 6 rows of one entry are required. A
  // negative count goes through unchanged: with the extra entry added, -1 would become 0 rows and
  // look like a valid empty table.
  const int64_t w = ones ? 1 : width, rows = ones && count >= 0 ? width * count + row.extra : count;
  // A count below 0 is corrupt whatever the rule.
  const TableRows rule = row.atLeast && count >= 0 ? TableRows::AtLeast : TableRows::Exact;
  std::string text = rowsLine(length, row.array, w, rows, rule);
  // The length alone can agree with a count that the content denies. MELSUB stored as a single 0
  // has room for one row, so a count of 1 gives no text above, yet that row holds no item and the
  // count is refused here.
  if (text.empty() && empty)
    text = "   Array " + std::string(row.array) + " of " + std::to_string(length) + " entries does not hold " +
           std::to_string(rows) + " rows of " + std::to_string(w);
  if (text.empty()) return true;
  // Written only on failure; after a success the caller's string keeps its earlier content.
  if (line != nullptr) *line = text;
  MSGSTO(unit, -1, text);
  lowerError(ierr);
  return false;
}

bool holdsShapeRows(const RowShape& shape, int64_t length, int64_t width, int64_t count, int32_t unit, int32_t& ierr,
                    std::string* line) {
  // Decided before width and count are looked at, so an ELMCOEFF of one entry passes whatever NEL
  // says.
  if (shape.mayBeEmpty && length <= 1) return true;
  // TIMHST is the shape without a count word: its length need only be whole rows, and the count
  // argument is replaced by 0 below.
  const TableRows rule = shape.count.empty() ? TableRows::Whole : TableRows::Exact;
  const std::string text = rowsLine(length, shape.name, width, shape.count.empty() ? 0 : count, rule);
  if (text.empty()) return true;
  if (line != nullptr) *line = text;
  MSGSTO(unit, -1, text);
  lowerError(ierr);
  return false;
}

}  // namespace dms

namespace dms {

namespace {
// Listing a word here makes integerWordKnown accept it without any length check, so a word that
// bounds a loop over stored data belongs in kCountRows instead.
constexpr NotCountWord kNotCounts[] = {
    {"MXHAPR", NotCount::Width},
    {"MXZYB", NotCount::Width},
    {"MXBUCF", NotCount::Width},
    {"NWTIPRES", NotCount::Width},
    {"MXVXPR", NotCount::Width},
    {"MXEVTPR", NotCount::Width},
    {"MXSIRCPR", NotCount::Width},
    {"MXSTA1", NotCount::Width},
    {"MXSTA2", NotCount::Width},
    {"MXSTA3", NotCount::Width},
    {"MXNSTR", NotCount::Width},
    {"NEWLTY", NotCount::Flag},
    {"IWINDW", NotCount::Flag},
    {"IFMERG", NotCount::Flag},
    {"ICODCHCK", NotCount::Flag},
    {"IRRWSW", NotCount::Flag},
    {"IFPIPE", NotCount::Flag},
    {"iZimo", NotCount::Flag},
    {"iDispMod", NotCount::Flag},
    {"iRotDisp", NotCount::Flag},
    {"iModeFem", NotCount::Flag},
    {"InpUfo", NotCount::Flag},
    {"iLineViz", NotCount::Flag},
    {"iAlgStrn", NotCount::Flag},
    {"InclDent", NotCount::Flag},
    {"iVizStrn", NotCount::Flag},
    {"iReDepCd", NotCount::Flag},
    {"iDoppOff", NotCount::Flag},
    {"I_CORO", NotCount::Flag},
    {"IVIZPASS", NotCount::Flag},
    {"IPRINT", NotCount::Flag},
    {"ICHECK", NotCount::Flag},
    {"iSurfDat", NotCount::Flag},
    {"iXaxDef", NotCount::Flag},
    {"IFWST1", NotCount::Flag},
    {"IFWST2", NotCount::Flag},
    {"iPriForm", NotCount::Flag},
    {"iWavSto", NotCount::Flag},
    {"iWavStoS", NotCount::Flag},
    {"iLength", NotCount::Flag},
    {"iWidth", NotCount::Flag},
    {"iHeight", NotCount::Flag},
    {"IDPROG", NotCount::Code},
    {"IOTYPE", NotCount::Code},
    {"IVALU1", NotCount::Code},
    {"IZNVER", NotCount::Version},
    {"IFATVER", NotCount::Version},
    {"LTO", NotCount::Unit},
    {"LWAVE2", NotCount::Unit},
    {"LUNRAF", NotCount::Unit},
    {"IUNFC", NotCount::Unit},
    {"iStep1", NotCount::Steps},
    {"iStep2", NotCount::Steps},
    {"nWKstepL", NotCount::Steps},
    {"NSTEP", NotCount::Steps},
    {"NMOVNP", NotCount::Own},
    {"NPOLY", NotCount::Own},
    {"NPART", NotCount::Own},
    {"mRZimo", NotCount::Own},
    {"nRZimo", NotCount::Own},
    {"nWavprof", NotCount::Own},
    {"MXGLPART", NotCount::Own},
    {"NNPSUP", NotCount::Block},
    {"NNPRES", NotCount::Block},
    {"NELSUP", NotCount::Block},
    {"NEVREC", NotCount::Checked},
    {"NSIREC", NotCount::Checked},
    {"NGLSTP", NotCount::Checked},
    {"NELGRP", NotCount::Checked},
    {"LPUGLA", NotCount::Unit},
    {"NIPRES", NotCount::Checked},
    {"NipTot", NotCount::Checked},
    {"nWavSto", NotCount::Checked},
    {"nGridTot", NotCount::Checked},
    {"nSeaSurf", NotCount::Checked},
    {"NSNP", NotCount::Checked},
    {"NBUOY", NotCount::Capacity},
    {"NBUOY4", NotCount::Capacity},
    {"nVessel", NotCount::Capacity},
    {"NPILE", NotCount::Capacity},
    {"nUsrPart", NotCount::Capacity},
    {"NSCHAR", NotCount::Unused},
    {"NOLOAD", NotCount::Unused},
    {"NELRES", NotCount::Unused},
};
}  // namespace

// A view of the static table, not a copy, so it may be kept for the whole run.
std::span<const NotCountWord> notCountWords() { return kNotCounts; }

bool integerWordKnown(std::string_view word) {
  const std::string_view w = fxtrim(word);
  // The per column counts too: MXGLPR is known only as the multiplier of the MGLRES rows.
  for (const CountRow& r : kCountRows)
    if (r.word == w || r.per == w) return true;
  for (const RowShape& s : kRowShapes)
    if (s.width == w || s.count == w) return true;
  // The reason stored beside the word plays no part in the answer.
  for (const NotCountWord& n : kNotCounts)
    if (n.word == w) return true;
  return false;
}

}  // namespace dms
