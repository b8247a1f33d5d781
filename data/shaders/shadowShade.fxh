// The shade of a projected shadow at a world point (projectedShadows.fxh), included inside a
// pixel stage: how much of the channel's caster covers the point, times the transparency.
float Coverage(vec3 world)
{
    const vec4 at = vec4(world, 1.0) * toShadow;
    return clamp(dot(texture(shadowSampler, at.xz), channel) * 128.0, 0.0, 1.0);
}

// 1 near the eye, 0 beyond the fade end.
float DistanceFade(vec3 world)
{
    return clamp((fadeEnd - distance(world, eye.xyz)) / max(fadeEnd - fadeStart, 1.0), 0.0, 1.0);
}

// 0 in the inner three quarters of the detail square, 1 outside it.
float OutsideDetail(vec3 world)
{
    const vec2 offset = abs(world.xz - detailCentre.xz);
    return clamp((max(offset.x, offset.y) - 0.75 * detailRadius) / max(0.25 * detailRadius, 0.001), 0.0, 1.0);
}
