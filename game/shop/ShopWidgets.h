// Builders the shop's screens share, at the reference 1280 x 720: the screen
// root over a picture, item pictures from the art manifest, progress bars,
// buttons with the game's click, and a label update that allocates nothing
// when the text did not change (the screens that refresh every frame).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Vector.h"

namespace engine {
class Button;
class Engine;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace ShopWidgets {

// A canvas holding the screen's root component (the caller adds it) over a
// full-screen picture darkened by `shade`.
engine::GameObject& ScreenRoot(engine::Engine& e, const char* name, int sortingOrder, const char* picture,
                               float shade);
// A picture of the art manifest, kept in proportion.
engine::Image& Picture(engine::Engine& e, const char* name, engine::GameObject& parent, engine::Vec2 at,
                       engine::Vec2 size, std::string_view path);
// A bar: its track, and the fill that grows rightwards by its x scale (returned).
engine::GameObject& Bar(engine::Engine& e, const char* name, engine::GameObject& parent, engine::Vec2 at,
                        engine::Vec2 size, engine::Color fill);
// A coloured button with a caption and the game's click (BaseButtonUI).
engine::Button& Button(engine::Engine& e, const char* name, engine::GameObject& parent, engine::Vec2 at,
                       engine::Vec2 size, const std::string& caption, engine::Color color,
                       std::function<void()> onClick, engine::Text** captionOut = nullptr);
// A label's text put together without allocating (cut at 127 bytes): the
// labels that refresh every frame.
class TextBuffer {
 public:
  TextBuffer& operator<<(std::string_view text);
  TextBuffer& operator<<(std::int64_t number);
  TextBuffer& operator<<(int number) { return *this << static_cast<std::int64_t>(number); }
  // Whole hours (two digits at least), minutes and seconds: "01:05:09"; "00:00:00" for 0 or less.
  TextBuffer& Duration(std::int64_t seconds);
  std::string_view view() const { return {data_, size_}; }
  void Clear() { size_ = 0; }

 private:
  char data_[128];
  std::size_t size_ = 0;
};

// Sets the text only when it differs.
void SetText(engine::Text* label, std::string_view text);
// The bar's x scale, clamped to 0..1; 0 for a target of 0 or a value that is no number.
void SetFill(engine::GameObject* fill, float current, float target);

// Closes the screen when it is the top of the current stack and no popup is
// over it (a screen a purchase ends, once the purchase's popups are read);
// true when it was closed.
bool CloseScreenWhenOnTop(const char* sceneName);

// Colours of the shop's panels and buttons.
inline constexpr engine::Color kPanel{0.1f, 0.12f, 0.18f, 0.94f};
inline constexpr engine::Color kCell{0.16f, 0.18f, 0.26f, 1};
inline constexpr engine::Color kGold{0.95f, 0.75f, 0.2f, 1};
inline constexpr engine::Color kBlue{0.2f, 0.45f, 0.8f, 1};
inline constexpr engine::Color kGreen{0.2f, 0.6f, 0.3f, 1};
inline constexpr engine::Color kOrange{0.85f, 0.5f, 0.1f, 1};

}  // namespace ShopWidgets
