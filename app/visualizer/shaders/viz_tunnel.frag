#version 440
// A neon tunnel around the cover: rings rush towards the viewer at a speed that follows the
// music, lit by the bars around its wall. Additive light: the colour is premultiplied, alpha 0.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float uWidth;
    float uHeight;
    float uCenterX;
    float uCenterY;
    float uTime;
    float uBass;
    float uMid;
    float uTreble;
    float uEnergy;
    float uPulse;
    float uBar0;
    float uBar1;
    float uBar2;
    float uBar3;
    float uBar4;
    float uBar5;
    float uBar6;
    float uBar7;
};

float barAt(float i)
{
    float k = mod(floor(i), 8.0);
    return uBar0 * (1.0 - step(0.5, abs(k - 0.0))) + uBar1 * (1.0 - step(0.5, abs(k - 1.0)))
         + uBar2 * (1.0 - step(0.5, abs(k - 2.0))) + uBar3 * (1.0 - step(0.5, abs(k - 3.0)))
         + uBar4 * (1.0 - step(0.5, abs(k - 4.0))) + uBar5 * (1.0 - step(0.5, abs(k - 5.0)))
         + uBar6 * (1.0 - step(0.5, abs(k - 6.0))) + uBar7 * (1.0 - step(0.5, abs(k - 7.0)));
}

void main()
{
    vec2 pixel = qt_TexCoord0 * vec2(uWidth, uHeight);
    float unit = max(min(uWidth, uHeight), 1.0);
    vec2 p = (pixel - vec2(uCenterX, uCenterY)) / unit;
    float r = max(length(p), 0.001);
    float a = atan(p.y, p.x);

    // Depth along the tunnel; the time term moves the rings, faster when the music is loud.
    float speed = 0.5 + uEnergy * 1.6 + uBass * 0.8;
    float depth = 0.22 / r + uTime * speed;
    float rings = pow(abs(sin(depth * 3.14159)), 18.0);
    float spokes = pow(abs(cos(a * 6.0 + depth * 0.35)), 60.0);
    float bar = barAt((a + 3.14159) / 6.28318 * 8.0);

    vec3 pink = vec3(1.0, 0.18, 0.53);
    vec3 violet = vec3(0.64, 0.29, 1.0);
    vec3 cyan = vec3(0.25, 0.82, 0.88);
    vec3 hue = mix(mix(pink, violet, 0.5 + 0.5 * sin(depth * 0.6)), cyan, uTreble * 0.6);

    float wall = rings * (0.35 + bar * 1.2 + uPulse * 0.5) + spokes * (0.15 + uMid * 0.5);
    // Dark at the vanishing point and fading past the window's edge.
    float reach = smoothstep(0.05, 0.3, r) * (1.0 - smoothstep(0.7, 1.1, r));
    vec3 light = hue * wall * reach * 0.9;
    fragColor = vec4(light * qt_Opacity, 0.0);
}
