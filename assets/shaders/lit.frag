// The face's colour, lit in the vertex shader.
in vec4 v_Lit;

layout(location = 0) out vec4 o_Color;

void main() {
    o_Color = v_Lit;
}
