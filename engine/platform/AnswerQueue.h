// The answers of the local stand-ins for outside services. A stand-in posts
// each answer with the delay the real service would take; Pump() delivers the
// due ones on the calling (main) thread, never inside the call that asked.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

class AnswerQueue {
 public:
  // Delay 0 answers at the next Pump (the next frame).
  void Post(double delaySeconds, std::function<void()> answer);
  // Advances the queue's clock by `elapsedSeconds` and runs every answer now
  // due, in posting order. Answers posted while pumping wait for the next Pump.
  void Pump(double elapsedSeconds = 0);
  // Pumps until nothing is left or `maxSeconds` of queue time have passed.
  void PumpAll(double maxSeconds = 600);
  std::size_t pending() const { return entries_.size(); }

 private:
  struct Entry {
    double due = 0;
    std::function<void()> answer;
  };
  double now_ = 0;
  std::vector<Entry> entries_;
};

}  // namespace engine
