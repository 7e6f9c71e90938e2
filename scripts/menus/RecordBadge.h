#pragma once
// RecordBadge: on a level or site task tile's text, how well that record was played: its
// stars and best time ("★★☆ 01:58"), read from the stored values each time the tile shows;
// empty until the record is won.
#include "platform/reflect/TypeRegistry.h"

#include <string>

namespace gb {

class RecordBadge : public Component {
    GB_COMPONENT(RecordBadge, Component)
public:
    std::string record;   // "level2", "task3"

    void OnEnable() override;
    static std::string Describe(const std::string& record);
};

} // namespace gb
