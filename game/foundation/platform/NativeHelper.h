// Platform adapters: short toasts and whether the social network's own app is
// installed. Both questions go to the Android adapter, as on the phone.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Application;
}

class INativeHelper {
 public:
  virtual ~INativeHelper() = default;
  virtual void ShowToast(std::string_view text, bool isLong) = 0;
  virtual bool CheckFacebookIsPresent() = 0;
};

class AndroidHelper : public INativeHelper {
 public:
  static constexpr std::string_view kFacebookPackage = "com.facebook.katana";
  static constexpr int shortToast = 0;  // LENGTH_SHORT
  static constexpr int longToast = 1;   // LENGTH_LONG

  explicit AndroidHelper(engine::Application& app) : context(&app) {}
  void ShowToast(std::string_view text, bool isLong) override;
  // Whether the social network's package is among the installed ones.
  bool CheckFacebookIsPresent() override;

  // What the package manager lists; none on a desktop.
  std::vector<std::string> installedPackages;
  int lastToastLength = shortToast;

 private:
  engine::Application* context;
};

class iOSHelper : public INativeHelper {
 public:
  void ShowToast(std::string_view, bool) override {}
  bool CheckFacebookIsPresent() override { return true; }
};

class NativeHelper : public engine::ComponentT<NativeHelper> {
 public:
  static inline NativeHelper* Instance = nullptr;

  NativeHelper() = default;
  NativeHelper(const NativeHelper& other) : engine::ComponentT<NativeHelper>(other) {}
  ~NativeHelper() override;

  // Registers itself and makes both adapters.
  void Awake() override;
  void OnDestroy() override;

  void ShowToast(std::string_view text, bool isLong);
  bool CheckFacebookIsPresent();

  std::unique_ptr<AndroidHelper> androidHelper;
  std::unique_ptr<iOSHelper> iosHelper;
};
