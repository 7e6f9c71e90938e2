/*
 * Checks what the player reads after pressing a link and which links and consent texts the menus
 * offer. A fake opener stands in for the browser, so the address handed over and the message on
 * the label can be compared for each outcome.
 */
#include "state/SpineWorld.h"

#include "platform/app/Platform.h"
#include "platform/io/Prefs.h"
#include "scripts/GameKeys.h"
#include "scripts/menus/Add_MainMenu.h"
#include "scripts/menus/LinkNote.h"
#include "scripts/menus/SplashManage.h"

namespace gb::test {
namespace {

class LinkNoteTest : public SpineWorld {
protected:
    void SetUp() override {
        SpineWorld::SetUp();
        note = Label("note");
        // The note writes into the label's own text, which is where the tests read the message.
        note->AddComponent<LinkNote>()->text = note->GetComponent<Text>();
    }
    GameObject* note = nullptr;
};

// A pressed link always says what it did: the browser opening, or why nothing opened.
TEST_F(LinkNoteTest, APressedLinkSaysWhatItDid) {
    bool browser = true;
    std::vector<std::string> opened;
    // The opener records the address and returns the flag, so changing the flag makes the same
    // opener fail.
    Platform::SetUrlOpener([&](const std::string& url) { opened.push_back(url); return browser; });
    EXPECT_TRUE(LinkNote::Open("https://groundbreak.example.com/privacy?x=1"));
    // The message names only the host, while the opener receives the full address with path and
    // query.
    EXPECT_EQ(TextOf(note), "Opening groundbreak.example.com in your browser\u2026");
    browser = false;
    EXPECT_FALSE(LinkNote::Open("https://play.example.com/store"));
    EXPECT_EQ(TextOf(note), "No web browser could open https://play.example.com/store");
    // A file address is refused before the opener is asked, which is why the recorded list ends
    // with two entries.
    EXPECT_FALSE(LinkNote::Open("file:///etc/passwd"));
    EXPECT_EQ(TextOf(note), "This link has no web address to open.");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://groundbreak.example.com/privacy?x=1", "https://play.example.com/store"}));
    StepSeconds(5.0);
    EXPECT_EQ(TextOf(note), "");
}

TEST_F(LinkNoteTest, LinksWithoutAnAddressAreHiddenAndPrivacySaysTheAnswer) {
    EXPECT_TRUE(Add_MainMenu::HasLink(keys::setting::GameUrl));
    EXPECT_FALSE(Add_MainMenu::HasLink("store.no_such_url"));
    EXPECT_EQ(SplashManage::AnswerLine(), "Do you agree?");
    Prefs::SetInt(keys::pref::TermsShown, 1);
    // A stored 0 counts as No only because the terms are marked as shown; before that the question
    // stands alone.
    Prefs::SetInt(keys::pref::UserConsent, 0);
    EXPECT_EQ(SplashManage::AnswerLine(), "Your answer now: No. Do you agree?");
    Prefs::SetInt(keys::pref::UserConsent, 1);
    EXPECT_EQ(SplashManage::AnswerLine(), "Your answer now: Yes. Do you agree?");
}

} // namespace
} // namespace gb::test
