// The tyre tracks: the track texture, wrapped along the strip, times the strip's vertex colour
// doubled in colour (grey 0x7F keeps the texture's own shade), its alpha fading the ends. The
// 2.0 technique fogs the strips in the terrain's band itself (FOG_TERM: 1 at x / y in front of
// the eye, 0 at (x - 1) / y); the other leaves them to the device's fog.
float4x4 totalMatrix : TOTAL_MATRIX;
float4 fogTerm : FOG_TERM = {1, 0, 0, 0};
texture traceTexture : DIFFUSE_MAP_0;

sampler2D traceSampler = sampler_state {
    Texture = traceTexture;
    MinFilter = Linear;
    MagFilter = Linear;
    AddressU = Wrap;
    AddressV = Wrap;
};

vertex TraceVS {
    in vec4 in_POSITION0;
    in vec4 in_COLOR0;
    in vec4 in_TEXCOORD0;
    out vec4 COLOR0;
    out vec4 TEXCOORD0;

    void TraceVS()
    {
        gl_Position = in_POSITION0 * totalMatrix;
        COLOR0 = in_COLOR0;
        TEXCOORD0 = in_TEXCOORD0;
    }
}

vertex TraceFogVS {
    in vec4 in_POSITION0;
    in vec4 in_COLOR0;
    in vec4 in_TEXCOORD0;
    out vec4 COLOR0;
    out vec4 TEXCOORD0;
    out float FOG;

    void TraceFogVS()
    {
        gl_Position = in_POSITION0 * totalMatrix;
        COLOR0 = in_COLOR0;
        TEXCOORD0 = in_TEXCOORD0;
        FOG = clamp(fogTerm.x - gl_Position.w * fogTerm.y, 0.0, 1.0);
    }
}

pixel TracePS {
    in vec4 COLOR0;
    in vec4 TEXCOORD0;
    out vec4 color;

    void TracePS()
    {
        vec4 texel = texture(traceSampler, TEXCOORD0.xy);
        color = vec4(texel.rgb * COLOR0.rgb * 2.0, texel.a * COLOR0.a);
    }
}

technique Trace <bool Default = true; string VertexFormat = "VERTEX_XYZCT1";> {
    pass {
        AlphaBlendEnable = true; SrcBlend = SrcAlpha; DestBlend = InvSrcAlpha; ZWriteEnable = false;
        VertexShader = TraceVS;
        PixelShader = TracePS;
    }
}

technique TracePs20 <bool Default = true; bool IsPs20 = true; string VertexFormat = "VERTEX_XYZCT1";> {
    pass {
        AlphaBlendEnable = true; SrcBlend = SrcAlpha; DestBlend = InvSrcAlpha; ZWriteEnable = false;
        VertexShader = TraceFogVS;
        PixelShader = TracePS;
    }
}
