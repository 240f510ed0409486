sceneTex
>>vertex<<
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
// The quad covers the whole centred view; its coordinates run 0..1 across it.
gl_Position = viewProjMatrix * worldMatrix * vec4(QUAD_POSITION, 1.0);
uv = QUAD_UV;
}
>>fragment<<
#ifdef COMPATIBILITY
varying vec2 uv;
#else
in vec2 uv;
out vec4 OUT_FragColor;
#endif
uniform sampler2D sceneTex;
uniform vec4 uniform_backcol;
void main()
{
// Where no sprite drew, the background colour shows.
vec4 scene = texture2D(sceneTex, uv);
OUT_FragColor = vec4(scene.a > 0.5 ? scene.rgb : uniform_backcol.rgb, 1.0);
}
>>vertex-water<<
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
uniform vec4 cameraWorldPosition; // view centre in world units
invariant gl_Position;
// Where the water starts: one unit above the highest row it changes (world y 3, y growing
// downward), so the sky above it, the world drawn straight into the window, shows exactly what
// the water's shader would there. As a coordinate across the view, 0 at its bottom and 1 at its
// top; the view is 400 units high around its centre.
float seaSplit()
{
return clamp(0.5 - (2.0 - cameraWorldPosition.y) / 400.0, 0.0, 1.0);
}
// The quad is centred and its coordinates run 0..1 across it: the corner moved to a new
// coordinate takes the matching place.
void placeCorner(float across)
{
float side = QUAD_UV.y * 2.0 - 1.0;
vec3 position = vec3(QUAD_POSITION.x, QUAD_POSITION.y * side * (across * 2.0 - 1.0), QUAD_POSITION.z);
gl_Position = viewProjMatrix * worldMatrix * vec4(position, 1.0);
uv = vec2(QUAD_UV.x, across);
}
// The view coordinate of a line of the sea at that world y, found as for the sea's top line.
float lineAcross(float worldY)
{
return clamp(0.5 - (worldY - cameraWorldPosition.y) / 400.0, 0.0, 1.0);
}
// The game draws the sea in bands of rows, each under one of these defines: the bands where the
// body of the sea has one colour get a shader without the dither of the band edges, and the
// rows within two units of an edge (the surface, the two dithered edges) the whole one. Bands
// meet on lines that both sides place alike, so each pixel is drawn once.
#if defined(SEA_ZONE_0)
#define SEA_BOTTOM 5.0
#elif defined(SEA_ZONE_1)
#define SEA_TOP 5.0
#define SEA_BOTTOM 40.0
#elif defined(SEA_ZONE_2)
#define SEA_TOP 40.0
#define SEA_BOTTOM 47.0
#elif defined(SEA_ZONE_3)
#define SEA_TOP 47.0
#define SEA_BOTTOM 100.0
#elif defined(SEA_ZONE_4)
#define SEA_TOP 100.0
#define SEA_BOTTOM 107.0
#elif defined(SEA_ZONE_5)
#define SEA_TOP 107.0
#endif
void main()
{
// The sea: the quad's upper edge lowered to the line; with no sea in view the quad is flat and
// draws nothing. A band of it: its edges moved to the band's lines, flat when out of view.
#ifdef SEA_TOP
float top = lineAcross(SEA_TOP);
#else
float top = seaSplit();
#endif
#ifdef SEA_BOTTOM
placeCorner(QUAD_UV.y > 0.5 ? top : lineAcross(SEA_BOTTOM));
#else
placeCorner(min(QUAD_UV.y, top));
#endif
}
>>fragment-water<<
#ifdef COMPATIBILITY
varying vec2 uv;
#else
in vec2 uv;
out vec4 OUT_FragColor;
#endif
uniform sampler2D sceneTex;
uniform vec4 uniform_backcol;
uniform vec4 uniform_colors[8];
uniform vec4 cameraPosition;      // view height x 0.0025, time in seconds
uniform vec4 cameraWorldPosition; // view centre in world units
// World y of this pixel: the view is 400 units high around its centre, y grows downward.
float pixelWorldY()
{
return cameraWorldPosition.y + (0.5 - uv.y) * 400.0;
}
// What is laid over the world (menus, panels, cutscenes: alpha 0.75) is never under water.
bool laidOver(vec4 over)
{
return over.a > 0.5 && over.a < 0.9;
}
// Under water the picture sways sideways by up to two pixels.
vec2 swayed(float worldY)
{
vec2 at = uv;
at.x += sin(worldY * 0.15 + cameraPosition.y * 3.0) * (2.0 / 600.0);
return at;
}
// The water over what lies under it: the palette's fourth colour, deepening toward the second.
// The player's own plane (alpha 0.95) takes it lighter, so it reads on the water in every
// palette.
vec3 underWater(vec3 colour, float alpha, float worldY)
{
float depth = clamp(worldY / 160.0, 0.0, 1.0);
vec3 water = mix(uniform_colors[4].rgb, uniform_colors[3].rgb, depth);
return mix(colour, water, alpha > 0.9 && alpha < 0.99 ? 0.2 : 0.45);
}
// A band of the sea whose body has one colour (see the vertex stage): the palette colour.
#if defined(SEA_ZONE_1)
#define SEA_BAND 3
#elif defined(SEA_ZONE_3)
#define SEA_BAND 2
#elif defined(SEA_ZONE_5)
#define SEA_BAND 1
#endif
#ifdef SEA_BAND
// Every row of the band lies two units or more under the surface and from the edges of the
// body's colours: what the whole shader below gives there, without its tests of the row.
void main()
{
float worldY = pixelWorldY();
vec4 over = texture2D(sceneTex, uv);
if (laidOver(over)) {
OUT_FragColor = vec4(over.rgb, 1.0);
return;
}
vec4 scene = texture2D(sceneTex, swayed(worldY));
vec3 colour = scene.a > 0.5 ? scene.rgb : uniform_colors[SEA_BAND].rgb;
OUT_FragColor = vec4(underWater(colour, scene.a, worldY), 1.0);
}
#else
void main()
{
float worldY = pixelWorldY();
vec4 over = texture2D(sceneTex, uv);
if (laidOver(over)) {
OUT_FragColor = vec4(over.rgb, 1.0);
return;
}
vec4 scene = texture2D(sceneTex, worldY > 3.0 ? swayed(worldY) : uv);
vec3 colour = scene.a > 0.5 ? scene.rgb : uniform_backcol.rgb;
if (worldY > 3.0) {
// The body of the sea under the drawn surface line: palette colours 3, 2 and 1 in bands that
// deepen downward, dithered where they meet; what swims in it shows through.
if (scene.a <= 0.5) {
float checker = mod(floor(gl_FragCoord.x) + floor(gl_FragCoord.y), 2.0);
if (worldY < 42.0 || (worldY < 45.0 && checker > 0.5))
colour = uniform_colors[3].rgb;
else if (worldY < 102.0 || (worldY < 105.0 && checker > 0.5))
colour = uniform_colors[2].rgb;
else
colour = uniform_colors[1].rgb;
}
colour = underWater(colour, scene.a, worldY);
}
OUT_FragColor = vec4(colour, 1.0);
}
#endif
