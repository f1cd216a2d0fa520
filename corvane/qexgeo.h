// The geometry part of the QEX interface file: the in-memory element-type change, the part's
// driver and record driver, one writer a record kind, the second GBEAMG pass and the nodal
// transformations.
//
// The writers read the database arrays through bounded views: a number that points outside its
// array (a node, element, geometry, material, local system or eccentricity), a record word beyond
// its material or geometry row (TMAPA, TCRGEO), a curve count that is no number, or an element's
// node pointers reaching beyond the node list ends the writer with "   Index outside array: NAME"
// and the error word lowered by one, before any list is built for the record; records written
// before stay.
#pragma once

#include <cstdint>

#include "corvane/qexfile.h"
#include "dms/workspace.h"

namespace corvane {

// Counts and arrays of the model records.
struct GeoModel {
  int32_t nnp = 0, nel = 0, nma = 0, nge = 0, nlc = 0, ntrans = 0, necc = 0, mxgepr = 0, mxmapr = 0;
  detail::Ints mnpex, nboun;  // nodes
  detail::Reals tcoord;
  detail::Ints meltyp, melex, mpmnpc, mnpc, melecc, melmat, melgeo, melloc;  // elements
  detail::Ints mgetyp, mexgeo;  // sections
  detail::Reals tcrgeo;
  detail::Ints matyp, mexmat;  // materials
  detail::Reals tmapa;
  detail::Ints mexloc, mexecc, mextra;  // local systems, eccentricities, transformations
  detail::Reals zloc, ecc, rntran;
  detail::Ints mnelnp, melnp;  // nodes' element lists, required though not written
};

// WBNbcd: BNBCD of every node whose six boundary codes (5 written as 0) sum to more than 0.
void WBNbcd(const GeoModel& m, int32_t unit, int32_t& ierr);
// WBNtrcos: BNTRCOS of every transformation with an external number above 0 and a matrix whose
// squares sum to 0.001 or more.
void WBNtrcos(int32_t ntrans, const detail::Reals& rntran, const detail::Ints& mextra, int32_t unit, int32_t& ierr);
// WGBeamG: the second GBEAMG pass, properties by GEO2CR, for the geometries of kinds 1-3; every
// property is the undefined value when a word GEO2CR reads of the row is undefined.
void WGBeamG(const detail::Ints& mexgeo, const detail::Reals& tcrgeo, int32_t nge, int32_t mxgepr,
             const detail::Ints& mgetyp, int32_t unit, int32_t& ierr);
// WGCoord: GCOORD of every node.
void WGCoord(const GeoModel& m, int32_t unit, int32_t& ierr);
// WGEccen: GECCEN of every eccentricity.
void WGEccen(const GeoModel& m, int32_t unit, int32_t& ierr);
// WGElmnt1: GELMNT1 of every element.
void WGElmnt1(const GeoModel& m, int32_t unit, int32_t& ierr);
// WGElref1: GELREF1 of every element.
void WGElref1(const GeoModel& m, int32_t unit, int32_t& ierr);
// WGNode: GNODE of every node.
void WGNode(const GeoModel& m, int32_t unit, int32_t& ierr);
// WGSect: one section record a geometry, by its section kind (1-10; other kinds get none).
void WGSect(const GeoModel& m, int32_t unit, int32_t& ierr);
// WGUnivec: GUNIVEC of every local system with an external number above 0.
void WGUnivec(const GeoModel& m, int32_t unit, int32_t& ierr);
// WIEnd: the record IEND 0 0 0 0.
void WIEnd(int32_t unit);
// WIdent: the record IDENT 1 1 0 0.
void WIdent(int32_t unit);
// WMGsprng: MGSPRNG of every material of type 5.
void WMGsprng(const GeoModel& m, int32_t unit, int32_t& ierr);
// WMIsopl: MISOPL of every material of type 2.
void WMIsopl(const GeoModel& m, int32_t unit, int32_t& ierr);
// WMIsosel: MISOSEL of every material of type 1 or 10.
void WMIsosel(const GeoModel& m, int32_t unit, int32_t& ierr);
// WQEX_CHG_MODEL: in memory, element types 48 and 481 become 18 with material 1, types 49 and
// 491 become 16 with material 1 and geometry 1. The three arrays are views of one word an
// element; the error word is lowered when nel goes beyond them.
void WQEX_CHG_MODEL(int32_t nel, dms::WorkSpace meltyp, dms::WorkSpace melmat, dms::WorkSpace melgeo, int32_t unit,
                    int32_t& ierr);
// WQEX_GEO: locates the model's arrays and writes the geometry part (records up to BNTRCOS); on
// failure " * ERROR   IN ROUTINE WQEX_GEO  *" after two empty lines, error word lowered. Before any
// record it refuses an undefined word (the marker or NaN) that leaves nothing sound to write: a
// dimension word GEO2CR reads of a pipe, I or box row, a curve material's point count, words 4
// to 9 of an eccentricity a beam's node has, a word of a transformation with an external number
// above 0; "   Array NAME: word W of entry E is undefined" on the unit and on the screen.
void WQEX_GEO(dms::WorkSpace ws, int32_t unit, int32_t& ierr);
// WQEX_GREC: IDENT to IEND in the record order; ends at the first writer that fails.
void WQEX_GREC(const GeoModel& m, int32_t outUnit, int32_t msgUnit, int32_t& ierr);

}  // namespace corvane
