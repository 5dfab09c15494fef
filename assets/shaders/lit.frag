// Flat-shaded low poly: faces carry their own normals, one sun plus a sky-tinted ambient.
uniform vec4 _Color;
uniform vec3 hi_ToLight;
uniform vec3 hi_LightColor;
uniform vec3 hi_Ambient;

in vec3 v_Normal;
in vec2 v_Uv;
in vec4 v_Tint;

layout(location = 0) out vec4 o_Color;

void main() {
    vec3 n = normalize(v_Normal);
    float sun = max(dot(n, normalize(hi_ToLight)), 0.0);
    // Faces turned to the sky get a little more ambient than those facing the ground.
    vec3 ambient = hi_Ambient * (0.8 + 0.2 * n.y);
    vec4 base = _Color * v_Tint;
    o_Color = vec4(base.rgb * (ambient + hi_LightColor * sun * 0.75), base.a);
}
