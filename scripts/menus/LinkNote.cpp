/*
 * Opens web addresses through the platform and shows, for a few seconds of real time, one line
 * telling what came of it. The static Open finds the scene's note through one shared reference,
 * taken by the note enabled last. With no note enabled the address is still tried and the result
 * still returned, only without a text. Update clears the line once the time set by say has passed.
 */
#include "scripts/menus/LinkNote.h"

#include "platform/app/Platform.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace gb {
namespace {

Ref<LinkNote>& current() {
    static Ref<LinkNote> note;
    return note;
}

std::string_view hostOf(std::string_view url) {
    const size_t start = url.find("://");
    if (start == std::string_view::npos) return url;
    const std::string_view rest = url.substr(start + 3);
    return rest.substr(0, rest.find_first_of("/?#"));
}

} // namespace

GB_DEFINE_COMPONENT(LinkNote)

void LinkNote::describe(TypeInfo<LinkNote>& t) {
    t.field("text", &LinkNote::text, "shows the note");
    t.field("seconds", &LinkNote::seconds).range(0.5f, 30.0f).unit("s");
}

void LinkNote::OnEnable() {
    current() = this;
    if (text) text->text.clear();
}

void LinkNote::OnDisable() {
    // A note enabled later keeps its place when an older one is disabled.
    if (current().get() == this) current().reset();
}

void LinkNote::Update() {
    if (text && !text->text.empty() && Time::realtimeSinceStartup >= hideAt_) text->text.clear();
}

void LinkNote::say(const std::string& line) {
    if (!text) return;
    text->text = line;
    hideAt_ = Time::realtimeSinceStartup + seconds;
}

std::string LinkNote::NoteFor(std::string_view url, bool opened) {
    if (opened) return "Opening " + std::string(hostOf(url)) + " in your browser\u2026";
    if (!Platform::IsWebAddress(url)) return "This link has no web address to open.";
    return "No web browser could open " + std::string(url);
}

bool LinkNote::Open(std::string_view url) {
    const bool opened = Platform::OpenURL(url);
    if (LinkNote* note = current().get()) note->say(NoteFor(url, opened));
    return opened;
}

void LinkNote::ResetStatics() { current().reset(); }

} // namespace gb
