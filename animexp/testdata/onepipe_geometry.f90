! Writes onepipe_geometry.txt: the geometry frame of the MOVIE file for the one-pipe model (a pipe
! from (0, 0, 0) to (1, 0, 0), radius 0.5, mesh parameters 2 and 8): the ring mesh of two pieces of
! two rings of 8 points (rings at x = 0, 0.5, 0.5, 1; point l of a ring at the angle
! (l - 1) 6.28318 / 8, summed point by point, at (x, r cos t, r sin t) as the pipe's axes are the
! global ones), one quadrilateral (j, l), (j, l + 1), (j + 1, l + 1), (j + 1, l) a ring pair of a
! piece, one display part of all 16 polygons.
!   gfortran -o /tmp/onepipe_geometry onepipe_geometry.f90 && /tmp/onepipe_geometry
program onepipe_geometry
  implicit none
  integer, parameter :: m = 8
  real(8) :: a, t, xs(4), x, y, z
  integer :: ring, l, piece, j, n(4), base
  xs = (/ 0.0d0, 0.5d0, 0.5d0, 1.0d0 /)
  a = 6.28318d0 / m
  open(10, file='onepipe_geometry.txt', status='replace', form='formatted')
  write(10, '(4I8)') 1, 32, 16, 64
  write(10, '(2I8)') 1, 16
  do ring = 1, 4
    t = 0.0d0
    do l = 1, m
      x = xs(ring)
      y = 0.5d0 * cos(t)
      z = 0.5d0 * sin(t)
      write(10, '(3E12.5)') real(x, 4), real(y, 4), real(z, 4)
      t = t + a
    end do
  end do
  do piece = 1, 2
    base = (piece - 1) * 2 * m
    j = 1
    do l = 1, m
      n(1) = base + (j - 1) * m + l
      n(2) = base + (j - 1) * m + mod(l, m) + 1
      n(3) = base + j * m + mod(l, m) + 1
      n(4) = base + j * m + l
      write(10, '(10I8)') n(4), n(3), n(2), -n(1)
    end do
  end do
  close(10)
end program onepipe_geometry
