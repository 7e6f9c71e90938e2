#pragma once
// HrefManager: opens the web address of a link clicked in the rich text on its object.
// Only http and https addresses open, through the platform's opener.
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/UiEvent.h"
#include "scripts/menus/HyperLinkDetails.h"

#include <string>
#include <vector>

namespace gb {

class HrefManager : public Component {
    GB_COMPONENT(HrefManager, Component)
public:
    std::vector<HyperLinkDetails> hyperLinkDetails;   // link names and their addresses

    void OnEnable() override;
    void OnDisable() override;
    void OnHrefClick(const std::string& hrefName);

private:
    ListenerId listener_ = 0;   // 0: not listening
};

} // namespace gb
