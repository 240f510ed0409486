
>>common<<
// The pause overlay: the screen quad, flipped to window rows, covered with thin horizontal
// lines of palette colour 0 that drift slowly downwards, over a faint wash of the same colour.
>>vertex-flip<<
#ifdef COMPATIBILITY
#define QUAD_POSITION gl_Vertex.xyz
#define QUAD_UV gl_MultiTexCoord0.xy
varying vec2 uv;
#else
in vec3 IN_position;
in vec2 IN_texCoords;
#define QUAD_POSITION IN_position
#define QUAD_UV IN_texCoords
out vec2 uv;
#endif
uniform mat4 viewProjMatrix;
uniform mat4 worldMatrix;
void main()
{
vec4 clip = viewProjMatrix * worldMatrix * vec4(QUAD_POSITION, 1.0);
gl_Position = vec4(clip.x, -clip.y, clip.z, clip.w);
uv = vec2(QUAD_UV.x, 1.0 - QUAD_UV.y);
}
>>fragment<<
#ifdef COMPATIBILITY
varying vec2 uv;
#else
in vec2 uv;
out vec4 OUT_FragColor;
#endif
uniform vec4 uniform_colors[8];
uniform vec4 cameraPosition; // y: seconds of game time
void main()
{
// One line every fourth window row, moving one row every few steps.
float row = floor(gl_FragCoord.y + cameraPosition.y * 8.0);
float line = step(3.0, mod(row, 4.0));
float alpha = mix(0.25, 0.6, line) * (0.85 + 0.15 * uv.y);
OUT_FragColor = vec4(uniform_colors[0].rgb, alpha);
}
