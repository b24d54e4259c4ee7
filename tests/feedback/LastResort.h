#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Runs `action` on a thread of its own after `seconds`, unless it goes out of scope first: a hold that the
// code under test cannot end by itself is ended then, so that the test fails (see fired()) instead of
// hanging for good.
class LastResort
{
public:
    LastResort(int seconds, std::function<void()> action)
        : thread([this, seconds, action = std::move(action)] {
            std::unique_lock<std::mutex> lock(mutex);
            if (!ended.wait_for(lock, std::chrono::seconds(seconds), [this] { return done; })) {
                firedFlag = true;
                action();
            }
        })
    {
    }
    ~LastResort()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        ended.notify_all();
        thread.join();
    }
    LastResort(const LastResort &) = delete;
    LastResort &operator=(const LastResort &) = delete;

    // Whether the time ran out and `action` ran.
    bool fired() const { return firedFlag; }

private:
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::atomic<bool> firedFlag{false};
    std::thread thread; // last: starts once the rest is there
};
