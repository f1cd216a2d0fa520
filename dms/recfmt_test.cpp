#include "dms/recfmt.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "dms/efield_testing.h"
#include "dms/luntab.h"
#include "testsupport/testsupport.h"

namespace {

using dms::FMT_BAD_ITEM;
using dms::FMT_BAD_LAYOUT;
using dms::FMT_OVERFLOW;
using dms::FMT_WRONG_KIND;
using dms::FmtTarget;
using dms::FmtVal;
using dms::UNIT_EOF;

const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The bytes a unit receives: each record and its line end, none after a record left open.
std::string written(const std::vector<std::string>& records, bool leftOpen) {
  std::string out;
  for (size_t i = 0; i < records.size(); ++i) {
    out += records[i];
    if (i + 1 < records.size() || !leftOpen) out += '\n';
  }
  return out;
}

// Same bits (tells -0 from 0; NaN never equal).
bool sameReal(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct WriteRow {
  const char* layout;
  std::vector<FmtVal> vals;
  const char* expected;
};

// Every expected text below is gfortran 12 output of the statement quoted above its row.
const std::vector<WriteRow> kWriteRows = {
    // write(*,'(1X,A)') 'abc'
    {"(1X,A)",
     {"abc"},
     " abc\n"},
    // write(*,"('it''s',A)") 'x'
    {"('it''s',A)",
     {"x"},
     "it'sx\n"},
    // write(*,'("say ""hi""",A)') '!'
    {"(\"say \"\"hi\"\"\",A)",
     {"!"},
     "say \"hi\"!\n"},
    // write(*,"(A3,'|',A6,'|',A,'|')") 'abcdef', 'ab', 'xy'
    {"(A3,'|',A6,'|',A,'|')",
     {"abcdef", "ab", "xy"},
     "abc|    ab|xy|\n"},
    // write(*,'(A)') 'a'//achar(10)//'b'
    {"(A)",
     {"a\nb"},
     "a\nb\n"},
    // write(*,'(1X,A)')
    {"(1X,A)",
     {},
     "\n"},
    // write(*,'(1X,A,1X,A)') 'a', 'b', 'c'
    {"(1X,A,1X,A)",
     {"a", "b", "c"},
     " a b\n c\n"},
    // write(*,"(I5,'|',I5.3,'|',I5.3,'|',I3.0,'|',I2,'|',I4.2,'|',I1,'|',I1.0)") 123456, 7, -7, 0, -10, -5, 0, 0
    {"(I5,'|',I5.3,'|',I5.3,'|',I3.0,'|',I2,'|',I4.2,'|',I1,'|',I1.0)",
     {123456, 7, -7, 0, -10, -5, 0, 0},
     "*****|  007| -007|   |**| -05|0| \n"},
    // write(*,"(I12,'|',I3,'|',I3.0,'|',I2)") (-2147483647-1), 1000, 5, -1
    {"(I12,'|',I3,'|',I3.0,'|',I2)",
     {-2147483647 - 1, 1000, 5, -1},
     " -2147483648|***|  5|-1\n"},
    // write(*,'(I20)') 12345678901_8
    {"(I20)",
     {int64_t{12345678901}},
     "         12345678901\n"},
    // write(*,'(I4.2,2I2.2,I4.2,2I2.2)') 2024, 5, 7, 13, 4, 9
    {"(I4.2,2I2.2,I4.2,2I2.2)",
     {2024, 5, 7, 13, 4, 9},
     "20240507  130409\n"},
    // write(*,'(A3,I3.3,A4)') 'abc', 7, '.dat'
    {"(A3,I3.3,A4)",
     {"abc", 7, ".dat"},
     "abc007.dat\n"},
    // write(*,"(I2.2,'-',I2.2,'-',I2.2,I3.2,':',I2.2,':',I2.2)") 24, 5, 7, 13, 4, 9
    {"(I2.2,'-',I2.2,'-',I2.2,I3.2,':',I2.2,':',I2.2)",
     {24, 5, 7, 13, 4, 9},
     "24-05-07 13:04:09\n"},
    // write(*,"(F4.1,'|',F5.2,'|',F5.2,'|',F3.0,'|',F3.0,'|',F3.0)") 0.25d0, 0.125d0, 0.375d0, 2.5d0, 0.5d0, 1.5d0
    {"(F4.1,'|',F5.2,'|',F5.2,'|',F3.0,'|',F3.0,'|',F3.0)",
     {0.25, 0.125, 0.375, 2.5, 0.5, 1.5},
     " 0.2| 0.12| 0.38| 2.| 0.| 2.\n"},
    // write(*,"(F10.3,'|',F10.3,'|',F10.3)") -0d0, -0.0001d0, -0.0005d0
    {"(F10.3,'|',F10.3,'|',F10.3)",
     {-0.0, -0.0001, -0.0005},
     "    -0.000|    -0.000|    -0.001\n"},
    // write(*,"(F10.3,'|',F5.2,'|',F8.3)") 1.0005d0, 2.675d0, -12.3456d0
    {"(F10.3,'|',F5.2,'|',F8.3)",
     {1.0005, 2.675, -12.3456},
     "     1.000| 2.67| -12.346\n"},
    // write(*,"(F4.3,'|',F5.3,'|',F4.2,'|',F3.2,'|',F4.2)") 0.5d0, -0.5d0, -0.5d0, 0.999d0, 0.999d0
    {"(F4.3,'|',F5.3,'|',F4.2,'|',F3.2,'|',F4.2)",
     {0.5, -0.5, -0.5, 0.999, 0.999},
     ".500|-.500|-.50|***|1.00\n"},
    // write(*,"(F5.1,'|',F2.0,'|',F1.0,'|',F1.0,'|',F2.0)") 123456.0d0, 0.4d0, 0.4d0, 3.0d0, -0.4d0
    {"(F5.1,'|',F2.0,'|',F1.0,'|',F1.0,'|',F2.0)",
     {123456.0, 0.4, 0.4, 3.0, -0.4},
     "*****|0.|*|*|**\n"},
    // write(*,'(F40.30)') 0.1d0
    {"(F40.30)",
     {0.1},
     "        0.100000000000000005551115123126\n"},
    // write(*,"(F10.3,'|',F6.3)") 1d300, 9.9996d0
    {"(F10.3,'|',F6.3)",
     {1e300, 9.9996},
     "**********|10.000\n"},
    // write(*,"(F12.8,'|',E16.9)") 0.1, 0.1
    {"(F12.8,'|',E16.9)",
     {0.1f, 0.1f},
     "  0.10000000| 0.100000001E+00\n"},
    // write(*,'(4F10.2)') 1.005d0, -1.005d0, 1d7, -1d7
    {"(4F10.2)",
     {1.005, -1.005, 1e7, -1e7},
     "      1.00     -1.00********************\n"},
    // write(*,"(F13.4,'|',F11.3)") 123456789.12345d0, -0.0004999d0
    {"(F13.4,'|',F11.3)",
     {123456789.12345, -0.0004999},
     "*************|     -0.000\n"},
    // write(*,"(F3.1,'|',F3.1,'|',F4.1,'|',F8.1,'|',F8.1,'|',F9.1,'|',F2.1,'|',F7.1)") dn, -di, -di, di, -di, -di, dn, di
    {"(F3.1,'|',F3.1,'|',F4.1,'|',F8.1,'|',F8.1,'|',F9.1,'|',F2.1,'|',F7.1)",
     {kNan, -kInf, -kInf, kInf, -kInf, -kInf, kNan, kInf},
     "NaN|***|-Inf|Infinity|    -Inf|-Infinity|**|    Inf\n"},
    // write(*,"(E8.1,'|',E3.1,'|',E10.3,'|',1P,E12.4)") di, di, dn, -di
    {"(E8.1,'|',E3.1,'|',E10.3,'|',1P,E12.4)",
     {kInf, kInf, kNan, -kInf},
     "Infinity|Inf|       NaN|   -Infinity\n"},
    // write(*,"(E10.4,'|',E9.4,'|',E8.4,'|',E10.4)") 0.5d0, 0.5d0, 0.5d0, -0.5d0
    {"(E10.4,'|',E9.4,'|',E8.4,'|',E10.4)",
     {0.5, 0.5, 0.5, -0.5},
     "0.5000E+00|.5000E+00|********|-.5000E+00\n"},
    // write(*,"(E10.3,'|',E10.3,'|',E10.3,'|',E10.3,'|',E10.3)") 1d100, 1d-100, 1d-101, 1d99, 0.99996d99
    {"(E10.3,'|',E10.3,'|',E10.3,'|',E10.3,'|',E10.3)",
     {1e100, 1e-100, 1e-101, 1e99, 0.99996e99},
     " 0.100+101| 0.100E-99| 0.100-100| 0.100+100| 0.100+100\n"},
    // write(*,"(E12.3,'|',1P,E12.3)") 1d-308, 1d-308
    {"(E12.3,'|',1P,E12.3)",
     {1e-308, 1e-308},
     "   0.100-307|   1.000-308\n"},
    // write(*,"(E10.3,'|',E10.3,'|',E9.3)") 0.0d0, -0d0, -1.0d0
    {"(E10.3,'|',E10.3,'|',E9.3)",
     {0.0, -0.0, -1.0},
     " 0.000E+00|-0.000E+00|-.100E+01\n"},
    // write(*,"(1P,E12.4,'|',E10.3,'|',E9.3,'|',E9.3)") 12345.678d0, 0.0d0, -1.0d0, 9.9996d0
    {"(1P,E12.4,'|',E10.3,'|',E9.3,'|',E9.3)",
     {12345.678, 0.0, -1.0, 9.9996},
     "  1.2346E+04| 0.000E+00|*********|1.000E+01\n"},
    // write(*,"(E9.2,'|',E9.2,'|',1P,E9.1,'|',E8.1)") 0.125d0, 0.375d0, 0.25d0, 0.125d0
    {"(E9.2,'|',E9.2,'|',1P,E9.1,'|',E8.1)",
     {0.125, 0.375, 0.25, 0.125},
     " 0.12E+00| 0.38E+00|  2.5E-01| 1.2E-01\n"},
    // write(*,'(1P,3E12.3)') -1.5d0, 1234567.0d0, 1d-5
    {"(1P,3E12.3)",
     {-1.5, 1234567.0, 1e-5},
     "  -1.500E+00   1.235E+06   1.000E-05\n"},
    // write(*,'(5X,A,1P,E15.3,A)') 'x=', 2.5d3, ' m'
    {"(5X,A,1P,E15.3,A)",
     {"x=", 2.5e3, " m"},
     "     x=      2.500E+03 m\n"},
    // write(*,'(3E16.9)') 3.141592653589793d0, -2.718281828459045d0, 6.02214076d23
    {"(3E16.9)",
     {3.141592653589793, -2.718281828459045, 6.02214076e23},
     " 0.314159265E+01-0.271828183E+01 0.602214076E+24\n"},
    // write(*,"(1P,E12.2,'|',E7.0)") -9.995d0, 5.0d0
    {"(1P,E12.2,'|',E7.0)",
     {-9.995, 5.0},
     "   -9.99E+00| 5.E+00\n"},
    // write(*,"(1X,'a=',I3,' b=',I3)") 1
    {"(1X,'a=',I3,' b=',I3)",
     {1},
     " a=  1 b=\n"},
    // write(*,"(I3,2X,'lit',3X,I3)") 1
    {"(I3,2X,'lit',3X,I3)",
     {1},
     "  1  lit\n"},
    // write(*,"(I3,/,'x',I3)") 1
    {"(I3,/,'x',I3)",
     {1},
     "  1\nx\n"},
    // write(*,'(A,5X)') 'ab'
    {"(A,5X)",
     {"ab"},
     "ab\n"},
    // write(*,"(A,3X,'z')") 'ab'
    {"(A,3X,'z')",
     {"ab"},
     "ab   z\n"},
    // write(*,'(5X,/)')
    {"(5X,/)",
     {},
     "\n\n"},
    // write(*,"(/,/,'x',I3)") 1
    {"(/,/,'x',I3)",
     {1},
     "\n\nx  1\n"},
    // write(*,"('abc',I3,'def')")
    {"('abc',I3,'def')",
     {},
     "abc\n"},
    // write(*,'(15F10.3)') 1.0d0, 2.0d0, 3.0d0
    {"(15F10.3)",
     {1.0, 2.0, 3.0},
     "     1.000     2.000     3.000\n"},
    // write(*,'(1X,I3,(I4,I5))') 1, 2, 3, 4, 5, 6, 7
    {"(1X,I3,(I4,I5))",
     {1, 2, 3, 4, 5, 6, 7},
     "   1   2    3\n   4    5\n   6    7\n"},
    // write(*,"('hdr',2(I3))") 1, 2, 3, 4, 5
    {"('hdr',2(I3))",
     {1, 2, 3, 4, 5},
     "hdr  1  2\n  3  4\n  5\n"},
    // write(*,"(1X,2(I2,'|'),'end')") 1, 2, 3, 4, 5
    {"(1X,2(I2,'|'),'end')",
     {1, 2, 3, 4, 5},
     "  1| 2|end\n 3| 4|end\n 5|\n"},
    // write(*,"(2(1X,2(I2,',')))") 1, 2, 3, 4, 5, 6, 7, 8, 9
    {"(2(1X,2(I2,',')))",
     {1, 2, 3, 4, 5, 6, 7, 8, 9},
     "  1, 2,  3, 4,\n  5, 6,  7, 8,\n  9,\n"},
    // write(*,'(F12.4,1P,E12.4)') 1.0d0, 2.0d0, 3.0d0, 4.0d0
    {"(F12.4,1P,E12.4)",
     {1.0, 2.0, 3.0, 4.0},
     "      1.0000  2.0000E+00\n     30.0000  4.0000E+00\n"},
    // write(*,'(1P,E12.4,/,E12.4)') 1.0d0, 2.0d0, 3.0d0
    {"(1P,E12.4,/,E12.4)",
     {1.0, 2.0, 3.0},
     "  1.0000E+00\n  2.0000E+00\n  3.0000E+00\n\n"},
    // write(*,'(2I4)') 1, 2, 3, 4, 5
    {"(2I4)",
     {1, 2, 3, 4, 5},
     "   1   2\n   3   4\n   5\n"},
    // write(*,"(/,/,' * ERROR   IN ROUTINE TUBCRO - INCORRECT GEOMETRY ','DATA',/,'    CDT = ',15F10.3)") 1.5d0, 2.5d0, 3.5d0, 4.5d0, 5.5d0, 6.5d0, 7.5d0, 8.5d0, 9.5d0, 10.5d0, 11.5d0, 12.5d0, 13.5d0, 14.5d0, 15.5d0, 16.5d0, 17.5d0
    {"(/,/,' * ERROR   IN ROUTINE TUBCRO - INCORRECT GEOMETRY ','DATA',/,'    CDT = ',15F10.3)",
     {1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5, 10.5, 11.5, 12.5, 13.5, 14.5, 15.5, 16.5, 17.5},
     "\n\n * ERROR   IN ROUTINE TUBCRO - INCORRECT GEOMETRY DATA\n    CDT =      1.500     2.500     3.500     4.500     5.500     6.500     7.500     8.500     9.500    10.500    11.500    12.500    13.500    14.500    15.500\n\n\n * ERROR   IN ROUTINE TUBCRO - INCORRECT GEOMETRY DATA\n    CDT =     16.500    17.500\n"},
    // write(*,"(2(A,2('-',I1)),'!')") 'a', 1, 2, 'b', 3, 4
    {"(2(A,2('-',I1)),'!')",
     {"a", 1, 2, "b", 3, 4},
     "a-1-2b-3-4!\n"},
    // write(*,'(A,2/,A)') 'a', 'b'
    {"(A,2/,A)",
     {"a", "b"},
     "a\n\nb\n"},
    // write(*,"(' ',A,$)") 'prompt'
    {"(' ',A,$)",
     {"prompt"},
     " prompt"},
    // write(*,'(A,I5,$)') 'x'
    {"(A,I5,$)",
     {"x"},
     "x\n"},
    // write(*,"(' ',A,$)") 'a', 'b', 'c'
    {"(' ',A,$)",
     {"a", "b", "c"},
     " a b c"},
    // write(*,'()')
    {"()",
     {},
     "\n"},
    // write(*,'(1x,a,i3,1pe10.2)') 'v', 5, 0.5d0
    {"(1x,a,i3,1pe10.2)",
     {"v", 5, 0.5},
     " v  5  5.00E-01\n"},
    // write(*,'( 1X , A , I 3 )') 'v', 42
    {"( 1X , A , I 3 )",
     {"v", 42},
     " v 42\n"},
    // write(*,"(/,/,/,5X,'FILE  ',A,/,5X,'IS OPENED ON UNIT NO.',I4)") 'out.lis', 17
    {"(/,/,/,5X,'FILE  ',A,/,5X,'IS OPENED ON UNIT NO.',I4)",
     {"out.lis", 17},
     "\n\n\n     FILE  out.lis\n     IS OPENED ON UNIT NO.  17\n"},
    // write(*,"(5X,'FILE CHARACTERISTICS :',/,10X,'STATUS =',A7,/,10X,'ACCESS =',A10,/,10X,'FORM   =',A11,/,10X,'LENGTH =',I5,' WORDS/BYTES PER RECORD (SECTOR)')") 'OLD', 'SEQUENTIAL', 'FORMATTED', 128
    {"(5X,'FILE CHARACTERISTICS :',/,10X,'STATUS =',A7,/,10X,'ACCESS =',A10,/,10X,'FORM   =',A11,/,10X,'LENGTH =',I5,' WORDS/BYTES PER RECORD (SECTOR)')",
     {"OLD", "SEQUENTIAL", "FORMATTED", 128},
     "     FILE CHARACTERISTICS :\n          STATUS =    OLD\n          ACCESS =SEQUENTIAL\n          FORM   =  FORMATTED\n          LENGTH =  128 WORDS/BYTES PER RECORD (SECTOR)\n"},
    // write(*,"(5X,'(',I5,' TIMES )')") 3
    {"(5X,'(',I5,' TIMES )')",
     {3},
     "     (    3 TIMES )\n"},
    // write(*,"(A,' QUENDO ',A,' - ',A,' - Routine ',A,' - Label ',I10,':')") '', 'ERROR', '1004', 'RAFGIN', -3
    {"(A,' QUENDO ',A,' - ',A,' - Routine ',A,' - Label ',I10,':')",
     {"", "ERROR", "1004", "RAFGIN", -3},
     " QUENDO ERROR - 1004 - Routine RAFGIN - Label         -3:\n"},
    // write(*,'(1P,8E12.3,3I12)') 1.0d0, -2.0d0, 3d10, 4d-10, 0.0d0, 6.5d0, 7.25d0, -8d100, 1, -2, 3
    {"(1P,8E12.3,3I12)",
     {1.0, -2.0, 3e10, 4e-10, 0.0, 6.5, 7.25, -8e100, 1, -2, 3},
     "   1.000E+00  -2.000E+00   3.000E+10   4.000E-10   0.000E+00   6.500E+00   7.250E+00  -8.000+100           1          -2           3\n"},
    // write(*,"(6X,'PARAMETER NOT FOUND:',A,/,6X,'LEAVING GTSTRU',/,/,/)") 'NNP'
    {"(6X,'PARAMETER NOT FOUND:',A,/,6X,'LEAVING GTSTRU',/,/,/)",
     {"NNP"},
     "      PARAMETER NOT FOUND:NNP\n      LEAVING GTSTRU\n\n\n\n"},
    // write(*,'(I8,4X,1P,3E12.3)') 12, 1.5d0, -2.5d0, 1d5
    {"(I8,4X,1P,3E12.3)",
     {12, 1.5, -2.5, 1e5},
     "      12       1.500E+00  -2.500E+00   1.000E+05\n"},
    // write(*,"(A,1X,'File ',I3,' / Msg_no ',I5,':')") ' ***', 22, 1004
    {"(A,1X,'File ',I3,' / Msg_no ',I5,':')",
     {" ***", 22, 1004},
     " *** File  22 / Msg_no  1004:\n"},
    // Significant digits near rounding ties, carries and the decimal exponent's bounds:
    // write(*,"(1P,4E12.3)") 1.0625d0, 1.1875d0, 0.12345d0, 9999.5d0
    {"(1P,4E12.3)",
     {1.0625, 1.1875, 0.12345, 9999.5},
     "   1.062E+00   1.188E+00   1.235E-01   1.000E+04\n"},
    // write(*,"(1P,4E12.3)") 9998.5d0, 999.95d0, 0.99995d0, 1000.0d0
    {"(1P,4E12.3)",
     {9998.5, 999.95, 0.99995, 1000.0},
     "   9.998E+03   1.000E+03   1.000E+00   1.000E+03\n"},
    // write(*,"(4E12.4)") 1023.99d0, 1024.0d0, 0.03125d0, 2.5d-5
    {"(4E12.4)",
     {1023.99, 1024.0, 0.03125, 2.5e-5},
     "  0.1024E+04  0.1024E+04  0.3125E-01  0.2500E-04\n"},
    // write(*,"(1P,4E12.3)") 1d22, 1.2345d23, 1d-22, 1.23456d-23
    {"(1P,4E12.3)",
     {1e22, 1.2345e23, 1e-22, 1.23456e-23},
     "   1.000E+22   1.235E+23   1.000E-22   1.235E-23\n"},
    // write(*,"(1P,E23.14,E24.15,E12.3)") 2.0d0/3.0d0, 2.0d0/3.0d0, dble(0.1e0)
    {"(1P,E23.14,E24.15,E12.3)",
     {2.0 / 3.0, 2.0 / 3.0, 0.1f},
     "   6.66666666666667E-01   6.666666666666666E-01   1.000E-01\n"},
    // write(*,"(1P,3E12.3)") 1.7976931348623157d308, 2.2250738585072014d-308, 4.9406564584124654d-324
    {"(1P,3E12.3)",
     {1.7976931348623157e308, 2.2250738585072014e-308, 4.9406564584124654e-324},
     "   1.798+308   2.225-308   4.941-324\n"},
    // Positioning before a field or literal that writes nothing is still written:
    // write(*,'(1X,A)') ''
    {"(1X,A)",
     {""},
     " \n"},
    // write(*,'(2X,A,3X)') ''
    {"(2X,A,3X)",
     {""},
     "  \n"},
    // write(*,"(1X,A,'z')") ''
    {"(1X,A,'z')",
     {""},
     " z\n"},
    // write(*,"(2X,'')")
    {"(2X,'')",
     {},
     "  \n"},
    // write(*,"(3X,A3)") ''
    {"(3X,A3)",
     {""},
     "      \n"},
};

TEST(RECFMT, WritesAsGfortran) {
  for (const WriteRow& row : kWriteRows) {
    SCOPED_TRACE(row.layout);
    std::vector<std::string> records;
    bool leftOpen = true;
    EXPECT_EQ(dms::fmtRecords(row.layout, row.vals, records, leftOpen), 0);
    EXPECT_EQ(written(records, leftOpen), row.expected);
  }
}

// Where gfortran stops the program, the formatter returns an error word and never crashes.
TEST(RECFMT, RefusesWhatGfortranAborts) {
  struct Row {
    const char* name;
    const char* layout;
    std::vector<FmtVal> vals;
    int status;
    const char* expected;  // written before the error
  };
  const std::vector<Row> rows = {
      {"text for I: the record so far is written", "(1X,A,I5)", {"a", "b"}, FMT_WRONG_KIND, " a\n"},
      {"integer for F", "(F10.3)", {1}, FMT_WRONG_KIND, "\n"},
      {"real for I", "('n=',I5,'!')", {1.0}, FMT_WRONG_KIND, "n=\n"},
      {"number for A", "(A)", {2.5}, FMT_WRONG_KIND, "\n"},
      {"nothing after the bad value", "(I3,/,I3)", {1, "x", 3}, FMT_WRONG_KIND, "  1\n\n"},
      {"E with no digit to show (0P, d = 0)", "(E10.0)", {5.0}, FMT_BAD_LAYOUT, "\n"},
      {"scale factor beyond d+1", "(3P,E10.1)", {5.0}, FMT_BAD_LAYOUT, "\n"},
      {"restart group without data field", "(I5,('abc'))", {1, 2}, FMT_BAD_LAYOUT, "    1abc\n"},
      // gfortran repeats the literals and fails; the formatter writes them once.
      {"no data field: values ignored", "('abc')", {5}, 0, "abc\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<std::string> records;
    bool leftOpen = true;
    EXPECT_EQ(dms::fmtRecords(row.layout, row.vals, records, leftOpen), row.status);
    EXPECT_EQ(written(records, leftOpen), row.expected);
  }
}

TEST(RECFMT, RefusesMalformedLayouts) {
  const char* layouts[] = {
      "(I5",  "I5)",   "(I)",      "(F10)",   "(E10)",  "(F10.)",  "(A,,I5)",   "(,A)",      "(A,)",
      "('abc)", "(0I5)", "(I0)",  "(Q5)",    "(2'x')", "(-1P,E12.4)", "(F10.3.2)", "(I99999)", "(2)",
      "(A,(I3)", "(((((((((((((((((I1)))))))))))))))))",  "(1X,A))", "(E12.4000)", "(P,E12.4)",
  };
  for (const char* layout : layouts) {
    SCOPED_TRACE(layout);
    std::vector<std::string> records{"old"};
    bool leftOpen = true;
    EXPECT_EQ(dms::fmtRecords(layout, std::vector<FmtVal>{1}, records, leftOpen), FMT_BAD_LAYOUT);
    EXPECT_TRUE(records.empty());
    std::string text = "keep";
    EXPECT_EQ(dms::wrtext(text, layout, 1), FMT_BAD_LAYOUT);
    EXPECT_EQ(text, "keep");
  }
}

// Nested repeat counts of items that take no value (10**13 visits of a scale factor, of
// positioning or of an empty literal; 3 * 10**9 columns of positioning before one field) are
// refused at once by the writer and the row writer, the writer's record so far written, and by
// the reader where it visits them (3 * 10**9 columns are no more than a blank field to it, and
// the second value needs a next line); 2 * 10**6 such visits are still a layout.
TEST(RECFMT, RefusesRunawayRepeats) {
  const struct {
    const char* layout;
    const char* written;
    int readStatus;
  } rows[] = {{"(32767(32767(32767(1P))),I2)", "\n", FMT_BAD_LAYOUT},
              {"(32767(32767(32767X)),I2)", "\n", FMT_BAD_LAYOUT},
              {"(3(32767(32767X)),I2)", "\n", UNIT_EOF},
              {"(I2,32767(32767(32767(''))))", " 5\n", FMT_BAD_LAYOUT}};
  const std::vector<FmtVal> vals = {5};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.layout);
    std::vector<std::string> records;
    bool leftOpen = true;
    EXPECT_EQ(dms::fmtRecords(row.layout, vals, records, leftOpen), FMT_BAD_LAYOUT);
    EXPECT_EQ(written(records, leftOpen), row.written);
    std::string out = "x";
    EXPECT_EQ(dms::FmtRow(row.layout).append(out, vals), FMT_BAD_LAYOUT);
    EXPECT_EQ(out + "\n", "x" + std::string(row.written));
    int32_t i = -9, j = -9;
    const FmtTarget t[] = {i, j};
    EXPECT_EQ(dms::fmtRead("  1  2", row.layout, t), row.readStatus);
  }
  std::vector<std::string> records;
  bool leftOpen = true;
  EXPECT_EQ(dms::fmtRecords("(1000(1000(1P)),I2)", vals, records, leftOpen), 0);
  EXPECT_EQ(written(records, leftOpen), " 5\n");
  std::string out;
  EXPECT_EQ(dms::FmtRow("(1000(1000(1P)),I2)").append(out, vals), 0);
  EXPECT_EQ(out, " 5");
}

TEST(RECFMT, LayoutWithoutParenthesesIsTheSame) {
  std::vector<std::string> a, b;
  bool openA = false, openB = false;
  const std::vector<FmtVal> v = {"x", 5};
  EXPECT_EQ(dms::fmtRecords("1X,A,I3", v, a, openA), 0);
  EXPECT_EQ(dms::fmtRecords("(1X,A,I3)", v, b, openB), 0);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, std::vector<std::string>{" x  5"});
}

// In-memory text: blank-filled to its length; a longer record or a second one is an error that
// keeps what fits (gfortran stops with "End of record").
TEST(RECFMT, WritesIntoFixedText) {
  struct Row {
    const char* name;
    size_t len;
    const char* layout;
    std::vector<FmtVal> vals;
    int status;
    const char* expected;
  };
  const std::vector<Row> rows = {
      {"fits, blank-filled", 8, "(A,I3)", {"ab", 5}, 0, "ab  5   "},
      {"trailing X writes nothing", 4, "(A,6X)", {"a"}, 0, "a   "},
      {"date stamp", 17, "(I2.2,'-',I2.2,'-',I2.2,I3.2,':',I2.2,':',I2.2)", {24, 5, 7, 13, 4, 9}, 0,
       "24-05-07 13:04:09"},
      {"(Id.d) into 80 characters", 80, "(I3.3)", {7}, 0, "007"},
      {"too long: cut", 4, "(A)", {"abcdef"}, FMT_OVERFLOW, "abcd"},
      {"X then a value beyond the end", 4, "(A,6X,A)", {"a", "b"}, FMT_OVERFLOW, "a   "},
      {"slash: only the first record", 8, "(A,/,A)", {"ab", "cd"}, FMT_OVERFLOW, "ab      "},
      {"restart: only the first record", 4, "(I3)", {12, 34}, FMT_OVERFLOW, " 12 "},
      {"wrong kind", 6, "(I3)", {"x"}, FMT_WRONG_KIND, "      "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string text(row.len, '#');
    EXPECT_EQ(dms::fmtWriteText(text, row.layout, row.vals), row.status);
    EXPECT_EQ(text, std::string(row.expected) + std::string(row.len - std::strlen(row.expected), ' '));
  }
}

// The row writer appends the very record the general writer makes: every one-record row of the
// gfortran table, each after text already in the buffer.
TEST(FmtRow, AppendsTheGfortranRecord) {
  for (const WriteRow& row : kWriteRows) {
    const std::string expected = row.expected;
    if (expected.empty() || expected.find('\n') != expected.size() - 1) continue;  // one record only
    SCOPED_TRACE(row.layout);
    std::string out = "before|";
    EXPECT_EQ(dms::FmtRow(row.layout).append(out, row.vals), 0);
    EXPECT_EQ(out, "before|" + expected.substr(0, expected.size() - 1));
  }
}

// On random layouts and values the row writer gives the general writer's first record and its
// error word: the pieces path (plain rows) and the fall-back (slashes, $, restarts, bad layouts).
TEST(FmtRow, AgreesWithTheGeneralWriter) {
  uint32_t seed = 777;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  const char* pieces[] = {"I5",   "I3.3", "I2",    "E12.3", "1P",      "E16.8", "F8.2",  "A",    "A3",
                          "2X",   "'ab'", "0P",    "2P",    "E10.3",   "3(I2)", "2(1X,E11.4)", "/", "$",
                          "E9.2", "F5.0", "E25.15", "4E16.8", "E8.1"};
  const FmtVal pool[] = {FmtVal(1),         FmtVal(-42),      FmtVal(123456),    FmtVal(2.5),
                         FmtVal(-0.0),      FmtVal(1.0e-300), FmtVal(9.9995e4),  FmtVal(-3.25e17),
                         FmtVal(kNan),      FmtVal(-kInf),    FmtVal(0.125),     FmtVal(4.9406564584124654e-324),
                         FmtVal("text"),    FmtVal(""),       FmtVal(1234.5),    FmtVal(0.0),
                         FmtVal(99.95),     FmtVal(1e22),     FmtVal(5e-5),      FmtVal(-7.0)};
  std::vector<std::string> records;
  bool leftOpen = false;
  int compared = 0;
  for (int k = 0; k < 20000; ++k) {
    std::string layout = "(";
    for (uint32_t n = 1 + next(5); n > 0; --n) {
      layout += pieces[next(sizeof pieces / sizeof pieces[0])];
      if (n > 1) layout += ',';
    }
    layout += ')';
    std::vector<FmtVal> vals;
    for (uint32_t n = next(7); n > 0; --n) vals.push_back(pool[next(sizeof pool / sizeof pool[0])]);
    const int general = dms::fmtRecords(layout, vals, records, leftOpen);
    std::string out = "x";
    const int row = dms::FmtRow(layout).append(out, vals);
    SCOPED_TRACE(layout + " with " + std::to_string(vals.size()) + " values");
    if (records.empty()) {  // malformed
      EXPECT_EQ(row, general);
      EXPECT_EQ(out, "x");
    } else if (records.size() == 1 && !leftOpen) {
      ++compared;
      EXPECT_EQ(row, general);
      EXPECT_EQ(out, "x" + records[0]);
    } else {  // a second record or an open one: the first record, and an error past it
      EXPECT_EQ(out, "x" + records[0]);
      if (records.size() > 1) {
        EXPECT_NE(row, 0);
      }
    }
  }
  EXPECT_GT(compared, 5000);
}

// E fields against the exact decimal conversion of the standard library: every value's digits
// correctly rounded from its binary value, whichever way the formatter finds them (double
// arithmetic near most values, the exact conversion near ties and at the range's ends).
TEST(RECFMT, EFieldsRoundAsTheExactConversion) {
  // The field of 1P,Ew.d (k = 1) or Ew.d (k = 0) from the scientific text of the library.
  auto expected = [](double x, int w, int d, int k) {
    const int nsig = k == 1 ? d + 1 : d;
    char buf[64];
    char* end = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, nsig - 1).ptr;
    const std::string sci(buf, end);  // d.ddde+xx
    const std::size_t e = sci.find('e');
    std::string digits = sci.substr(0, 1) + (e > 1 ? sci.substr(2, e - 2) : "");
    int exp10 = std::stoi(sci.substr(e + 1));
    if (x == 0) exp10 = k == 1 ? 0 : -1;
    const int expo = exp10 + 1 - k;
    std::string mant = k == 1 ? digits.substr(0, 1) + "." + digits.substr(1) : "0." + digits;
    std::string ex = std::abs(expo) <= 99 ? std::string("E") + (expo < 0 ? "-" : "+") + (std::abs(expo) < 10 ? "0" : "") +
                                                std::to_string(std::abs(expo))
                                          : std::string(expo < 0 ? "-" : "+") + std::to_string(std::abs(expo));
    std::string f = (std::signbit(x) ? "-" : "") + mant + ex;
    if (static_cast<int>(f.size()) > w && k == 0) f.erase(f.find("0."), 1);
    if (static_cast<int>(f.size()) > w) return std::string(static_cast<std::size_t>(w), '*');
    return std::string(static_cast<std::size_t>(w) - f.size(), ' ') + f;
  };
  struct Field {
    int w, d, k;
  };
  const Field fields[] = {{12, 3, 1}, {16, 8, 1}, {16, 8, 0}, {12, 4, 0}, {25, 15, 1}, {10, 3, 0}, {9, 1, 1}, {24, 15, 0}};
  uint64_t seed = 99;
  std::vector<double> values = {0.0,     -0.0,   1.0,    9.9995,  9.99949999, 99.95,   0.12345, 1.0e22,
                                1.0e-22, 5e-324, 1e308,  0.5,     2.5,        1.25e-5, 123456789.0};
  for (int i = 0; i < 60000; ++i) {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    double x;
    if (i % 3 == 0) {  // any bits of a finite double
      uint64_t b = seed;
      std::memcpy(&x, &b, 8);
      if (!std::isfinite(x)) continue;
    } else if (i % 3 == 1) {  // decimal ties and near-ties of a few digits at every scale
      const double m = static_cast<double>(seed >> 44) + 0.5;
      const int p = static_cast<int>((seed >> 8) % 40) - 20;
      x = m * std::pow(10.0, p);
      if (seed & 1) x = std::nextafter(x, 0.0);
    } else {  // forces of the size the tables hold
      x = static_cast<double>(static_cast<int64_t>(seed >> 40) - (int64_t{1} << 23)) / 8.0;
    }
    values.push_back(x);
  }
  // Powers of ten and their neighbours, rounding carries into the next power (9.9995 to 4
  // digits, 9.99999995 to 8, 9.999999995 to 9), exact decimal ties at 4, 8 and 9 digits (with and
  // without a carry), the ends of the range.
  for (int p = -320; p <= 308; ++p) {
    const double t = std::pow(10.0, p);
    for (double x : {t, std::nextafter(t, 0.0), std::nextafter(t, kInf), 9.9995 * t, 9.99999995 * t,
                     9.999999995 * t, -9.9995 * t, 0.999999999 * t})
      if (std::isfinite(x)) values.push_back(x);
  }
  for (int64_t m : {int64_t{12345}, int64_t{99995}, int64_t{123456785}, int64_t{999999995}, int64_t{1234567895},
                    int64_t{9999999995}}) {
    for (int p = 0; p <= 5; ++p) {
      const double x = static_cast<double>(m) * std::pow(10.0, p);  // exact: below 2**53
      values.push_back(x);
      values.push_back(-x);
      values.push_back(x / 1024.0);  // exact, with a long decimal expansion
    }
    values.push_back(static_cast<double>(m / 10) + 0.5);  // a tie one digit after the last kept
  }
  for (double x : {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                   std::nextafter(std::numeric_limits<double>::max(), 0.0), std::numeric_limits<double>::min(),
                   std::nextafter(std::numeric_limits<double>::min(), 0.0), std::numeric_limits<double>::denorm_min(),
                   -std::numeric_limits<double>::denorm_min(), 2.2250738585072009e-308, 1.0e-310, -3.5e-320})
    values.push_back(x);
  for (int i = 0; i < 2000; ++i) {  // subnormals of any bits
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    const uint64_t b = (seed >> 12) | (seed & 1) << 63;
    double x;
    std::memcpy(&x, &b, 8);
    values.push_back(x);
  }
  int bad = 0;
  for (const Field& f : fields) {
    const std::string layout = std::string(f.k == 1 ? "(1P," : "(") + "E" + std::to_string(f.w) + "." + std::to_string(f.d) + ")";
    const dms::FmtRow row(layout);
    for (double x : values) {
      std::string out;
      const FmtVal v[] = {x};
      row.append(out, v);
      const std::string want = expected(x, f.w, f.d, f.k);
      if (out != want && ++bad <= 10) ADD_FAILURE() << layout << " of " << x << ": " << out << " not " << want;
    }
  }
  EXPECT_EQ(bad, 0);
}

// The E fields of the long tables (Trov's 1P,E12.3, corvane's E16.8 and 1P,E16.8) on millions of
// doubles of the kinds where a fast digit finder can go wrong (ties, neighbours of ties, carries
// into the next power of ten, subnormals, three-digit exponents, signed zeros), written in whole
// rows as the tables write them, against the library's exact conversion.
TEST(RECFMT, TableEFieldsMatchTheExactConversionOnMillions) {
  struct Field {
    int w, d, k, perRow;
  };
  const Field fields[] = {{12, 3, 1, 12}, {16, 8, 0, 4}, {16, 8, 1, 4}};
  constexpr int kRows = 150000;
  for (const Field& f : fields) {
    const std::string layout = std::string(f.k == 1 ? "(1P," : "(") + std::to_string(f.perRow) + "E" +
                               std::to_string(f.w) + "." + std::to_string(f.d) + ")";
    SCOPED_TRACE(layout);
    const dms::FmtRow row(layout);
    dms::efieldtesting::Sweep sweep(static_cast<uint64_t>(f.w * 100 + f.d * 10 + f.k));
    std::vector<FmtVal> vals(static_cast<size_t>(f.perRow), FmtVal(0.0));
    std::vector<double> xs(vals.size());
    std::string out;
    int bad = 0;
    for (int r = 0; r < kRows && bad < 10; ++r) {
      for (size_t i = 0; i < vals.size(); ++i) vals[i] = FmtVal(xs[i] = sweep.next());
      out.clear();
      ASSERT_EQ(row.append(out, vals), 0);
      ASSERT_EQ(out.size(), vals.size() * static_cast<size_t>(f.w));
      for (size_t i = 0; i < vals.size(); ++i) {
        const std::string want = dms::efieldtesting::referenceField(xs[i], f.w, f.d, f.k);
        if (out.compare(i * static_cast<size_t>(f.w), static_cast<size_t>(f.w), want) != 0) {
          ++bad;
          char bits[24];
          uint64_t b = 0;
          std::memcpy(&b, &xs[i], 8);
          std::snprintf(bits, sizeof bits, "%016llx", static_cast<unsigned long long>(b));
          ADD_FAILURE() << bits << ": " << out.substr(i * static_cast<size_t>(f.w), static_cast<size_t>(f.w))
                        << " not " << want;
        }
      }
    }
    EXPECT_EQ(bad, 0);
  }
}

// The same fields against gfortran's own output (testdata/efields_golden.f90 wrote
// testdata/efields_golden.txt: each value's bits, then 1P,E12.3, 1P,E16.8 and 0P,E16.8), one
// field at a time and as rows of four.
TEST(RECFMT, TableEFieldsMatchGfortran) {
  const std::string all = testsupport::readFile(testsupport::sourceDir() / "dms/testdata/efields_golden.txt");
  ASSERT_FALSE(all.empty());
  const dms::FmtRow trov("(1P,E12.3)"), corvRes("(1P,E16.8)"), corvGeo("(E16.8)");
  const dms::FmtRow trovRow("(I10,1P,4E12.3)"), resRow("(A8,1P,4E16.8)"), geoRow("(8X,4E16.8)");
  std::istringstream in(all);
  std::string line, out;
  std::vector<double> quad;
  std::string wantTrov, wantRes, wantGeo;
  int lines = 0;
  while (std::getline(in, line)) {
    ASSERT_EQ(line.size(), 16u + 1 + 12 + 1 + 16 + 1 + 16) << line;
    const uint64_t b = std::stoull(line.substr(0, 16), nullptr, 16);
    double x;
    std::memcpy(&x, &b, 8);
    const std::string t = line.substr(17, 12), r = line.substr(30, 16), g = line.substr(47, 16);
    SCOPED_TRACE(line);
    const FmtVal v[] = {x};
    out.clear();
    trov.append(out, v);
    EXPECT_EQ(out, t);
    out.clear();
    corvRes.append(out, v);
    EXPECT_EQ(out, r);
    out.clear();
    corvGeo.append(out, v);
    EXPECT_EQ(out, g);
    ++lines;
    quad.push_back(x);
    wantTrov += t;
    wantRes += r;
    wantGeo += g;
    if (quad.size() == 4) {
      const FmtVal q[] = {FmtVal(int32_t{lines}), quad[0], quad[1], quad[2], quad[3]};
      const FmtVal n[] = {FmtVal("NAME"), quad[0], quad[1], quad[2], quad[3]};
      out.clear();
      trovRow.append(out, q);
      char num[16];
      std::snprintf(num, sizeof num, "%10d", lines);
      EXPECT_EQ(out, num + wantTrov);
      out.clear();
      resRow.append(out, n);
      EXPECT_EQ(out, "    NAME" + wantRes);
      out.clear();
      geoRow.append(out, std::span<const FmtVal>(q + 1, 4));
      EXPECT_EQ(out, "        " + wantGeo);
      quad.clear();
      wantTrov.clear();
      wantRes.clear();
      wantGeo.clear();
    }
  }
  EXPECT_GT(lines, 9000);
}

struct ListWriteRow {
  std::vector<FmtVal> vals;
  const char* expected;
};

TEST(RECFMT, FreeFormWritesAsGfortran) {
  // gfortran 12 list-directed output of the statement quoted above each row (one record).
  const std::vector<ListWriteRow> rows = {
      // write(*,*) 5
      {{5},
       "           5"},
      // write(*,*) (-2147483647-1)
      {{-2147483647 - 1},
       " -2147483648"},
      // write(*,*) 5, 6
      {{5, 6},
       "           5           6"},
      // write(*,*) 'abc', 5, 'def'
      {{"abc", 5, "def"},
       " abc           5 def"},
      // write(*,*) 'abc', 'def'
      {{"abc", "def"},
       " abcdef"},
      // write(*,*) 1.0d0, 2.0d0
      {{1.0, 2.0},
       "   1.0000000000000000        2.0000000000000000     "},
      // write(*,*) 1.0d0, 'x', 3
      {{1.0, "x", 3},
       "   1.0000000000000000      x           3"},
      // write(*,*) 1.0, 2.5e-3, 1e10, 123456789.0, 1e-20, 0.1, 0.0, -0.0
      {{1.0f, 2.5e-3f, 1e10f, 123456789.0f, 1e-20f, 0.1f, 0.0f, -0.0f},
       "   1.00000000       2.49999994E-03   1.00000000E+10   123456792.       9.99999968E-21  0.100000001       0.00000000      -0.00000000    "},
      // write(*,*) 1.0d0, 1d10, 1d16, 1d17, 1d20, 0.1d0, 0.09d0, 1d-100, -1d300, 0.0d0, 123.456d0
      {{1.0, 1e10, 1e16, 1e17, 1e20, 0.1, 0.09, 1e-100, -1e300, 0.0, 123.456},
       "   1.0000000000000000        10000000000.000000        10000000000000000.        1.0000000000000000E+017   1.0000000000000000E+020  0.10000000000000001        8.9999999999999997E-002   1.0000000000000000E-100  -1.0000000000000001E+300   0.0000000000000000        123.45600000000000     "},
      // write(*,*) -0d0, 0.099999999999999992d0, 99999999999999984.0d0, 1d15/3, tiny(1d0)/4
      {{-0.0, 0.099999999999999992, 99999999999999984.0, 1e15 / 3, 2.2250738585072014e-308 / 4},
       "  -0.0000000000000000        9.9999999999999992E-002   99999999999999984.        333333333333333.31        5.5626846462680035E-309"},
      // write(*,*) 'a', 1.5, 'b'
      {{"a", 1.5f, "b"},
       " a   1.50000000     b"},
      // write(*,*) dn, di, -di
      {{kNan, kInf, -kInf},
       "                       NaN                  Infinity                 -Infinity"},
      // write(*,*) real(dn,4), real(di,4), -real(di,4)
      {{static_cast<float>(kNan), static_cast<float>(kInf), -static_cast<float>(kInf)},
       "              NaN         Infinity        -Infinity"},
      // write(*,*) 12345678901_8, -12345678901_8
      {{int64_t{12345678901}, int64_t{-12345678901}},
       "          12345678901         -12345678901"},
      // write(*,*) 
      {{},
       ""},
      // write(*,*) 'Hat-profile NOT IMPLEMENTED for 2-way stiffened !!'
      {{"Hat-profile NOT IMPLEMENTED for 2-way stiffened !!"},
       " Hat-profile NOT IMPLEMENTED for 2-way stiffened !!"},
      // write(*,*) 3.0/7
      {{3.0f / 7},
       "  0.428571433    "},
  };
  for (const ListWriteRow& row : rows) {
    SCOPED_TRACE(row.expected);
    std::string rec = "old";
    dms::listFormat(row.vals, rec);
    EXPECT_EQ(rec, row.expected);
  }
}

// Fixed-field reading. Expected values and statuses from gfortran 12 "read(line, layout,
// iostat=ios)", except the rows marked deliberate: fields without a mantissa digit, overflow,
// Infinity, NaN and other letters are refused where gfortran takes them.
TEST(RECFMT, ReadsFields) {
  struct IntRow {
    const char* line;
    const char* layout;
    bool blankZero;
    int status;
    int32_t value;  // -9 unchanged
  };
  const std::vector<IntRow> ints = {
      {"  1 2", "(I5)", false, 0, 12},   // blanks ignored
      {"  1 2", "(I5)", true, 0, 102},   // blank "zero" (gfortran BZ)
      {"    +", "(I5)", false, FMT_BAD_ITEM, -9},
      {"    -", "(I5)", false, FMT_BAD_ITEM, -9},
      {"     ", "(I5)", false, 0, 0},
      {" 1.5 ", "(I5)", false, FMT_BAD_ITEM, -9},
      {"2147483648", "(I10)", false, FMT_BAD_ITEM, -9},
      {"-2147483648", "(I11)", false, 0, -2147483647 - 1},
      {"-2147483648", "(I10)", false, 0, -214748364},  // the field is 10 characters
      {"+-1", "(I3)", false, FMT_BAD_ITEM, -9},
      {"1-", "(I3)", false, FMT_BAD_ITEM, -9},
      {"abc", "(I3)", false, FMT_BAD_ITEM, -9},
      {"12", "(I5)", false, 0, 12},  // a short line is blank-padded
      {"xx  42", "(2X,I4)", false, 0, 42},
  };
  for (const IntRow& row : ints) {
    SCOPED_TRACE(std::string(row.layout) + " [" + row.line + "]");
    int32_t v = -9;
    const FmtTarget t[] = {v};
    EXPECT_EQ(dms::fmtRead(row.line, row.layout, t, row.blankZero), row.status);
    EXPECT_EQ(v, row.value);
  }

  struct RealRow {
    const char* line;
    const char* layout;
    bool blankZero;
    int status;
    double value;  // -99 unchanged
  };
  const std::vector<RealRow> reals = {
      {"12345", "(F5.2)", false, 0, 1.23450000000000003E+02},  // implied decimal point
      {"  1.5", "(F5.2)", false, 0, 1.5},
      {"  1E2", "(F5.2)", false, 0, 1.0},
      {"1.5D3", "(F5.2)", false, 0, 1500.0},
      {"1.5-3", "(F5.2)", false, 0, 1.50000000000000003E-03},
      {"1.5+3", "(F5.2)", false, 0, 1500.0},
      {"  12 ", "(F5.2)", false, 0, 1.19999999999999996E-01},
      {"  12 ", "(F5.2)", true, 0, 1.19999999999999996E+00},
      {"1e-400", "(F6.0)", false, 0, 0.0},
      {"1.5E ", "(F5.0)", false, FMT_BAD_ITEM, -99},
      {" 1.5e", "(F5.0)", false, FMT_BAD_ITEM, -99},
      {"1.2.3", "(F5.0)", false, FMT_BAD_ITEM, -99},
      {"1.5E+", "(F5.2)", false, FMT_BAD_ITEM, -99},
      {"-0   ", "(F5.2)", false, 0, -0.0},
      {" 1 5 ", "(F5.2)", false, 0, 1.49999999999999994E-01},
      {".5e+1", "(F5.2)", false, 0, 5.0},
      {"  1.5", "(2PF5.2)", false, 0, 1.49999999999999994E-02},
      {"  150", "(2PF5.2)", false, 0, 1.49999999999999994E-02},
      {"  1234e1 ", "(E9.2)", false, 0, 1.23400000000000006E+02},
      {"1.5e3", "(E5.2)", false, 0, 1500.0},
      {"1d+03", "(F5.2)", false, 0, 10.0},
      {"     ", "(F5.2)", false, 0, 0.0},
      {"1e400", "(F5.0)", false, FMT_BAD_ITEM, -99},     // deliberate (gfortran: Infinity)
      {"  .  ", "(F5.0)", false, FMT_BAD_ITEM, -99},     // deliberate (gfortran: 0)
      {"  -  ", "(F5.0)", false, FMT_BAD_ITEM, -99},     // deliberate (gfortran: 0)
      {"  E2 ", "(F5.0)", false, FMT_BAD_ITEM, -99},     // deliberate (gfortran: 0)
      {"Infinity", "(F8.0)", false, FMT_BAD_ITEM, -99},  // deliberate
      {"  NaN", "(F5.0)", false, FMT_BAD_ITEM, -99},     // deliberate
      {"1.5q3", "(F5.2)", false, FMT_BAD_ITEM, -99},     // deliberate (gfortran: 1500)
  };
  for (const RealRow& row : reals) {
    SCOPED_TRACE(std::string(row.layout) + " [" + row.line + "]");
    double v = -99;
    const FmtTarget t[] = {v};
    EXPECT_EQ(dms::fmtRead(row.line, row.layout, t, row.blankZero), row.status);
    EXPECT_TRUE(sameReal(v, row.value)) << v;
  }
}

TEST(RECFMT, ReadsSeveralFieldsAndTexts) {
  {  // read(l,'(2I4)') i, j
    int32_t i = -9, j = -9;
    const FmtTarget t[] = {i, j};
    EXPECT_EQ(dms::fmtRead("  12  34", "(2I4)", t), 0);
    EXPECT_EQ(i, 12);
    EXPECT_EQ(j, 34);
  }
  {  // a bad second field: the first keeps its new value (gfortran: ios 5010, i = 1)
    int32_t i = -9, j = -9;
    const FmtTarget t[] = {i, j};
    EXPECT_EQ(dms::fmtRead("  1 x ", "(2I3)", t), FMT_BAD_ITEM);
    EXPECT_EQ(i, 1);
    EXPECT_EQ(j, -9);
  }
  {  // a 4-byte real is rounded once, from the decimal text
    float y = -9;
    const FmtTarget t[] = {y};
    EXPECT_EQ(dms::fmtRead("0.1", "(F10.0)", t), 0);
    EXPECT_EQ(y, 0.1f);
  }
  // Texts into a 4-character variable from "abcdefghijkl" (gfortran).
  struct TextRow {
    const char* layout;
    const char* expected;
  };
  const TextRow texts[] = {{"(A)", "abcd"}, {"(A2)", "ab  "}, {"(A6)", "cdef"}, {"(2X,A3)", "cde "}};
  for (const TextRow& row : texts) {
    SCOPED_TRACE(row.layout);
    std::string s = "----";
    const FmtTarget t[] = {s};
    EXPECT_EQ(dms::fmtRead("abcdefghijkl", row.layout, t), 0);
    EXPECT_EQ(s, row.expected);
  }
  {  // (A) of a short line pads the text
    std::string s(6, '-');
    const FmtTarget t[] = {s};
    EXPECT_EQ(dms::fmtRead("ab", "(A)", t), 0);
    EXPECT_EQ(s, "ab    ");
  }
}

TEST(RECFMT, RefusesReadsTheLineCannotServe) {
  int32_t i = -9, j = -9;
  double x = -9;
  std::string s = "----";
  const FmtTarget ij[] = {i, j};
  const FmtTarget xi[] = {x};
  const FmtTarget ii[] = {i};
  const FmtTarget si[] = {s};
  EXPECT_EQ(dms::fmtRead("  1  2", "(I3)", ij), UNIT_EOF);  // the second value is on a next line
  EXPECT_EQ(i, 1);
  EXPECT_EQ(dms::fmtRead("  3  4", "(I3,/,I3)", ij), UNIT_EOF);
  EXPECT_EQ(i, 3);
  EXPECT_EQ(dms::fmtRead("5", "(I5)", xi), FMT_WRONG_KIND);
  EXPECT_EQ(dms::fmtRead("5", "(A)", ii), FMT_WRONG_KIND);
  EXPECT_EQ(dms::fmtRead("5", "(F5.0)", si), FMT_WRONG_KIND);
  EXPECT_EQ(dms::fmtRead("5", "('x',I5)", ii), FMT_BAD_LAYOUT);
  EXPECT_EQ(dms::fmtRead("5", "(I5", ii), FMT_BAD_LAYOUT);
  EXPECT_EQ(x, -9);
  EXPECT_EQ(s, "----");
}

// Free-form reading of three integers, reals or 4-character texts. Statuses and values from
// gfortran 12 "read(line, *, iostat=ios) a" (5010 is FMT_BAD_ITEM, -1 UNIT_EOF), except the rows
// marked deliberate.
TEST(RECFMT, FreeFormReads) {
  struct IntRow {
    const char* line;
    int status;
    int32_t a[3];  // -9 unchanged
  };
  const std::vector<IntRow> ints = {
      {"1 2 3", 0, {1, 2, 3}},
      {"1,2,3", 0, {1, 2, 3}},
      {" 1 , 2 , 3 ", 0, {1, 2, 3}},
      {"1\t2\t3", 0, {1, 2, 3}},
      {"1,,3", 0, {1, -9, 3}},
      {"1 , , 3", 0, {1, -9, 3}},
      {",,,", 0, {-9, -9, -9}},
      {",2", UNIT_EOF, {-9, 2, -9}},
      {"1 2", UNIT_EOF, {1, 2, -9}},
      {"1,2,", UNIT_EOF, {1, 2, -9}},
      {"", UNIT_EOF, {-9, -9, -9}},
      {"1 / 5", 0, {1, -9, -9}},
      {"1,/", 0, {1, -9, -9}},
      {"1 2 3/", 0, {1, 2, 3}},
      {"1,2,3,4", 0, {1, 2, 3}},
      {"2*7", UNIT_EOF, {7, 7, -9}},
      {"2*,9", 0, {-9, -9, 9}},
      {"2* 9", 0, {-9, -9, 9}},
      {"+5 2 3", 0, {5, 2, 3}},
      {"-2147483648 2 3", 0, {-2147483647 - 1, 2, 3}},
      {"2147483648 2 3", FMT_BAD_ITEM, {-9, -9, -9}},
      {"1.5 2 3", FMT_BAD_ITEM, {-9, -9, -9}},
      {"1e3 2 3", FMT_BAD_ITEM, {-9, -9, -9}},
      {"abc 2 3", FMT_BAD_ITEM, {-9, -9, -9}},
      {"0*5 2 3", FMT_BAD_ITEM, {-9, -9, -9}},
      {"'a' 2 3", FMT_BAD_ITEM, {-9, -9, -9}},
      {"1 2 x", FMT_BAD_ITEM, {1, 2, -9}},
      {"1;2;3", FMT_BAD_ITEM, {-9, -9, -9}},  // deliberate: gfortran takes ';' as a separator
  };
  for (const IntRow& row : ints) {
    SCOPED_TRACE(row.line);
    int32_t a[3] = {-9, -9, -9};
    const FmtTarget t[] = {a[0], a[1], a[2]};
    EXPECT_EQ(dms::listRead(row.line, t), row.status);
    EXPECT_EQ(a[0], row.a[0]);
    EXPECT_EQ(a[1], row.a[1]);
    EXPECT_EQ(a[2], row.a[2]);
  }

  struct RealRow {
    const char* line;
    int status;
    double a[3];  // -9 unchanged
  };
  const std::vector<RealRow> reals = {
      {"1.5-3 2 3", 0, {1.50000000000000003E-03, 2, 3}},
      {"1.5d3 2e1 3E-1", 0, {1500, 20, 2.99999999999999989E-01}},
      {"1+5 2 3", 0, {1.0e5, 2, 3}},
      {".5 5. 3", 0, {0.5, 5, 3}},
      {"+.5e+2 2 3", 0, {50, 2, 3}},
      {"3*0.1", 0, {1.00000000000000006E-01, 1.00000000000000006E-01, 1.00000000000000006E-01}},
      {"1e-400 2 3", 0, {0, 2, 3}},
      {"- 2 3", FMT_BAD_ITEM, {-9, -9, -9}},
      {"1.5E 2 3", FMT_BAD_ITEM, {-9, -9, -9}},
      {"-1.5.2 2 3", FMT_BAD_ITEM, {-9, -9, -9}},
      {"1.5x 2 3", FMT_BAD_ITEM, {-9, -9, -9}},
      {"1 2.5 -", FMT_BAD_ITEM, {1, 2.5, -9}},
      {". 2 3", FMT_BAD_ITEM, {-9, -9, -9}},          // deliberate: gfortran stores 0 first
      {"Infinity 2 3", FMT_BAD_ITEM, {-9, -9, -9}},   // deliberate
      {"NaN 2 3", FMT_BAD_ITEM, {-9, -9, -9}},        // deliberate
      {"1e400 2 3", FMT_BAD_ITEM, {-9, -9, -9}},      // deliberate (gfortran: Infinity)
  };
  for (const RealRow& row : reals) {
    SCOPED_TRACE(row.line);
    double a[3] = {-9, -9, -9};
    const FmtTarget t[] = {a[0], a[1], a[2]};
    EXPECT_EQ(dms::listRead(row.line, t), row.status);
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(sameReal(a[k], row.a[k])) << k << ": " << a[k];
  }

  struct TextRow {
    const char* line;
    int status;
    const char* a[3];
  };
  const std::vector<TextRow> texts = {
      {"'it''s' abc,def", 0, {"it's", "abc ", "def "}},
      {"\"q x\" abcdefgh ij", 0, {"q x ", "abcd", "ij  "}},
      {"a/b c d", 0, {"a   ", "----", "----"}},
      {"'' x y", 0, {"    ", "x   ", "y   "}},
      {"2*ab x", 0, {"ab  ", "ab  ", "x   "}},
      {"ab,\"c d\"", UNIT_EOF, {"ab  ", "c d ", "----"}},
  };
  for (const TextRow& row : texts) {
    SCOPED_TRACE(row.line);
    std::string a[3] = {"----", "----", "----"};
    const FmtTarget t[] = {a[0], a[1], a[2]};
    EXPECT_EQ(dms::listRead(row.line, t), row.status);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(a[k], row.a[k]);
  }
}

// Random layouts, values and lines: any result word, never a crash or an out-of-bounds access.
TEST(RECFMT, SurvivesRandomInput) {
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  const std::string layoutChars = "()',/$12AIFEXP.  ";
  const std::string lineChars = " 0123456789+-.eEdD,/*'\"abx\t";
  const FmtVal pool[] = {FmtVal(1), FmtVal(-2.5), FmtVal("ab"), FmtVal(kNan)};
  std::vector<std::string> records;
  bool leftOpen = false;
  for (int k = 0; k < 20000; ++k) {
    std::string layout, line;
    for (uint32_t n = next(16); n > 0; --n) layout += layoutChars[next(static_cast<uint32_t>(layoutChars.size()))];
    for (uint32_t n = next(16); n > 0; --n) line += lineChars[next(static_cast<uint32_t>(lineChars.size()))];
    std::vector<FmtVal> vals;
    for (uint32_t n = next(5); n > 0; --n) vals.push_back(pool[next(4)]);
    dms::fmtRecords(layout, vals, records, leftOpen);
    std::string text(next(8), ' ');
    dms::fmtWriteText(text, layout, vals);
    int32_t i = 0;
    double x = 0;
    float y = 0;
    std::string s(3, ' ');
    const FmtTarget t[] = {i, x, y, s};
    dms::fmtRead(line, layout, t, next(2) == 1);
    dms::listRead(line, t);
  }
}

// Through the unit table: records, open lines, the keyboard and a blank "zero" file.
class RecfmtUnits : public ::testing::Test {
 protected:
  void SetUp() override {
    dms::unitReset();
    dms::consoleRedirect(&in, &out, &err);
  }
  void TearDown() override { dms::unitReset(); }
  std::string screen() {
    dms::unitFlushAll();
    return out.str();
  }
  std::istringstream in;
  std::ostringstream out, err;
  testsupport::ScratchDir dir;
};

TEST_F(RecfmtUnits, WritesRecordsAndOpenLines) {
  EXPECT_EQ(dms::wrfmt(6, "(' ',A,$)", "Name?"), 0);
  EXPECT_EQ(dms::wrfmt(6, "(A)", " x"), 0);
  EXPECT_EQ(dms::wrfmt(6, "(2I4)", 1, 2, 3), 0);
  EXPECT_EQ(dms::wrfmt(6, "(A)", "a\nb"), 0);
  dms::wrlist(6, "v", 5);
  EXPECT_EQ(dms::wrfmt(6, "(1X,A,I5)", "bad", "kind"), FMT_WRONG_KIND);
  EXPECT_EQ(screen(), " Name? x\n   1   2\n   3\na\nb\n v           5\n bad\n");
}

TEST_F(RecfmtUnits, WritesToFortFiles) {
  EXPECT_EQ(dms::wrfmt(23, "(/,2X,'*** ERROR IN ',A,' ***')", "RAFGIN"), 0);
  dms::unitCloseAll();
  EXPECT_EQ(testsupport::readFile("fort.23"), "\n  *** ERROR IN RAFGIN ***\n");
}

TEST_F(RecfmtUnits, ReadsTheKeyboard) {
  in.str("3 4.5\n7\n");
  int32_t n = -9;
  double x = -9;
  const FmtTarget t[] = {n, x};
  dms::wrfmt(6, "(' ',A,$)", "Give n, x:");
  EXPECT_EQ(dms::listReadUnit(5, t), 0);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(x, 4.5);
  EXPECT_EQ(dms::listReadUnit(5, t), UNIT_EOF);  // one value on the line
  EXPECT_EQ(n, 7);
  EXPECT_EQ(x, 4.5);
  EXPECT_EQ(dms::listReadUnit(5, t), UNIT_EOF);  // end of input
  EXPECT_EQ(n, 7);
  EXPECT_EQ(screen(), " Give n, x:");
}

TEST_F(RecfmtUnits, ReadsFieldsFromFiles) {
  testsupport::writeFile("data.txt", "  1 2\n  3\n 4 5\n");
  dms::UnitOpenSpec spec;
  spec.name = "data.txt";
  spec.status = "OLD";
  spec.blank = "ZERO";
  ASSERT_EQ(dms::unitOpen(30, spec), 0);
  int32_t i = -9, j = -9;
  const FmtTarget ij[] = {i, j};
  EXPECT_EQ(dms::fmtReadUnit(30, "(I5,/,I3)", ij), 0);  // the slash goes on to the next line
  EXPECT_EQ(i, 102);
  EXPECT_EQ(j, 3);
  // Restarting the layout takes the next line, here the end of the file.
  EXPECT_EQ(dms::fmtReadUnit(30, "(I2)", ij), UNIT_EOF);
  EXPECT_EQ(i, 4);
  EXPECT_EQ(j, 3);
  EXPECT_EQ(dms::fmtReadUnit(30, "(I2)", ij), UNIT_EOF);
}

}  // namespace
