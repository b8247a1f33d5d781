// The shadow-map receiver of the terrain's vertex stages: the position in each split's map
// (shadowmapMat0..2, world to texture coordinates) and, for ShadowMapLit of
// landscapeShadowMap.psh, the depth along the view (viewPlane = view direction and
// -direction . eye), the shadow's weight (1, fading to 0 over smParams.y from smParams.x on) and
// the ends of the first two splits (smParams.z and w).
uniform mat4 shadowmapMat0;
uniform mat4 shadowmapMat1;
uniform mat4 shadowmapMat2;
uniform vec4 viewPlane;
uniform vec4 smParams;

struct ShadowMapCoords {
    vec4 split0, split1, split2;
    vec4 depth;
};

ShadowMapCoords ShadowMapCoordsOf(vec3 position)
{
    ShadowMapCoords c;
    c.split0 = vec4(position, 1.0) * shadowmapMat0;
    c.split1 = vec4(position, 1.0) * shadowmapMat1;
    c.split2 = vec4(position, 1.0) * shadowmapMat2;
    const float viewDepth = dot(viewPlane.xyz, position) + viewPlane.w;
    const float weight = 1.0 - clamp((viewDepth - smParams.x) / max(smParams.y, 1e-6), 0.0, 1.0);
    c.depth = vec4(viewDepth, weight, smParams.z, smParams.w);
    return c;
}
