#pragma once
// HandOverNotice: on a level's or a site task's group, says on the HUD's notice line what
// happened and what to do next each time the level hands the work to another machine: a
// newcomer sees the camera jump to a machine that stood idle and is not told why.
// `machines` and `lines` pair up: the line said when that machine becomes the active
// vehicle after another one; the first machine of the level says nothing.
#include "platform/reflect/TypeRegistry.h"

#include <string>
#include <vector>

namespace gb {

class Text;

class HandOverNotice : public Component {
    GB_COMPONENT(HandOverNotice, Component)
public:
    Ref<Text> notice;                    // the HUD's notice line
    std::vector<std::string> machines;   // object names of the machines handed the work
    std::vector<std::string> lines;      // what the notice says for each
    float seconds = 7.0f;

    void OnEnable() override;
    void Update() override;

    // The line for a machine handed the work; null when it has none.
    const std::string* LineFor(const std::string& machine) const;

private:
    std::string last_;                   // the active vehicle's name last frame
};

} // namespace gb
