// Story scripts on their hot paths: parsing a large file, running a busy passage, matching a tag and
// dispatching a handler by name.
#include "engine/core/Messages.h"
#include "src/state/HandlerDispatch.h"
#include "src/state/Memory.h"
#include "src/state/Tag.h"
#include "src/state/Tale.h"
#include "src/state/Utils.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// About 1 MB of script in the shape of the demo dialogues: text, set and read macros, nested ifs,
// comments, markup and choices, in passages of a few hundred bytes.
std::string MakeStory(std::size_t minimumBytes) {
    std::string story = "A generated story for the parser benchmark.\n\n";
    for (int n = 0; story.size() < minimumBytes; ++n) {
        const std::string id = std::to_string(n);
        story += ":: Passage" + id + "\n";
        story += "// visit counter for passage " + id + "\n";
        story += "<<set $visits" + id + " = $visits" + id + " + 1>>\n";
        story += "<<set $name = $first & \" of the hall\">>\n";
        story += "<<if $visits" + id + " gt 1 AND $lamp eq true OR $chapter gte 3>>Back again, <<$name>>.";
        story += "<<if $gold lt 5>> Short on coins.<<else>> Pockets full.<<endif>><<else>>";
        story += "<playSound name=door volume=0.5>First time here.<<endif>>\n";
        story += "The room smells of rain and old paper; a clock ticks somewhere behind the wall.\n";
        story += "<cycle>[A drip.][A creak.][Silence.]</cycle>\n";
        story += "<menu>\n[[Go on.|Passage" + std::to_string(n + 1) + "]]\n[[Stay.|Passage" + id +
                 "]]\n</menu>\n\n";
    }
    return story;
}

void BM_ParseStoryFile(benchmark::State& state) {
    const std::string story = MakeStory(1 << 20);
    for (auto _ : state) {
        std::unique_ptr<game::Tale> tale = game::Tale::ParseTaleFile(story, "Dialogs/en/Bench.txt");
        benchmark::DoNotOptimize(tale);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(story.size()));
    state.counters["bytes"] = static_cast<double>(story.size());
}
BENCHMARK(BM_ParseStoryFile)->Unit(benchmark::kMillisecond);

// The same without freeing the previous Tale inside the timed part: the cost of building alone.
void BM_ParseStoryFileBuildOnly(benchmark::State& state) {
    const std::string story = MakeStory(1 << 20);
    for (auto _ : state) {
        std::unique_ptr<game::Tale> tale = game::Tale::ParseTaleFile(story, "Dialogs/en/Bench.txt");
        benchmark::DoNotOptimize(tale);
        state.PauseTiming();
        tale.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(story.size()));
}
BENCHMARK(BM_ParseStoryFileBuildOnly)->Unit(benchmark::kMillisecond);

// The parse leaves each passage's nodes to be built when first used; this builds every one of them
// too, as a story that ran all its passages would, teardown counted.
void BM_ParseStoryFileAndBuildEveryPassage(benchmark::State& state) {
    const std::string story = MakeStory(1 << 20);
    for (auto _ : state) {
        std::unique_ptr<game::Tale> tale = game::Tale::ParseTaleFile(story, "Dialogs/en/Bench.txt");
        for (const auto& [name, passage] : tale->PassageDict) {
            benchmark::DoNotOptimize(passage->getNodeChain().size());
        }
        benchmark::DoNotOptimize(tale);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(story.size()));
}
BENCHMARK(BM_ParseStoryFileAndBuildEveryPassage)->Unit(benchmark::kMillisecond);

void BM_RunPassageWith100Macros(benchmark::State& state) {
    game::Memory::ResetForTests();
    // 41 set macros, 30 read macros and 30 if blocks.
    // The sum starts afresh on every run, so it never leaves the range the number format reads back.
    std::string code = "<<set $sum = 0>>";
    for (int i = 0; i < 10; ++i) {
        const std::string v = "$v" + std::to_string(i);
        code += "<<set " + v + " = $base + " + std::to_string(i) + ">>";
        code += "<<set $sum = $sum + " + v + " * 2>>";
        code += "<<set $label = $word & \" " + std::to_string(i) + "\">>";
        code += "<<set $flag = true>>";
        code += "Line " + std::to_string(i) + ": <<" + v + ">>, <<$sum>>, <<$label>>. ";
        code += "<<if " + v + " gt 3 AND $flag eq true>>big<<endif>>";
        code += "<<if $sum lt 100 OR " + v + " eq 1>>small<<else>>large<<endif>>";
        code += "<<if $label neq none>>labelled<<endif>>\n";
    }
    game::Memory::Set("$base", "5");
    game::Passage passage = game::Passage::CreatePassage("Busy", code);
    for (auto _ : state) {
        std::string text = passage.RunLogic();
        benchmark::DoNotOptimize(text);
    }
    game::Memory::ResetForTests();
}
BENCHMARK(BM_RunPassageWith100Macros)->Unit(benchmark::kMicrosecond);

// A table the size of the typewriter's, with the usual mix of matcher kinds.
game::TagTable TypewriterSizedTable() {
    game::TagTable table;
    for (std::string_view name : game::HandlerDispatch::Names(game::FixedTable::Typewriter)) {
        std::string id(name);
        id[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(id[0])));
        table.push_back(std::make_shared<game::Tag>(id, name, "", game::TagValidation::PARAMETERIZED));
    }
    table.push_back(std::make_shared<game::Tag>("$", "PrintVariable", "", game::TagValidation::TOKEN));
    return table;
}

void BM_MatchOneTag(benchmark::State& state) {
    game::TagTable table = TypewriterSizedTable();
    const std::string text = "She said <playSound name=door volume=0.5 loop> and left.";
    for (auto _ : state) {
        std::size_t index = 9;
        game::TagCheckResult result;
        const bool found = game::Tag::CheckTags(table, index, text, result);
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_MatchOneTag);

class BenchPrinter : public engine::Component {
public:
    static const engine::MessageTable& Messages() {
        static const engine::MessageTable table = engine::MessageTable::For<BenchPrinter>().NonPublic(
            "LoadAndPushMenu", game::TagOperation(&BenchPrinter::LoadAndPushMenu));
        return table;
    }
    const engine::MessageTable* GetMessageTable() const override { return &Messages(); }
    void PlaySound(const game::TagCheckResult& result) { calls += result.TagString.size(); }
    std::size_t calls = 0;

private:
    void LoadAndPushMenu(const game::TagCheckResult& result) { calls += result.TagString.size(); }
};

void Dispatch(benchmark::State& state, std::string_view name) {
    game::HandlerDispatch::ResetBindingsForTests();
    game::HandlerDispatch::Bind(game::FixedTable::Typewriter, "PlaySound", &BenchPrinter::PlaySound);
    BenchPrinter printer;
    game::TagCheckResult result;
    result.TagString = "<playSound name=door>";
    game::InvokeArguments arguments;
    arguments.tagResult = &result;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            game::Utils::InvokeToTarget(name, printer, arguments, game::BindingFlags::NonPublic));
    }
    benchmark::DoNotOptimize(printer.calls);
    game::HandlerDispatch::ResetBindingsForTests();
}

void BM_DispatchFixedTable(benchmark::State& state) {
    Dispatch(state, "PlaySound");
}
BENCHMARK(BM_DispatchFixedTable);

void BM_DispatchRegistry(benchmark::State& state) {
    Dispatch(state, "LoadAndPushMenu");
}
BENCHMARK(BM_DispatchRegistry);

} // namespace
