// Word positions of the sea records, by name: the wave records of WALOPR (the head and the
// theory words of each type), the current record, the load-history rows of TIMHST with the pairs
// of LOAHST, the directional load record, and the work-space images that the station and
// stored-sea records carry.
//
// Word numbers are 1-based as the records are (word k is RWA(k) of the record's view); theory
// words T(j) count from 1 at the record word WAVTHO + 1. An offset from a position that the
// record itself holds (p1 + 5, u + 26) is named as the offset the records list (kWaveNumber = 5).
#pragma once

#include <cstdint>

namespace seaenv {

// Word k of entry i (both from 1) of a table of entries of `words` words each (LOAHST pairs,
// MSTSTP pairs, data sets and member-state rows), counted from the table's first word.
inline constexpr int64_t entryWord(int64_t i, int64_t words, int64_t k) { return words * (i - 1) + k; }

// The head of a wave record, WAVEREC (types 1, 2 and 4 to 9), and its type codes.
namespace wave {
inline constexpr int64_t kType = 1;        // type; a first decimal names a kinematics variant
inline constexpr int64_t kAmplitude = 2;   // amplitude A (m); the height H for type 2
inline constexpr int64_t kPeriod = 3;      // period T (s)
inline constexpr int64_t kDirection = 4;   // direction of propagation (degrees)
inline constexpr int64_t kPhase = 5;       // phase (radians)
inline constexpr int64_t kStillWater = 6;  // still-water level (m)
inline constexpr int64_t kDepth = 7;       // water depth d (m)
inline constexpr int64_t kRampCount = 8;   // n, number of ramp pairs
inline constexpr int64_t kRampTable = 9;   // n pairs (position behind the front, factor)
inline constexpr int64_t kHeadWords = 8;   // the words every wave record holds

// Type codes (word 1 rounded); records above kLastWaveType are current records.
inline constexpr int32_t kLinear = 1;
inline constexpr int32_t kStokes = 2;
inline constexpr int32_t kTabulated = 4;
inline constexpr int32_t kComposite = 5;
inline constexpr int32_t kStation = 6;
inline constexpr int32_t kStored = 7;
inline constexpr int32_t kIrregular = 8;
inline constexpr int32_t kGridded = 9;
inline constexpr int32_t kLastWaveType = 1000;
}  // namespace wave

// Type 2, Stokes fifth order: theory words.
namespace stokes {
inline constexpr int64_t kOption = 1;        // T(1): 1 measures the decay from L - 1.18 D
inline constexpr int64_t kCoefficients = 2;  // T(2) .. T(25): K1..K5, W1..W5, A1..A5, B1..B5, k, t0, L, D
}  // namespace stokes

// Type 4, tabulated profile: theory words (block words B(k) = T(k)).
namespace tabulated {
inline constexpr int64_t kParameters = 1;    // T(1): p1, first word of the profile parameters
inline constexpr int64_t kCoefficients = 2;  // T(2): p2, wave length L (ft), then X_1 .. X_N
inline constexpr int64_t kCosines = 3;       // T(3): p3, cosine table, rows of kRow samples
inline constexpr int64_t kSines = 4;         // T(4): p4, sine table, rows of kRow samples
inline constexpr int64_t kElevations = 5;    // T(5): first word of the elevation table (ft)
inline constexpr int64_t kPositions = 5;     // T(1) .. T(5) hold the positions above
// Offsets from p1.
inline constexpr int64_t kHarmonics = 0;       // N, number of harmonics
inline constexpr int64_t kSamples = 1;         // M, phase samples over half a period (elevation entries)
inline constexpr int64_t kUniformVelocity = 2; // U0 (ft/s)
inline constexpr int64_t kVelocitySlope = 4;   // U1, change of U0 per foot of height
inline constexpr int64_t kWaveNumber = 5;      // k of the phase (1/m)
inline constexpr int64_t kParameterWords = 6;  // p1 .. p1 + 5
inline constexpr int64_t kRow = 61;            // samples a row of the phase tables
}  // namespace tabulated

// Type 5, composite wave: theory words of the oscillating current load (from M = WAVTHO).
namespace oscillating {
inline constexpr int64_t kHeader = 1;      // T(1): a, the header block starts at T(a)
inline constexpr int64_t kTables = 2;      // T(2): b, the tables start at T(b)
inline constexpr int64_t kRows = 3;        // T(3): c, the member-state rows start at T(c)
inline constexpr int64_t kDataSets = 6;    // T(6): f, the data-set list starts at T(f)
inline constexpr int64_t kLimitTable = 7;  // T(7): g, the limit table starts at T(g)
inline constexpr int64_t kPositions = 7;   // T(1) .. T(7) hold the positions above
// Offsets from T(a), the header block.
inline constexpr int64_t kTableRows = 3;     // NA, rows of each table
inline constexpr int64_t kTableColumns = 4;  // NB, columns of each table
inline constexpr int64_t kDamping = 6;       // damping factor (real)
inline constexpr int64_t kSetCount = 7;      // number of data sets
inline constexpr int64_t kHeaderWords = 5;   // T(a + 3) .. T(a + 7)
// Tables: data set j owns tables 2 j - 1 and 2 j, NA x NB reals each, column by column; columns
// 1 and 2 the amplitude ratios x and y, 3 to 8 the coefficients Q3 to Q8.
inline constexpr int64_t kTablesPerSet = 2;
inline constexpr int64_t kCoefficientColumns = 8;
// Words of a data set (kSetWords a set).
inline constexpr int64_t kRatio = 1;   // ratio value
inline constexpr int64_t kKey = 2;     // key
inline constexpr int64_t kPoints = 3;  // number of table points
inline constexpr int64_t kSetWords = 10;
// Words of a member-state row (kRowWords a row); end part e holds E(k) at row word 10 e + k.
inline constexpr int64_t kMode = 1;              // 1 or 2 picks the table of the pair, 0 or less the fixed row
inline constexpr int64_t kInLineAmplitude = 2;   // Ax
inline constexpr int64_t kCrossAmplitude = 3;    // Ay
inline constexpr int64_t kRefDiameter = 5;       // Dr
inline constexpr int64_t kChosenSet = 7;         // chosen data set, 0 or less: not chosen yet
inline constexpr int64_t kEndWords = 10;         // end e starts after row word 10 e
inline constexpr int64_t kEndPartWords = 7;      // E1 .. E7
inline constexpr int64_t kRowWords = 30;
// Words of an end part E.
inline constexpr int64_t kFilteredX = 1;     // E1, filtered member velocity x
inline constexpr int64_t kFilteredY = 2;     // E2, filtered member velocity y
inline constexpr int64_t kInLinePhase = 3;   // E3
inline constexpr int64_t kCrossPhase = 4;    // E4
inline constexpr int64_t kCrossSpeed = 5;    // E5, filtered cross-flow speed
inline constexpr int64_t kLastSign = 6;      // E6, sign last used
inline constexpr int64_t kFixedSign = 7;     // E7, used when its magnitude exceeds 1e-4
}  // namespace oscillating

// Type 8, irregular sea: theory words.
namespace irregular {
inline constexpr int64_t kComponents = 1;       // T(1): m, number of components
inline constexpr int64_t kFirstComponent = 10;  // component j at T(10 + 4 (j - 1)) ..
inline constexpr int64_t kComponentWords = 4;
// Offsets within a component.
inline constexpr int64_t kAmplitude = 0;  // a (m)
inline constexpr int64_t kFrequency = 1;  // circular frequency omega (rad/s)
inline constexpr int64_t kPhase = 2;      // phase phi (rad)
inline constexpr int64_t kHeading = 3;    // direction beta (rad)
}  // namespace irregular

// Type 9, gridded field: theory words (block words B(k) = T(k)); positions are theory-word numbers.
namespace gridded {
inline constexpr int64_t kHeader = 2;         // T(2): u, first word of the field header
inline constexpr int64_t kFlags = 3;          // T(3): pB, the grid, velocity and acceleration flags
inline constexpr int64_t kElevations = 6;     // T(6): c, elevation data D(i, j, k)
inline constexpr int64_t kVelocities = 7;     // T(7): oV, velocity data (3 reals a node)
inline constexpr int64_t kAccelerations = 8;  // T(8): oA, acceleration data (3 reals a node)
inline constexpr int64_t kTimes = 10;         // T(10): v, the times of the layers
inline constexpr int64_t kAxes = 11;          // T(11) .. T(13): first words of the x, y, z axes
inline constexpr int64_t kPositions = 13;     // T(1) .. T(13) hold the positions above
// Offsets from pB.
inline constexpr int64_t kGridFlag = 0;          // 1: the grid gives the surface elevation
inline constexpr int64_t kVelocityFlag = 1;      // 1: velocities present
inline constexpr int64_t kAccelerationFlag = 2;  // 1: accelerations present
// Offsets from u, the field header.
inline constexpr int64_t kWindowStart = 0;  // T(u), T(u+1): time window (s)
inline constexpr int64_t kBox = 2;          // T(u+2) .. T(u+7): x, y, z min, then x, y, z max (m)
inline constexpr int64_t kTimeOffset = 8;   // T(u+8): added to the time before the time table is searched (s)
inline constexpr int64_t kMatrix = 9;       // T(u+9) .. T(u+20): 3 x 4 by columns, column 4 the origin
inline constexpr int64_t kLayers = 21;      // T(u+21): nt, number of time layers
inline constexpr int64_t kPoints = 22;      // T(u+22) .. T(u+24): nx, ny, nz
inline constexpr int64_t kAxisFlags = 25;   // T(u+25): packed equidistant flags (hundreds x, tens y, units z)
inline constexpr int64_t kOutside = 26;     // T(u+26): outside mark
inline constexpr int64_t kMaxGap = 27;      // T(u+27): largest gap between the two layers used (s)
inline constexpr int64_t kHeaderWords = 28;
}  // namespace gridded

// The current record, CURREC (type 1001).
namespace current {
inline constexpr int32_t kCurrentType = 1001;
inline constexpr int64_t kType = 1;
inline constexpr int64_t kSpeed = 2;         // speed V (m/s)
inline constexpr int64_t kDirection = 4;     // direction the current flows to (degrees)
inline constexpr int64_t kLevel = 6;         // reference level z0 (m)
inline constexpr int64_t kProfileCount = 8;  // n1, then the depth profile: n1 (height above z0, factor)
inline constexpr int64_t kProfile = 9;
// The four variable parts, by CURROF's part number (the word of each part's count).
inline constexpr int32_t kProfilePart = 1;    // n1
inline constexpr int32_t kTimePart = 2;       // n2, then n2 (time, factor) pairs
inline constexpr int32_t kFieldPart = 3;      // B, then the field block of B words
inline constexpr int32_t kDirectionPart = 4;  // n4, then n4 (height above z0, change in radians) pairs
// Offsets from the field block's count word B.
inline constexpr int64_t kFieldKind = 1;       // 1 x-y, 2 x-height, 3 y-height
inline constexpr int64_t kPointWords = 2;      // s, words a point
inline constexpr int64_t kFieldPoints = 3;     // m, number of points
inline constexpr int64_t kFirstPoint = 4;      // the points, s words each
inline constexpr int64_t kFieldHeadWords = 3;  // kind, s and m before the points
inline constexpr int64_t kIgnoredField = 6;    // a block of B <= 6 words is not used
// Words of a field point.
inline constexpr int64_t kCoordinate1 = 1;
inline constexpr int64_t kCoordinate2 = 2;
inline constexpr int64_t kFactor = 3;
// Field kinds.
inline constexpr int32_t kPlanXY = 1;
inline constexpr int32_t kSectionXZ = 2;
inline constexpr int32_t kSectionYZ = 3;
}  // namespace current

// LOAHST pairs and the load-history rows of TIMHST (HISTREC), by type.
namespace history {
// A LOAHST pair (kPairWords integers a pair).
inline constexpr int64_t kLoadCase = 1;
inline constexpr int64_t kHistory = 2;
inline constexpr int64_t kPairWords = 2;

inline constexpr int64_t kType = 1;
// Type codes.
inline constexpr int32_t kTable = 1;
inline constexpr int32_t kHarmonic = 2;
inline constexpr int32_t kQuarterSineRise = 3;
inline constexpr int32_t kSmoothStep = 4;
inline constexpr int32_t kSteppedHarmonic = 5;
inline constexpr int32_t kEquidistant = 6;
inline constexpr int32_t kTransition = 7;

namespace table {  // type 1
inline constexpr int64_t kCount = 2;  // n
inline constexpr int64_t kPairs = 3;  // n (t, f) pairs
}  // namespace table
namespace harmonic {  // type 2
inline constexpr int64_t kAmplitude = 2;  // A
inline constexpr int64_t kPeriod = 3;     // T
inline constexpr int64_t kPhase = 4;      // phi
inline constexpr int64_t kStart = 5;      // t0
inline constexpr int64_t kPeriods = 6;    // N, number of periods (0 means 1000)
inline constexpr int64_t kUnused = 7;     // not used
inline constexpr int64_t kWords = 7;
}  // namespace harmonic
namespace rise {  // type 3
inline constexpr int64_t kFactor = 3;
inline constexpr int64_t kStart = 4;
inline constexpr int64_t kRiseTime = 5;
inline constexpr int64_t kEnd = 6;
inline constexpr int64_t kWords = 6;
}  // namespace rise
namespace step {  // type 4
inline constexpr int64_t kStart = 2;  // t1
inline constexpr int64_t kEnd = 3;    // t2
inline constexpr int64_t kLevel = 4;
inline constexpr int64_t kOrder = 5;
inline constexpr int64_t kWords = 5;
}  // namespace step
namespace stepped {  // type 5
inline constexpr int64_t kStart = 2;      // t1
inline constexpr int64_t kEnd = 3;        // t2
inline constexpr int64_t kOrder = 4;
inline constexpr int64_t kAmplitude = 5;  // A
inline constexpr int64_t kPeriod = 6;     // T
inline constexpr int64_t kPhase = 7;      // phi
inline constexpr int64_t kPeriods = 8;    // N
inline constexpr int64_t kPassed = 9;     // passed on as word 7 of the harmonic
inline constexpr int64_t kWords = 9;
}  // namespace stepped
namespace samples {  // type 6
inline constexpr int64_t kCount = 2;     // n
inline constexpr int64_t kTimeStep = 3;  // dt
inline constexpr int64_t kValues = 4;    // n samples at times 0, dt, 2 dt, ...
inline constexpr int64_t kWords = 3;
}  // namespace samples
namespace transition {  // type 7
inline constexpr int64_t kStart = 2;       // t1
inline constexpr int64_t kEnd = 3;         // t2
inline constexpr int64_t kStartValue = 4;  // v1
inline constexpr int64_t kEndValue = 5;    // v2
inline constexpr int64_t kOrder = 6;
inline constexpr int64_t kWords = 6;
}  // namespace transition
}  // namespace history

// The directional load record read by LOA_2013.
namespace dirload {
inline constexpr int64_t kCounts = 4;  // words 4 to 7: point counts n1 to n4 of the four tables
inline constexpr int64_t kTables = 8;  // the tables one after the other, (angle, value) pairs
inline constexpr int kTableCount = 4;
}  // namespace dirload

// The work-space image that a station (type 6) or stored-sea (type 7) record carries from its
// theory word T(1) on, and the block table MSTSTP of stored data (in the stored sea's image, and
// in the work space of wavprof's stored kinematics).
namespace seaimage {
inline constexpr int64_t kFirst = 1;  // the image starts at theory word T(1)
// MSTSTP: one pair of integers a block.
inline constexpr int64_t kBlockFirstStep = 1;
inline constexpr int64_t kBlockLastStep = 2;
inline constexpr int64_t kBlockWords = 2;
}  // namespace seaimage

}  // namespace seaenv
