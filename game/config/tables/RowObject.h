// The common root of every row object the configuration store holds (item
// rows, map texts, mine levels), so one table can hold any row class and a
// lookup can tell a row of the wrong class.
#pragma once

namespace LocalData {

class RowObject {
 public:
  virtual ~RowObject() = default;
};

}  // namespace LocalData
