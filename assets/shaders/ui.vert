// Screen quads in pixels, origin at the top left.
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in float a_Grey;

uniform vec2 hi_Screen;

out vec2 v_Uv;
out vec4 v_Color;
out float v_Grey;

void main() {
    vec2 ndc = vec2(a_Position.x / hi_Screen.x * 2.0 - 1.0, 1.0 - a_Position.y / hi_Screen.y * 2.0);
    v_Uv = a_Uv;
    v_Color = a_Color;
    v_Grey = a_Grey;
    gl_Position = vec4(ndc, 0.0, 1.0);
}
