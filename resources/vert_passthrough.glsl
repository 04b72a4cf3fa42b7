#version 120
// Fixed-function transform, texture coordinate set 0 through texture matrix 0, and the current
// colour passed on as the front colour.
void main() {
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
    gl_TexCoord[0] = gl_TextureMatrix[0] * gl_MultiTexCoord0;
    gl_FrontColor = gl_Color;
}
