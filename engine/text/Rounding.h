// Rounding to the nearest whole number with halves going to the even neighbour
// (banker's rounding): 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -2.5 -> -2. This is how the
// game rounds currency drops and bonuses; text formatting rounds differently
// (halves away from zero, see Format.h). Independent of the FPU rounding mode.
#pragma once

namespace engine {

double RoundHalfToEven(double value);
float RoundHalfToEven(float value);

}  // namespace engine
