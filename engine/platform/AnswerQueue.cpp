#include "engine/platform/AnswerQueue.h"

#include <algorithm>
#include <utility>

namespace engine {

void AnswerQueue::Post(double delaySeconds, std::function<void()> answer) {
  if (!answer) return;
  entries_.push_back({now_ + std::max(0.0, delaySeconds), std::move(answer)});
}

void AnswerQueue::Pump(double elapsedSeconds) {
  now_ += std::max(0.0, elapsedSeconds);
  std::vector<Entry> due;
  auto notDue = std::stable_partition(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.due <= now_; });
  std::move(entries_.begin(), notDue, std::back_inserter(due));
  entries_.erase(entries_.begin(), notDue);
  for (Entry& entry : due) entry.answer();
}

void AnswerQueue::PumpAll(double maxSeconds) {
  double spent = 0;
  Pump(0);
  while (!entries_.empty() && spent < maxSeconds) {
    double next = entries_.front().due;
    for (const Entry& e : entries_) next = std::min(next, e.due);
    double step = std::max(0.0, next - now_);
    spent += step;
    Pump(step);
  }
}

}  // namespace engine
