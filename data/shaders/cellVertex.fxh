// The landscape's cell-mesh vertex for the effects that draw landscape cells again: the cell
// drawing sets USER_FLOAT3_PARAM2 = (cell x, cell z, step length); a vertex holds its height in
// x, and dx x 128 + dz, the land type and the normal's x and z x 1024 in its integers.
// USER_FLOAT4_PARAM2 is the world-space transform of the cell's diffuse texture (p0, p1, p2,
// p3): the texture is sampled at ((x + p2) p0, (z + p3) p1). cellPoint.fxh decodes a vertex,
// included inside a vertex stage.
float4 cellPlacement : USER_FLOAT3_PARAM2;
float4 diffuseTransform : USER_FLOAT4_PARAM2;
