// Versions of data files by kind and file name (stored key
// "version_update_data"). Loaded on its own when the main menu first opens
// and saved with the profile; nothing reads the versions yet.
#pragma once

#include <map>
#include <string>

#include "game/profile/sections/IData.h"

namespace Data {

class DataVersion : public SectionT<DataVersion> {
 public:
  DataVersion();
  std::map<int, std::map<std::string, int>> _versions;
  std::map<int, std::map<std::string, int>>& Versions() { return _versions; }

  void InitData() override { _versions.clear(); }
  void InsertData(const IChildrenData& data) override;
  // 0 when the kind or the file has none.
  int GetVersion(int type, const std::string& fileName) const;
  void SetVersion(int type, const std::string& fileName, int version) { _versions[type][fileName] = version; }

  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("v", _versions);
  }
};

}  // namespace Data
