// The pool of parameters that effects created with it share (same-named shared parameters hold
// one value). Effects join it when they are created; until then it holds no parameters.
#pragma once
#include "platform/d3d9gl/D3D9Interfaces.h"

class ID3DXEffectPool : public IUnknownD3D {};

// A new, empty pool with one reference; fails when the adapter profile injects a failure.
HRESULT D3DXCreateEffectPool(ID3DXEffectPool** pool);
