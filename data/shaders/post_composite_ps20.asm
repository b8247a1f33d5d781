// The bloom composite: the frame (stage 0) times c0, plus the blurred bright parts (stage 1)
// times c1, plus their square times c2 (which lifts the brightest glow most).
in vec4 TEXCOORD0;
in vec4 TEXCOORD1;
out vec4 color;

layout(location = 0) uniform vec4 c0;
layout(location = 1) uniform vec4 c1;
layout(location = 2) uniform vec4 c2;
layout(binding = 0) uniform sampler2D frame;
layout(binding = 1) uniform sampler2D blurred;

void main()
{
    const vec3 image = texture(frame, TEXCOORD0.xy).rgb;
    const vec3 glow = texture(blurred, TEXCOORD1.xy).rgb;
    color = vec4(image * c0.rgb + glow * c1.rgb + glow * glow * c2.rgb, 1.0);
}
