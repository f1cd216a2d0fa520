// What the frame engine keeps between calls, and the element table as its evaluators read it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dms/arrview.h"

namespace animexp {

// The display mesh of the run: not built yet, built by code 201, or refused by code 201.
enum class MeshState { None, Built, Failed };

// The sea-surface pseudo element NEL + 1, whose attributes the mesh build gives it when it adds
// the sea patch.
struct SeaElement {
  bool present = false;  // the sea patch exists
  int32_t type = 0;      // MELTYP
  int32_t geo = 0;       // MELGEO
  int32_t mat = 0;       // MELMAT
  int32_t ext = 0;       // MELEX (external number)
};

// What decides a range over the stored steps (and code 271's envelope) besides the arrays of the
// work space: the call as asked (code, parameter record, the steps scanned and which of them are
// stored, the units), the database by its opening, the work space, every setting as MSTRU holds
// it, and the sub-selector in force.
struct RangeKey {
  int32_t code = 0;        // argument 3 as called
  int32_t dispatched = 0;  // the code run after the normalisation
  std::array<int32_t, 10> ipar{};
  int32_t subSelector = 0;
  int32_t nsteps = 0, mxglpr = 0;
  std::vector<char> stored;  // the stored flag of every step record of MGLRES
  int32_t rafUnit = 0, msgUnit = 0;
  int64_t rafOpening = 0;  // dms::rafOpening of the database unit
  int64_t wsWords = 0;
  const void* wsBase = nullptr;
  std::vector<int32_t> mstru;  // MSTRU's words
  bool operator==(const RangeKey&) const = default;
};

// The result of the previous call, kept so that the next call that asks for the same hands it
// out again instead of scanning the steps anew: a range over the stored steps, or the envelope of
// code 271 at a step, which the same envelope at a later step carries on. Kept only when the call
// succeeded and wrote no text while it computed; every other call drops it, so the work space
// holds what the call that computed it left.
struct KeptResult {
  enum class Kind { None, Range, Envelope } kind = Kind::None;
  RangeKey key;
  double min = 0, max = 0;          // Range: the pair before the finishing rule
  int32_t step = 0;                 // Envelope: the step it covers (stored steps 1..step)
  std::vector<double> envelope;     // Envelope: SCAL1 at the end
  std::vector<double> lastFrame;    // Envelope: TSCRA after the last step evaluated (zeros: none)
  // The arrays the computation located without recalling or booking them (the model and the
  // display mesh), with a fingerprint of the contents each holds: a caller that changed one
  // between the calls gets the result computed anew.
  struct Watched {
    std::string name;
    uint64_t print = 0;
    bool printed = false;  // print taken (else at the end of the call)
  };
  std::vector<Watched> watched;  // by name
};

// The names of the arrays the engine looks up while it computes a result that it may keep
// (recording on): those located, and those recalled, booked, zeroed or released, whose contents
// the computation makes itself.
struct ArrayWatch {
  bool on = false;
  std::vector<std::string> located, produced;
};

// Why the last call was refused, where the refusal has a cause its caller can tell the user.
enum class Refusal {
  None,
  SecondMesh,            // code 201 after the run's display mesh: one mesh a run
  AxesBeforeDisplacement,  // code 275 on IZNVER 737 and below before a displacement code filled TROT
  LacksArrays,           // the code's input tables name arrays the database does not hold (lacked)
  LacksParameter,        // the code needs a named parameter MSTRU does not hold (lackedParameter)
  InnerCode,             // 271 or 272 with an inner code they do not take (innerCode, innerCodes)
  ComponentOutside,      // a component the array read does not hold (outsideArray, outsideComponent,
                         // outsideComponents)
  UndefinedWord,         // a word the call reads is undefined, with nothing sound to compute from it
                         // (undefinedLine)
  CountDisagrees,        // a count word that disagrees with the array it counts (countLine)
};

// The engine's state between calls (one run: one display mesh).
struct EngineState {
  bool scratchBooked = false;  // TSCRA is booked by the engine and not released since
  int32_t scratchPointer = 0;  // its pointer (8-byte element index) when booked
  int64_t scratchLength = 0;   // L, the values of the frame in it (the booking may be longer)
  int32_t nmovnp = 0;          // the working copy of NMOVNP
  int32_t subSelector = 0;     // sub-selector of the codes that take one; kept between calls
  MeshState mesh = MeshState::None;
  int32_t seaDatabaseUnit = 0;  // unit of the second sea database once opened (0: none)
  bool trotFilled = false;      // a displacement code has filled the booked TROT (IZNVER 737 and below)
  Refusal refusal = Refusal::None;  // set by the last call
  // The refusal's particulars: the arrays the database lacks (in table order), the parameter, the
  // inner code refused and the inner codes the code takes (ascending).
  std::vector<std::string> lacked;
  // The recalls of the call that failed, in order (a recall outside the input tables is named too
  // when the database lacks its array).
  struct FailedRecall {
    std::string name;
    int32_t step = 0;
  };
  std::vector<FailedRecall> failedRecalls;
  std::string lackedParameter;
  int32_t innerCode = 0;
  std::vector<int32_t> innerCodes;
  std::string outsideArray;
  int64_t outsideComponent = 0, outsideComponents = 0;
  std::string undefinedLine;  // the line of dms/undefinedwords.h naming the undefined word
  // The line of the undefined word that refused the display mesh: every later call of the run
  // is refused with it.
  std::string meshUndefinedLine;
  std::string countLine;  // the line that names the array
  SeaElement sea;
  KeptResult kept;  // the previous call's range or envelope, when it may be handed out again
  ArrayWatch watch;
};
EngineState& engineState();
void resetEngineState();

// One element's row of the element table.
struct ElementRow {
  int32_t type = 0;  // MELTYP
  int32_t geo = 0;   // MELGEO
  int32_t mat = 0;   // MELMAT
  int32_t ext = 0;   // MELEX
};

// The element table as the evaluators read it: MELTYP, MELGEO, MELMAT and MELEX for elements
// 1..NEL (a view left empty reads as 0), the sea pseudo element's attributes for NEL + 1 once the
// sea patch exists, and no element otherwise. No row of the arrays is read for an element outside
// 1..NEL.
struct ElementTable {
  dms::IntArr meltyp, melgeo, melmat, melex;
  int32_t nel = 0;
  SeaElement sea;

  // The type of element e alone (0 when it does not exist).
  int32_t typeOf(int64_t e) const {
    if (e >= 1 && e <= nel) return word(meltyp, e);
    return sea.present && e == int64_t{nel} + 1 ? sea.type : 0;
  }
  // False when element e does not exist (row left as zeros).
  bool get(int64_t e, ElementRow& row) const {
    row = ElementRow{};
    if (e >= 1 && e <= nel) {
      row.type = word(meltyp, e);
      row.geo = word(melgeo, e);
      row.mat = word(melmat, e);
      row.ext = word(melex, e);
      return true;
    }
    if (sea.present && e == int64_t{nel} + 1) {
      row = {sea.type, sea.geo, sea.mat, sea.ext};
      return true;
    }
    return false;
  }

 private:
  static int32_t word(const dms::IntArr& a, int64_t e) { return a.has(e) ? a(e) : 0; }
};

}  // namespace animexp
