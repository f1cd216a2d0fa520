// State that the sea-environment evaluators keep between calls, in one object, and the choice
// of the program whose copy of the evaluators runs.
#pragma once

namespace seaenv {

// The program whose variant of the evaluators runs; chosen once at program start.
enum class Program {
  Trov,     // TIMFUN knows history types 1 to 7
  Wavprof,  // TIMFUN knows history types 1 to 6; SeaL08a takes the deep-water wave number;
            // Load09b has only the nearest-node mode
};

// Values kept from one call to the next.
struct SeaState {
  Program program = Program::Trov;
  double seal01Last = 0;  // elevation of SEAL01's last successful call (m)
  double seal05Last = 0;  // elevation of SEAL05's last successful call (m)
  double seal02Last = 0;  // elevation of SEAL02's last successful call (m)
  double seal04Last = 0;  // elevation of SEAL04's last successful call (m)
  double seal06Last = 0;  // elevation of SEAL06's last successful call (m)
  double seal07Last = 0;  // elevation of SEAL07's last successful call (m)
  double seal08Last = 0;  // elevation of SeaL08's last successful call (m)
  double timfunLast = 0;  // value of TIMFUN's last evaluated type
};

// The one state of this library.
SeaState& seaState();
// Back to the start state (Trov, all last values 0).
void resetSeaState();
// Selects the program variant, keeping the last values.
void setProgram(Program p);

}  // namespace seaenv
