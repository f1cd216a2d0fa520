! Writes frameout_golden.txt: the frame record and range block layouts as gfortran prints them,
! for the values of animexp/frameout_test.cpp.
!   gfortran -o /tmp/frameout_golden frameout_golden.f90 && /tmp/frameout_golden
program frameout_golden
  implicit none
  real(8) :: v(7), r2(2), r7(7)
  character(len=40) :: typ
  integer :: i
  v = (/ 5.0d-21, -1.0d-20, 1.0d100, 1.015625d0, -2.5d0, 1.0d-25, 123456.5d0 /)
  r2 = (/ 4.995d0, 5.0d0 /)
  r7 = (/ 1.0d100, 1.03125d0, 1.0d-50, -2.5d0, 3.0d0, 1.0d-20, 7.0d0 /)
  open(10, file='frameout_golden.txt', status='replace', form='formatted')
  ! The frame record: values below the 4-byte 1.0e-20 in magnitude set to 0 first.
  do i = 1, 7
    if (abs(v(i)) < 1.0e-20) v(i) = 0.0d0
  end do
  write(10, '(1P,6E12.5)') (v(i), i = 1, 7)
  ! The range block of one row of two values, then of one row of seven.
  typ = ' FLOAT/FLOAT'
  write(10, '(A,I8,A)') ' $DATA', 1, typ
  write(10, '(6E13.5)') (real(r2(i)), i = 1, 2)
  typ = ' '
  write(10, '(A,I8,A)') ' $DATA', 1, typ
  write(10, '(6E13.5)') (real(r7(i)), i = 1, 7)
  close(10)
end program frameout_golden
