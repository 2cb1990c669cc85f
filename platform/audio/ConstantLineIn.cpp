/*
 * Imitates a capture device with a worker thread that passes the sink the same block once per
 * period. Open ends any earlier run before it starts the thread. Close sets the stop flag, wakes
 * the thread and joins it, and only then drops the sink, which the thread reads without the lock.
 * Since Close joins the worker, the sink itself must not call it.
 */
#include "platform/audio/ConstantLineIn.h"

#include <array>
#include <cerrno>
#include <cstdlib>

ConstantLineIn::ConstantLineIn(unsigned char value, std::chrono::milliseconds period)
    : value_(value), period_(period)
{
}

ConstantLineIn::~ConstantLineIn()
{
    Close();
}

// The outputs are written only on success. "128,250" gives byte 128 every 250 ms, "128" alone
// every 1000 ms, and "128," fails because no digits follow the comma.
bool ConstantLineIn::ParseSetting(const char* text, unsigned char& value,
                                  std::chrono::milliseconds& period)
{
    if (!text || !*text) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    const long byte = std::strtol(text, &end, 10);
    if (end == text || errno != 0 || byte < 0 || byte > 255) {
        return false;
    }
    long ms = 1000;
    if (*end == ',') {
        const char* start = end + 1;
        ms = std::strtol(start, &end, 10);
        if (end == start || errno != 0 || ms < 1 || ms > 60000) {
            return false;
        }
    }
    if (*end != '\0') {
        return false;
    }
    value = static_cast<unsigned char>(byte);
    period = std::chrono::milliseconds(ms);
    return true;
}

bool ConstantLineIn::Open(int device, Sink sink)
{
    Close();
    if (device != kDefaultDevice && device != 0) {
        return false;
    }
    sink_ = std::move(sink);
    stop_ = false;
    worker_ = std::thread(&ConstantLineIn::Run, this);
    return true;
}

void ConstantLineIn::Close()
{
    if (!worker_.joinable()) {
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        // Set under the mutex so that the change cannot fall between the worker's check of the
        // flag and its wait, where the wake-up would be lost.
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
    sink_ = nullptr;
}

std::vector<LineInDevice> ConstantLineIn::ListDevices()
{
    return {{0, "Test line in"}, {kRefusingDevice, "Test line in (refuses to open)"}};
}

void ConstantLineIn::Run()
{
    std::array<unsigned char, kBytesPerSecond> second{};
    second.fill(value_);
    auto next = std::chrono::steady_clock::now() + period_;
    std::unique_lock lock(mutex_);
    while (!wake_.wait_until(lock, next, [this] { return stop_; })) {
        // The sink may take its own locks; ours only guards stop_.
        lock.unlock();
        if (sink_) {
            sink_(second.data(), second.size());
        }
        lock.lock();
        // Counted from the last deadline, not from now, so the time spent in the sink does not add
        // up to a drift.
        next += period_;
    }
}
