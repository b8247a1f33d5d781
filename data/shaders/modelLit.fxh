// The common part of the lit model materials: the diffuse map lit by the ambient colour and the
// sun, times the global light map (grey is neutral) when the models server compiles its effects
// with SUPPORT_GLOBAL_LIGHTMAP (g_globalModelsLightmap). With MODEL_MASK_TINT the diffuse map is
// first tinted through the mask map, whose red, green and blue channels weigh the first three
// rows of MASK_COLORS (a custom skin's three colours) and leave the rest of the texel untinted;
// white rows leave the diffuse map as it is. TMP_LIGHT0_DIR is the direction the
// sunlight travels, in model space. Compiled four ways:
// COMPILE_INSTANCING_VERSION reads the world and total matrices and the light direction of
// instance gl_InstanceID from arrays of MODEL_INSTANCES entries (the technique's MaxInstances);
// COMPILE_SUPPORT_SHADOWMAP darkens what the first shadow map hides from the sun. The
// transparency (1 but in the see-through pass) scales the alpha.

#define MODEL_INSTANCES 16

#ifdef COMPILE_INSTANCING_VERSION
float4x4 worlds[MODEL_INSTANCES] : WORLD_MATRIX;
float4x4 totals[MODEL_INSTANCES] : TOTAL_MATRIX;
float3 lightDirs[MODEL_INSTANCES] : TMP_LIGHT0_DIR;
#else
float4x4 world : WORLD_MATRIX;
float4x4 total : TOTAL_MATRIX;
float3 lightDir : TMP_LIGHT0_DIR = {0, -1, 0};
#endif
float4 lightAmbient : LIGHT_AMBIENT = {0.4, 0.4, 0.4, 1};
float4 lightDiffuse : LIGHT_DIFFUSE = {0.6, 0.6, 0.6, 1};
float4 lightmapParams : GLOBAL_LIGHTMAP_PARAMS = {0, 0, 0.5, 0.5};
float transparency : TRANSPARENCY = 1;
texture diffuseMap : DIFFUSE_MAP_0;
#ifdef MODEL_MASK_TINT
float4x4 maskColors : MASK_COLORS;
texture maskMap : MASK_MAP_0;
sampler2D maskSampler = sampler_state { Texture = maskMap; MinFilter = Linear; MagFilter = Linear; MipFilter = Point; AddressU = Wrap; AddressV = Wrap; };
#endif
texture globalLightmap : GLOBAL_LIGHTMAP;
sampler2D diffuseSampler = sampler_state { Texture = diffuseMap; MinFilter = Linear; MagFilter = Linear; MipFilter = Point; AddressU = Wrap; AddressV = Wrap; };
sampler2D lightmapSampler = sampler_state { Texture = globalLightmap; MinFilter = Linear; MagFilter = Linear; AddressU = Clamp; AddressV = Clamp; };
#ifdef COMPILE_SUPPORT_SHADOWMAP
float4x4 shadowMatrix : SHADOWMAP_MATRIX0;
float4 shadowParams : SHADOWMAP_PARAMS = {0.5, 0.002, 0, 0};
texture shadowMap : SHADOWMAP0;
sampler2D shadowSampler = sampler_state { Texture = shadowMap; MinFilter = Point; MagFilter = Point; AddressU = Clamp; AddressV = Clamp; };
#endif

vertex ModelVS {
    in vec4 in_POSITION0;
    in vec4 in_NORMAL0;
    in vec4 in_TEXCOORD0;
    out vec4 TEXCOORD0;
    out vec4 TEXCOORD1;
    out vec4 TEXCOORD2;

    void ModelVS()
    {
#ifdef COMPILE_INSTANCING_VERSION
        mat4 placement = worlds[gl_InstanceID];
        mat4 projection = totals[gl_InstanceID];
        vec3 toSun = -lightDirs[gl_InstanceID];
#else
        mat4 placement = world;
        mat4 projection = total;
        vec3 toSun = -lightDir;
#endif
        vec4 position = vec4(in_POSITION0.xyz, 1.0);
        vec4 worldPosition = position * placement;
        gl_Position = position * projection;
        // A zero direction (no sun set) gives no sunlight rather than a division by zero.
        float sun = max(dot(normalize(in_NORMAL0.xyz), toSun) * inversesqrt(max(dot(toSun, toSun), 1e-12)), 0.0);
        TEXCOORD0 = vec4(in_TEXCOORD0.xy, worldPosition.xz * lightmapParams.xy + lightmapParams.zw);
        TEXCOORD1 = lightAmbient + lightDiffuse * sun;
#ifdef COMPILE_SUPPORT_SHADOWMAP
        TEXCOORD2 = worldPosition * shadowMatrix;
#else
        TEXCOORD2 = vec4(0.0);
#endif
    }
}

pixel ModelPS {
    in vec4 TEXCOORD0;
    in vec4 TEXCOORD1;
    in vec4 TEXCOORD2;
    out vec4 color;

    void ModelPS()
    {
        vec4 diffuse = texture(diffuseSampler, TEXCOORD0.xy);
#ifdef MODEL_MASK_TINT
        vec3 mask = texture(maskSampler, TEXCOORD0.xy).rgb;
        // The row vector times the matrix: mask.r x row 0 + mask.g x row 1 + mask.b x row 2.
        vec3 tint = (vec4(mask, 0.0) * maskColors).rgb + vec3(max(1.0 - mask.r - mask.g - mask.b, 0.0));
        diffuse.rgb *= tint;
#endif
#ifdef SUPPORT_GLOBAL_LIGHTMAP
        vec4 light = TEXCOORD1 * texture(lightmapSampler, TEXCOORD0.zw) * 2.0;
#else
        vec4 light = TEXCOORD1;
#endif
#ifdef COMPILE_SUPPORT_SHADOWMAP
        vec3 shadow = TEXCOORD2.xyz / TEXCOORD2.w;
        if (shadow.z > texture(shadowSampler, shadow.xy).r + shadowParams.y)
            light.rgb *= 1.0 - shadowParams.x;
#endif
        color = vec4(diffuse.rgb * light.rgb, diffuse.a * transparency);
    }
}

#ifdef MODEL_MASK_TINT
technique Painted <string VertexFormat = "VERTEX_XYZNT1"; bool Default = true; int MaxInstances = 16; bool UseAlpha = false;
                   string Description = "diffuse map tinted through the mask map, ambient and sun, global light map";>
#else
technique Diffuse <string VertexFormat = "VERTEX_XYZNT1"; bool Default = true; int MaxInstances = 16; bool UseAlpha = false;
                   string Description = "diffuse map, ambient and sun, global light map";>
#endif
{
    pass
    {
        VertexShader = ModelVS;
        PixelShader = ModelPS;
    }
}
