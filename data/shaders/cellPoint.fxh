// A landscape cell vertex in world space (cellVertex.fxh), included inside a vertex stage.
struct CellPoint {
    vec3 position;
    vec3 normal;
    vec2 diffuseUv;
};

CellPoint DecodeCellPoint(vec4 position, ivec4 words)
{
    CellPoint p;
    const vec2 steps = vec2(float(words.x / 128), float(words.x % 128));
    p.position = vec3(cellPlacement.x + steps.x * cellPlacement.z, position.x, cellPlacement.y + steps.y * cellPlacement.z);
    const vec2 across = vec2(words.zw) / 1024.0;
    p.normal = vec3(across.x, sqrt(max(0.0, 1.0 - dot(across, across))), across.y);
    p.diffuseUv = (p.position.xz + diffuseTransform.zw) * diffuseTransform.xy;
    return p;
}
