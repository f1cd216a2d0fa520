! Writes efields_golden.txt: the E fields of the long tables as gfortran prints them, one value a
! line: its bits (Z16.16), then 1P,E12.3, 1P,E16.8 and 0P,E16.8, each after a '|'.
! The values: zeros, decimal ties and near-ties of 4, 8 and 9 digits, values that round up to
! the next power of ten, powers of ten and their neighbours, three-digit exponents, the ends of
! the range, subnormals and random bit patterns.
!   gfortran -O0 -o /tmp/efields_golden efields_golden.f90 && /tmp/efields_golden
program efields_golden
  use, intrinsic :: iso_fortran_env, only: int64, real64
  implicit none
  integer, parameter :: u = 10
  integer :: p, i, k
  integer(int64) :: s
  real(real64) :: t, x
  integer(int64), parameter :: ties(8) = [12345_int64, 99995_int64, 123456785_int64, 999999995_int64, &
                                          1234567895_int64, 9999999995_int64, 10005_int64, 100000005_int64]
  open(u, file='efields_golden.txt', status='replace', form='formatted')
  call put(0.0_real64)
  call put(-0.0_real64)
  call put(huge(1.0_real64))
  call put(-huge(1.0_real64))
  call put(tiny(1.0_real64))
  call put(nearest(tiny(1.0_real64), -1.0_real64))
  call put(transfer(1_int64, 1.0_real64))
  call put(-transfer(1_int64, 1.0_real64))
  do p = -320, 308
    t = 10.0_real64**p
    if (t == 0.0_real64) cycle
    call put(t)
    call put(nearest(t, -1.0_real64))
    call put(nearest(t, 1.0_real64))
    call put(9.9995_real64 * t)
    call put(-9.99949999_real64 * t)
    call put(9.99999995_real64 * t)
    call put(9.999999995_real64 * t)
    call put(0.999999999_real64 * t)
  end do
  do k = 1, size(ties)
    do p = -12, 12
      x = real(ties(k), real64) * 10.0_real64**p
      call put(x)
      call put(-x)
      call put(nearest(x, 1.0_real64))
      call put(nearest(x, -1.0_real64))
    end do
    do p = 0, 5
      x = real(ties(k), real64) * 10.0_real64**p
      call put(x / 1024.0_real64)
    end do
    call put(real(ties(k) / 10_int64, real64) + 0.5_real64)
  end do
  ! Exact halves of a few digits: n + 1/2 and n/2**m.
  do i = 1, 400
    call put(real(i, real64) * 25.0_real64 + 0.5_real64)
    call put(real(i * 3 + 1, real64) / 1024.0_real64)
  end do
  ! Random bit patterns (xorshift), finite ones only, and their subnormal forms.
  s = 88172645463325252_int64
  do i = 1, 3000
    s = ieor(s, ishft(s, 13))
    s = ieor(s, ishft(s, -7))
    s = ieor(s, ishft(s, 17))
    if (ibits(s, 52, 11) /= 2047) call put(transfer(s, 1.0_real64))
    if (mod(i, 10) == 0) call put(transfer(ibits(s, 0, 52), 1.0_real64))
  end do
  close(u)
contains
  subroutine put(v)
    real(real64), intent(in) :: v
    write(u, '(Z16.16,A,1P,E12.3,A,E16.8,A,0P,E16.8)') transfer(v, 1_int64), '|', v, '|', v, '|', v
  end subroutine put
end program efields_golden
