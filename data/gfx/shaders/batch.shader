spritesheet
>>common<<
// Every sprite is one quad: four vertices of one record, told apart by their corner.
// The atlas is one grey channel whose level picks a palette colour: index = level / 32
// (levels are index * 32 + 16); level 0 is empty and draws nothing.
>>vertex<<
#ifdef COMPATIBILITY
#define SPRITE_POSITION gl_Vertex.xyz
#define SPRITE_NORMAL gl_MultiTexCoord1.xyz
#define SPRITE_TANGENT gl_MultiTexCoord2
#define SPRITE_WEIGHT gl_MultiTexCoord4
varying vec2 atlasCoord;
varying float worldY;
varying float layer;
varying float turned;
#else
in vec3 IN_position;
in vec3 IN_normal;
in vec4 IN_tangent;
in vec4 IN_weight;
#define SPRITE_POSITION IN_position
#define SPRITE_NORMAL IN_normal
#define SPRITE_TANGENT IN_tangent
#define SPRITE_WEIGHT IN_weight
out vec2 atlasCoord;
out float worldY;
out float layer;
out float turned;
#endif
uniform mat4 viewProjMatrix;
uniform vec4 spritesheetSize;
void main()
{
vec3 pos = SPRITE_POSITION;       // x, y, angle
vec3 frame = SPRITE_NORMAL;       // width, height, originX
vec4 look = SPRITE_TANGENT;       // scaleX, scaleY, originY, depth
vec4 atlas = SPRITE_WEIGHT;       // atlasX, atlasY, corner x, corner y
vec2 corner = atlas.zw;
vec2 local = vec2(corner.x * frame.x * 0.5 - frame.z, corner.y * frame.y * 0.5 - look.z) * look.xy;
float c = cos(pos.z);
float s = sin(pos.z);
vec2 world = pos.xy + vec2(c * local.x - s * local.y, s * local.x + c * local.y);
vec4 clip = viewProjMatrix * vec4(world, 0.0, 1.0);
// World y grows downward; larger depth values draw in front.
gl_Position = vec4(clip.x, -clip.y, -look.w, 1.0);
atlasCoord = (atlas.xy + (corner + 1.0) * 0.5 * frame.xy) / spritesheetSize.xy;
worldY = world.y;
layer = look.w;
// Turned off the quarter turns, its texels no longer sit on the view's pixels.
turned = step(0.0001, abs(s * c));
}
>>fragment<<
#ifdef COMPATIBILITY
varying vec2 atlasCoord;
varying float worldY;
varying float layer;
varying float turned;
#else
in vec2 atlasCoord;
in float worldY;
in float layer;
in float turned;
out vec4 OUT_FragColor;
#endif
uniform sampler2D spritesheet;
uniform vec4 uniform_colors[8];
// w: 1 for the batches laid over the world (menus, panels, presenters), 0 for the world's own.
uniform vec4 spritesheetSize;
float levelAt(vec2 uv)
{
return floor(texture2D(spritesheet, uv).r * 255.0 + 0.5);
}
float same(float a, float b)
{
return 1.0 - step(0.5, abs(a - b));
}
void main()
{
float level = levelAt(atlasCoord);
// UPRIGHT, a renderer define, is set while every sprite of the batch is upright: none of what
// follows is then built, and the rasteriser, which shades every branch, does none of its work.
#ifndef UPRIGHT
vec2 dx = dFdx(atlasCoord) * 0.3;
vec2 dy = dFdy(atlasCoord) * 0.3;
if (turned > 0.5) {
// A turned sprite takes the level most of five points around the pixel's centre agree on
// (the centre winning a tie), so its edges do not fray into single stray texels and its
// outline does not break where the nearest texel would skip it.
float a = levelAt(atlasCoord - dx - dy);
float b = levelAt(atlasCoord + dx - dy);
float c = levelAt(atlasCoord - dx + dy);
float d = levelAt(atlasCoord + dx + dy);
float o = level;
float best = 1.0 + same(o, a) + same(o, b) + same(o, c) + same(o, d);
float votes = 1.0 + same(a, b) + same(a, c) + same(a, d) + same(a, o);
if (votes > best) { best = votes; level = a; }
votes = 1.0 + same(b, a) + same(b, c) + same(b, d) + same(b, o);
if (votes > best) { best = votes; level = b; }
votes = 1.0 + same(c, a) + same(c, b) + same(c, d) + same(c, o);
if (votes > best) { best = votes; level = c; }
votes = 1.0 + same(d, a) + same(d, b) + same(d, c) + same(d, o);
if (votes > best) { best = votes; level = d; }
}
#endif
if (level < 1.0)
discard;
// The far background (far clouds, far traffic, the moving space band: depths under the near
// clouds' 0.495) lies beyond the sea: nothing of it shows below the sea line.
if (layer < 0.4948 && worldY > 0.0)
discard;
int index = int(clamp(floor(level / 32.0), 0.0, 7.0));
// Alpha tells the post pass what lies in the world (1, under the water when below the sea
// line), the player's own plane (0.95, at its depth 0.5031: under the water with a lighter
// tint, so it reads there) and what is laid over the world (0.75, never under water).
float alpha = abs(layer - 0.5031) < 0.00001 ? 0.95 : 1.0;
OUT_FragColor = vec4(uniform_colors[index].rgb, spritesheetSize.w > 0.5 ? 0.75 : alpha);
}
>>vertex-reflect<<
#ifdef COMPATIBILITY
#define SPRITE_POSITION gl_Vertex.xyz
#define SPRITE_NORMAL gl_MultiTexCoord1.xyz
#define SPRITE_TANGENT gl_MultiTexCoord2
#define SPRITE_WEIGHT gl_MultiTexCoord4
varying vec2 atlasCoord;
varying float worldY;
#else
in vec3 IN_position;
in vec3 IN_normal;
in vec4 IN_tangent;
in vec4 IN_weight;
#define SPRITE_POSITION IN_position
#define SPRITE_NORMAL IN_normal
#define SPRITE_TANGENT IN_tangent
#define SPRITE_WEIGHT IN_weight
out vec2 atlasCoord;
out float worldY;
#endif
uniform mat4 viewProjMatrix;
uniform vec4 spritesheetSize;
void main()
{
vec3 pos = SPRITE_POSITION;
vec3 frame = SPRITE_NORMAL;
vec4 look = SPRITE_TANGENT;
vec4 atlas = SPRITE_WEIGHT;
vec2 corner = atlas.zw;
vec2 local = vec2(corner.x * frame.x * 0.5 - frame.z, corner.y * frame.y * 0.5 - look.z) * look.xy;
float c = cos(pos.z);
float s = sin(pos.z);
vec2 world = pos.xy + vec2(c * local.x - s * local.y, s * local.x + c * local.y);
// Mirrored in the sea line and squashed a little; drawn behind everything else.
world.y = -world.y * 0.6;
vec4 clip = viewProjMatrix * vec4(world, 0.0, 1.0);
gl_Position = vec4(clip.x, -clip.y, 0.9, 1.0);
// The reflection shows only from world y 2 down (the fragment stage drops the rest). A quad
// whose every corner lies more than a unit above that in the mirrored picture (a sprite under
// the sea) would draw nothing but dropped pixels: it is put outside the view instead, so none
// of its pixels is shaded. Every corner works this out alike from the whole record.
// (WHOLE_REFLECTION, a renderer define, draws every quad, to compare the two pictures.)
#ifndef WHOLE_REFLECTION
vec2 spanX = vec2(-frame.x * 0.5 - frame.z, frame.x * 0.5 - frame.z) * look.x;
vec2 spanY = vec2(-frame.y * 0.5 - look.z, frame.y * 0.5 - look.z) * look.y;
float top = pos.y + min(s * spanX.x, s * spanX.y) + min(c * spanY.x, c * spanY.y);
if (-top * 0.6 < 1.0)
gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
#endif
atlasCoord = (atlas.xy + (corner + 1.0) * 0.5 * frame.xy) / spritesheetSize.xy;
worldY = world.y;
}
>>fragment-reflect<<
#ifdef COMPATIBILITY
varying vec2 atlasCoord;
varying float worldY;
#else
in vec2 atlasCoord;
in float worldY;
out vec4 OUT_FragColor;
#endif
uniform sampler2D spritesheet;
uniform vec4 uniform_colors[8];
void main()
{
float level = floor(texture2D(spritesheet, atlasCoord).r * 255.0 + 0.5);
// Only what lies above the sea shows in it, and only below the sea line.
if (level < 1.0 || worldY < 2.0)
discard;
// Every other row, so the reflection reads as ripples.
if (mod(floor(gl_FragCoord.y), 2.0) > 0.5)
discard;
int index = int(clamp(floor(level / 32.0), 0.0, 7.0));
OUT_FragColor = vec4(uniform_colors[index].rgb, 1.0);
}
