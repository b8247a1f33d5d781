// The common part of the projector and point-light effects of models: the mesh through the
// total matrix, its normal and position in mesh space, and the pass's values, which the model
// renderer sets in the space of the mesh: USER_FLOAT4x4_PARAM the projector's texture matrix,
// USER_FLOAT4_PARAM the projector's or light's position, USER_FLOAT3_PARAM the direction toward
// the projector, USER_FLOAT_PARAM the radius. The light adds onto what is drawn.
float4x4 total : TOTAL_MATRIX;
float4x4 toProjector : USER_FLOAT4x4_PARAM;
float4 lightPosition : USER_FLOAT4_PARAM = {0, 0, 0, 1};
float3 towardProjector : USER_FLOAT3_PARAM = {0, 1, 0};
float radius : USER_FLOAT_PARAM = 1;
