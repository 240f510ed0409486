fontpage
>>common<<
// Text: one quad per glyph, positions in world units and coordinates into the font's page.
// The page's alpha is the glyph's coverage; the glyph takes the text's colour.
>>vertex<<
#ifdef COMPATIBILITY
#define GLYPH_POSITION gl_Vertex.xyz
#define GLYPH_UV gl_MultiTexCoord0.xy
varying vec2 uv;
#else
in vec3 IN_position;
in vec2 IN_texCoords;
#define GLYPH_POSITION IN_position
#define GLYPH_UV IN_texCoords
out vec2 uv;
#endif
uniform mat4 viewProjMatrix;
uniform mat4 worldMatrix;
void main()
{
gl_Position = viewProjMatrix * worldMatrix * vec4(GLYPH_POSITION, 1.0);
uv = GLYPH_UV;
}
>>vertex-flip<<
#ifdef COMPATIBILITY
#define GLYPH_POSITION gl_Vertex.xyz
#define GLYPH_UV gl_MultiTexCoord0.xy
varying vec2 uv;
#else
in vec3 IN_position;
in vec2 IN_texCoords;
#define GLYPH_POSITION IN_position
#define GLYPH_UV IN_texCoords
out vec2 uv;
#endif
uniform mat4 viewProjMatrix;
uniform mat4 worldMatrix;
void main()
{
// World y grows downward.
vec4 clip = viewProjMatrix * worldMatrix * vec4(GLYPH_POSITION, 1.0);
gl_Position = vec4(clip.x, -clip.y, clip.z, clip.w);
uv = GLYPH_UV;
}
>>fragment<<
#ifdef COMPATIBILITY
varying vec2 uv;
#else
in vec2 uv;
out vec4 OUT_FragColor;
#endif
uniform sampler2D fontpage;
uniform vec4 color;
void main()
{
float coverage = texture2D(fontpage, uv).a;
if (coverage < 0.5)
discard;
OUT_FragColor = vec4(color.rgb, 1.0);
}
