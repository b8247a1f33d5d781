// The old film for devices whose non-power-of-two textures cannot be read off their grid: the
// same without the jitter lookup (the scroll constant is 0 there).
#define FILM_WITHOUT_JITTER
#include "post_film_ps11.asm"
