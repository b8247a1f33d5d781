/*
 * Holds the name tables of the parameter semantics and compile switches and translates between
 * names and ids both ways. An id is the position of the name in its table, and both name lookups
 * share one linear search.
 */
#include "dxrender9/shaders/ShaderSemantics.h"

#include <cstring>

namespace tkx {

// The order is fixed: a name inserted or moved shifts the ids that effects and model loaders use.
// VIEW_POS is 6, for example, and USER_FLOAT4x4_PARAM2 is 48.
const char* const g_EffectParamNames[kEffectParamCount] = {
    "WORLD_MATRIX", "VIEW_MATRIX", "PROJECTION_MATRIX", "MODEL_VIEW_MATRIX", "INV_WORLD_MATRIX", "TOTAL_MATRIX",
    "VIEW_POS", "DIFFUSE_MAP_0", "DIFFUSE_MAP_1", "CUBE_MAP_0", "BUMP_MAP_0", "DETAIL_MAP_0", "LIGHT_MAP_0",
    "MASK_MAP_0", "GLOBAL_LIGHTMAP", "SHADOWMAP0", "SHADOWMAP1", "NORMAL_CUBE_MAP", "TIME_LINEAR",
    "TREE_BEND_TERM", "LIGHT_AMBIENT", "LIGHT_DIFFUSE", "LIGHT_PLANT", "LIGHT_PLANT_DIFFUSE", "LIGHT_SPECULAR",
    "FOG_TERM", "FOG_PLANE", "TRANSPARENCY", "TRANS_START_DIST", "TRANS_OBJECT_WIDTH", "GLOBAL_LIGHTMAP_PARAMS",
    "SHADOWMAP_MATRIX0", "SHADOWMAP_MATRIX1", "SHADOWMAP_MATRIX2", "SHADOWMAP_PARAMS", "VIEW_PLANE",
    "SHADOWMAP_VIEW_POS", "SHADOWMAP_PARAMS2", "MASK_COLORS", "TMP_LIGHT0_DIR", "USER_FLOAT_PARAM",
    "USER_FLOAT_PARAM2", "USER_FLOAT_PARAM3", "USER_FLOAT3_PARAM", "USER_FLOAT3_PARAM2", "USER_FLOAT4_PARAM",
    "USER_FLOAT4_PARAM2", "USER_FLOAT4x4_PARAM", "USER_FLOAT4x4_PARAM2",
};

const char* const g_CompileSwitchNames[kCompileSwitchCount] = {
    "COMPILE_INSTANCING_VERSION",
    "COMPILE_SUPPORT_SHADOWMAP",
};

namespace {

int Find(const char* const* names, int count, const char* name, int notFound)
{
    // A null name fails the loop test at once and gets notFound, so strcmp never sees it.
    for (int id = 0; name && id < count; ++id) {
        if (std::strcmp(names[id], name) == 0)
            return id;
    }
    return notFound;
}

}  // namespace

int GetEffectParamId(const char* name)
{
    return Find(g_EffectParamNames, kEffectParamCount, name, kNoEffectParam);
}

const char* GetEffectParamName(int id)
{
    // The id is used as it comes, so a result of GetEffectParamId must be compared with
    // kNoEffectParam first.
    return g_EffectParamNames[id];
}

int GetCompileSwitchId(const char* name)
{
    return Find(g_CompileSwitchNames, kCompileSwitchCount, name, kNoCompileSwitch);
}

const char* GetCompileSwitchName(int id)
{
    return g_CompileSwitchNames[id];
}

}  // namespace tkx
