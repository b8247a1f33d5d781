// The terrain's light when the vertex stage computes it (CALCULATE_LANDSCAPE_LIGHT): a quarter of
// the ambient colour and three quarters of the diffuse colour by the sun's angle. LightDir is
// the direction the light travels.
uniform vec3 LightDir = vec3(0.0, -1.0, 0.0);
uniform vec3 cDiffuse = vec3(1.0, 1.0, 1.0);
uniform vec3 cAmbient = vec3(1.0, 1.0, 1.0);

vec4 VertexLight(vec3 normal)
{
    return vec4(cAmbient * 0.25 + cDiffuse * 0.75 * max(0.0, dot(normal, -LightDir)), 1.0);
}
