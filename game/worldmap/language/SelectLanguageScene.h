// The choice of a language ("SelectLanguageScene", from the settings'
// language button and the main menu) or of a country ("SelectCountryScene",
// from the tournament's name popup): one controller, entries in rows. A
// language is applied at once through the profile's setting (the entry's
// index is its LanguageType); a country is handed to the opener's callback
// when the popup goes, by any path (the stored country when none was chosen).
// The art package has no flags: each entry is a framed badge with the
// country code and the name beside it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "game/foundation/shell/SSController.h"

namespace engine {
class Engine;
class GameObject;
class Text;
class ToggleGroup;
}  // namespace engine

enum class SelectLanguageType { SetLanguage = 0, SetCountry = 1 };

struct SelectLanguageData {
  SelectLanguageType type = SelectLanguageType::SetLanguage;
  std::vector<std::string> list;  // country codes, one per entry, in display order
  int SplitCount = 4;             // entries per row
  std::function<void(const std::string&)> callback;
};

// One entry: the badge, the title and the glow on the current language.
class LanguageItemItemUI final : public engine::ComponentT<LanguageItemItemUI> {
 public:
  enum class ImageType { None = 0, Language = 4 };

  engine::Handle<engine::Text> _flagCode;  // the badge's code
  engine::Handle<engine::Text> _titleText;
  engine::Handle<engine::GameObject> _selectGlow;
  int _index = 0;
  ImageType _imgType = ImageType::None;
  std::function<void(int)> OnClick;

  void Init(const std::string& code, int index, ImageType type, std::function<void(int)> onClick);
  void OnChooseLanguageButtonClick();
  void RefreshGlow();
};

// One row of entries.
class LanguageItemUI final : public engine::ComponentT<LanguageItemUI> {
 public:
  std::vector<engine::Handle<LanguageItemItemUI>> listUI;
  int rowIndex = 0;
  int numberRowIndex = 0;
  std::function<void(int)> OnSelect;

  void SetData(const std::vector<std::string>& codes, int row, int perRow, LanguageItemItemUI::ImageType type,
               std::function<void(int)> onSelect);
  void RefreshGlows();
};

class SelectLanguageScene final : public engine::ComponentT<SelectLanguageScene, SSController> {
 public:
  static constexpr const char* kLanguageName = "SelectLanguageScene";
  static constexpr const char* kCountryName = "SelectCountryScene";
  static constexpr float kLanguageRowHeight = 130;
  static constexpr float kCountryRowHeight = 80;

  engine::Handle<engine::GameObject> content;  // the scroll list's rows
  std::vector<engine::Handle<LanguageItemUI>> rows;
  SelectLanguageData data;
  bool hasData = false;
  std::vector<std::vector<std::string>> listSplits;
  std::string countryCode;

  void OnSet(const std::any& value) override;
  void OnShow() override;
  void OnHide() override;

  int GetNumberOfCells() const { return static_cast<int>(listSplits.size()); }
  float GetCellViewSize() const {
    return data.type == SelectLanguageType::SetLanguage ? kLanguageRowHeight : kCountryRowHeight;
  }
  void SelectLanguage(int index);

  static void RegisterScenes(engine::Engine& engine);

 private:
  void LoadUI();
  LanguageItemUI& GetCellView(int row);
};
