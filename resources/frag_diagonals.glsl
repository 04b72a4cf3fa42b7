#version 120
// Wide diagonal stripes along x - y = constant: a third of each period in the incoming colour,
// the rest black (k = -1 is clamped to 0 by the colour buffer). Period 2*pi*R/80 pixels along a
// row, moving toward the upper left at 10/(2*pi) periods per second of `timer`.
uniform vec2 resolution;       // window size in pixels; only x is used
uniform float timer;           // seconds
uniform float resolutionScale; // declared for the callers; unused
void main() {
    vec4 colour = gl_Color;
    float k = floor(sin(((gl_FragCoord.x - gl_FragCoord.y) / resolution.x) * 80.0 + timer * 10.0) + 0.5);
    gl_FragColor = vec4(colour.rgb * k, colour.a);
}
