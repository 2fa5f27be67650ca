/*
 * Checks loading by path: plain, asynchronous, awaited from a routine and by folder, with the
 * caching and the logging that go with it. Each test writes its files into a temporary content
 * folder and loads them by a path without extension. A small asset kind registered here shows the
 * two stages of a load: decode turns the bytes into an object, and finish then completes it on the
 * thread that runs the test.
 */
#include "engine/resources/Resources.h"
#include "engine/core/Object.h"
#include "engine/resources/TextAsset.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempContent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using engine::TextAsset;

// An asset kind of the test's own, registered the way the render and audio modules add theirs.
struct Shout {
    std::string text;
    // Set in the finish stage, so a test can tell which thread ran it.
    std::thread::id finishedOn;
};

// Several tests call this in one process, so registering the same type again has to be accepted.
void RegisterShout() {
    engine::AssetLoader loader;
    loader.kind = "shout";
    loader.extensions = {".shout"};
    loader.decode = [](const engine::AssetSource& source) -> engine::Result<std::shared_ptr<void>> {
        if (source.bytes == "broken") {
            return engine::Fail(source.path + ".shout: line 1: not a shout");
        }
        auto shout = std::make_shared<Shout>();
        for (char c : source.bytes) {
            // toupper is undefined for negative values other than EOF, and a plain char may be
            // negative, hence the cast to unsigned char first.
            shout->text.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        }
        // The untyped pointer shares ownership with the typed one and still destroys the object as
        // a Shout.
        return std::shared_ptr<void>(shout);
    };
    loader.finish = [](std::shared_ptr<void> decoded,
                       const engine::AssetSource&) -> engine::Result<std::shared_ptr<void>> {
        // The cast is valid because decode above creates a Shout and nothing else.
        static_cast<Shout*>(decoded.get())->finishedOn = std::this_thread::get_id();
        return decoded;
    };
    engine::AssetLoaders::Register<Shout>(std::move(loader));
}

TEST(ResourcesTest, MissingResourceAnswersNoneAndLogsOnce) {
    test::TempContent content;
    test::LogCapture log;
    EXPECT_EQ(content.Resources().Load<TextAsset>("Dialogs/en/none"), nullptr);
    EXPECT_EQ(content.Resources().Load<TextAsset>("Dialogs/en/none"), nullptr);
    EXPECT_EQ(log.Count("no text at \"Dialogs/en/none\""), 1);
    // TryLoad hands the error to the caller, even for a path whose failure has already been
    // logged.
    auto tried = content.Resources().TryLoad<TextAsset>("Dialogs/en/none");
    ASSERT_FALSE(tried);
    EXPECT_THAT(tried.Error(), ::testing::HasSubstr("Dialogs/en/none"));
}

TEST(ResourcesTest, RegisteredKindsLoadWithTheirExtensionAndFinishOnTheGameThread) {
    RegisterShout();
    test::TempContent content;
    content.Write("Audio/SFX/hello.shout", "hello");
    auto shout = content.Resources().Load<Shout>("Audio/SFX/hello");
    ASSERT_NE(shout, nullptr);
    EXPECT_EQ(shout->text, "HELLO");
    EXPECT_EQ(shout->finishedOn, std::this_thread::get_id());
    // The folder holds hello.shout but no hello.txt. A cache keyed by path alone would answer the
    // Shout here under the wrong type.
    EXPECT_EQ(content.Resources().Load<TextAsset>("Audio/SFX/hello"), nullptr) << "kinds are cached apart";
}

TEST(ResourcesTest, BrokenAssetIsLoggedOnceWithTheLoadersError) {
    RegisterShout();
    test::TempContent content;
    content.Write("bad.shout", "broken");
    test::LogCapture log;
    EXPECT_EQ(content.Resources().Load<Shout>("bad"), nullptr);
    EXPECT_EQ(content.Resources().Load<Shout>("bad"), nullptr);
    EXPECT_EQ(log.Count("bad.shout: line 1: not a shout"), 1);
}

TEST(ResourcesTest, LoadAsyncCompletesOnlyOnTheGameThread) {
    RegisterShout();
    test::TempContent content;
    content.Write("Sets/a.shout", "async");
    auto request = content.Resources().LoadAsync<Shout>("Sets/a");
    auto again = content.Resources().LoadAsync<Shout>("Sets/a");
    // This does not race with the background work: even when decoding has ended, the request
    // becomes done only once the game thread finishes it.
    EXPECT_FALSE(request.IsDone());
    EXPECT_EQ(content.Resources().PendingCount(), 1u) << "one load for both requests";
    // Finishing happens inside this call, on the calling thread, which is why the thread noted in
    // the asset equals this one further down.
    content.Resources().WaitForPending();
    ASSERT_TRUE(request.IsDone());
    ASSERT_TRUE(again.IsDone());
    ASSERT_NE(request.Get(), nullptr);
    EXPECT_EQ(request.Get()->text, "ASYNC");
    EXPECT_EQ(request.Get()->finishedOn, std::this_thread::get_id());
    EXPECT_EQ(content.Resources().Load<Shout>("Sets/a"), request.Get()) << "the finished load is cached";
    EXPECT_TRUE(content.Resources().LoadAsync<Shout>("Sets/a").IsDone()) << "cached: done at once";

    test::LogCapture log;
    auto missing = content.Resources().LoadAsync<Shout>("Sets/none");
    // A missing file is known at the request, so nothing is left pending: the request is done at
    // once and holds null.
    EXPECT_TRUE(missing.IsDone());
    EXPECT_EQ(missing.Get(), nullptr);
    EXPECT_EQ(log.Count("no shout at \"Sets/none\""), 1);
}

class Loader : public engine::Component {
public:
    std::shared_ptr<const TextAsset> text;
    std::int64_t frame = 0;
    engine::Routine LoadIt() {
        auto request = engine::Resources::Current().LoadAsync<TextAsset>("Setup/var");
        co_await request;
        // No wait lies between this line and the next, so whoever sees the text from outside the
        // routine also sees the frame.
        text = request.Get();
        frame = GetTime().FrameCount();
    }
};

TEST(ResourcesTest, ARoutineCanAwaitABackgroundLoad) {
    test::TempContent content;
    content.Write("Setup/var.txt", ":: setup\n");
    test::FrameStepper stepper;
    auto* loader = engine::Object::Create("Loader")->AddComponent<Loader>();
    loader->StartRoutine(loader->LoadIt());
    // The sleep gives the background load real time, and the step lets the routine resume. After
    // 500 rounds the loop gives up, so a load that never completes fails the check below instead
    // of hanging.
    for (int i = 0; i < 500 && !loader->text; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        stepper.Step();
    }
    ASSERT_NE(loader->text, nullptr);
    EXPECT_EQ(loader->text->text, ":: setup\n");
    // The routine went on inside a stepped frame. A count of 0 would mean it had not waited for
    // one.
    EXPECT_GE(loader->frame, 1);
}

TEST(ResourcesTest, LoadAllAnswersAFoldersAssetsByName) {
    test::TempContent content;
    content.Write("Audio/Talk/beep/b.txt", "2");
    content.Write("Audio/Talk/beep/a.txt", "1");
    content.Write("Audio/Talk/beep/c.txt", "3");
    content.Write("Audio/Talk/beep/sub/d.txt", "nested: not listed");
    auto all = content.Resources().LoadAll<TextAsset>("Audio/Talk/beep");
    // The files were written in the order b, a, c but come back by name, giving "1", "2", "3". The
    // nested d.txt would have made it four.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->text + all[1]->text + all[2]->text, "123");
    test::LogCapture log;
    EXPECT_TRUE(content.Resources().LoadAll<TextAsset>("Audio/Talk/none").empty());
    // A refused path gets a message of its own and does not count as a missing folder, so each of
    // the two texts appears once.
    EXPECT_TRUE(content.Resources().LoadAll<TextAsset>("../x").empty());
    EXPECT_EQ(log.Count("no folder"), 1);
    EXPECT_EQ(log.Count("refused path"), 1);
}

} // namespace
