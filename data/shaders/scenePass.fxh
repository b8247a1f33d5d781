// The common part of the scene graph's pass effects: positions through the total matrix and one
// flat colour, which the pass's renderer sets. Each effect adds the blending of its pass.
float4x4 total : TOTAL_MATRIX;
float4 passColor : USER_FLOAT4_PARAM = {1, 1, 1, 1};

vertex PassVS {
    in vec4 in_POSITION0;
    void PassVS() { gl_Position = in_POSITION0 * total; }
}

pixel PassPS {
    out vec4 color;
    void PassPS() { color = passColor; }
}
