/*
 * Reports a working connection once per request, either at once or from a polling coroutine that
 * shares the callback and flag with CheckConnect.
 */
#include "game/profile/startup/CheckWaitConnect.h"

#include "engine/core/GameObject.h"
#include "game/foundation/events/WaitUtils.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/foundation/text/GlobalFunction.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/Daily.h"

void CheckWaitConnect::CheckConnect(std::function<void(bool synced)> onConnected) {
  callback = std::move(onConnected);
  const bool online = GlobalFunction::IsConnect();
  gameObject().SetActive(!online);
  if (online) {
    // Moved out and cleared first, so the callback may call CheckConnect again without its new
    // callback being wiped.
    auto done = std::move(callback);
    callback = nullptr;
    if (done) done(true);
    return;
  }
  checkConnect = false;
  // Ends an earlier poll, so two loops never compete for one callback.
  StopAllCoroutines();
  StartCoroutine(IEPollConnect());
}

engine::Routine CheckWaitConnect::IEPollConnect() {
  while (!checkConnect) {
    checkConnect = GlobalFunction::IsConnect();
    const Wait::WaitUtils::SharedWait poll = Wait::WaitUtils::Wait(kPollSeconds);
    co_await poll;
  }
  gameObject().SetActive(false);
  const bool synced = TimeManager::Instance().IsSyncedTimeWithServer;
  if (synced) BaseUser::Instance().Daily().RefreshData();
  auto done = std::move(callback);
  callback = nullptr;
  if (done) done(synced);
}
