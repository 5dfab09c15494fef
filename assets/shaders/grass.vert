// Grass blades of one merged mesh, in world space: they sway with the wind and lean away from
// obstacles (the car). v of the uv runs from the root (0) to the tip (1); roots never move.
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Model0;
layout(location = 4) in vec4 a_Model1;
layout(location = 5) in vec4 a_Model2;
layout(location = 6) in vec4 a_Model3;
layout(location = 7) in vec4 a_Tint;

uniform mat4 hi_ViewProj;
uniform float hi_Time;
uniform float _PositionArray;
uniform vec4 _ObstaclePositions[100];
uniform float _EffectRadius;
uniform float _WindDirectionX;
uniform float _WindDirectionZ;
uniform float _WindStrength;
uniform float _ShakeBending;

out vec3 v_Normal;
out vec2 v_Uv;
out vec4 v_Tint;

void main() {
    mat4 model = mat4(a_Model0, a_Model1, a_Model2, a_Model3);
    vec4 world = model * vec4(a_Position, 1.0);
    float bend = a_Uv.y * a_Uv.y;

    vec2 wind = vec2(_WindDirectionX, _WindDirectionZ);
    float phase = hi_Time * 2.3 + dot(world.xz, vec2(0.9, 0.7));
    float sway = (0.55 + 0.45 * sin(phase)) * _WindStrength * _ShakeBending * 0.08;
    world.xz += wind * sway * bend;

    int count = int(clamp(_PositionArray, 0.0, 100.0));
    float radius = max(_EffectRadius, 0.0001);
    for (int i = 0; i < 100; ++i) {
        if (i >= count) break;
        vec2 away = world.xz - _ObstaclePositions[i].xz;
        float d = length(away);
        if (d < radius && d > 0.0001) {
            float push = 1.0 - d / radius;
            world.xz += away / d * push * radius * 0.35 * bend;
            world.y -= push * 0.25 * bend;
        }
    }

    v_Normal = a_Normal;
    v_Uv = a_Uv;
    v_Tint = a_Tint;
    gl_Position = hi_ViewProj * world;
}
