// Draws one frame of an engine onto an SDL renderer: the world views of
// RenderSystem::BuildDrawList in camera order (sprites, trails, particles and
// world texts; world y up, screen y down), then the UI canvases in sorting
// order (images with their fill, nine-slice borders, colour, grey,
// shadow/outline and gradient effects, clipped by masks; texts), then the
// immediate labels (the log view, the frame counter). A picture without a file is a placeholder: a
// tinted rounded rectangle of its size with its short name.
//
// A view that clears draws its still back (Backdrop.h) once into a picture
// of the output's size and copies it each frame; off-screen sprites,
// particles and texts are skipped before they reach SDL.
//
// All scratch memory is reused, textures are cached: a steady frame creates
// no texture and allocates nothing.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/window/Backdrop.h"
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
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Clears, draws the world and the UI into the renderer's target (no present).
  void DrawFrame();

  TextureCache& textures() { return textures_; }
  SdlText& texts() { return texts_; }
  // Output size in pixels (the engine's screen size follows it).
  int width() const { return width_; }
  int height() const { return height_; }
  // World items the last frame took from backdrops instead of drawing them,
  // and how often a backdrop was drawn since start.
  size_t backdropItems() const { return backdropItems_; }
  uint64_t backdropsDrawn() const { return backdropsDrawn_; }
  // Backdrops are drawn again from scratch (their pixels were lost).
  void InvalidateBackdrops();
  // Off, every view draws all its items each frame (to compare against).
  void SetBackdrops(bool on) { backdropsOn_ = on; }

 private:
  // --- world ---
  void DrawView(size_t index, const CameraView& view);
  void DrawWorldItem(const CameraView& view, const DrawItem& item);
  void FillBackground(const CameraView& view);
  // Copies the view's backdrop (drawn first when it must be) and returns how
  // many of its leading items that covered; 0 when it has none.
  size_t DrawBackdrop(size_t index, const CameraView& view, const SDL_Rect& clip);
  bool StillEntry(const DrawItem& item, BackdropEntry& out);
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
  void Turn(const SDL_FRect& box, float degrees);
  void PushVertex(float x, float y, Color color, float u = 0, float v = 0);
  void PushQuad(const SDL_FRect& box, Color color, float u0, float v0, float u1, float v1);

  Engine& engine_;
  SDL_Renderer* renderer_;
  const ArtManifest* art_;
  TextureCache textures_;
  SdlText texts_;
  DrawList list_;
  struct Backdrop {
    BackdropPlan plan;
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };
  std::vector<Backdrop> backdrops_;  // by view index
  std::vector<BackdropEntry> run_;
  bool targets_ = false;  // the renderer can draw into textures
  bool backdropsOn_ = true;
  uint32_t backdropFormat_ = SDL_PIXELFORMAT_ARGB8888;  // as the target stores pixels
  size_t backdropItems_ = 0;
  uint64_t backdropsDrawn_ = 0;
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
