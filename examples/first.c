/*
 * Halves four samples in place and prints their energy, 7.5.
 */
#include <stdio.h>
#include <vek.h>

int main(void) {
  float signal[4] = {1, 2, 3, 4};
  veksbMpy1(0.5f, signal, 4);
  printf("energy: %g\n", veksDotProd(signal, signal, 4));
  return vekGetErrStatus() != VEK_STATUS_NO_ERROR;
}
