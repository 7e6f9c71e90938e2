#pragma once
// LinkNote: the line that says what a link did ("Opening groundbreak.example.com in your
// browser…", or that no browser could open it), so a pressed link never looks dead. Open()
// opens an address through the platform (http and https only) and tells the scene's note.
#include "platform/reflect/TypeRegistry.h"

#include <string>
#include <string_view>

namespace gb {

class Text;

class LinkNote : public Component {
    GB_COMPONENT(LinkNote, Component)
public:
    Ref<Text> text;
    float seconds = 4.0f;                        // real seconds the note stays

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static bool Open(std::string_view url);
    static std::string NoteFor(std::string_view url, bool opened);
    static void ResetStatics();

private:
    void say(const std::string& line);
    double hideAt_ = 0.0;
};

} // namespace gb
