// The result-database library: settings, opening, creating, updating and closing files, and
// INIRAF, the one entry through which the programs open their database.
//
// Error words: 0 success; -m after message m was printed as an ERROR or FATAL ERROR; +m when the
// message's severity has no unit. Every non-zero code from a called routine is a failure.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dms {

// How RAFOLD opens an existing database: for update (read-write; a version-0 file is converted
// in place) or for reading only (the file is never written; a version-0 file is converted in
// memory as its MFP blocks are read, and every write is refused with 1024).
enum class RafAccess { Update, Read };

// The longest database name (without trailing blanks) the library opens; a longer one is refused.
inline constexpr int32_t RAF_MAX_NAME = 255;

// INIRAF: sets the library's message unit libunit, closes any database on unit and opens name
// ("OLD": an existing database, for reading only; any other status: creates or empties it for
// maxarr arrays); every failure sets ierr := -1 and stores its text through MSGSTO on msgunit.
void INIRAF(std::string_view status, std::string_view name, int32_t maxarr, int32_t unit, int32_t msgunit,
            int32_t libunit, int32_t& ierr);
// RAFCLS: writes a file written in this run up to date, closes it and frees its slot; a unit
// without a file is no error.
void RAFCLS(int32_t unit, int32_t& ierr);
// RAFNEW: opens name with status "N...", "O..." or "U..." and initialises it as an empty database
// of maxarr array numbers; name receives the cleaned name.
void RAFNEW(int32_t unit, std::string& name, std::string_view status, int32_t maxarr, int32_t& ierr);
// RAFOLD: opens an existing database on unit (for update unless access says otherwise) and
// accepts its key record; name receives the cleaned name.
void RAFOLD(int32_t unit, std::string& name, int32_t& ierr, RafAccess access = RafAccess::Update);
// RAFUPD: writes the file's dirty MFP blocks and its key record.
void RAFUPD(int32_t unit, int32_t& ierr);
// RFACST: moves the current slot's access state after a read (2) or an allocation or write (0, 1).
void RFACST(int32_t operation);
// RFCHKW: refuses writing to a file of another machine (1071) or to a file opened for reading
// only (1024).
void RFCHKW(int32_t& ierr);
// RFCVER: upgrades a version-0 file (MFP entries of arrays 64k moved one block back): in place
// when the file is open for update, in memory (as the blocks are read) when it is open for
// reading only.
void RFCVER(int32_t version, int32_t revision, int32_t& ierr);
// RFFINO: makes the slot of the open unit current (1022 when there is none).
void RFFINO(int32_t unit, int32_t& ierr);
// RFFIOP: connects unit to name with status (read-write, or read-only for RafAccess::Read) and
// takes a free slot for it.
void RFFIOP(std::string_view name, int32_t unit, std::string_view status, int32_t& ierr,
            RafAccess access = RafAccess::Update);
// RFFNAM: removes leading blanks; an all-blank name becomes "rafNNN.raf" for unit NNN.
void RFFNAM(std::string& name, int32_t unit);
// RFGKEY: reads records 1-2 of the current slot's file into its key image.
void RFGKEY(int32_t& ierr);
// RFINEW: writes the key record and the zeroed MFP area of a new file and accepts it.
void RFINEW(int32_t unit, int32_t maxarr, int32_t& ierr);
// RFIOLD: checks the key record of a connected file and accepts it.
void RFIOLD(int32_t unit, int32_t& ierr);
// RFPKEY: stamps and writes the key record of the current slot.
void RFPKEY(int32_t& ierr);
// rafini: resets the settings and the write count; WARNING, ERROR and FATAL ERROR messages go
// to unit (0 = none). The slots are left alone.
void rafini(int32_t unit);
// After INIRAF failed to open the database of a user's answer (extensionAdded: the program opens
// the answer with ".raf" added), a screen line for an answer that names nothing the user meant:
// "   No database name was given" for a blank answer (when ".raf" is added; INIRAF itself refuses
// a blank name), or, for a name that does not exist, the name with its extension, or without the
// extension added, when that one exists.
void reportDatabaseAnswer(std::string_view answer, bool extensionAdded);

}  // namespace dms
