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

// True when the stored type code is the type t.
inline constexpr bool isType(int32_t code, SecType t) { return code == static_cast<int32_t>(t); }

// True when the stored type code is a stiffened cylindrical or conical shell.
inline constexpr bool isShellType(int32_t code) {
  return isType(code, SecType::CylShell) || isType(code, SecType::ConShell);
}

inline constexpr int SECPROP_LEN = 20;       // words of one property record
inline constexpr int SECPROP_LEN_ENDS = 60;  // words of a pipe record with end records
inline constexpr int PIPE_END_FLAG = -123;   // dimension word 20 of a pipe that asks for end records

}  // namespace sections

// Word positions of the property record (1-based): words 1-9 every section type fills, words
// 10-20 are type-specific and listed with the calculator of each type.
namespace sections::secprop {

inline constexpr int32_t kA = 1;           // area A
inline constexpr int32_t kIt = 2;          // torsion constant It
inline constexpr int32_t kIy = 3;          // second moment about y
inline constexpr int32_t kIz = 4;          // second moment about z
inline constexpr int32_t kWpy = 5;         // plastic modulus about y
inline constexpr int32_t kWpz = 6;         // plastic modulus about z
inline constexpr int32_t kASy = 7;         // shear area in y
inline constexpr int32_t kASz = 8;         // shear area in z
inline constexpr int32_t kWx = 9;          // torsion modulus (pipe, box, general); web area (I)
inline constexpr int32_t kPipeTaper = 20;  // pipe: taper flag 1 or 0
inline constexpr int32_t kEnd1 = 21;       // pipe with end records: the end-1 record from here
inline constexpr int32_t kEnd2 = 41;       // and the end-2 record from here

}  // namespace sections::secprop
