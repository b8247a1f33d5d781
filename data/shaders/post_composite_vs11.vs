// The bloom composite's quad, pixel shader 1.1 set: the same as the 2.0 set.
#include "post_composite_vs20.vs"
