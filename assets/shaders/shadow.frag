// A soft round blob: dark in the middle, gone at the rim.
uniform vec4 _Color;

in vec3 v_Normal;
in vec2 v_Uv;
in vec4 v_Tint;

layout(location = 0) out vec4 o_Color;

void main() {
    float r = length(v_Uv - vec2(0.5)) * 2.0;
    float a = _Color.a * (1.0 - smoothstep(0.35, 1.0, r));
    if (a <= 0.003) discard;
    o_Color = vec4(_Color.rgb, a);
}
