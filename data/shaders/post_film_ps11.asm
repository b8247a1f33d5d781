// The old film: the frame copy (stage 3) jolted up and down by the jitter texture (stage 0) and
// bent along the scratches (stage 2: offsets in red and green through stage 3's bump matrix,
// brightness in blue), toned like the sepia pass (c3 intensity, c2 colour), darkened toward the
// film frame (stage 1) by its visibility, and flickering by c0.
in vec4 TEXCOORD0;
in vec4 TEXCOORD1;
in vec4 TEXCOORD2;
in vec4 TEXCOORD3;
out vec4 color;

layout(location = 0) uniform vec4 c0;
layout(location = 2) uniform vec4 c2;
layout(location = 3) uniform vec4 c3;
layout(binding = 0) uniform sampler2D jitter;
layout(binding = 1) uniform sampler2D filmFrame;
layout(binding = 2) uniform sampler2D scratches;
layout(binding = 3) uniform sampler2D frame;
// Per stage (m00, m01, m10, m11), as the device's bump-environment matrices hold them.
uniform vec4 ff_bumpEnvMatrix[8];

void main()
{
    const vec3 scratch = texture(scratches, TEXCOORD2.xy).rgb;
    const vec2 bend = (scratch.rg - 0.5) * 0.02;
    const vec4 m = ff_bumpEnvMatrix[3];
    vec2 uv = TEXCOORD3.xy + vec2(m.x * bend.x + m.z * bend.y, m.y * bend.x + m.w * bend.y);
#ifndef FILM_WITHOUT_JITTER
    uv.y += (texture(jitter, TEXCOORD0.xy).r - 0.5) * 0.03;
#endif
    const vec3 image = texture(frame, uv).rgb;
    const float luminance = dot(image, vec3(0.3, 0.59, 0.11));
    const vec3 toned = mix(image, luminance * c2.rgb, c3.rgb) + scratch.b * 0.4;
    const vec3 border = mix(vec3(1.0), texture(filmFrame, TEXCOORD1.xy).rgb, TEXCOORD1.z);
    color = vec4(toned * border * c0.rgb, 1.0);
}
