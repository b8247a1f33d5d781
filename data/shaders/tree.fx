// The tree material: the diffuse map lit by the weather's plant colours (LIGHT_PLANT ambient,
// LIGHT_PLANT_DIFFUSE from the sun, leaves lit from both sides) and bent by the wind
// (TREE_BEND_TERM, growing with the height), with the global light map under
// SUPPORT_GLOBAL_LIGHTMAP. TMP_LIGHT0_DIR is the direction the sunlight travels, in model space.
// COMPILE_INSTANCING_VERSION draws up to MaxInstances trees with one call: instance i (the
// "InstancesInfo" number of the second stream) reads its total matrix and its light direction
// from arrays of TREE_INSTANCES entries. Those fill the vertex stage's 256 registers, which leave
// no room for world matrices: the instanced trees sample the light map at its neutral point and
// receive no shadow-map shadow. COMPILE_SUPPORT_SHADOWMAP darkens, for single trees, what the
// first shadow map hides from the sun.

#define TREE_INSTANCES 50
#ifdef COMPILE_SUPPORT_SHADOWMAP
#ifndef COMPILE_INSTANCING_VERSION
#define TREE_SHADOWS
#endif
#endif

#ifdef COMPILE_INSTANCING_VERSION
float4x4 totals[TREE_INSTANCES] : TOTAL_MATRIX;
float3 lightDirs[TREE_INSTANCES] : TMP_LIGHT0_DIR;
#else
float4x4 world : WORLD_MATRIX;
float4x4 total : TOTAL_MATRIX;
float3 lightDir : TMP_LIGHT0_DIR = {0, -1, 0};
#endif
float4 plantAmbient : LIGHT_PLANT = {0.5, 0.5, 0.5, 1};
float4 plantDiffuse : LIGHT_PLANT_DIFFUSE = {0.5, 0.5, 0.5, 1};
float4 treeBend : TREE_BEND_TERM = {0, 0, 0, 0};
float4 lightmapParams : GLOBAL_LIGHTMAP_PARAMS = {0, 0, 0.5, 0.5};
texture diffuseMap : DIFFUSE_MAP_0;
texture globalLightmap : GLOBAL_LIGHTMAP;
sampler2D diffuseSampler = sampler_state { Texture = diffuseMap; MinFilter = Linear; MagFilter = Linear; MipFilter = Point; AddressU = Wrap; AddressV = Wrap; };
sampler2D lightmapSampler = sampler_state { Texture = globalLightmap; MinFilter = Linear; MagFilter = Linear; AddressU = Clamp; AddressV = Clamp; };
#ifdef TREE_SHADOWS
float4x4 shadowMatrix : SHADOWMAP_MATRIX0;
float4 shadowParams : SHADOWMAP_PARAMS = {0.5, 0.002, 0, 0};
texture shadowMap : SHADOWMAP0;
sampler2D shadowSampler = sampler_state { Texture = shadowMap; MinFilter = Point; MagFilter = Point; AddressU = Clamp; AddressV = Clamp; };
#endif

vertex TreeVS {
    in vec4 in_POSITION0;
    in vec4 in_NORMAL0;
    in vec4 in_TEXCOORD0;
#ifdef COMPILE_INSTANCING_VERSION
    in ivec4 in_COLOR1;
#endif
    out vec4 TEXCOORD0;
    out vec4 TEXCOORD1;
    out vec4 TEXCOORD2;

    void TreeVS()
    {
#ifdef COMPILE_INSTANCING_VERSION
        const int instance = clamp(in_COLOR1.x, 0, TREE_INSTANCES - 1);
        mat4 projection = totals[instance];
        vec3 toSun = -lightDirs[instance];
#else
        mat4 projection = total;
        vec3 toSun = -lightDir;
#endif
        vec4 position = vec4(in_POSITION0.xyz, 1.0);
        position.xz += treeBend.xy * position.y * position.y;
        gl_Position = position * projection;
        float facing = abs(dot(normalize(in_NORMAL0.xyz), toSun)) * inversesqrt(max(dot(toSun, toSun), 1e-12));
#ifdef COMPILE_INSTANCING_VERSION
        TEXCOORD0 = vec4(in_TEXCOORD0.xy, lightmapParams.zw);
#else
        vec4 worldPosition = position * world;
        TEXCOORD0 = vec4(in_TEXCOORD0.xy, worldPosition.xz * lightmapParams.xy + lightmapParams.zw);
#endif
        TEXCOORD1 = plantAmbient + plantDiffuse * facing;
#ifdef TREE_SHADOWS
        TEXCOORD2 = worldPosition * shadowMatrix;
#else
        TEXCOORD2 = vec4(0.0);
#endif
    }
}

pixel TreePS {
    in vec4 TEXCOORD0;
    in vec4 TEXCOORD1;
    in vec4 TEXCOORD2;
    out vec4 color;

    void TreePS()
    {
        vec4 diffuse = texture(diffuseSampler, TEXCOORD0.xy);
#ifdef SUPPORT_GLOBAL_LIGHTMAP
        vec4 light = TEXCOORD1 * texture(lightmapSampler, TEXCOORD0.zw) * 2.0;
#else
        vec4 light = TEXCOORD1;
#endif
#ifdef TREE_SHADOWS
        vec3 shadow = TEXCOORD2.xyz / TEXCOORD2.w;
        if (shadow.z > texture(shadowSampler, shadow.xy).r + shadowParams.y)
            light.rgb *= 1.0 - shadowParams.x;
#endif
        color = vec4(diffuse.rgb * clamp(light.rgb, 0.0, 1.0), diffuse.a);
    }
}

technique TreeTech <string VertexFormat = "VERTEX_XYZNT1"; bool Default = true; int MaxInstances = 50; bool UseAlpha = false;
                    string Description = "diffuse map under the plant colours, bent by the wind";>
{
    pass
    {
        VertexShader = TreeVS;
        PixelShader = TreePS;
    }
}
