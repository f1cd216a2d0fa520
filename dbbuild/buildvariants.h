// Variants of the builder's models for the display-mesh build of the frame engine: a model of one
// pipe, and additions that give a model an animated sea, element groups to merge, the tables of a
// newer analysis version, and element events with their sounds. Every addition replaces
// parameters of the same name and appends its arrays (class "STRU", stored once).
#pragma once

#include <cstdint>
#include <vector>

#include "dbbuild/dbbuild.h"

namespace dbbuild {

// One pipe beam (type 15, external number 1) from (0, 0, 0) to (1, 0, 0): the large preset with
// one element and one stored step (D 1 m, t 0.03125 m), with the display tables and the engine's
// data.
Model onePipeModel();

// An animated sea: IZNVER 725, one linear wave (A 2 m, T 10 s, direction 0, phase 0, still-water
// level 0, depth 50 m) in load case 1 tied to a rise history (NEWLTY 1), and G 9.81.
void addSeaVariant(Model& model);

// Element groups for the vertex merge: NELGRP groups, MEGR their elements one after the other,
// MPMEGR NELGRP + 1 pointers into MEGR, and IFMERG, IPRINT and TOLMRG (a real).
struct MergeSpec {
  std::vector<std::vector<int64_t>> groups;
  int32_t ifmerg = 1;
  int32_t iprint = 1;
  float tolerance = 0;  // TOLMRG: below 1e-20 the smallest section size
};
void addMergeVariant(Model& model, const MergeSpec& spec);

// The tables of a newer analysis version (IZNVER): MSUTYP and TSUGEO (copies of MGETYP and TCRGEO),
// TROT (9 reals an element: the identity), MELMOD (zeros, unless the model has one), MATINV (one
// 0) with NMAINV 0, MELPAS (zeros) with IVIZPASS 0, MELSUB (one 0), MPSUB and MPSUB2 (one 8-byte
// 0 each), RWL (one 0) with NELSUB 0, MELRES (one 0 an element) and MELPART in its new form (one 0
// an element: no user part).
void addNewerVersion(Model& model, int32_t iznver = 870);

// Element events and audio intensities.
struct EventSpec {
  struct Event {
    int32_t element;  // external number
    double time;
    int32_t kind;
  };
  struct Intensity {
    int32_t element;  // internal number (the element's position in MELEX)
    double start, end, value;
  };
  std::vector<Event> events{};        // MEVREC (words 1 element, 3 kind), TEVREC (word 1 time)
  std::vector<Intensity> intensities{};  // MSIREC, TSIREC (start, end, value, then zeros)
  std::vector<double> times{};         // GLTIME: the times of the stored global steps
  int32_t mxevtpr = 3;                 // MXEVTPR: words an event record
  int32_t mxsircpr = 3;                // MXSIRCPR: words an intensity record (3 when below 4)
  int32_t lpugla = 33;                 // LPUGLA: unit of the sound listing
};
// Adds MEVREC, TEVREC, MSIREC, TSIREC and GLTIME (one 0 word for an empty table) and NEVREC,
// MXEVTPR, NSIREC, MXSIRCPR, NGLSTP, LPUGLA.
void addEvents(Model& model, const EventSpec& spec);

}  // namespace dbbuild
