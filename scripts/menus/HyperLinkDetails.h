#pragma once
// HyperLinkDetails: one named link of a rich text and the address it opens.
//   { "hyperlinkName": "privacy", "hyperlinkURL": "https://...", "hyperlinkSetting": "privacy_policy_url" }
#include "platform/reflect/FieldCodec.h"

#include <string>

namespace gb {

struct HyperLinkDetails {
    std::string hyperlinkName;      // the link's name as written in <link="...">
    std::string hyperlinkURL;       // the address to open
    std::string hyperlinkSetting;   // a settings key whose text, when set, replaces hyperlinkURL

    // The address in force: the setting's, else hyperlinkURL.
    std::string address() const;
};

template <> struct FieldCodec<HyperLinkDetails> {
    static const char* kind() { return "HyperLinkDetails"; }
    static bool read(HyperLinkDetails& v, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json write(const HyperLinkDetails& v, SaveContext& ctx);
};

} // namespace gb
