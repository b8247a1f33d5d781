// The common part of the projector and point-light effects of the landscape and the roads: what
// the light servers set, and the light's fall-off. USER_FLOAT4_PARAM is the light's or
// projector's world position, USER_FLOAT_PARAM its reach and USER_FLOAT_PARAM2 the distance from
// the eye where the light has faded out (the rings the light is drawn over); the pass adds onto
// what is drawn. lightReach.fxh is the fall-off, included inside a stage.
float4x4 total : TOTAL_MATRIX;
float4 eye : VIEW_POS;
float4 lightPosition : USER_FLOAT4_PARAM = {0, 0, 0, 1};
float radius : USER_FLOAT_PARAM = 1;
float fadeDistance : USER_FLOAT_PARAM2 = 1000;
