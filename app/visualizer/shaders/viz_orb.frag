#version 440
// A sphere of dots around the cover that breathes with the sound: its radius swells with the bass
// and a beat, and each band of longitude glows with one of the bars. Additive light: the colour is
// premultiplied, alpha 0.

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
    float radius = 0.36 * (1.0 + uBass * 0.18 + uPulse * 0.08);
    float r = length(p);

    vec3 pink = vec3(1.0, 0.18, 0.53);
    vec3 violet = vec3(0.64, 0.29, 1.0);
    vec3 cyan = vec3(0.25, 0.82, 0.88);
    vec3 light = vec3(0.0);

    if (r < radius) {
        vec3 n = vec3(p / radius, sqrt(max(0.0, 1.0 - dot(p, p) / (radius * radius))));
        // Turn the sphere slowly about its upright axis.
        float turn = uTime * (0.25 + uMid * 0.4);
        vec3 q = vec3(n.x * cos(turn) + n.z * sin(turn), n.y, -n.x * sin(turn) + n.z * cos(turn));
        float longitude = atan(q.x, q.z) / 6.28318 + 0.5;
        float latitude = acos(clamp(q.y, -1.0, 1.0)) / 3.14159;
        vec2 grid = vec2(longitude * 32.0, latitude * 16.0);
        vec2 cell = fract(grid) - 0.5;
        float bar = barAt(longitude * 8.0);
        float dotSize = 0.16 + bar * 0.14 + uTreble * 0.05;
        float dotLight = 1.0 - smoothstep(dotSize * 0.6, dotSize, length(cell));
        vec3 hue = mix(mix(cyan, violet, latitude), pink, bar);
        light = hue * dotLight * (0.35 + n.z * 0.65) * (0.45 + bar * 0.9 + uEnergy * 0.4);
    }
    // A halo that swells with each beat.
    float halo = exp(-pow((r - radius) / (0.03 + uPulse * 0.04), 2.0)) * (0.25 + uEnergy * 0.5);
    light += mix(violet, pink, uPulse) * halo;
    fragColor = vec4(light * qt_Opacity, 0.0);
}
