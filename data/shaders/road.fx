// The road pieces' material: the road's own texture (DIFFUSE_MAP_0) laid over the terrain's
// diffuse grid texture of the cell (DIFFUSE_MAP_1) by the road texture's alpha, under the light
// of the terrain: the cell's lightmap grid texture (LIGHT_MAP_0) coloured by the weather's sun
// and ambient colours, as the far terrain mixes them. The grid textures are sampled at the
// world-space transforms USER_FLOAT4_PARAM (lightmap) and USER_FLOAT4_PARAM2 (diffuse grid):
// (u, v) = ((x + p.z) p.x, (z + p.w) p.y). The vertices are in world space already.
float4x4 total : TOTAL_MATRIX;
float4 lightmapTransform : USER_FLOAT4_PARAM = {0, 0, 0, 0};
float4 diffuseTransform : USER_FLOAT4_PARAM2 = {0, 0, 0, 0};
float4 lightAmbient : LIGHT_AMBIENT = {1, 1, 1, 1};
float4 lightDiffuse : LIGHT_DIFFUSE = {1, 1, 1, 1};
texture roadMap : DIFFUSE_MAP_0;
texture terrainMap : DIFFUSE_MAP_1;
texture lightMap : LIGHT_MAP_0;
sampler2D roadSampler = sampler_state { Texture = roadMap; MinFilter = Linear; MagFilter = Linear; MipFilter = Point; AddressU = Wrap; AddressV = Wrap; };
sampler2D terrainSampler = sampler_state { Texture = terrainMap; MinFilter = Linear; MagFilter = Linear; AddressU = Clamp; AddressV = Clamp; };
sampler2D lightSampler = sampler_state { Texture = lightMap; MinFilter = Linear; MagFilter = Linear; AddressU = Clamp; AddressV = Clamp; };

vertex RoadVS {
    in vec4 in_POSITION0;
    in vec4 in_TEXCOORD0;
    out vec4 TEXCOORD0;
    out vec4 TEXCOORD1;

    void RoadVS()
    {
        const vec4 position = vec4(in_POSITION0.xyz, 1.0);
        gl_Position = position * total;
        const vec2 lightmap = (position.xz + lightmapTransform.zw) * lightmapTransform.xy;
        const vec2 terrain = (position.xz + diffuseTransform.zw) * diffuseTransform.xy;
        TEXCOORD0 = vec4(in_TEXCOORD0.xy, lightmap);
        TEXCOORD1 = vec4(terrain, 0.0, 0.0);
    }
}

pixel RoadPS {
    in vec4 TEXCOORD0;
    in vec4 TEXCOORD1;
    out vec4 color;

    void RoadPS()
    {
        const vec4 road = texture(roadSampler, TEXCOORD0.xy);
        const vec3 ground = texture(terrainSampler, TEXCOORD1.xy).rgb;
        const vec3 light = texture(lightSampler, TEXCOORD0.zw).rgb * lightDiffuse.rgb * 0.75 + lightAmbient.rgb * 0.25;
        color = vec4(mix(ground, road.rgb, road.a) * light, 1.0);
    }
}

technique Road <string VertexFormat = "VERTEX_XYZNT1"; bool Default = true; bool UseAlpha = false;
                string Description = "road texture over the terrain's diffuse grid under its lightmap";>
{
    pass
    {
        VertexShader = RoadVS;
        PixelShader = RoadPS;
    }
}
