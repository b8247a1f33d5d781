// The common part of the particle effects: textured quads and ribbons of the vertex format
// VERTEX_XYZCT1 (position, colour, u, v) through the total matrix, times the vertex colour. The
// drawing code sets the system's texture as DIFFUSE_MAP_0. PARTICLE_LIT multiplies by the
// weather's ambient and diffuse light (dust, smoke); without it the particle shines by itself
// (glows, sparks). PARTICLE_FOG fades the particle out between the fog's start (FOG_TERM.x)
// and end (FOG_TERM.y) distance from the eye; a fog whose end is not beyond its start fades
// nothing. The technique "ParticlesUntextured" draws the vertex colours alone (rain streaks).
float4x4 total : TOTAL_MATRIX;
#ifdef PARTICLE_LIT
float4 lightAmbient : LIGHT_AMBIENT = {0.5, 0.5, 0.5, 1};
float4 lightDiffuse : LIGHT_DIFFUSE = {0.5, 0.5, 0.5, 1};
#endif
#ifdef PARTICLE_FOG
float4x4 world : WORLD_MATRIX;
float4 eye : VIEW_POS;
float4 fogTerm : FOG_TERM = {0, 0, 0, 0};
#endif
texture particleTexture : DIFFUSE_MAP_0;
sampler2D particleSampler = sampler_state { Texture = particleTexture; MinFilter = Linear; MagFilter = Linear; AddressU = Clamp; AddressV = Clamp; };

vertex ParticleVS {
    in vec4 in_POSITION0;
    in vec4 in_COLOR0;
    in vec4 in_TEXCOORD0;
    out vec4 COLOR0;
    out vec4 TEXCOORD0;

    void ParticleVS()
    {
        vec4 position = vec4(in_POSITION0.xyz, 1.0);
        gl_Position = position * total;
        vec4 colour = in_COLOR0;
#ifdef PARTICLE_LIT
        colour.rgb *= clamp(lightAmbient.rgb + lightDiffuse.rgb, 0.0, 1.0);
#endif
#ifdef PARTICLE_FOG
        float eyeDistance = length((position * world).xyz - eye.xyz);
        float range = fogTerm.y - fogTerm.x;
        if (range > 0.0)
            colour *= clamp((fogTerm.y - eyeDistance) / range, 0.0, 1.0);
#endif
        COLOR0 = colour;
        TEXCOORD0 = vec4(in_TEXCOORD0.xy, 0.0, 1.0);
    }
}

pixel ParticlePS {
    in vec4 COLOR0;
    in vec4 TEXCOORD0;
    out vec4 color;

    void ParticlePS() { color = texture(particleSampler, TEXCOORD0.xy) * COLOR0; }
}

pixel ParticleUntexturedPS {
    in vec4 COLOR0;
    out vec4 color;

    void ParticleUntexturedPS() { color = COLOR0; }
}

technique Particles <bool Default = true; string VertexFormat = "VERTEX_XYZCT1";> {
    pass {
        VertexShader = ParticleVS;
        PixelShader = ParticlePS;
    }
}

technique ParticlesUntextured <string VertexFormat = "VERTEX_XYZCT1";> {
    pass {
        VertexShader = ParticleVS;
        PixelShader = ParticleUntexturedPS;
    }
}
