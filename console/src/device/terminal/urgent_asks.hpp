// When an end or a stop was first asked for, so that a write to a terminal that no longer reads
// gives up in time. The watcher notes an ask without the device's lock, for the writer that
// should hurry holds that lock meanwhile; the writer reads the asks while it waits for room.
#pragma once

#include <atomic>
#include <chrono>
#include <optional>

namespace console::detail {

class urgent_asks {
 public:
  using clock = std::chrono::steady_clock;

  // The first ask counts; an end's ask stays for good.
  void note_end() { note(end_at_); }
  void note_stop() { note(stop_at_); }
  // The stop is over (the terminal taken again, or none to give back): writes wait again.
  void forget_stop() { stop_at_ = 0; }
  // The earliest ask that stands, if any.
  [[nodiscard]] std::optional<clock::time_point> earliest() const {
    std::optional<clock::time_point> first;
    for (const auto at : {end_at_.load(), stop_at_.load()}) {
      const clock::time_point when{clock::duration(at)};
      if (at != 0 && (!first || when < *first)) {
        first = when;
      }
    }
    return first;
  }

 private:
  static void note(std::atomic<clock::rep>& at) {
    clock::rep not_asked = 0;
    at.compare_exchange_strong(not_asked, clock::now().time_since_epoch().count());
  }

  // In steady_clock ticks; 0: not asked.
  std::atomic<clock::rep> end_at_{0};
  std::atomic<clock::rep> stop_at_{0};
};

}  // namespace console::detail
