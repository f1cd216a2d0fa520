#include "dms/recfmt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using dms::FmtTarget;
using dms::FmtVal;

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

struct WriteRow {
  const char* layout;
  std::vector<FmtVal> vals;
  const char* expected;  // what gfortran 12 writes for the statement in the comment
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

}  // namespace
