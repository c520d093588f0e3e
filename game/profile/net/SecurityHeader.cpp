/*
 * Captures its values once, at construction, so the JSON text and requestTime() agree however much
 * later they are read.
 */
#include "game/profile/net/SecurityHeader.h"

#include "engine/core/Engine.h"
#include "engine/json/Json.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/profile/net/GameClient.h"

namespace SecurityHelper {

// Without a GameClient the version is 0 and the pass phrase empty; the engine and TimeManager are
// used without such a check.
SecurityHeader::SecurityHeader()
    : versionCode_(GameClient::Instance ? GameClient::Instance->GetVersionForCheck() : 0),
      bundleName_(GameEngine::Get().app().identifier),
      requestTime_(TimeManager::Instance().NowInSeconds()),
      passphrase_(GameClient::Instance ? GameClient::Instance->GetPassphrase() : std::string()) {}

SecurityHeader::SecurityHeader(int versionCode, std::string bundleName, std::int64_t requestTime,
                               std::string passphrase)
    : versionCode_(versionCode),
      bundleName_(std::move(bundleName)),
      requestTime_(requestTime),
      passphrase_(std::move(passphrase)) {}

std::string SecurityHeader::ToJsonText() const { return engine::ToJsonText(*this); }

}  // namespace SecurityHelper
