// Trov's array-name table: slot k names data array number k. Slots 1-10 are the data
// management's own numbers, 11-189 the names of the analysis model and results in ascending
// order, 190-223 the names that the animation export books, locates or recalls, 224-240 spare.
#include "front/arntab.h"

namespace front {

const std::array<std::string_view, TROV_NMAX> TROV_ARNTAB = {
    // 1-10: the data management's own numbers
    "", "", "", "", "", "", "", "", "", "",
    // 11-189
    "ACCNP", "AUDHST", "BSO", "BUCFAC", "CLOADI", "COONEW", "CRODAT", "DLOADI", "DUPL", "ECC", "ECCVEC",
    "EIGMOD", "EIGPER", "ELHIST", "ETA", "EXPCOO", "FL", "GAMMAX", "GLOADI", "GLTIME", "ICEGR", "ICERES",
    "ICGLW", "ICGRES", "ICNRES", "ICRPRE", "ICTEXT", "LAMBAC", "LOAHST", "MASTEL", "MATDEP", "MATINV",
    "MATYP", "MAU2EV", "MAXFIL", "MAXGAM", "MCNODI", "MCNODR", "MEGR", "MEL2PI", "MELECC", "MELEVT", "MELEX",
    "MELGEO", "MELHID", "MELHIN", "MELIMP", "MELLOC", "MELMAT", "MELMOD", "MELNP", "MELPAS", "MELRES",
    "MELSO", "MELSUB", "MELTYP", "MESET", "MESHPR", "MEVENT", "MEVREC", "MEXECC", "MEXGEO", "MEXLOC",
    "MEXMAT", "MEXSTP", "MEXTRA", "MFRACT", "MGEO2", "MGESOR", "MGETYP", "MGLBCK", "MGLRES", "MIMPCT",
    "MLOADI", "MLOADR", "MLOCEX", "MLOCNP", "MLOCSO", "MMEVNT", "MMFAIL", "MMFC", "MNELNP", "MNPC", "MNPC3",
    "MNPCEX", "MNPEX", "MNPRES", "MNSKIP", "MNT", "MOVECC", "MPART", "MPART2", "MPELHI", "MPEVEC", "MPEVNT",
    "MPMEGR", "MPMNPC", "MPMPPD", "MPMPWL", "MPNPC3", "MPNPCX", "MPPOLY", "MPPRDI", "MPRIEL", "MPRINP",
    "MPSUB", "MPSUB2", "MPWALO", "MSCRA", "MSCRA2", "MSIREC", "MSOUND", "MSTR2", "MSTRU", "MSUTYP", "MTRAEX",
    "MTRASO", "MTYP2", "MXAFNP", "MXGAM2", "NBOUN", "NPSO", "PREDIS", "PRESST", "PSDATA", "REAC", "RELPA",
    "RINDEF", "RNTRAN", "RSCPAR", "RWDYNR", "RWL", "RWL2", "SCAL1", "SCAL2", "SCAL3", "SORTEL", "STATUS",
    "TCOORD", "TCRGEO", "TDATA", "TDENT", "TELRES", "TEMPI", "TEMPT", "TEVREC", "TFLE", "TGEPA", "TGLRES",
    "TIMHST", "TIMPCT", "TIMPFO", "TMAPA", "TMIDBS", "TMIDFO", "TMIDPL", "TMIDU", "TMIDYS", "TMPDEP",
    "TNPRES", "TROT", "TSCRA", "TSCRA2", "TSHPCH", "TSIREC", "TSUGEO", "TWLHYD", "TZYB", "U", "UBALNP", "UL",
    "UPL", "VELNP", "VRTXPR", "WALOPR", "YLOC", "YSO", "YZLOC", "ZLOC",
    // 190-223: arrays of the animation export
    "MEXLOA", "CLOADT", "CUMDLO", "ELMCOEFF", "ELMDAMG", "ELSTRA", "MBLADE", "MELDAMG", "MELPART", "MIPPAR",
    "MLOADTYP", "MLOANOS", "MMOVMASS", "MPARTNEW", "MPARTTYP", "MPLOADS", "MPMBLADE", "MPMIPPAR", "MPMPART",
    "MPSTRA", "MPTBLADE", "MPTIPRES", "MPTLOA", "MZNN2SNP", "ROTDIS", "T0ROT", "T0ROT3", "TBLADE", "THAPA",
    "TIPRES", "TLOA", "TMOVMASS", "TNMASS", "TNROT",
    // 224-240: spare
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
};

}  // namespace front
