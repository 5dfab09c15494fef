// Tinted texture; the grey material shows it desaturated.
uniform sampler2D hi_Texture;

in vec2 v_Uv;
in vec4 v_Color;
in float v_Grey;

layout(location = 0) out vec4 o_Color;

void main() {
    vec4 c = texture(hi_Texture, v_Uv) * v_Color;
    float lum = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    o_Color = vec4(mix(c.rgb, vec3(lum), v_Grey), c.a);
}
