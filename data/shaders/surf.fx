// The shore strips: the wave texture, its coordinates moved by the wave's transform
// (USER_FLOAT4x4_PARAM on (u, v, 1, 0)), times the strip's vertex colour (opaque on the land
// side, clear on the water side) and the sun's ambient and diffuse light. The 2.0 technique fogs
// the strips in the terrain's band itself (FOG_TERM: 1 at x / y in front of the eye, 0 at
// (x - 1) / y); the other leaves them to the device's fog.
float4x4 totalMatrix : TOTAL_MATRIX;
float4x4 waveTransform : USER_FLOAT4x4_PARAM;
float4 lightAmbient : LIGHT_AMBIENT = {0.5, 0.5, 0.5, 1};
float4 lightDiffuse : LIGHT_DIFFUSE = {0.5, 0.5, 0.5, 1};
float4 fogTerm : FOG_TERM = {1, 0, 0, 0};
texture waveTexture : DIFFUSE_MAP_0;

sampler2D waveSampler = sampler_state {
    Texture = waveTexture;
    MinFilter = Linear;
    MagFilter = Linear;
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

vertex ShoreFogVS {
    in vec4 in_POSITION0;
    in vec4 in_COLOR0;
    in vec4 in_TEXCOORD0;
    out vec4 COLOR0;
    out vec4 TEXCOORD0;
    out float FOG;

    void ShoreFogVS()
    {
        gl_Position = in_POSITION0 * totalMatrix;
        COLOR0 = in_COLOR0;
        TEXCOORD0 = vec4(in_TEXCOORD0.xy, 1.0, 0.0) * waveTransform;
        FOG = clamp(fogTerm.x - gl_Position.w * fogTerm.y, 0.0, 1.0);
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

technique ShoresPs20 <bool Default = true; bool IsPs20 = true; string VertexFormat = "VERTEX_XYZCT1";> {
    pass {
        VertexShader = ShoreFogVS;
        PixelShader = ShorePS;
    }
}
