// A particle's texture laid onto the landscape cells under it (the particles' ground splats).
// The cell vertices are rebuilt in world space from USER_FLOAT3_PARAM2 = (cell x, cell z, step
// length), as the landscape's cell drawing sets it (the cell mesh's own vertices, not the
// technique's nominal format); USER_FLOAT4x4_PARAM takes a world point to
// the splat's texture coordinates (u, v) in x and y, and points outside 0 ... 1 are not drawn.
// The colour (USER_FLOAT4_PARAM) is lit by the weather's ambient and diffuse light and fades
// in the terrain's fog band (FOG_TERM: 1 at x / y in front of the eye, 0 at (x - 1) / y). The
// blending is the particle system's.
float4x4 total : TOTAL_MATRIX;
float4 cellPlacement : USER_FLOAT3_PARAM2;
float4 spriteColor : USER_FLOAT4_PARAM = {1, 1, 1, 1};
float4x4 spriteProjection : USER_FLOAT4x4_PARAM;
float4 lightAmbient : LIGHT_AMBIENT = {0.5, 0.5, 0.5, 1};
float4 lightDiffuse : LIGHT_DIFFUSE = {0.5, 0.5, 0.5, 1};
float4 fogTerm : FOG_TERM = {1, 0, 0, 0};
texture spriteTexture : DIFFUSE_MAP_0;
sampler2D spriteSampler = sampler_state { Texture = spriteTexture; MinFilter = Linear; MagFilter = Linear; AddressU = Clamp; AddressV = Clamp; };

vertex SpriteVS {
    in vec4 in_POSITION0;
    in ivec4 in_TEXCOORD0;
    out vec4 TEXCOORD0;
    out vec4 COLOR0;

    void SpriteVS()
    {
        const int grid = in_TEXCOORD0.x;
        const vec4 position = vec4(cellPlacement.x + float(grid / 128) * cellPlacement.z, in_POSITION0.x,
                                   cellPlacement.y + float(grid % 128) * cellPlacement.z, 1.0);
        gl_Position = position * total;
        TEXCOORD0 = position * spriteProjection;
        const float fog = clamp(fogTerm.x - gl_Position.w * fogTerm.y, 0.0, 1.0);
        COLOR0 = vec4(spriteColor.rgb * clamp(lightAmbient.rgb + lightDiffuse.rgb, 0.0, 1.0), spriteColor.a) * fog;
    }
}

pixel SpritePS {
    in vec4 TEXCOORD0;
    in vec4 COLOR0;
    out vec4 color;

    void SpritePS()
    {
        const vec2 uv = TEXCOORD0.xy;
        if (any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0))))
            discard;
        color = texture(spriteSampler, uv) * COLOR0;
    }
}

technique Sprite <string VertexFormat = "VERTEX_XYZ"; bool Default = true; string Description = "A particle's texture laid onto the landscape";>
{
    pass { VertexShader = SpriteVS; PixelShader = SpritePS; }
}
