#version 120
// Fine diagonal stripes: as the background's, ten times as dense and twice as fast.
uniform vec2 resolution;       // window size in pixels; only x is used
uniform float timer;           // seconds
uniform float resolutionScale; // declared for the callers; unused
void main() {
    vec4 colour = gl_Color;
    float k = floor(sin(((gl_FragCoord.x - gl_FragCoord.y) / resolution.x) * 800.0 + timer * 20.0) + 0.5);
    gl_FragColor = vec4(colour.rgb * k, colour.a);
}
