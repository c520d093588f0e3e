/*
 * Draws one frame with SDL: each camera view in turn, then the UI, then immediate labels on top.
 * World items and UI graphics are converted to SDL's y-down pixels, culled or clipped, and drawn
 * either as texture copies or as triangles gathered in a shared vertex and index list. Flush
 * splits those triangles, submits them and empties the list, so each shape must be flushed before
 * the next begins. A view that clears its background may take its leading still sprites from a
 * kept picture instead of drawing them. Blending is on between draws; code that turns it off turns
 * it back on.
 */
#include "engine/window/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/window/ArtManifest.h"

namespace engine {

namespace {

// Values outside 0 to 1 are clamped, the rest rounded: 0.5 gives 128 and 1.2 gives 255.
SDL_Color ToSdlColor(Color c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The game's "disabled" look: the colour's brightness, dimmed.
Color Greyed(Color c) {
  // White comes out as 0.6 grey and pure red as 0.18; alpha is kept so a fading graphic still
  // fades.
  const float l = (0.3f * c.r + 0.59f * c.g + 0.11f * c.b) * 0.6f;
  return {l, l, l, c.a};
}

SDL_Rect Enclosing(const SDL_FRect& r) {
  const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
  const int x1 = static_cast<int>(std::ceil(r.x + r.w)), y1 = static_cast<int>(std::ceil(r.y + r.h));
  return {x0, y0, x1 - x0, y1 - y0};
}

constexpr float kPi = std::numbers::pi_v<float>;

// A generated picture carries its tint; a file that would not load gets one from its path.
Color PlaceholderColor(const Sprite& sprite) {
  return sprite.file.empty() ? sprite.tint : PlaceholderTint(sprite.path);
}

// Whether a box lies wholly outside an area (SDL pixels), with a pixel to
// spare for SDL's rounding of where a box lands.
bool Misses(const SDL_FRect& box, const SDL_FRect& area) {
  constexpr float kSpare = 1;
  return box.x >= area.x + area.w + kSpare || box.x + box.w <= area.x - kSpare || box.y >= area.y + area.h + kSpare ||
         box.y + box.h <= area.y - kSpare;
}

// The square a box can reach while it turns about a point.
SDL_FRect TurningReach(const SDL_FRect& box, SDL_FPoint about) {
  // The farthest corner sets the radius. A 10 by 10 box turning about its middle has 5 each way,
  // so r is about 7.07 and the square about 14.1 wide.
  const float dx = std::max(about.x - box.x, box.x + box.w - about.x);
  const float dy = std::max(about.y - box.y, box.y + box.h - about.y);
  const float r = std::sqrt(dx * dx + dy * dy);
  return {about.x - r, about.y - r, 2 * r, 2 * r};
}

// A view with other clear flags draws over what earlier views left, so it gets neither a
// background nor a backdrop, whose opaque copy would hide those pixels.
bool Clears(const CameraView& view) {
  return view.clearFlags == CameraClearFlags::SolidColor || view.clearFlags == CameraClearFlags::Skybox;
}

}  // namespace

SdlRenderer::SdlRenderer(Engine& engine, SDL_Renderer* renderer, const ArtManifest* art, std::string_view fontFile)
    : engine_(engine),
      renderer_(renderer),
      art_(art),
      textures_(renderer, art, engine.log()),
      texts_(renderer, engine.log(), fontFile) {
  verts_.reserve(4096);
  indices_.reserve(8192);
  outVerts_.reserve(16384);
  outIndices_.reserve(16384);
  fan_.reserve(16);
  effects_.reserve(4);
  run_.reserve(1024);
  textures_.SetWords(&texts_);
  // Without render targets DrawBackdrop returns 0 at once and each view is drawn directly.
  targets_ = SDL_RenderTargetSupported(renderer_) == SDL_TRUE;
  // The software renderer blends into a picture exactly as into the window
  // only when both store their pixels alike.
  SDL_RendererInfo info;
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  if (window && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
    if (const Uint32 format = SDL_GetWindowPixelFormat(window); format != SDL_PIXELFORMAT_UNKNOWN)
      backdropFormat_ = format;
}

// The textures belong to the SDL renderer, so that renderer must still exist when this runs.
SdlRenderer::~SdlRenderer() {
  for (Backdrop& b : backdrops_)
    if (b.texture) SDL_DestroyTexture(b.texture);
}

// Only the plans forget what they held; the textures stay allocated and are drawn into again. A
// plan still knows last frame's run, so sprites that stay still can be back in the picture on the
// next frame.
void SdlRenderer::InvalidateBackdrops() {
  for (Backdrop& b : backdrops_) b.plan.Invalidate();
}

void SdlRenderer::DrawFrame() {
  // The size comes first because each flip from y up to y down below subtracts from height_.
  SDL_GetRendererOutputSize(renderer_, &width_, &height_);
  texts_.BeginFrame(engine_.time().frameCount());
  // Read once, so that all animated pictures in the frame are at the same moment.
  animationTime_ = engine_.time().time();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // This is the state the rest of the frame expects; FillBackground and Flush restore it after
  // switching it off.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  engine_.Service<RenderSystem>().BuildDrawList(list_);
  backdropItems_ = 0;
  for (size_t i = 0; i < list_.views.size(); ++i) DrawView(i, list_.views[i]);
  for (const UiDrawItem& item : engine_.Service<UiSystem>().BuildDrawList()) DrawUiItem(item);
  // The last UI item may have left its clip set, which would cut the labels.
  SDL_RenderSetClipRect(renderer_, nullptr);
  DrawLabels();
}

// --- world ------------------------------------------------------------------

SDL_FPoint SdlRenderer::WorldToPixel(const CameraView& view, Vec2 world) const {
  const Rect& wr = view.worldRect;
  const Rect& pr = view.pixelRect;
  // With a world rect from x -5, 10 wide, on 800 pixels from 0, world x 0 lands at 400. The
  // divisions need a world rect with positive sides, which DrawView checks before anything is
  // drawn.
  const float sx = pr.x + (world.x - wr.x) / wr.width * pr.width;
  const float sy = pr.y + (world.y - wr.y) / wr.height * pr.height;
  return {sx, static_cast<float>(height_) - sy};
}

float SdlRenderer::PixelsPerUnit(const CameraView& view) const {
  // Taken from the height alone and used for both axes of a sprite: 600 pixels over 6 units is 100
  // pixels per unit.
  return view.worldRect.height > 0 ? view.pixelRect.height / view.worldRect.height : 0;
}

void SdlRenderer::DrawView(size_t index, const CameraView& view) {
  if (view.worldRect.width <= 0 || view.worldRect.height <= 0) return;
  SDL_Rect clip = Enclosing(ToSdl(view.pixelRect));
  const SDL_Rect output{0, 0, width_, height_};
  // The clip is cut to the output, and a view wholly outside it is skipped.
  if (!SDL_IntersectRect(&clip, &output, &clip)) return;
  const size_t fromBackdrop = Clears(view) ? DrawBackdrop(index, view, clip) : 0;
  backdropItems_ += fromBackdrop;
  // Set after the backdrop step, which can return early without having set a clip.
  SDL_RenderSetClipRect(renderer_, &clip);
  // A copied backdrop already contains the background, so filling again would wipe its sprites.
  if (fromBackdrop == 0 && Clears(view)) FillBackground(view);
  // With 50 items and 30 in the backdrop, drawing goes on at the 31st, which keeps the list's
  // order.
  for (size_t i = view.firstItem + fromBackdrop; i < view.firstItem + view.itemCount; ++i)
    DrawWorldItem(view, list_.items[i]);
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::FillBackground(const CameraView& view) {
  const SDL_FRect area = ToSdl(view.pixelRect);
  const SDL_Color bg = ToSdlColor(view.backgroundColor);
  // Blending is off and alpha is forced to 255, so the background's own alpha has no effect and
  // old pixels do not show through.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderFillRectF(renderer_, &area);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::DrawWorldItem(const CameraView& view, const DrawItem& item) {
  switch (item.kind) {
    case DrawKind::Sprite:
      DrawSprite(view, item);
      break;
    case DrawKind::Trail:
      DrawTrail(view, item);
      break;
    case DrawKind::Particles:
      DrawParticles(view, item);
      break;
    case DrawKind::Text:
      DrawWorldText(view, item);
      break;
  }
}

// Fills the entry the plan compares, or returns false to end the run. Anything added to how
// DrawSprite looks must be added to the entry as well, or a change to it would leave an outdated
// picture on screen.
bool SdlRenderer::StillEntry(const DrawItem& item, BackdropEntry& out) {
  if (item.kind != DrawKind::Sprite || item.sortingLayer != SortingLayer::kMap) return false;
  const PictureTextures* picture = textures_.Get(*item.sprite);
  if (picture && picture->frames.size() > 1) return false;  // animates
  out.instanceId = item.renderer->GetInstanceID();
  out.sprite = item.sprite;
  // A picture that is missing or failed is recorded as null, so once a texture is there the entry
  // differs and the held picture no longer matches.
  out.texture = picture && !picture->failed() ? picture->frames.front() : nullptr;
  out.position = item.position;
  out.rotation = item.rotation;
  out.scale = item.scale;
  out.size = item.size;
  out.color = item.color;
  out.flipX = item.flipX;
  out.flipY = item.flipY;
  return true;
}

// Returns how many of the view's leading items are already on screen, background included; 0
// leaves everything to the caller. The plan decides the count, and this method draws the picture
// when asked and copies it.
size_t SdlRenderer::DrawBackdrop(size_t index, const CameraView& view, const SDL_Rect& clip) {
  if (!targets_ || !backdropsOn_) return 0;
  // Resizing can move the elements, so the reference is taken only afterwards.
  if (backdrops_.size() <= index) backdrops_.resize(index + 1);
  Backdrop& backdrop = backdrops_[index];
  run_.clear();
  BackdropEntry entry;
  // Stops at the first item that is not still. Picking later still sprites as well would put them
  // below items they should cover.
  for (size_t i = view.firstItem; i < view.firstItem + view.itemCount && StillEntry(list_.items[i], entry); ++i)
    run_.push_back(entry);
  // The output size is part of the key, so after a resize the old picture is not used.
  const BackdropView key{view.camera,          view.pixelRect, view.worldRect, view.rotation,
                         view.backgroundColor, width_,         height_};
  bool redraw = false;
  const size_t used = backdrop.plan.Plan(key, run_, redraw);
  if (used == 0) return 0;
  if (redraw) {
    // The texture is as large as the whole output and is remade only when that size changes.
    if (!backdrop.texture || backdrop.width != width_ || backdrop.height != height_) {
      if (backdrop.texture) SDL_DestroyTexture(backdrop.texture);
      backdrop.texture =
          SDL_CreateTexture(renderer_, backdropFormat_, SDL_TEXTUREACCESS_TARGET, width_, height_);
      backdrop.width = width_, backdrop.height = height_;
      if (!backdrop.texture || SDL_SetTextureBlendMode(backdrop.texture, SDL_BLENDMODE_NONE) != 0) {
        engine_.log().Warning(std::string("[Window] no backdrop picture (") + SDL_GetError() +
                              "); views draw directly");
        // Stops further attempts for all views, so the warning is not repeated each frame.
        targets_ = false;
        return 0;
      }
    }
    // The same calls as drawing straight onto the screen, into the picture.
    if (SDL_SetRenderTarget(renderer_, backdrop.texture) != 0) {
      // The plan already counts these sprites as held. Without this the next frame would copy a
      // picture that was never drawn.
      backdrop.plan.Invalidate();
      return 0;
    }
    // Set after the target switch because the clip has to apply to the picture and not to the
    // window.
    SDL_RenderSetClipRect(renderer_, &clip);
    FillBackground(view);
    for (size_t i = view.firstItem; i < view.firstItem + used; ++i) DrawWorldItem(view, list_.items[i]);
    SDL_SetRenderTarget(renderer_, nullptr);
    ++backdropsDrawn_;
  }
  SDL_RenderSetClipRect(renderer_, &clip);
  // Source and destination are the same rectangle, since picture and output match pixel for pixel;
  // with blending off the copy replaces what is there.
  SDL_RenderCopy(renderer_, backdrop.texture, &clip, &clip);
  return used;
}

// Needs at least one frame, so callers first rule out a failed picture.
SDL_Texture* SdlRenderer::FrameOf(const PictureTextures& picture) const {
  if (picture.frames.size() == 1) return picture.frames.front();
  // At 8 frames a second and time 1.3 the product is 10.4, so step 10, which in a 4-frame picture
  // is frame 2. The lower bound of 0 matters because a negative number has no valid conversion to
  // size_t.
  const auto index = static_cast<size_t>(std::max(0.0, animationTime_ * picture.fps)) % picture.frames.size();
  return picture.frames[index];
}

void SdlRenderer::DrawSprite(const CameraView& view, const DrawItem& item) {
  const Sprite& sprite = *item.sprite;
  const float ppu = PixelsPerUnit(view);
  const float w = item.size.x * std::fabs(item.scale.x) * ppu;
  const float h = item.size.y * std::fabs(item.scale.y) * ppu;
  // Less than half a pixel or fully transparent: nothing would be seen, and no picture is looked
  // up.
  if (w < 0.5f || h < 0.5f || item.color.a <= 0) return;
  const SDL_FPoint p = WorldToPixel(view, item.position.xy());
  // The pivot is measured from the bottom, but SDL places a box by its top: with pivot y 0.1 and
  // height 100 the top lies 90 pixels above the point.
  SDL_FRect dst{p.x - sprite.pivot.x * w, p.y - (1 - sprite.pivot.y) * h, w, h};
  const SDL_FRect area = ToSdl(view.pixelRect);
  // A turned sprite can reach outside its upright box, so it is tested by the square that holds it
  // at every angle.
  if (item.rotation == 0 ? Misses(dst, area) : Misses(TurningReach(dst, p), area)) return;
  const PictureTextures* picture = textures_.Get(sprite);
  if (!picture || picture->failed()) {
    DrawPlaceholder(dst, Multiply(PlaceholderColor(sprite), item.color), sprite.path);
    return;
  }
  // A word keeps its letters' shape inside the sprite's box, around the same pivot.
  if (sprite.file.empty() && picture->width > 0 && picture->height > 0) {
    // The smaller ratio makes both sides fit: a 300 by 100 word in a 200 by 100 box scales by two
    // thirds to 200 by about 67.
    const float fit = std::min(w / static_cast<float>(picture->width), h / static_cast<float>(picture->height));
    dst.w = static_cast<float>(picture->width) * fit;
    dst.h = static_cast<float>(picture->height) * fit;
    dst.x = p.x - sprite.pivot.x * dst.w;
    dst.y = p.y - (1 - sprite.pivot.y) * dst.h;
  }
  SDL_Texture* texture = FrameOf(*picture);
  const SDL_Color c = ToSdlColor(item.color);
  // Colour and alpha stay on the texture, which other sprites may share, so both are set before
  // each copy.
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  // SDL wants the turning point relative to the box's top-left corner, so it is taken from the box
  // after the word was fitted.
  const SDL_FPoint centre{sprite.pivot.x * dst.w, (1 - sprite.pivot.y) * dst.h};
  int flip = SDL_FLIP_NONE;
  // A negative scale mirrors too, so a flip together with a negative scale cancels out.
  if (item.flipX != (item.scale.x < 0)) flip |= SDL_FLIP_HORIZONTAL;
  if (item.flipY != (item.scale.y < 0)) flip |= SDL_FLIP_VERTICAL;
  // The software renderer turns and mirrors through a scratch surface: only when needed.
  if (item.rotation == 0 && flip == SDL_FLIP_NONE) {
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
    return;
  }
  // SDL turns clockwise for positive degrees, hence the minus sign.
  SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, -item.rotation, &centre, static_cast<SDL_RendererFlip>(flip));
}

// Builds a ribbon: each point gives two vertices, half the width to either side of the path, and
// each step joins them to the pair before. Width and colour run from the end values at the tail to
// the start values at the object.
void SdlRenderer::DrawTrail(const CameraView& view, const DrawItem& item) {
  const auto& trail = static_cast<const TrailRenderer&>(*item.renderer);
  const std::vector<TrailPoint>& points = trail.points();
  const size_t count = points.size() + 1;  // and on to the object
  if (count < 2) return;
  auto pointAt = [&](size_t i) { return i < points.size() ? points[i].position.xy() : item.position.xy(); };
  for (size_t i = 0; i < count; ++i) {
    // There are at least two points here, so the divisor is not zero; four points give 0, 1/3, 2/3
    // and 1.
    const float t = static_cast<float>(i) / static_cast<float>(count - 1);  // 0 tail, 1 head
    const Vec2 here = pointAt(i);
    // The last point has no next one, so it takes the direction of the step that led to it.
    const Vec2 along = i + 1 < count ? pointAt(i + 1) - here : here - pointAt(i - 1);
    Vec2 normal{-along.y, along.x};
    // Two points in the same place have no direction to normalise, so an upright normal stands in.
    normal = normal.SqrMagnitude() > 0 ? normal.Normalized() : Vec2{0, 1};
    const float half = (trail.endWidth() + (trail.startWidth() - trail.endWidth()) * t) * 0.5f;
    const Color color = Color::Lerp(trail.endColor(), trail.startColor(), t);
    const SDL_FPoint a = WorldToPixel(view, here + normal * half);
    const SDL_FPoint b = WorldToPixel(view, here - normal * half);
    PushVertex(a.x, a.y, color);
    PushVertex(b.x, b.y, color);
    if (i == 0) continue;
    // The newest four vertices are the previous pair and this one. At the second point base is 0
    // and the triangles are 0, 1, 2 and 1, 3, 2, which share the edge from 1 to 2.
    const int base = static_cast<int>(verts_.size()) - 4;
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
  }
  Flush(nullptr);
}

void SdlRenderer::DrawParticles(const CameraView& view, const DrawItem& item) {
  const auto& system = static_cast<const ParticleSystem&>(*item.renderer);
  const float ppu = PixelsPerUnit(view);
  // Particles are drawn square, so the larger of the two scales serves for both sides.
  const float scale = std::max(std::fabs(item.scale.x), std::fabs(item.scale.y));
  const PictureTextures* picture = item.sprite ? textures_.Get(*item.sprite) : nullptr;
  // Chosen once for the whole system, so all its particles show the same animation frame.
  SDL_Texture* texture = picture && !picture->failed() ? FrameOf(*picture) : nullptr;
  const SDL_FRect area = ToSdl(view.pixelRect);
  for (const Particle& particle : system.particles()) {
    const float edge = particle.size * scale * ppu;
    if (edge < 0.5f || particle.color.a <= 0) continue;
    const SDL_FPoint p = WorldToPixel(view, particle.position.xy());
    // Centred on the particle's position, with no pivot.
    const SDL_FRect box{p.x - edge * 0.5f, p.y - edge * 0.5f, edge, edge};
    if (Misses(box, area)) continue;
    if (texture) {
      const SDL_Color c = ToSdlColor(particle.color);
      SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(texture, c.a);
      SDL_RenderCopyF(renderer_, texture, nullptr, &box);
    } else {
      // No picture: a soft round dot.
      FillRoundedRect(box, edge * 0.5f, particle.color);
    }
  }
}

void SdlRenderer::DrawWorldText(const CameraView& view, const DrawItem& item) {
  // size holds the line height in world units; the font's pixel size is about
  // the line height over 1.17 (DejaVu's line skip).
  const float lineHeight = item.size.y * std::fabs(item.scale.y) * PixelsPerUnit(view);
  // Text under 4 pixels high is not drawn or even measured.
  if (lineHeight < 4) return;
  TextStyle style;
  // A line height of 23.4 pixels asks for a font size of 20.
  style.size = lineHeight / 1.17f;
  style.color = item.color;
  style.fontStyle = item.bold ? FontStyle::Bold : FontStyle::Normal;
  // Follows the pivot, so lines of different length line up on the side the text hangs from: 0
  // gives left, 0.5 centre and 1 right.
  style.alignment = item.pivot.x < 0.25f   ? TextAnchor::UpperLeft
                    : item.pivot.x > 0.75f ? TextAnchor::UpperRight
                                           : TextAnchor::UpperCenter;
  style.richText = false;
  style.wrap = false;
  const Vec2 size = texts_.Measure(item.text, style, 0);
  const SDL_FPoint p = WorldToPixel(view, item.position.xy());
  // The box is exactly the measured text, placed so that the pivot falls on the item's position.
  const SDL_FRect box{p.x - item.pivot.x * size.x, p.y - (1 - item.pivot.y) * size.y, size.x, size.y};
  if (Misses({box.x, box.y, box.w + 1, box.h + 1}, ToSdl(view.pixelRect))) return;  // with its shadow
  effects_.clear();
  // A shadow one pixel right and down, fading with the text's own alpha.
  effects_.push_back({Color{0, 0, 0, 0.7f * item.color.a}, 1, 1});
  texts_.Draw(item.text, style, box, effects_);
}

// --- UI ---------------------------------------------------------------------

SDL_FRect SdlRenderer::ToSdl(const Rect& rect) const {
  // The engine's y is a rectangle's bottom edge and SDL's its top: y 100 with height 50 on a 600
  // pixel screen becomes 450.
  return {rect.x, static_cast<float>(height_) - (rect.y + rect.height), rect.width, rect.height};
}

void SdlRenderer::DrawUiItem(const UiDrawItem& item) {
  if (item.clipped) {
    const SDL_Rect clip = Enclosing(ToSdl(item.clip));
    if (clip.w <= 0 || clip.h <= 0) return;
    SDL_RenderSetClipRect(renderer_, &clip);
  } else {
    // Clipping stays set in SDL, so an item without a clip must remove the one before it.
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  // A graphic that is neither an image nor a text draws nothing.
  if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
    DrawImage(*image, item);
  } else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
    DrawText(*text, item);
  }
}

// Gathers vertices for one of three layouts (tiled, sliced or the image's own shape) through emit,
// which runs once per shadow copy and then once for the image itself, so shadows lie below it.
void SdlRenderer::DrawImage(const Image& image, const UiDrawItem& item) {
  Color color = image.grey() ? Greyed(item.color) : item.color;
  if (color.a <= 0 || item.rect.width <= 0 || item.rect.height <= 0) return;
  const SpriteRef sprite = image.sprite();
  const PictureTextures* picture = sprite ? textures_.Get(*sprite) : nullptr;
  const bool textured = picture && !picture->failed();
  // No sprite at all is not a placeholder: such an image is a plain area of its colour.
  const bool placeholder = sprite && !textured;
  SDL_Texture* texture = textured ? FrameOf(*picture) : nullptr;
  if (placeholder) color = Multiply(color, PlaceholderColor(*sprite));
  const Gradient* gradient = image.gameObject().GetComponent<Gradient>();
  const Shadow* shadow = image.gameObject().GetComponent<Shadow>();
  if (texture) {  // vertex colours tint it
    // DrawSprite and DrawParticles may have left a tint on the same texture, which would otherwise
    // multiply with the vertex colours.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }

  SDL_FRect box = ToSdl(item.rect);
  // A filled image goes on to the shape code below, so its fill is still visible without a
  // picture.
  if (placeholder && image.type() != ImageType::Filled) {
    DrawPlaceholder(box, color, sprite->path);
    return;
  }
  if (textured && image.preserveAspect() && image.type() == ImageType::Simple && picture->height > 0) {
    // A square picture in a 200 by 100 box gets w = min(200, 100) = 100 and h = 100, and is
    // centred with 50 pixels free on each side.
    const float aspect = static_cast<float>(picture->width) / static_cast<float>(picture->height);
    const float w = std::min(box.w, box.h * aspect), h = w / aspect;
    box = {box.x + (box.w - w) * 0.5f, box.y + (box.h - h) * 0.5f, w, h};
  }
  auto shade = [&](float x, float y, Color base) {
    if (!gradient) return base;
    // 0 is the left or top edge and 1 the right or bottom, in the box before any turn.
    const float t = gradient->direction() == GradientDirection::Horizontal ? (x - box.x) / box.w : (y - box.y) / box.h;
    return Multiply(base, gradient->ColorAt(t));
  };
  auto emit = [&](Color base, float dx, float dy, bool shaded) {
    // A sliced image whose borders are all zero takes the plain path below.
    const bool sliced =
        image.type() == ImageType::Sliced && textured && sprite &&
        (sprite->border[0] > 0 || sprite->border[1] > 0 || sprite->border[2] > 0 || sprite->border[3] > 0);
    const bool tiled = image.type() == ImageType::Tiled && textured && picture->width > 0 && picture->height > 0;
    if (tiled) {
      // Whole copies of the picture at its pixel size from the top-left; the last row and column cut.
      const float tw = static_cast<float>(picture->width) * item.pixelScale;
      const float th = static_cast<float>(picture->height) * item.pixelScale;
      for (float y = 0; y < box.h; y += th)
        for (float x = 0; x < box.w; x += tw) {
          // In a box 160 wide with tiles of 64 the third tile is 32 wide, and its u ends at 0.5,
          // so the picture is cut and not squeezed.
          const float w = std::min(tw, box.w - x), h = std::min(th, box.h - y);
          const SDL_FRect q{box.x + x + dx, box.y + y + dy, w, h};
          PushQuad(q, shaded ? shade(q.x, q.y, base) : base, 0, 0, w / tw, h / th);
        }
    } else if (sliced) {
      // Nine quads: corners keep their size, edges stretch one way, the middle both.
      const float tw = static_cast<float>(picture->width), th = static_cast<float>(picture->height);
      const float* b = sprite->border;  // left, bottom, right, top
      // Each border is held to half the box so that opposite corners cannot overlap: 8 at scale 2
      // would be 16, but a box 20 wide allows 10.
      const float l = std::min(b[0] * item.pixelScale, box.w * 0.5f),
                  r = std::min(b[2] * item.pixelScale, box.w * 0.5f);
      const float t = std::min(b[3] * item.pixelScale, box.h * 0.5f),
                  bo = std::min(b[1] * item.pixelScale, box.h * 0.5f);
      const float xs[4] = {box.x + dx, box.x + l + dx, box.x + box.w - r + dx, box.x + box.w + dx};
      const float ys[4] = {box.y + dy, box.y + t + dy, box.y + box.h - bo + dy, box.y + box.h + dy};
      const float us[4] = {0, b[0] / tw, 1 - b[2] / tw, 1};
      // Texture v starts at the top, so the top border comes first here although it is last in the
      // array.
      const float vs[4] = {0, b[3] / th, 1 - b[1] / th, 1};
      for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
          const SDL_FRect q{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
          // A side without a border gives quads of no size, which are left out.
          if (q.w <= 0 || q.h <= 0) continue;
          PushQuad(q, shaded ? shade(q.x, q.y, base) : base, us[col], vs[row], us[col + 1], vs[row + 1]);
        }
    } else {
      image.FillShape(item.rect, fan_);
      // Fewer than three points enclose no area; this ends only the current copy.
      if (fan_.size() < 3) return;
      const int first = static_cast<int>(verts_.size());
      const Rect& r = item.rect;
      for (const Vec2& p : fan_) {
        // Each point goes through its share of the item's rectangle into the box, so a box
        // narrowed for aspect still gets the full shape and the full picture. The 1 minus turns y
        // up into v down.
        const float u = (p.x - r.x) / r.width, v = 1 - (p.y - r.y) / r.height;
        const float x = box.x + u * box.w + dx, y = box.y + v * box.h + dy;
        PushVertex(x, y, shaded ? shade(x, y, base) : base, u, v);
      }
      // A fan from the first point: five points give 0-1-2, 0-2-3 and 0-3-4. It covers the outline
      // properly only if each point can be seen from the first.
      for (int i = 1; i + 1 < static_cast<int>(fan_.size()); ++i)
        indices_.insert(indices_.end(), {first, first + i, first + i + 1});
    }
    // Has to come before Flush, which empties the vertices. Offsets are already in them, so a
    // shadow turns together with its image.
    if (item.rotation != 0) Turn(ToSdl(item.rect), item.rotation);
    Flush(texture);
  };
  if (shadow) {
    const Color ec = shadow->effectColor();
    const Color effect{ec.r, ec.g, ec.b, shadow->useGraphicAlpha() ? ec.a * color.a : ec.a};
    const Vec2 d = shadow->effectDistance() * item.pixelScale;
    // An Outline is found as a Shadow too; it gets four copies, one towards each diagonal, where a
    // plain shadow gets one. The sign of y changes since effect distances count upwards.
    if (dynamic_cast<const Outline*>(shadow)) {
      emit(effect, d.x, -d.y, false), emit(effect, -d.x, -d.y, false);
      emit(effect, d.x, d.y, false), emit(effect, -d.x, d.y, false);
    } else {
      emit(effect, d.x, -d.y, false);
    }
  }
  emit(color, 0, 0, true);
}

void SdlRenderer::DrawText(const Text& text, const UiDrawItem& item) {
  if (text.text().empty() || item.color.a <= 0) return;
  TextStyle style;
  // Font size and effect distances are both multiplied by the item's pixel scale, so shadows keep
  // their proportion to the letters.
  style.size = static_cast<float>(text.fontSize()) * item.pixelScale;
  style.pixelScale = item.pixelScale;
  style.color = text.grey() ? Greyed(item.color) : item.color;
  style.fontStyle = text.fontStyle();
  style.alignment = text.alignment();
  style.richText = text.richText();
  style.lineSpacing = text.lineSpacing();
  // Text gets the gradient as part of its style, because the letters are placed in the text
  // drawing and not here.
  if (const Gradient* gradient = text.gameObject().GetComponent<Gradient>()) {
    style.gradient = true;
    style.gradientHorizontal = gradient->direction() == GradientDirection::Horizontal;
    style.gradientStart = gradient->startColor();
    style.gradientEnd = gradient->endColor();
  }
  effects_.clear();
  if (const Shadow* shadow = text.gameObject().GetComponent<Shadow>()) {
    const Color ec = shadow->effectColor();
    const Color effect{ec.r, ec.g, ec.b, shadow->useGraphicAlpha() ? ec.a * item.color.a : ec.a};
    const Vec2 d = shadow->effectDistance() * item.pixelScale;
    effects_.push_back({effect, d.x, -d.y});
    // The first offset was added above, so an outline needs only the other three.
    if (dynamic_cast<const Outline*>(shadow)) {
      effects_.push_back({effect, -d.x, -d.y});
      effects_.push_back({effect, d.x, d.y});
      effects_.push_back({effect, -d.x, d.y});
    }
  }
  texts_.Draw(text.text(), style, ToSdl(item.rect), effects_);
}

void SdlRenderer::DrawLabels() {
  const std::span<const ImmediateLabel> labels = engine_.Service<UiSystem>().labels();
  for (const ImmediateLabel& label : labels) {
    TextStyle style;
    // Label sizes are used as given, without the pixel scale that UI text gets.
    style.size = static_cast<float>(label.style.fontSize);
    style.color = label.style.color;
    style.fontStyle = label.style.bold ? FontStyle::Bold : FontStyle::Normal;
    style.alignment = label.style.alignment;
    style.wrap = false;
    effects_.clear();
    effects_.push_back({Color{0, 0, 0, 0.8f * label.style.color.a}, 1, 1});
    texts_.Draw(label.text, style, ToSdl(label.rect), effects_);
  }
}

// --- shapes -----------------------------------------------------------------

void SdlRenderer::DrawPlaceholder(const SDL_FRect& box, Color tint, std::string_view path) {
  if (box.w < 1 || box.h < 1) return;
  const float side = std::min(box.w, box.h);
  // A side of 40 gives a radius of 7.2; a side of 100 would give 18 and is held to 16.
  const float radius = std::clamp(side * 0.18f, 2.0f, 16.0f);
  const float inset = std::max(1.0f, side * 0.05f);
  FillRoundedRect(box, radius, Color{tint.r * 0.45f, tint.g * 0.45f, tint.b * 0.45f, tint.a});
  const SDL_FRect inner{box.x + inset, box.y + inset, box.w - 2 * inset, box.h - 2 * inset};
  // The radius shrinks by the inset, so the dark rim stays about equally wide round the corners.
  FillRoundedRect(inner, std::max(1.0f, radius - inset), tint);
  const std::string_view name = ShortName(path);
  if (name.empty()) return;
  // Takes a letter as 0.62 of the font size wide on average, so seven letters in 86.8 pixels allow
  // size 20. The count is of characters, not bytes, so names outside ASCII are not made too small.
  const float byWidth = inner.w / (static_cast<float>(Utf8Length(name)) * 0.62f);
  const float size = std::min({inner.h * 0.3f, byWidth, 20.0f});
  // Below size 7 the box is left without its name.
  if (size < 7) return;
  TextStyle style;
  style.size = std::floor(size);
  style.color = Color{1, 1, 1, tint.a};
  style.alignment = TextAnchor::MiddleCenter;
  style.richText = false;
  style.wrap = false;
  effects_.clear();
  effects_.push_back({Color{0, 0, 0, 0.6f * tint.a}, 1, 1});
  texts_.Draw(name, style, inner, effects_);
}

void SdlRenderer::FillRoundedRect(const SDL_FRect& box, float radius, Color color) {
  constexpr int kSteps = 5;  // points per corner
  // At half the side the four corners meet and the box becomes a circle, which is how
  // DrawParticles gets its dots.
  radius = std::min({radius, box.w * 0.5f, box.h * 0.5f});
  // The index of the middle vertex, which all the triangles share.
  const int centre = static_cast<int>(verts_.size());
  PushVertex(box.x + box.w * 0.5f, box.y + box.h * 0.5f, color);
  const float cx[4] = {box.x + box.w - radius, box.x + radius, box.x + radius, box.x + box.w - radius};
  const float cy[4] = {box.y + radius, box.y + radius, box.y + box.h - radius, box.y + box.h - radius};
  for (int corner = 0; corner < 4; ++corner)
    for (int s = 0; s < kSteps; ++s) {
      // Corners in screen order: top-right, top-left, bottom-left, bottom-right.
      const float a = (static_cast<float>(corner) + static_cast<float>(s) / (kSteps - 1)) * kPi * 0.5f;
      // Sine is subtracted because y runs down. The five steps of a corner lie at 0, 22.5, 45,
      // 67.5 and 90 degrees from its start.
      PushVertex(cx[corner] + std::cos(a) * radius, cy[corner] - std::sin(a) * radius, color);
    }
  const int ring = 4 * kSteps;
  // The remainder closes the ring: the last triangle joins vertex 20 back to vertex 1.
  for (int i = 0; i < ring; ++i) indices_.insert(indices_.end(), {centre, centre + 1 + i, centre + 1 + (i + 1) % ring});
  Flush(nullptr);
}

// The pending vertices about the box's centre; counter-clockwise on screen, whose y runs down.
void SdlRenderer::Turn(const SDL_FRect& box, float degrees) {
  // The factor is pi / 180.
  const float a = degrees * 0.017453292f, c = std::cos(a), s = std::sin(a);
  const float cx = box.x + box.w * 0.5f, cy = box.y + box.h * 0.5f;
  for (SDL_Vertex& v : verts_) {
    const float x = v.position.x - cx, y = v.position.y - cy;
    // At 90 degrees a point 10 to the right of the centre moves to 10 above it.
    v.position = {cx + x * c + y * s, cy - x * s + y * c};
  }
}

void SdlRenderer::PushVertex(float x, float y, Color color, float u, float v) {
  verts_.push_back({{x, y}, ToSdlColor(color), {u, v}});
}

void SdlRenderer::PushQuad(const SDL_FRect& box, Color color, float u0, float v0, float u1, float v1) {
  // Indices count from the vertices already waiting, so many quads can gather before one Flush, as
  // tiled and sliced images do.
  const int first = static_cast<int>(verts_.size());
  PushVertex(box.x, box.y, color, u0, v0);
  PushVertex(box.x + box.w, box.y, color, u1, v0);
  PushVertex(box.x + box.w, box.y + box.h, color, u1, v1);
  PushVertex(box.x, box.y + box.h, color, u0, v1);
  indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

namespace {

SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
  // Rounds halves up. Two alphas of 255 give 511 / 2 = 255, so splitting keeps an opaque shape
  // opaque for the test in Flush.
  auto mid = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((static_cast<int>(x) + y + 1) / 2); };
  return {{(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f},
          {mid(a.color.r, b.color.r), mid(a.color.g, b.color.g), mid(a.color.b, b.color.b), mid(a.color.a, b.color.a)},
          {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f}};
}

}  // namespace

// SDL's software renderer fills large triangles wrongly (they wrap and tear
// past about a thousand pixels), so big triangles are split into four until
// each is small; the result looks the same on every renderer.
void SdlRenderer::AddTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int depth) {
  const float minX = std::min({a.position.x, b.position.x, c.position.x});
  const float maxX = std::max({a.position.x, b.position.x, c.position.x});
  const float minY = std::min({a.position.y, b.position.y, c.position.y});
  const float maxY = std::max({a.position.y, b.position.y, c.position.y});
  // Each level halves the extents, so six levels reach 1/64 of the size. The limit also ends the
  // recursion for huge triangles, at no more than 4096 pieces.
  if (depth < 6 && (maxX - minX > kMaxTriangle || maxY - minY > kMaxTriangle)) {
    // Position, colour and texture place are all averaged, so the pieces continue the same
    // gradients across the old triangle.
    const SDL_Vertex ab = Midpoint(a, b), bc = Midpoint(b, c), ca = Midpoint(c, a);
    // Three corner pieces and the middle one, each with its points in the same turning order as
    // the whole.
    AddTriangle(a, ab, ca, depth + 1);
    AddTriangle(ab, b, bc, depth + 1);
    AddTriangle(ca, bc, c, depth + 1);
    AddTriangle(ab, bc, ca, depth + 1);
    return;
  }
  const int first = static_cast<int>(outVerts_.size());
  outVerts_.push_back(a);
  outVerts_.push_back(b);
  outVerts_.push_back(c);
  outIndices_.insert(outIndices_.end(), {first, first + 1, first + 2});
}

// Splits the waiting triangles, draws them in one call and empties the lists. Null means plain
// colour, which uses the renderer's draw blend mode and not a texture's.
void SdlRenderer::Flush(SDL_Texture* texture) {
  outVerts_.clear();
  outIndices_.clear();
  for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
    const SDL_Vertex& a = verts_[static_cast<size_t>(indices_[i])];
    const SDL_Vertex& b = verts_[static_cast<size_t>(indices_[i + 1])];
    const SDL_Vertex& c = verts_[static_cast<size_t>(indices_[i + 2])];
    AddTriangle(a, b, c, 0);
  }
  // Blending an opaque colour gives the colour itself, but SDL's software
  // renderer blends each triangle through a scratch surface of its own:
  // opaque shapes skip that and leave the very same pixels.
  const bool opaque = !texture && std::all_of(outVerts_.begin(), outVerts_.end(),
                                              [](const SDL_Vertex& v) { return v.color.a == 255; });
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  if (!outIndices_.empty())
    SDL_RenderGeometry(renderer_, texture, outVerts_.data(), static_cast<int>(outVerts_.size()), outIndices_.data(),
                       static_cast<int>(outIndices_.size()));
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // Shapes count on starting empty: DrawTrail looks back from the end of the list and Turn moves
  // all the vertices in it.
  verts_.clear();
  indices_.clear();
}

}  // namespace engine
