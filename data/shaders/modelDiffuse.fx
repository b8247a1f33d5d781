// The diffuse model material: the diffuse map lit by the ambient colour and the sun (modelLit.fxh).
#include "modelLit.fxh"
