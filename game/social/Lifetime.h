// A guard for answers that arrive after their receiver is gone: the receiver
// holds a Lifetime, each pending answer a Watch of it.
#pragma once

#include <memory>

class Lifetime {
 public:
  class Watch {
   public:
    explicit Watch(const std::shared_ptr<char>& life) : life_(life) {}
    bool alive() const { return !life_.expired(); }

   private:
    std::weak_ptr<char> life_;
  };
  Watch watch() const { return Watch(life_); }

 private:
  std::shared_ptr<char> life_ = std::make_shared<char>();
};
