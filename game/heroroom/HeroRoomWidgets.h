// Builders the hero room, the upgrade screen and the level-up popup share, at
// the reference 1280 x 720: the screen root over a picture, pictures of the
// art manifest, bars, buttons with the game's click, and the general number
// text.
#pragma once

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

namespace HeroRoom::Widgets {

// A canvas holding the screen's root component (the caller adds it) over a
// full-screen picture darkened by `shade`.
engine::GameObject& ScreenRoot(engine::Engine& e, const char* name, int sortingOrder, const char* picture,
                               float shade);
// A picture of the art manifest, kept in proportion; taps go through it.
engine::Image& Picture(engine::Engine& e, const char* name, engine::GameObject& parent, engine::Vec2 at,
                       engine::Vec2 size, std::string_view path);
// A bar: its track and a horizontally filled picture (returned), empty at first.
engine::Image& Bar(engine::Engine& e, const char* name, engine::GameObject& parent, engine::Vec2 at,
                   engine::Vec2 size, engine::Color fill);
// A coloured button with a caption and the game's click (BaseButtonUI).
engine::Button& Button(engine::Engine& e, const char* name, engine::GameObject& parent, engine::Vec2 at,
                       engine::Vec2 size, const std::string& caption, engine::Color color,
                       std::function<void()> onClick, engine::Text** captionOut = nullptr);
// Enables or disables a button made by Button: its face keeps its colour or
// turns grey, its captions and icons white or greyed.
void SetState(engine::Button& button, bool interactable);
// A float in the general form: no trailing zeros, up to 7 significant digits.
std::string Number(float value);
// The fill of a filled picture: current / target kept to 0..1, 0 for a
// target of 0 or a value that is no number.
void SetFill(engine::Image* image, float current, float target);

inline constexpr engine::Color kPanel{0.1f, 0.12f, 0.18f, 0.94f};
inline constexpr engine::Color kCell{0.16f, 0.18f, 0.26f, 1};
inline constexpr engine::Color kGold{0.95f, 0.75f, 0.2f, 1};
inline constexpr engine::Color kBlue{0.2f, 0.45f, 0.8f, 1};
inline constexpr engine::Color kGreen{0.2f, 0.6f, 0.3f, 1};
inline constexpr engine::Color kRed{0.7f, 0.22f, 0.2f, 1};
inline constexpr engine::Color kGrey{0.45f, 0.45f, 0.48f, 1};

}  // namespace HeroRoom::Widgets
