/*
 * Awake makes both adapters, but toasts and the app check go to the Android one alone, so before
 * Awake a toast does nothing and the check answers false.
 */
#include "game/foundation/platform/NativeHelper.h"

#include <algorithm>

#include "engine/core/Engine.h"

void AndroidHelper::ShowToast(std::string_view text, bool isLong) {
  lastToastLength = isLong ? longToast : shortToast;
  context->ShowToast(text);
}

bool AndroidHelper::CheckFacebookIsPresent() {
  return std::find(installedPackages.begin(), installedPackages.end(), kFacebookPackage) != installedPackages.end();
}

NativeHelper::~NativeHelper() {
  // The last component to wake owns Instance; the comparison keeps an older one from clearing that
  // registration when it goes.
  if (Instance == this) Instance = nullptr;
}

void NativeHelper::Awake() {
  Instance = this;
  androidHelper = std::make_unique<AndroidHelper>(engine().app());
  iosHelper = std::make_unique<iOSHelper>();
}

void NativeHelper::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void NativeHelper::ShowToast(std::string_view text, bool isLong) {
  if (androidHelper) androidHelper->ShowToast(text, isLong);
}

bool NativeHelper::CheckFacebookIsPresent() { return androidHelper && androidHelper->CheckFacebookIsPresent(); }
