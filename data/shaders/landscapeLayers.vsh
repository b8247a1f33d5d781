// The land-type layers of the terrain's full-detail vertex stages. The pass uploads a one-hot
// table from c40: row j (the land-type slot j of the cell) is four floats, 1 at the stage of the
// layer that draws slot j in this draw and 0 elsewhere, so a vertex picks its layer weights by
// its slot. fadeData = (fade start, fade length, fade value): the layers blend toward the fade
// value at the edge of the full-detail radius, so that the far terrain continues the picture.
layout(location = 40) uniform vec4 c40[216];
uniform vec4 fadeData = vec4(0.0, 128.0, 0.5, 0.0);
uniform vec3 viewPos = vec3(0.0, 0.0, 0.0);

// The slot is stored sign-extended from 8 bits: -1 is no slot, -128..-2 are slots 128..254.
int LandTypeSlot()
{
    const int slot = in_TEXCOORD0.y;
    return slot < -1 ? slot + 256 : slot;
}

vec4 LayerRow(int index)
{
    return index >= 0 && index < c40.length() ? c40[index] : vec4(0.0);
}

// Weights of four layers (row j at c40[j]).
vec4 LayerWeights4(int slot)
{
    return slot < 0 ? vec4(0.0) : LayerRow(slot);
}

// 0 near the camera, 1 from one fade length beyond the fade start on. The layer passes fade with
// the fog as well (DetailFade): the lighting pass, fogged, doubles what the layers leave, so
// fogged layers at 0.5 (the first pass) and 0 (the passes added to it) let the fog colour
// through. The combined pass is fogged as a whole and fades by the radius only.
float DetailRadiusFade(vec3 position)
{
    return clamp((distance(position.xz, viewPos.xz) - fadeData.x) / max(fadeData.y, 1.0), 0.0, 1.0);
}

float DetailFade(vec3 position, float depth)
{
    return max(DetailRadiusFade(position), 1.0 - TerrainFog(position, depth));
}

// A land-type texture repeats every 32 units.
vec2 DetailCoord(vec3 position)
{
    return position.xz / 32.0;
}
