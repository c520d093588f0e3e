// Draws one frame of an engine onto an SDL renderer: the world views of
// RenderSystem::BuildDrawList in camera order (sprites, trails, particles and
// world texts; world y up, screen y down), then the UI canvases in sorting
// order (images with their fill, nine-slice borders, colour, grey,
// shadow/outline and gradient effects, clipped by masks; texts), then the
// immediate labels (the log view, the frame counter). A picture without a file is a placeholder: a
// tinted rounded rectangle of its size with its short name.
//
// All scratch memory is reused, textures are cached: a steady frame creates
// no texture and allocates nothing.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/window/SdlText.h"
#include "engine/window/TextureCache.h"

namespace engine {

class ArtManifest;
class Engine;
class Image;
class Text;
struct UiDrawItem;

class SdlRenderer {
 public:
  SdlRenderer(Engine& engine, SDL_Renderer* renderer, const ArtManifest* art, std::string_view fontFile = {});

  // Clears, draws the world and the UI into the renderer's target (no present).
  void DrawFrame();

  TextureCache& textures() { return textures_; }
  SdlText& texts() { return texts_; }
  // Output size in pixels (the engine's screen size follows it).
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  // --- world ---
  void DrawView(const CameraView& view);
  void DrawSprite(const CameraView& view, const DrawItem& item);
  void DrawTrail(const CameraView& view, const DrawItem& item);
  void DrawParticles(const CameraView& view, const DrawItem& item);
  void DrawWorldText(const CameraView& view, const DrawItem& item);
  SDL_FPoint WorldToPixel(const CameraView& view, Vec2 world) const;
  float PixelsPerUnit(const CameraView& view) const;
  SDL_Texture* FrameOf(const PictureTextures& picture) const;

  // --- UI ---
  void DrawUiItem(const UiDrawItem& item);
  void DrawImage(const Image& image, const UiDrawItem& item);
  void DrawText(const Text& text, const UiDrawItem& item);
  void DrawLabels();
  // A screen rect (origin bottom-left, y up) in SDL pixels.
  SDL_FRect ToSdl(const Rect& rect) const;

  // --- shapes ---
  // A placeholder filling box (SDL pixels, not turned): rounded rectangle and name.
  void DrawPlaceholder(const SDL_FRect& box, Color tint, std::string_view path);
  void FillRoundedRect(const SDL_FRect& box, float radius, Color color);
  // Textured (or plain) triangles from verts_/indices_, then cleared.
  void Flush(SDL_Texture* texture);
  static constexpr float kMaxTriangle = 256;
  void AddTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int depth);
  void PushVertex(float x, float y, Color color, float u = 0, float v = 0);
  void PushQuad(const SDL_FRect& box, Color color, float u0, float v0, float u1, float v1);

  Engine& engine_;
  SDL_Renderer* renderer_;
  const ArtManifest* art_;
  TextureCache textures_;
  SdlText texts_;
  DrawList list_;
  std::vector<SDL_Vertex> verts_;
  std::vector<int> indices_;
  std::vector<SDL_Vertex> outVerts_;
  std::vector<int> outIndices_;
  std::vector<Vec2> fan_;
  std::vector<TextEffect> effects_;
  int width_ = 0, height_ = 0;
  double animationTime_ = 0;
};

}  // namespace engine
