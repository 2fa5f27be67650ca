// The language sheet on any text: read as the sheet, then every language switched to and a text
// with keys translated in each, as the dialogue does.
#include "fuzz/FuzzSupport.h"
#include "tests/support/FakeStoreDirector.h"
#include "tests/support/GameState.h"

#include "src/state/Installed.h"
#include "src/state/LanguageManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceAndSeal();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    testsupport::ResetGameState();
    // No scene and no drinks bar here: a switch to a language the sheet lacks asks a fake director
    // to reload the drinks, after the reset has installed the real links.
    testsupport::FakeStoreDirector director;
    game::ScopedInstall<game::StoreDirector> installed(&director);
    const auto text = fuzz::Text(data, size);
    game::LanguageManager::LoadSheet(text, "Fuzz/LanguageSheet");
    const auto languages = game::LanguageManager::Languages();
    // The sheet's own first line, as a text the game would print.
    const auto firstLine = text.substr(0, std::min<std::size_t>(text.find('\n'), 256));
    for (std::size_t i = 0; i < languages.size() + 1 && i < 8; ++i) {
        (void)game::LanguageManager::Check(firstLine);
        (void)game::LanguageManager::ReplaceKey(firstLine);
        game::LanguageManager::AdvanceLanguage();
    }
    return 0;
}
