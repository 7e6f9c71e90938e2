#pragma once
// Analytics: where the game reports screens and progress. Custom events are one text;
// progression and currency events carry their parts as well.
//
// The default sink appends one JSON line per event to analytics.jsonl in the user data
// folder: {"time": "...Z", "session": "...", "text": "..."}. Tests install a recording sink.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gb {

enum class ProgressionStatus { Start, Complete, Fail };
enum class CurrencyFlow { Source, Sink };

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void CustomEvent(std::string_view text) = 0;
    virtual void ProgressionEvent(ProgressionStatus status, const std::vector<std::string>& parts, int score) = 0;
    virtual void CurrencyEvent(CurrencyFlow flow, std::string_view currency, float amount, std::string_view itemType,
                               std::string_view itemId) = 0;
};

// Appends to analytics.jsonl in Assets::DataDir() (read at each event, so --data-dir and
// tests take effect). A write that fails is reported once and the event dropped. Each event
// starts on a line of its own; at kRotateBytes the file becomes analytics.jsonl.1 (one old
// file is kept). Appends take a lock, so games sharing the data folder lose no event.
class FileAnalytics : public AnalyticsSink {
public:
    static constexpr std::uintmax_t kRotateBytes = 1u << 20;

    FileAnalytics();
    void CustomEvent(std::string_view text) override;
    void ProgressionEvent(ProgressionStatus status, const std::vector<std::string>& parts, int score) override;
    void CurrencyEvent(CurrencyFlow flow, std::string_view currency, float amount, std::string_view itemType,
                       std::string_view itemId) override;

    const std::string& session() const { return session_; }
    static std::filesystem::path File();

private:
    void append(const std::string& line);
    std::string session_;   // random per sink, 16 hex digits
};

namespace Analytics {

AnalyticsSink& Get();                               // the file sink until another is installed
void Install(std::unique_ptr<AnalyticsSink> sink);   // null puts the file sink back
void Reset();                                        // the file sink, as at process start

const char* StatusName(ProgressionStatus status);    // "Start", "Complete", "Fail"
const char* FlowName(CurrencyFlow flow);             // "Source", "Sink"

} // namespace Analytics
} // namespace gb
