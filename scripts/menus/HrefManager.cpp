#include "scripts/menus/HrefManager.h"

#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "scripts/menus/LinkNote.h"

namespace gb {

GB_DEFINE_COMPONENT(HrefManager)

void HrefManager::describe(TypeInfo<HrefManager>& t) {
    t.field("hyperLinkDetails", &HrefManager::hyperLinkDetails, "{hyperlinkName, hyperlinkURL | hyperlinkSetting}");
}

// Listens while enabled, not from Start on: the consent panel is hidden and shown again,
// and its links must work each time.
void HrefManager::OnEnable() {
    auto* text = gameObject()->GetComponent<Text>();
    if (!text) { Log::WarnOnce(name() + ": HrefManager needs a Text on its object"); return; }
    listener_ = text->onLinkClicked.AddListener([this](const std::string& link) { OnHrefClick(link); }, this);
}

void HrefManager::OnDisable() {
    auto* text = gameObject()->GetComponent<Text>();
    if (text && listener_) text->onLinkClicked.RemoveListener(listener_);
    listener_ = 0;
}

void HrefManager::OnHrefClick(const std::string& hrefName) {
    Log::Debug("Click on the " + hrefName);
    for (const HyperLinkDetails& link : hyperLinkDetails) {
        if (link.hyperlinkName != hrefName) continue;
        LinkNote::Open(link.address());
        return;
    }
}

} // namespace gb
