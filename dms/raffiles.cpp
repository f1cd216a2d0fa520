/*
 * Opens, creates, updates and closes result databases, and holds the bookkeeping that tells which
 * unit has which database. A database lives in a slot of the shared RafState: unit 0 marks a free
 * slot, a negative unit one that is connected but not yet accepted, a positive unit one in use.
 * RFFIOP connects the file under the negative number, then RFIOLD checks an old key record or
 * RFINEW writes a new one, and either turns the number positive. RAFOLD and RAFNEW run these steps
 * and free the slot when one fails; INIRAF wraps them and puts the reason on the screen. RAFUPD
 * writes the directory blocks and then the key record, and RAFCLS does so before it disconnects a
 * changed file.
 */
#include "dms/raffiles.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "dms/fixtext.h"
#include "dms/luntab.h"
#include "dms/msgsto.h"
#include "dms/rafdir.h"
#include "dms/rafformat.h"
#include "dms/rafio.h"
#include "dms/rafmsg.h"
#include "dms/rafstate.h"
#include "dms/recfmt.h"

namespace dms {

namespace {

constexpr int32_t MAX_NAME = RAF_MAX_NAME;
constexpr int32_t NAME_TOO_LONG = 36;  // the platform's error number for a name too long

// Prints message code under routine with no integer and no text; returns the signed number.
int32_t message(int32_t code, std::string_view routine, int32_t integer = RAF_UNKNOWN_INT,
                std::string_view text = RAF_DUMMY) {
  RFMESS(code, routine, 0, integer, text);
  return code;
}

// Index (1-based) of the slot holding unit value u, 0 when none does.
int32_t findSlot(int32_t u) {
  // The sign of u selects the state looked for: u finds an accepted database, -u one still being
  // opened, and 0 the first free slot. Callers therefore keep a unit of 0 away from here unless
  // they want a free slot.
  const RafState& s = rafState();
  for (int32_t i = 0; i < RAF_SLOTS; ++i)
    if (s.slots[static_cast<std::size_t>(i)].unit == u) return i + 1;
  return 0;
}

// The index must lie in 1..RAF_SLOTS. A 0 from findSlot means no slot and must be tested before
// the call.
RafSlot& slotAt(int32_t index) { return rafState().slots[static_cast<std::size_t>(index - 1)]; }

// Makes the slot connected to unit (not yet accepted) current and returns it; 0 after message
// 1039 when the unit is open and accepted already (1022 when it is not connected at all).
int32_t connectedSlot(int32_t unit, std::string_view routine, int32_t& ierr) {
  RafState& s = rafState();
  // Without the test on unit, 0 would match a free slot and a negative number would match an
  // accepted one.
  s.current = unit > 0 ? findSlot(-unit) : 0;
  if (s.current == 0) ierr = message(unit > 0 && findSlot(unit) != 0 ? 1039 : 1022, routine);
  return s.current;
}

// Ten empty cache buffers, all of age 10.
void resetCache(RafSlot& slot) {
  // Block 0 marks a buffer as empty, so whatever it held is dropped without being written. With
  // all ages equal at the maximum, RFMFPB fills the buffers from the lowest number up.
  for (RafCacheBuffer& b : slot.cache) {
    b = RafCacheBuffer{};
    b.age = RAF_CACHE;
  }
}

// Disconnects the unit of a slot that a failed open took, and frees the slot.
void freeSlot(int32_t index) {
  // The unit can have either sign here, because RFIOLD accepts the slot before it checks the
  // machine code and the version. The slot is cleared after the unit is closed, since the unit
  // number is read from it.
  if (index == 0) return;
  RafSlot& slot = slotAt(index);
  if (slot.unit != 0) unitClose(slot.unit < 0 ? -slot.unit : slot.unit);
  slot = RafSlot{};
  if (rafState().current == index) rafState().current = 0;
}

// Writes the key values into columns 117-172 of the key image.
void putKeyValues(RafSlot& slot) {
  // The widths must match the format with which RFIOLD reads the same field back; the rest of the
  // key image stays as it is.
  std::string v(static_cast<std::size_t>(RAF_KEY_VALUES.width), ' ');
  wrtext(v, "(5I8,I4,I8)", slot.mfpadr, slot.mfpmax, slot.mfpcur, slot.mfpnxt, slot.reserved8, slot.reserved4,
         slot.arealen);
  slot.key.replace(static_cast<std::size_t>(RAF_KEY_VALUES.col - 1), v.size(), v);
}

// Key columns count from 1, string positions from 0. The result is a view into the slot's key, so
// it must be used before the key changes.
std::string_view keyField(const RafSlot& slot, RafKeyField f) {
  return std::string_view(slot.key).substr(static_cast<std::size_t>(f.col - 1), static_cast<std::size_t>(f.width));
}

// The screen line that says why the key-record check refused the file name; empty when it
// refused nothing (the file could not be opened, or the check was not reached).
std::string refusalLine(std::string_view name) {
  // Works from the refusal, refusalWhat and refusalValue that RFIOLD left in the state, so it must
  // run before another opening resets them.
  const RafState& s = rafState();
  const std::string n(name);
  const std::string notDatabase = "   " + n + " is not a result database: ";
  switch (s.refusal) {
    case RafRefusal::None: break;
    case RafRefusal::ShortKey: {
      std::error_code ec;
      const std::uintmax_t size = std::filesystem::file_size(n, ec);
      const std::string keyBytes = std::to_string(RAF_KEYCHARS);
      // The size is only extra information: if it cannot be had, the line is given without it.
      if (ec) return notDatabase + "it is too short to hold a key record of " + keyBytes + " bytes";
      return notDatabase + "it is too short to hold a key record (" + std::to_string(size) + " bytes, a key record has " +
             keyBytes + ")";
    }
    case RafRefusal::NoMagic:
      return notDatabase + "its key record is not one (a key record begins with \"" + std::string(fxtrim(RAF_MAGIC)) +
             "\")";
    case RafRefusal::BadField: return notDatabase + "its key record is damaged (" + s.refusalWhat + " is not a number)";
    case RafRefusal::BadValue: return notDatabase + "its key record is damaged (" + s.refusalWhat + " is out of range)";
    case RafRefusal::TooNew:
      return "   " + n + " is a result database of version " + std::to_string(s.refusalValue) +
             ": this program reads versions up to " + std::to_string(RAF_VERSION);
    case RafRefusal::Foreign: {
      const std::string machine =
          s.refusalWhat.empty() ? "machine " + std::to_string(s.refusalValue) : s.refusalWhat;
      // A machine code with no known name is shown by its number.
      return "   " + n + " is a result database written on " + machine + ", whose files this program cannot read";
    }
    case RafRefusal::Unreadable: return "   " + n + " cannot be read: " + unitStatusText(s.refusalValue);
  }
  return "";
}

}  // namespace

void rafini(int32_t unit) {
  RafState& s = rafState();
  // Information messages get unit 0, the three graver levels the caller's unit. The slots are not
  // touched, so databases that are open stay open.
  s.units[RAF_INFO - 1] = {0, 0};
  s.units[RAF_WARNING - 1] = {unit, 0};
  s.units[RAF_ERROR - 1] = {unit, 0};
  s.units[RAF_FATAL - 1] = {unit, 0};
  s.writeCount = 0;
}

void RFFNAM(std::string& name, int32_t unit) {
  const std::size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) {
    // A blank name is replaced by one made from the unit: unit 7 gives raf007.raf.
    wrtext(name, "(A3,I3.3,A4)", "raf", unit, ".raf");
    return;
  }
  // The text is copied out first because the source is part of the string being assigned.
  const std::string rest = name.substr(first);
  fxassign(name, rest);
}

void RFFIOP(std::string_view name, int32_t unit, std::string_view status, int32_t& ierr, RafAccess access) {
  RafState& s = rafState();
  for (const RafSlot& slot : s.slots) {
    // Both signs are compared, so a unit whose opening is still under way also counts as taken.
    if (unit != 0 && (slot.unit == unit || slot.unit == -unit)) {
      s.current = 0;
      ierr = message(1037, "RFFIOP");
      return;
    }
  }
  // The free slot is found before the file is opened, so that running out of slots leaves no
  // connected unit behind.
  const int32_t index = findSlot(0);
  if (index == 0) {
    s.current = 0;
    ierr = message(1038, "RFFIOP", RAF_SLOTS);
    return;
  }
  const std::string_view nm = fxtrim(name);
  // A name over the limit skips the open and is reported by message 1034 with this preset error,
  // in the same way as a failure of unitOpen.
  int e = NAME_TOO_LONG;
  if (nm.size() <= static_cast<std::size_t>(MAX_NAME)) {
    UnitOpenSpec spec;
    spec.name = std::string(nm);
    spec.status = std::string(status);
    spec.access = "DIRECT";
    spec.form = "UNFORMATTED";
    spec.recl = RAF_RECWORDS;
    if (access == RafAccess::Read) spec.action = "READ";
    e = unitOpen(unit, spec);
  }
  if (e != 0) {
    s.current = 0;
    ierr = message(1034, "RFFIOP", e, nm);
    return;
  }
  RafSlot& slot = slotAt(index);
  // The slot is filled only after the open succeeded; until then it stays free. The negative unit
  // keeps RFFINO, and with it the reading routines, from finding the database before its key
  // record is accepted.
  slot = RafSlot{};
  slot.unit = -unit;
  slot.readOnly = access == RafAccess::Read;
  slot.opening = ++s.openings;
  RFDATE(slot.stamp, 1);
  s.current = index;
  ierr = 0;
}

void RFGKEY(int32_t& ierr) {
  RafSlot* slot = rafCurrentSlot();
  int32_t address = RAF_KEYREC;
  int32_t status = 0;
  std::array<int32_t, RAF_KEYWORDS> words{};
  // The slot usually still carries the negative unit at this point, while the transfer needs the
  // real number.
  FFILE(slot->unit < 0 ? -slot->unit : slot->unit, RAF_READ, address, WorkSpace(words.data(), RAF_KEYWORDS),
        RAF_KEYWORDS, status);
  if (status != 0) {
    RFFSTA(status, "RFGKEY", 0, RAF_READ);
    ierr = status;
    return;
  }
  // The key record is text, so its bytes are taken over as they are, with no byte-order
  // conversion.
  std::memcpy(slot->key.data(), words.data(), RAF_KEYCHARS);
  ierr = 0;
}

void RFIOLD(int32_t unit, int32_t& ierr) {
  RafState& s = rafState();
  const int32_t index = connectedSlot(unit, "RFIOLD", ierr);
  if (index == 0) return;
  RafSlot& slot = slotAt(index);
  s.refusal = RafRefusal::None;
  s.refusalValue = 0;
  s.refusalWhat.clear();
  // Why the file is refused, for INIRAF's screen line.
  auto note = [&](RafRefusal why, int32_t value = 0, std::string_view what = {}) {
    s.refusal = why;
    s.refusalValue = value;
    s.refusalWhat = std::string(what);
  };
  // A failure before acceptance is printed with no slot current.
  auto refuse = [&](int32_t code, int32_t integer = RAF_UNKNOWN_INT, std::string_view text = RAF_DUMMY) {
    s.current = 0;
    ierr = message(code, "RFIOLD", integer, text);
  };
  // A transfer that failed, as its status tells: the file ends too early, or it cannot be read.
  auto unreadable = [&](RafRefusal shortFile) {
    const int32_t status = s.lastTransferStatus;
    note(status == UNIT_SHORT_RECORD ? shortFile : RafRefusal::Unreadable, status);
  };
  auto badField = [&](int e, std::string_view what) {
    note(RafRefusal::BadField, 0, what);
    refuse(1064, e);
  };
  auto badValue = [&](int32_t code, std::string_view what, int32_t value) {
    note(RafRefusal::BadValue, value, std::string(what) + " = " + std::to_string(value));
    refuse(code, value);
  };

  // Cleared so that the status looked at after a failure belongs to this opening and not to an
  // earlier transfer.
  s.lastTransferStatus = 0;
  RFGKEY(ierr);
  if (ierr != 0) {
    // The reason is noted before refuse prints, because refuse clears the current slot and sets
    // ierr anew.
    unreadable(RafRefusal::ShortKey);
    return refuse(ierr);
  }
  if (keyField(slot, RAF_KEY_MAGIC) != RAF_MAGIC) {
    note(RafRefusal::NoMagic);
    return refuse(1020);
  }

  int32_t version = 0, revision = 0;
  if (int e = fmtRead(keyField(slot, RAF_KEY_VERSION), "(2I4)", {{version, revision}}))
    return badField(e, "the version");
  if (version > RAF_VERSION) {
    note(RafRefusal::TooNew, version);
    return refuse(1029, RAF_UNKNOWN_INT, std::to_string(version));
  }

  int32_t flag1 = 0, flag2 = 0;
  if (int e = fmtRead(keyField(slot, RAF_KEY_LOCKS), "(2I4)", {{flag1, flag2}})) return badField(e, "the lock flags");
  // A flag of 0 sets its bit, so flags 0 and 0 give 3, and a nonzero first flag with a zero second
  // gives 2, the value at which readArray refuses with 1023.
  slot.lock = (flag1 == 0 ? 1 : 0) + (flag2 == 0 ? 2 : 0);

  if (int e = fmtRead(keyField(slot, RAF_KEY_VALUES), "(5I8,I4,I8)",
                      {{slot.mfpadr, slot.mfpmax, slot.mfpcur, slot.mfpnxt, slot.reserved8, slot.reserved4, slot.arealen}}))
    return badField(e, "the directory's place and size");
  // These limits protect all later record arithmetic: the directory lies past record 1, has room
  // for at least one array, and ends before the next free record. MFPCUR, the highest array number
  // given space, may be 0 for a database without arrays.
  if (slot.mfpadr <= 1) return badValue(1060, "MFPADR", slot.mfpadr);
  if (slot.mfpmax <= 0) return badValue(1061, "MFPMAX", slot.mfpmax);
  if (slot.mfpcur < 0 || slot.mfpcur > slot.mfpmax) return badValue(1062, "MFPCUR", slot.mfpcur);
  if (slot.mfpnxt <= slot.mfpadr) return badValue(1063, "MFPNXT", slot.mfpnxt);

  slot.access = 0;
  // The positive unit is the acceptance: from here findSlot(unit) finds the database. A later
  // failure in this routine relies on RAFOLD to free the slot.
  slot.unit = unit;
  resetCache(slot);

  int32_t machine = 0;
  if (int e = fmtRead(keyField(slot, RAF_KEY_MACHCODE), "(I4)", {{machine}})) return badField(e, "the machine code");
  // Set before the test and before RFCVER, since RFCHKW and RFCNVD decide by the slot's machine.
  slot.machine = machine;
  if (!rafMachineReadable(machine)) {
    note(RafRefusal::Foreign, machine, rafMachineName(machine));
    ierr = message(1070, "RFIOLD", RAF_UNKNOWN_INT, rafMachineName(machine));
    RFTRBK("RFIOLD");
    return;
  }
  if (version < RAF_VERSION) {
    RFCVER(version, revision, ierr);
    if (ierr != 0) {
      unreadable(RafRefusal::Unreadable);
      return refuse(ierr);
    }
  }
  ierr = 0;
}

void RFCVER(int32_t version, int32_t /*revision*/, int32_t& ierr) {
  ierr = 0;
  // Only version 0 has the directory layout that needs shifting.
  if (version >= 1) return;
  RafSlot& slot = *rafCurrentSlot();
  // The last block has no successor to take an entry from, hence the -1. With 64 entries a block,
  // 256 arrays make 4 blocks and k = 3; fewer than 128 arrays give k below 1 and nothing to move.
  const int32_t k = slot.mfpmax / RAF_ENTRIES - 1;
  if (k < 1) return;
  const int32_t unit = slot.unit < 0 ? -slot.unit : slot.unit;

  if (slot.readOnly) {
    // Converted in memory: the MFP blocks are shifted as they are read (RFSMFP). The last record
    // the conversion takes from is read once here, so that a file cut short is refused at the
    // opening as the in-place upgrade refuses it.
    std::array<int32_t, RAF_RECWORDS> probe{};
    int32_t address = static_cast<int32_t>(rafBlockRecord(slot.mfpadr, k + 1) + 1);
    int32_t status = 0;
    FFILE(unit, RAF_READ, address, WorkSpace(probe.data(), RAF_RECWORDS), RAF_RECWORDS, status);
    if (status != 0) {
      RFFSTA(status, "RFCVER", 0, RAF_READ);
      ierr = status;
      return;
    }
    // RFSMFP now replaces the last entry of each block up to k when it loads it, and the file
    // itself stays unchanged.
    slot.shiftBlocks = k;
    return;
  }

  // Everything the upgrade needs is checked before anything changes: a file of this machine,
  // writable (the unchanged key record is written back as a probe), and every block readable.
  RFCHKW(ierr);
  if (ierr != 0) return RFTRBK("RFCVER");
  int32_t address = RAF_KEYREC;
  int32_t status = 0;
  FFILE(unit, RAF_WRITE, address, ConstWorkSpace(slot.key.data(), RAF_KEYWORDS), RAF_KEYWORDS, status);
  if (status != 0) {
    RFFSTA(status, "RFCVER", 0, RAF_WRITE);
    ierr = status;
    return;
  }
  std::vector<int32_t> blocks;
  for (int32_t b = 1; b <= k + 1; ++b) {
    // The store grows block by block, so a directory size that the file cannot back up ends at the
    // first failed read instead of claiming all the memory beforehand.
    blocks.resize(static_cast<std::size_t>(b) * RAF_BLOCKWORDS);
    address = static_cast<int32_t>(rafBlockRecord(slot.mfpadr, b));
    FFILE(unit, RAF_READ, address, WorkSpace(blocks.data() + (b - 1) * RAF_BLOCKWORDS, RAF_BLOCKWORDS),
          RAF_BLOCKWORDS, status);
    if (status != 0) {
      RFFSTA(status, "RFCVER", 0, RAF_READ);
      ierr = status;
      return;
    }
  }
  // Entry 64 of block b+1 moves over entry 64 of block b, blocks in ascending order.
  for (int32_t b = 1; b <= k; ++b) {
    int32_t* blk = blocks.data() + (b - 1) * RAF_BLOCKWORDS;
    // Ascending order matters: block b takes the entry of block b+1 as it was read, before the
    // next turn overwrites it. With k = 3, blocks 1, 2 and 3 take from 2, 3 and 4, and block 4
    // keeps its own.
    std::copy_n(blk + RAF_BLOCKWORDS + RAF_BLOCKWORDS - 4, 4, blk + RAF_BLOCKWORDS - 4);
    address = static_cast<int32_t>(rafBlockRecord(slot.mfpadr, b));
    FFILE(unit, RAF_WRITE, address, ConstWorkSpace(blk, RAF_BLOCKWORDS), RAF_BLOCKWORDS, status);
    if (status != 0) {
      RFFSTA(status, "RFCVER", 0, RAF_WRITE);
      ierr = status;
      return;
    }
  }
  slot.written = true;
  std::string v(8, ' ');
  wrtext(v, "(2I4)", RAF_VERSION, RAF_REVISION);
  // Only the version and record-length columns change in the key image; RFPKEY then writes it,
  // after all the blocks are on disk.
  slot.key.replace(static_cast<std::size_t>(RAF_KEY_VERSION.col - 1), 8, v);
  wrtext(v, "(I8)", RAF_RECBYTES);
  slot.key.replace(static_cast<std::size_t>(RAF_KEY_RECLEN.col - 1), 8, v);
  RFPKEY(ierr);
  if (ierr != 0) return RFTRBK("RFCVER");
  ++rafState().writeCount;
}

void RFINEW(int32_t unit, int32_t maxarr, int32_t& ierr) {
  RafState& s = rafState();
  const int32_t index = connectedSlot(unit, "RFINEW", ierr);
  if (index == 0) return;
  RafSlot& slot = slotAt(index);
  const int64_t nblocks = rafBlockCount(maxarr);
  slot.mfpadr = RAF_KEYREC + 2;
  // The first free record follows the directory: two blocks of two records put it at mfpadr + 4,
  // which makes arealen 4.
  slot.mfpnxt = static_cast<int32_t>(slot.mfpadr + RAF_BLOCKRECS * nblocks);
  slot.mfpmax = maxarr;
  slot.mfpcur = 0;
  slot.reserved8 = 0;
  slot.reserved4 = 0;
  slot.arealen = slot.mfpnxt - slot.mfpadr;
  // RFPKEY calls RFCHKW, which looks at the machine, so it is set before the key record is
  // written.
  slot.machine = RAF_OWN_MACHINE;
  slot.access = 0;

  std::string head(176, ' ');
  // The widths add up to 176 columns: magic 1-8, version and revision 9-16, machine name 17-56,
  // machine code 57-60, three stamps 61-108, lock flags 109-116, then the directory values and the
  // record length in 169-176. A changed width shifts every field behind it and must be matched by
  // the RafKeyField columns.
  wrtext(head, "(A8,2I4,A40,I4,3A16,2I4,5I8,I4,2I8)", RAF_MAGIC, RAF_VERSION, RAF_REVISION,
         fxtext(rafMachineName(RAF_OWN_MACHINE), 40), RAF_OWN_MACHINE, slot.stamp, RAF_NEVER, RAF_NEVER, 0, 0, slot.mfpadr,
         slot.mfpmax, slot.mfpcur, slot.mfpnxt, slot.reserved8, slot.reserved4, slot.arealen, RAF_RECBYTES);
  slot.key = fxtext(head, RAF_KEYCHARS);
  slot.written = true;

  RFPKEY(ierr);
  if (ierr != 0) {
    s.current = 0;
    ierr = message(ierr, "RFINEW");
    return;
  }
  // The zeroed MFP area, written in runs of up to 64 blocks.
  constexpr int32_t RUN = 64;
  const std::vector<int32_t> zeros(static_cast<std::size_t>(RUN) * RAF_BLOCKWORDS, 0);
  int32_t address = slot.mfpadr;
  for (int64_t done = 0; done < nblocks;) {
    // 100 blocks go out as runs of 64 and 36. The loop does not move address itself: it relies on
    // FFILE leaving it at the record after the run.
    const int32_t nb = static_cast<int32_t>(std::min<int64_t>(RUN, nblocks - done));
    int32_t status = 0;
    FFILE(unit, RAF_WRITE, address, ConstWorkSpace(zeros.data(), int64_t{nb} * RAF_BLOCKWORDS), nb * RAF_BLOCKWORDS,
          status);
    if (status != 0) {
      RFFSTA(status, "RFINEW", 0, RAF_WRITE);
      // The unit is still negative on this return; RAFNEW frees the slot.
      ierr = status;
      return;
    }
    done += nb;
  }
  resetCache(slot);
  // The same value RFIOLD derives from the two zero lock flags written above.
  slot.lock = 3;
  slot.access = 0;
  slot.unit = unit;
  ++s.writeCount;
  ierr = 0;
}

void RFPKEY(int32_t& ierr) {
  RafSlot& slot = *rafCurrentSlot();
  // States 4, 5 and 6 mean that a stamp is due for reading, for writing or for both; the states 3
  // lower mean the same with the stamp already on disk.
  if (slot.access == 5 || slot.access == 6)
    slot.key.replace(static_cast<std::size_t>(RAF_KEY_WRITTEN.col - 1), 16, slot.stamp);
  if (slot.access == 4 || slot.access == 6)
    slot.key.replace(static_cast<std::size_t>(RAF_KEY_READ.col - 1), 16, slot.stamp);
  putKeyValues(slot);
  RFCHKW(ierr);
  if (ierr != 0) return;
  int32_t address = RAF_KEYREC;
  int32_t status = 0;
  FFILE(slot.unit < 0 ? -slot.unit : slot.unit, RAF_WRITE, address, ConstWorkSpace(slot.key.data(), RAF_KEYWORDS),
        RAF_KEYWORDS, status);
  if (status != 0) {
    RFFSTA(status, "RFPKEY", 0, RAF_WRITE);
    ierr = status;
    return;
  }
  slot.written = true;
  // Done only after a successful write, so after a failure the stamps stay due for the next call.
  // State 6 becomes 3.
  if (slot.access > 3) slot.access -= 3;
  ++rafState().writeCount;
  ierr = 0;
}

void RFCHKW(int32_t& ierr) {
  ierr = 0;
  const RafSlot* slot = rafCurrentSlot();
  // Machine 0 means not yet known and passes. The machine is tested before the read-only flag, so
  // a foreign file opened for reading gives 1071 and not 1024.
  if (slot != nullptr && slot->machine != 0 && slot->machine != RAF_OWN_MACHINE)
    ierr = message(1071, "RFCHKW", RAF_UNKNOWN_INT, rafMachineName(slot->machine));
  else if (slot != nullptr && slot->readOnly)
    ierr = message(1024, "RFCHKW");
}

void RFFINO(int32_t unit, int32_t& ierr) {
  RafState& s = rafState();
  // The type alone survives the reset of the current entry; RFMFPB also leaves it alone when a
  // refill fails and it zeroes the other fields.
  const int32_t type = s.entry.type;
  s.entry = RafEntry{};
  s.entry.type = type;
  // Only accepted databases are found, as their unit is positive; the test keeps unit 0 from
  // matching a free slot.
  s.current = unit > 0 ? findSlot(unit) : 0;
  ierr = s.current == 0 ? message(1022, "RFFINO") : 0;
}

void RFACST(int32_t operation) {
  // Each table is indexed by the present state. A read in state 2, written and stamped, leads to
  // 6; RFPKEY then stamps both and leaves 3. A write in state 4 also leads to 6.
  static constexpr int32_t afterRead[7] = {4, 4, 6, 6, 4, 6, 6};
  static constexpr int32_t afterWrite[7] = {5, 6, 5, 6, 6, 5, 6};
  RafSlot* slot = rafCurrentSlot();
  if (slot == nullptr || slot->access < 0 || slot->access > 6) return;
  if (operation == RAF_READ) {
    slot->access = afterRead[slot->access];
  } else if (operation == RAF_ALLOCATE || operation == RAF_WRITE) {
    slot->access = afterWrite[slot->access];
    // A read does not set this, so RAFCLS closes a database that was only read without rewriting
    // its key record.
    slot->written = true;
  }
}

void RAFOLD(int32_t unit, std::string& name, int32_t& ierr, RafAccess access) {
  ierr = 0;
  // The working copy has room for a generated name even when the caller's string is short, and
  // keeps an overlong name whole so that RFFIOP can refuse it.
  std::string work = fxtext(name, std::max<std::size_t>(MAX_NAME, name.size()));
  RFFNAM(work, unit);
  RFFIOP(work, unit, "OLD", ierr, access);
  if (ierr == 0) {
    fxassign(name, work);
    // The index is taken now because RFIOLD may turn the unit positive or clear the current slot,
    // after which the search for -unit would fail.
    const int32_t index = findSlot(-unit);
    RFIOLD(unit, ierr);
    if (ierr != 0) freeSlot(index);
  }
  if (ierr != 0) RFTRBK("RAFOLD");
}

void RAFNEW(int32_t unit, std::string& name, std::string_view status, int32_t maxarr, int32_t& ierr) {
  ierr = 0;
  std::string work = fxtext(name, std::max<std::size_t>(MAX_NAME, name.size()));
  // Only the first letter of the status counts, in either case. An empty status becomes a blank
  // and is refused with 1040 before any file is touched.
  const char c = status.empty() ? ' ' : fxupper(status[0]);
  const std::string_view st = c == 'N' ? "NEW" : c == 'U' ? "UNKNOWN" : c == 'O' ? "OLD" : "";
  if (st.empty()) {
    ierr = message(1040, "RAFNEW");
    return;
  }
  if (maxarr <= 0) {
    ierr = message(1046, "RAFNEW");
    return;
  }
  RFFNAM(work, unit);
  RFFIOP(work, unit, st, ierr);
  if (ierr == 0) {
    fxassign(name, work);
    const int32_t index = findSlot(-unit);
    RFINEW(unit, maxarr, ierr);
    if (ierr != 0) freeSlot(index);
  }
  if (ierr != 0) RFTRBK("RAFNEW");
}

void RAFUPD(int32_t unit, int32_t& ierr) {
  RFFINO(unit, ierr);
  // Each step runs only if the one before succeeded, so a failed block write leaves the key record
  // on disk as it was.
  if (ierr == 0) RFPMFP(ierr);
  if (ierr == 0) RFPKEY(ierr);
  if (ierr != 0) RFTRBK("RAFUPD");
}

void RAFCLS(int32_t unit, int32_t& ierr) {
  ierr = 0;
  RafState& s = rafState();
  const int32_t index = unit > 0 ? findSlot(unit) : 0;
  if (index == 0) {
    s.current = 0;
    // Closing a unit that holds no accepted database is not an error: ierr stays 0.
    return;
  }
  if (slotAt(index).written) {
    RAFUPD(unit, ierr);
    if (ierr != 0) {
      RFTRBK("RAFCLS");
      // After a failed update the unit stays connected and the slot keeps its dirty blocks, so the
      // call can be repeated.
      return;
    }
  }
  unitClose(unit);
  slotAt(index) = RafSlot{};
  s.current = 0;
}

void INIRAF(std::string_view status, std::string_view name, int32_t maxarr, int32_t unit, int32_t msgunit,
            int32_t libunit, int32_t& ierr) {
  const std::string_view nm = fxtrim(name);
  if (nm.empty()) {
    ierr = -1;
    MSGSTO(msgunit, -1, fxtext("*** ERROR IN INIRAF ***\nNo File name Specified", 256));
    return;
  }
  rafini(libunit);
  // RFIOLD resets the reason only when it is reached; without this, a file that could not be
  // opened would be given the reason of an earlier refusal.
  rafState().refusal = RafRefusal::None;
  int32_t r = 0;
  // Frees the unit from a database opened on it before. If that fails, nothing is opened and the
  // error is reported below.
  RAFCLS(unit, r);
  bool bookKeeping = false;
  if (r == 0) {
    std::string work(nm);
    // Anything but a status beginning with OLD in capitals goes to RAFNEW, which sets up an empty
    // directory; OLD opens for reading only.
    if (status.substr(0, 3) == "OLD") RAFOLD(unit, work, r, RafAccess::Read);
    else RAFNEW(unit, work, "U", maxarr, r);
    // Only the positive codes (the messages had no unit) get the book-keeping text; a negative
    // code, printed as an ERROR, is an opening failure.
    bookKeeping = r == 1037 || r == 1038;
  }
  if (r == 0) return;
  ierr = -1;
  if (bookKeeping) {
    MSGSTO(msgunit, -1, fxtext("*** ERROR IN INIRAF ***\nProblems with Raf Book Keeping System ", 256));
  } else {
    MSGSTO(msgunit, -102, fxtext(std::string("*** ERROR IN INIRAF ***\nError Opening raf_file   : ") + std::string(nm), 256));
    const std::string why = refusalLine(nm);
    if (!why.empty()) MSGSTO(msgunit, -102, why);
  }
}

void reportDatabaseAnswer(std::string_view answer, bool extensionAdded) {
  constexpr int32_t kScreen = 6;
  std::string a(fxtrim(answer));
  // For an answer without a nonblank character the search gives npos, and the minimum then erases
  // the whole string.
  a.erase(0, std::min(a.size(), a.find_first_not_of(' ')));
  if (a.empty()) {
    if (extensionAdded) consoleWriteRaw(kScreen, "   No database name was given\n");
    return;
  }
  constexpr std::string_view kExtension = ".raf";
  const std::string opened = extensionAdded ? a + std::string(kExtension) : a;
  std::error_code ec;
  // Prints nothing when the file is there. The error code keeps exists from throwing.
  if (std::filesystem::exists(opened, ec)) return;
  // Two mix-ups are recognised: run1 typed in full while only run1.raf exists, and run1.raf typed
  // where the extension is added, which looks for run1.raf.raf. If neither fits, nothing is
  // printed.
  if (!extensionAdded && std::filesystem::exists(a + std::string(kExtension), ec))
    consoleWriteRaw(kScreen, "   " + a + " does not exist, " + a + std::string(kExtension) +
                                 " does: give the database name with its extension\n");
  else if (extensionAdded && a.ends_with(kExtension) && std::filesystem::exists(a, ec))
    consoleWriteRaw(kScreen, "   " + opened + " does not exist, " + a +
                                 " does: give the database name without its extension " + std::string(kExtension) +
                                 "\n");
}

}  // namespace dms
