fontpage
>>common<<
// The combo count: glyphs like the font shader's, filled from below up to the height "barh"
// (x: world y of the fill line) with "fillColor"; above the line the glyph keeps the text's
// colour.
>>vertex-flip<<
#ifdef COMPATIBILITY
#define GLYPH_POSITION gl_Vertex.xyz
#define GLYPH_UV gl_MultiTexCoord0.xy
varying vec2 uv;
varying float worldY;
#else
in vec3 IN_position;
in vec2 IN_texCoords;
#define GLYPH_POSITION IN_position
#define GLYPH_UV IN_texCoords
out vec2 uv;
out float worldY;
#endif
uniform mat4 viewProjMatrix;
uniform mat4 worldMatrix;
void main()
{
// World y grows downward.
vec4 clip = viewProjMatrix * worldMatrix * vec4(GLYPH_POSITION, 1.0);
gl_Position = vec4(clip.x, -clip.y, clip.z, clip.w);
uv = GLYPH_UV;
worldY = (worldMatrix * vec4(GLYPH_POSITION, 1.0)).y;
}
>>fragment<<
#ifdef COMPATIBILITY
varying vec2 uv;
varying float worldY;
#else
in vec2 uv;
in float worldY;
out vec4 OUT_FragColor;
#endif
uniform sampler2D fontpage;
uniform vec4 color;
uniform vec4 barh;
uniform vec4 fillColor;
void main()
{
float coverage = texture2D(fontpage, uv).a;
if (coverage < 0.5)
discard;
OUT_FragColor = vec4(worldY >= barh.x ? fillColor.rgb : color.rgb, 1.0);
}
