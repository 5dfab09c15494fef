// Instanced meshes: each instance brings its model matrix and a tint. The shapes are faceted
// (every face has its own vertices and normal), so lighting a face's corners lights the whole
// face exactly as lighting each pixel would: it is done here, once a vertex, and the pixels
// only take the colour. Other fragment shaders drawn over this one read the normal and uv.
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Model0;
layout(location = 4) in vec4 a_Model1;
layout(location = 5) in vec4 a_Model2;
layout(location = 6) in vec4 a_Model3;
layout(location = 7) in vec4 a_Tint;

uniform mat4 hi_ViewProj;
uniform vec4 _Color;
uniform vec3 hi_ToLight;
uniform vec3 hi_LightColor;
uniform vec3 hi_Ambient;

out vec3 v_Normal;
out vec2 v_Uv;
out vec4 v_Tint;
out vec4 v_Lit;

void main() {
    mat4 model = mat4(a_Model0, a_Model1, a_Model2, a_Model3);
    vec4 world = model * vec4(a_Position, 1.0);
    // For a rotation-and-scale matrix M the inverse transpose is M / scale²: exact without
    // shear and far cheaper per vertex than inverse().
    mat3 m = mat3(model);
    vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    v_Normal = m * (a_Normal / max(scale2, vec3(1e-8)));
    v_Uv = a_Uv;
    v_Tint = a_Tint;
    // Flat-shaded low poly: one sun plus a sky-tinted ambient; faces turned to the sky get a
    // little more ambient than those facing the ground.
    vec3 n = normalize(v_Normal);
    float sun = max(dot(n, normalize(hi_ToLight)), 0.0);
    vec3 ambient = hi_Ambient * (0.8 + 0.2 * n.y);
    vec4 base = _Color * a_Tint;
    v_Lit = vec4(base.rgb * (ambient + hi_LightColor * sun * 0.75), base.a);
    gl_Position = hi_ViewProj * world;
}
