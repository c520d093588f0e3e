/*
 * Stores a version number per data file in a two-level map, by kind and then by file name, and
 * takes the whole map over on load.
 */
#include "game/profile/sections/DataVersion.h"

#include "game/config/names/GameConstants.h"
#include "game/profile/sections/SectionJson.h"

namespace Data {

DataVersion::DataVersion() : SectionT(std::string(PlayerPrefsConstants::VERSION_UPDATE_DATA)) {}

void DataVersion::InsertData(const IChildrenData& data) {
  if (const DataVersion* stored = As<DataVersion>(data)) _versions = stored->_versions;
}

// Uses find at both levels, so asking for an unknown file adds no entry to the saved map.
int DataVersion::GetVersion(int type, const std::string& fileName) const {
  auto kind = _versions.find(type);
  if (kind == _versions.end()) return 0;
  auto file = kind->second.find(fileName);
  return file == kind->second.end() ? 0 : file->second;
}

template class SectionT<DataVersion>;

}  // namespace Data
