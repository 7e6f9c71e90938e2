/*
 * Reads and writes one link record as JSON and works out which address it opens. The address is
 * worked out at each call rather than kept in the record.
 */
#include "scripts/menus/HyperLinkDetails.h"

#include "platform/io/Settings.h"

namespace gb {

std::string HyperLinkDetails::address() const {
    if (hyperlinkSetting.empty()) return hyperlinkURL;
    return Settings::Text(hyperlinkSetting, hyperlinkURL);
}

bool FieldCodec<HyperLinkDetails>::read(HyperLinkDetails& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object()) { ctx.error("expected {\"hyperlinkName\", \"hyperlinkURL\"}"); return false; }
    bool ok = true;
    for (const auto& [key, value] : j.items()) {
        LoadContext::PathGuard g(ctx, key);
        // The read stands before "&& ok" so that it still runs after an earlier field failed, and
        // one load can report errors in several fields.
        if (key == "hyperlinkName") ok = FieldCodec<std::string>::read(v.hyperlinkName, value, ctx) && ok;
        else if (key == "hyperlinkURL") ok = FieldCodec<std::string>::read(v.hyperlinkURL, value, ctx) && ok;
        else if (key == "hyperlinkSetting") ok = FieldCodec<std::string>::read(v.hyperlinkSetting, value, ctx) && ok;
        else { ctx.error("unknown field '" + key + "' of HyperLinkDetails"); ok = false; }
    }
    return ok;
}

nlohmann::json FieldCodec<HyperLinkDetails>::write(const HyperLinkDetails& v, SaveContext&) {
    nlohmann::json j = {{"hyperlinkName", v.hyperlinkName}, {"hyperlinkURL", v.hyperlinkURL}};
    // Left out when empty, which read accepts, since it leaves absent fields untouched.
    if (!v.hyperlinkSetting.empty()) j["hyperlinkSetting"] = v.hyperlinkSetting;
    return j;
}

} // namespace gb
