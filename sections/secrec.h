// Section records shared by every user of cross sections: the section type codes of a geometry,
// the lengths of the property record and the meaning of its common words.
//
// Dimension row (SECGEOM): the geometry's row of TCRGEO, 8-byte reals, words counted from 1;
// its layout depends on the type code (see the calculator of each type).
// Property record (SECPROP): 20 8-byte reals as GEO2CR builds them and as TGEPA stores them; a
// pipe whose dimension word 20 is -123 has 60 (main record, end-1 record in words 21-40, end-2
// record in words 41-60, each in the 20-word layout). Axis y runs across the section (flange
// width), axis z along its height.
#pragma once

#include <cstdint>

namespace sections {

// Section type codes as the database stores them (MGETYP).
enum class SecType : int32_t {
  Pipe = 1,          // tube, optionally tapered (TUBCRO)
  IBeam = 2,         // I or H with unequal flanges, optionally tapered (ICROSS)
  Box = 3,           // rectangular hollow, optionally tapered (BOXCRO)
  General = 4,       // the dimension row holds the properties; no calculator
  UnsymI = 5,        // unsymmetric I, accepted only as an L (CROUSI)
  Given = 6,         // block of given values (GIVCRO)
  Arbitrary = 9,     // thin-walled section of points and segments; 4 segments = TTC chord (ARBCRO)
  SolidBar = 13,     // round or rectangular bar (BARCRO)
  Composite = 14,    // sum of component sections (Comp_StoGeo)
  CylShell = 101,    // stiffened cylindrical shell; no calculator here
  ConShell = 102,    // stiffened conical shell; no calculator here
};

inline constexpr int SECPROP_LEN = 20;       // words of one property record
inline constexpr int SECPROP_LEN_ENDS = 60;  // words of a pipe record with end records
inline constexpr int PIPE_END_FLAG = -123;   // dimension word 20 of a pipe that asks for end records

// Words of the property record that every section type fills (1-based).
enum PropWord : int {
  kA = 1,    // area A
  kIt = 2,   // torsion constant It
  kIy = 3,   // second moment about y
  kIz = 4,   // second moment about z
  kWpy = 5,  // plastic modulus about y
  kWpz = 6,  // plastic modulus about z
  kASy = 7,  // shear area in y
  kASz = 8,  // shear area in z
  kWx = 9,   // torsion modulus (pipe, box, general); web area (I)
};

}  // namespace sections
