// The shore strips: the wave texture, its coordinates moved by the wave's transform, times the
// strip's vertex colour (opaque on the land side, clear on the water side) and the sun's
// ambient and diffuse light. A stand-in until the shores' own effect replaces it.
float4x4 totalMatrix : TOTAL_MATRIX;
float4x4 waveTransform : USER_FLOAT4x4_PARAM;
float4 lightAmbient : LIGHT_AMBIENT;
float4 lightDiffuse : LIGHT_DIFFUSE;
texture waveTexture : DIFFUSE_MAP_0;

sampler2D waveSampler = sampler_state {
    Texture = waveTexture;
    AddressU = Clamp;
    AddressV = Clamp;
};

vertex ShoreVS {
    in vec4 in_POSITION0;
    in vec4 in_COLOR0;
    in vec4 in_TEXCOORD0;
    out vec4 COLOR0;
    out vec4 TEXCOORD0;

    void ShoreVS()
    {
        gl_Position = in_POSITION0 * totalMatrix;
        COLOR0 = in_COLOR0;
        TEXCOORD0 = vec4(in_TEXCOORD0.xy, 1.0, 0.0) * waveTransform;
    }
}

pixel ShorePS {
    in vec4 COLOR0;
    in vec4 TEXCOORD0;
    out vec4 color;

    void ShorePS()
    {
        vec3 light = clamp(lightAmbient.rgb + lightDiffuse.rgb, 0.0, 1.0);
        color = texture(waveSampler, TEXCOORD0.xy) * COLOR0 * vec4(light, 1.0);
    }
}

technique Shores <bool Default = true; string VertexFormat = "VERTEX_XYZCT1";> {
    pass {
        VertexShader = ShoreVS;
        PixelShader = ShorePS;
    }
}
