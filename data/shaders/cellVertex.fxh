// The landscape's cell-mesh vertex for the effects that draw landscape cells again: the cell
// drawing sets USER_FLOAT3_PARAM2 = (cell x, cell z, step length); a vertex holds its height in
// x, and dx x 128 + dz, the land type and the normal's x and z x 1024 in its integers.
// USER_FLOAT4_PARAM2 is the cell's diffuse texture transform (uo, vo, s): the texture is
// sampled at (uo + dx s, 1 - (vo + dz s)). cellPoint.fxh decodes a vertex, included inside a
// vertex stage.
float4 cellPlacement : USER_FLOAT3_PARAM2;
float4 diffuseTransform : USER_FLOAT4_PARAM2;
