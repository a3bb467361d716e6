#pragma once
// GLSL ES 3.00 sources of the built-in shaders. One surface vertex stage serves every kind;
// the fragment stages differ. Attribute slots: 0 position, 1 normal, 2 uv, 3 colour.
namespace plat::shaders {

extern const char* const kSurfaceVertex;  // world position, normal, uv, colour, shadow coords
// The lighting chunk (version line, precision, light and shadow uniforms and functions) goes
// in front of the lit and gem fragment bodies.
extern const char* const kLightingChunk;
// Materials without a main texture or an emission map draw with variants built with
// NO_MAIN_TEXTURE / NO_EMISSION_MAP, which leave out the lookup of the white stand-in (each
// lookup of every pixel counts on a software rasteriser); they draw the same pixels.
extern const char* const kLitFragment;    // TRANSPARENT: alpha from colour x texture
extern const char* const kUnlitFragment;  // unlit, sprite, line, particle (vertex colour x tint)
extern const char* const kGemFragment;    // facets, fresnel, environment, sparkle
extern const char* const kShadowVertex;   // depth only, light space
extern const char* const kShadowFragment;
extern const char* const kOutlineVertex;  // pushes the silhouette out by a width in pixels
extern const char* const kOutlineFragment;
extern const char* const kPresentVertex;  // a screen-filling triangle from gl_VertexID
extern const char* const kPresentFragment;
extern const char* const kSmoothEdgesFragment;  // edge smoothing of a drawn frame (uTexel: 1 / size)

}  // namespace plat::shaders
