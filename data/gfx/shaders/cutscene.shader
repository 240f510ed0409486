spritesheet
>>common<<
// The cutscene pieces: one quad per record, placed like the game's sprites (pivot, size,
// origin, scale, turn) and drawn in their own pass over everything else, each piece in front
// of the pieces drawn before it. The atlas is one grey channel whose level picks a palette
// colour (index = level / 32, levels are index * 32 + 16), so the scenes follow the chosen
// palette like the rest of the game; level 0 is empty and draws nothing. Pieces are scaled up
// a long way (the radar's sweep, the horizon, the blimp close-up); the sampler reads the atlas
// by nearest texel, so every piece keeps its hard pixel edges.
>>vertex<<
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
}
>>fragment<<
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
if (level < 1.0)
discard;
int index = int(clamp(floor(level / 32.0), 0.0, 7.0));
// Laid over the world: the post pass keeps it out of the water (see batch.shader).
OUT_FragColor = vec4(uniform_colors[index].rgb, 0.75);
}
