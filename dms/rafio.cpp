#include "dms/rafio.h"

#include <limits>
#include <span>
#include <stdexcept>

#include "dms/failure.h"
#include "dms/luntab.h"
#include "dms/rafformat.h"

namespace dms {

namespace {

// Records needed for count words.
int64_t recordsOf(int32_t count) { return rafWordRecords(count); }

// One record transfer of count words at p; the platform's error number.
int transferRecord(int32_t unit, int32_t operation, int64_t record, std::byte* p, int32_t count) {
  if (operation == RAF_WRITE)
    return unitWriteRecord(unit, record, std::span<const int32_t>(reinterpret_cast<const int32_t*>(p), count));
  return unitReadRecord(unit, record, std::span<int32_t>(reinterpret_cast<int32_t*>(p), count));
}

// The checks and the transfer of FFILE on count words at p (p may be null for operation 0).
void ffile(int32_t unit, int32_t operation, int32_t& address, std::byte* p, int32_t count, int32_t& status) {
  if (count < 0) {
    status = -995;
    return;
  }
  if (count == 0) {
    status = 0;
    return;
  }
  if (operation != 0) {
    if (unit < 1 || unit > 99) {
      status = -991;
      return;
    }
    if (operation < 0 || operation > 2) {
      status = -992;
      return;
    }
  }
  const int64_t records = recordsOf(count);
  if (address <= 0 || int64_t{address} + records > std::numeric_limits<int32_t>::max()) {
    status = -993;
    return;
  }
  status = 0;
  if (operation == 0) {
    address = static_cast<int32_t>(address + records);
    return;
  }
  // Whole records move in one transfer; after a failure the records are moved one by one again,
  // which leaves the buffer, address and status of a record-by-record transfer.
  int64_t first = 0;
  const int64_t whole = count / RAF_RECWORDS;
  if (whole >= 2) {
    const std::size_t n = static_cast<std::size_t>(whole * RAF_RECWORDS);
    const int e = operation == RAF_WRITE
                      ? unitWriteRecords(unit, address, std::span<const int32_t>(reinterpret_cast<const int32_t*>(p), n))
                      : unitReadRecords(unit, address, std::span<int32_t>(reinterpret_cast<int32_t*>(p), n));
    if (e == 0) first = whole;
  }
  address = static_cast<int32_t>(address + first);
  for (int64_t j = first; j < records; ++j) {
    const int32_t n = static_cast<int32_t>(std::min<int64_t>(RAF_RECWORDS, count - j * RAF_RECWORDS));
    const int e = transferRecord(unit, operation, address, p + j * RAF_RECBYTES, n);
    address = address + 1;
    if (e != 0) {
      status = e < 0 ? e : -e;
      return;
    }
  }
}

}  // namespace

void FFIO(int32_t unit, int32_t operation, int32_t record, int32_t& status, WorkSpace buffer, int32_t count) {
  if (operation != RAF_WRITE && operation != RAF_READ) return;
  expects(count >= 0 && count <= RAF_RECWORDS, "FFIO: count within 0..128");
  status = transferRecord(unit, operation, record, buffer.bytes(1, count), count);
}

void FFILE(int32_t unit, int32_t operation, int32_t& address, WorkSpace buffer, int32_t count, int32_t& status) {
  std::byte* p = (operation == RAF_WRITE || operation == RAF_READ) && count > 0 ? buffer.bytes(1, count) : nullptr;
  ffile(unit, operation, address, p, count, status);
}

void FFILE(int32_t unit, int32_t operation, int32_t& address, ConstWorkSpace buffer, int32_t count, int32_t& status) {
  expects(operation != RAF_READ, "FFILE: no read into a read-only buffer");
  // The write path only reads the bytes.
  std::byte* p = operation == RAF_WRITE && count > 0 ? const_cast<std::byte*>(buffer.bytes(1, count)) : nullptr;
  ffile(unit, operation, address, p, count, status);
}

}  // namespace dms
