// The common part of the projected shadow effects of the landscape and the roads. The shadow
// texture (DIFFUSE_MAP_0) holds one cell's casters in each colour channel; it is read at the
// first and third outputs of USER_FLOAT4x4_PARAM, and USER_FLOAT4_PARAM picks the cell's channel
// scaled by the weather's shadow transparency / 128. The shadow fades out from USER_FLOAT_PARAM
// to USER_FLOAT_PARAM2 away from the eye and hands over to the detail texture inside the square
// of half side USER_FLOAT_PARAM3 around USER_FLOAT3_PARAM. The pass multiplies the shade into
// what is drawn. shadowShade.fxh holds the shade, included inside the pixel stage.
float4x4 total : TOTAL_MATRIX;
float4 eye : VIEW_POS;
float4x4 toShadow : USER_FLOAT4x4_PARAM;
float4 channel : USER_FLOAT4_PARAM = {0, 0, 0, 0};
float fadeStart : USER_FLOAT_PARAM = 0;
float fadeEnd : USER_FLOAT_PARAM2 = 1000;
float3 detailCentre : USER_FLOAT3_PARAM = {0, 0, 0};
float detailRadius : USER_FLOAT_PARAM3 = 28;
texture shadowTexture : DIFFUSE_MAP_0;
sampler2D shadowSampler = sampler_state { Texture = shadowTexture; MinFilter = Linear; MagFilter = Linear; AddressU = Clamp; AddressV = Clamp; };
