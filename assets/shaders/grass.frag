// Blades are thin: lit from both sides, darker at the root than at the tip.
uniform vec4 _Color;
uniform vec3 hi_LightColor;
uniform vec3 hi_Ambient;

in vec3 v_Normal;
in vec2 v_Uv;
in vec4 v_Tint;

layout(location = 0) out vec4 o_Color;

void main() {
    vec4 base = _Color * v_Tint;
    float shade = mix(0.6, 1.15, v_Uv.y);
    o_Color = vec4(base.rgb * shade * (hi_Ambient + hi_LightColor * 0.55), base.a);
}
