/*
 * Clicks links in a consent text and records which addresses reach the platform's URL opener. The
 * opener is replaced by one that stores each address in a list, so no browser starts. Clicks are
 * raised through the Text component's event, the one HrefManager listens to.
 */
#include "menus/MenuWorld.h"

#include "platform/app/Platform.h"
#include "platform/io/Settings.h"
#include "platform/ui/Text.h"
#include "scripts/menus/HrefManager.h"

namespace gb::test {
namespace {

class HrefManagerTest : public MenuWorld {
protected:
    void SetUp() override {
        MenuWorld::SetUp();
        std::ofstream(Assets::Root() / "settings.json") << R"({ "privacy_policy_url": "https://example.com/privacy" })";
        // The reload must follow the write, and both must come before the scene loads, so that the
        // policy link can find its setting.
        Settings::Reload();
        Platform::SetUrlOpener([this](const std::string& url) { opened.push_back(url); return true; });
        LoadAt(R"({ "name": "Splash", "objects": [ { "name": "Consent", "components": [
            { "type": "Text", "text": "Read our <link=\"policy\">privacy policy</link>." },
            { "type": "HrefManager", "hyperLinkDetails": [
                { "hyperlinkName": "terms", "hyperlinkURL": "https://example.com/terms" },
                { "hyperlinkName": "policy", "hyperlinkURL": "https://example.com/old", "hyperlinkSetting": "privacy_policy_url" },
                { "hyperlinkName": "policy", "hyperlinkURL": "https://example.com/second" },
                { "hyperlinkName": "mail", "hyperlinkURL": "mailto:someone@example.com" },
                { "hyperlinkName": "file", "hyperlinkURL": "file:///etc/passwd" } ] } ] } ] })", 0);
        Step();
    }
    void click(const std::string& link) { GameObject::Find("Consent")->GetComponent<Text>()->onLinkClicked.Invoke(link); }
    std::vector<std::string> opened;
};

// For "policy" the setting's value wins over the entry's own /old address, and the later entry
// with the same name is not reached. An unknown name, a mailto and a file address open nothing.
TEST_F(HrefManagerTest, OpensTheFirstMatchingWebAddressOnly) {
    click("policy");
    click("terms");
    click("nothing");
    click("mail");
    click("file");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/privacy", "https://example.com/terms"}));
}

TEST_F(HrefManagerTest, ListensWheneverItsPanelIsShown) {
    GameObject* consent = GameObject::Find("Consent");
    consent->SetActive(false);
    consent->GetComponent<Text>()->onLinkClicked.Invoke("terms");
    EXPECT_TRUE(opened.empty());
    consent->SetActive(true);
    click("terms");
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/terms"});
    // After hiding and showing again there is still one listener; a second one would open each
    // address twice.
    EXPECT_EQ(consent->GetComponent<Text>()->onLinkClicked.listenerCount(), 1u);
}

} // namespace
} // namespace gb::test
