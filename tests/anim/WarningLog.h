#pragma once
// WarningLog: collects the engine's warning lines (or, given a level, the lines from that
// level up) while it lives, for tests of the "one warning naming the object" convention.
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace gb::test {

class WarningLog {
public:
    explicit WarningLog(spdlog::level::level_enum from = spdlog::level::warn) : sink_(std::make_shared<Sink>()) {
        sink_->from = from;
        if (auto l = spdlog::get("groundbreak")) {
            logger_ = l;
            l->sinks().push_back(sink_);
        }
    }
    ~WarningLog() {
        if (logger_) std::erase(logger_->sinks(), sink_);
    }
    WarningLog(const WarningLog&) = delete;
    WarningLog& operator=(const WarningLog&) = delete;

    const std::vector<std::string>& lines() const { return sink_->lines; }
    size_t count() const { return sink_->lines.size(); }
    // How many lines contain every one of the given words.
    size_t countWith(std::initializer_list<std::string> words) const {
        return static_cast<size_t>(std::count_if(lines().begin(), lines().end(), [&](const std::string& l) {
            return std::all_of(words.begin(), words.end(), [&](const std::string& w) { return l.find(w) != std::string::npos; });
        }));
    }

private:
    struct Sink final : spdlog::sinks::base_sink<std::mutex> {
        std::vector<std::string> lines;
        spdlog::level::level_enum from = spdlog::level::warn;
        void sink_it_(const spdlog::details::log_msg& msg) override {
            if (msg.level >= from) lines.emplace_back(msg.payload.data(), msg.payload.size());
        }
        void flush_() override {}
    };
    std::shared_ptr<Sink> sink_;
    std::shared_ptr<spdlog::logger> logger_;
};

} // namespace gb::test
