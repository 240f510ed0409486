fontPage
>>common<<
// The combo counter's text: drawn like every text, its glyphs filled from the top down to the
// world y barh.x in fillColor, the rest in the text colour, so the fill runs down with the
// combo's time.
>>vertex<<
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
// The view's top-left corner in world units: the room keeps it on whole units.
vec2 viewCorner()
{
vec2 corner = (vec2(-1.0) - vec2(viewProjMatrix[3][0], viewProjMatrix[3][1])) /
              vec2(viewProjMatrix[0][0], viewProjMatrix[1][1]);
return floor(corner + 0.5);
}
// A glyph corner moved to the nearest whole pixel of the view (a half rounds right and down),
// so each texel covers whole pixels at every scale. On a half pixel (a text centred on an odd
// width) the pixel centres would lie on the quad's edges and its texels' borders, where
// rounding drops, doubles or shifts a column: a narrow letter after a wide one went missing.
// All corners of a text share the fraction of its place and alignment, rounded here once, so
// the whole text moves by one amount and its glyphs keep their sizes.
vec2 onWholePixels(vec3 position)
{
vec2 corner = viewCorner();
vec2 local = (worldMatrix * vec4(position, 0.0)).xy;
vec2 place = worldMatrix[3].xy - corner;
return corner + floor(local) + floor(fract(local) + place + 0.5);
}
void main()
{
// The group's translation carries the text's place and its depth in z.
vec4 world = worldMatrix * vec4(GLYPH_POSITION, 1.0);
world.xy = onWholePixels(GLYPH_POSITION);
vec4 clip = viewProjMatrix * vec4(world.xy, 0.0, 1.0);
// World y grows downward; larger depth values draw in front, as the sprites do.
gl_Position = vec4(clip.x, -clip.y, -world.z, 1.0);
uv = GLYPH_UV;
worldY = world.y;
}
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
// The view's top-left corner in world units: the room keeps it on whole units.
vec2 viewCorner()
{
vec2 corner = (vec2(-1.0) - vec2(viewProjMatrix[3][0], viewProjMatrix[3][1])) /
              vec2(viewProjMatrix[0][0], viewProjMatrix[1][1]);
return floor(corner + 0.5);
}
// A glyph corner moved to the nearest whole pixel of the view (a half rounds right and down),
// so each texel covers whole pixels at every scale. On a half pixel (a text centred on an odd
// width) the pixel centres would lie on the quad's edges and its texels' borders, where
// rounding drops, doubles or shifts a column: a narrow letter after a wide one went missing.
// All corners of a text share the fraction of its place and alignment, rounded here once, so
// the whole text moves by one amount and its glyphs keep their sizes.
vec2 onWholePixels(vec3 position)
{
vec2 corner = viewCorner();
vec2 local = (worldMatrix * vec4(position, 0.0)).xy;
vec2 place = worldMatrix[3].xy - corner;
return corner + floor(local) + floor(fract(local) + place + 0.5);
}
void main()
{
// The group's translation carries the text's place and its depth in z.
vec4 world = worldMatrix * vec4(GLYPH_POSITION, 1.0);
world.xy = onWholePixels(GLYPH_POSITION);
vec4 clip = viewProjMatrix * vec4(world.xy, 0.0, 1.0);
// For targets read upside down: y is not turned.
gl_Position = vec4(clip.x, clip.y, -world.z, 1.0);
uv = GLYPH_UV;
worldY = world.y;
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
uniform sampler2D fontPage;
uniform vec4 textColor;
uniform vec4 lightRing;
uniform vec4 fillColor;
uniform vec4 barh;
void main()
{
vec3 colour = worldY < barh.x ? fillColor.rgb : textColor.rgb;
float a = texture2D(fontPage, uv).a;
// Alpha at or above one half is the ink; a quarter to a half, the ring around it.
if (a < 0.25)
discard;
float behind = 0.0;
if (a < 0.5) {
// The ring draws dark behind light ink so it reads on the pale sky, and in the light colour
// the text sends (lightRing, alpha one) behind dark ink so it reads on dark sky and space;
// a text that sends none keeps its dark ink unringed.
if (dot(colour, vec3(0.299, 0.587, 0.114)) < 0.5) {
if (lightRing.a < 0.5)
discard;
colour = lightRing.rgb;
} else {
colour = vec3(0.0);
}
// A touch deeper than the ink, so a neighbouring glyph's ring never covers it.
behind = 0.0001;
}
gl_FragDepth = gl_FragCoord.z + behind;
OUT_FragColor = vec4(colour, 1.0);
}
