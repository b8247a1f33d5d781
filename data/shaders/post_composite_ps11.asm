// The bloom composite, pixel shader 1.1 set: the same as the 2.0 set.
#include "post_composite_ps20.asm"
