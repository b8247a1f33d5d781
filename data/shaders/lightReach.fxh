// The fall-off of the light passes (lightPass.fxh), included inside a stage.
// 1 at the light, 0 at its reach; 0 again where the eye is farther than the fade distance, over
// the last 64 units before it.
float Reach(vec3 position)
{
    const float reach = clamp(1.0 - length(lightPosition.xyz - position) / max(radius, 1e-4), 0.0, 1.0);
    const float fade = clamp((fadeDistance - length(eye.xyz - position)) / 64.0, 0.0, 1.0);
    return reach * reach * fade;
}
