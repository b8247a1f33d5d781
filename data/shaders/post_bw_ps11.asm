// Sepia toning: the frame copy (stage 0) moves toward its luminance in the toning colour c2.rgb
// by the intensity c0.rgb (0 keeps the image, 1 is fully toned).
in vec4 TEXCOORD0;
out vec4 color;

layout(location = 0) uniform vec4 c0;
layout(location = 2) uniform vec4 c2;
layout(binding = 0) uniform sampler2D frame;

void main()
{
    const vec3 image = texture(frame, TEXCOORD0.xy).rgb;
    const float luminance = dot(image, vec3(0.3, 0.59, 0.11));
    color = vec4(mix(image, luminance * c2.rgb, c0.rgb), 1.0);
}
