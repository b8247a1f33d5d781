// One blur pass, pixel shader 1.1 set: the same as the 2.0 set.
#include "post_blur_vs20.vs"
