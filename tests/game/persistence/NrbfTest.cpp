/*
 * Checks the reader and writer of serialized text dictionaries against fixture files and against
 * streams built byte by byte. The fixture table feeds both directions: bytes to map for each
 * entry, and map to exact bytes where the map can express the file. Streams the writer would not
 * produce come from two builder functions, one for input that must be read and one for input that
 * must be refused. A well-formed stream with some other root has its own outcome, OtherObject,
 * kept apart from Invalid.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/persistence/NrbfReader.h"
#include "game/persistence/NrbfWriter.h"
#include "tests/game/persistence/NrbfStream.h"

namespace {

using nrbf::ReadOutcome;
using nrbftest::Stream;

TextMap MakeMap(std::initializer_list<std::pair<const char*, const char*>> entries) {
    TextMap map;
    for (auto [key, value] : entries) {
        map.Set(key, value);
    }
    return map;
}

// Files written by the standard binary formatter (tools/nrbf-fixtures/regenerate.sh), with the
// dictionaries they were made from.
struct Fixture {
    const char* name;
    TextMap map;
    bool writable;  // false where the map cannot hold what the file holds (a null text)
};

std::vector<Fixture> Fixtures() {
    TextMap longTexts;
    // Keys count down from slot 44 to slot 0, so insertion order differs from sorted order. Value
    // lengths are 0, 40, 80 and so on up to 1720, then 20000 for the last, which covers length
    // prefixes of one byte (below 128), two (below 16384) and three.
    for (int i = 0; i < 45; ++i) {
        longTexts.Set("UnlockedSkinSlot" + std::to_string(44 - i),
                      std::string(i == 44 ? 20000 : i * 40, 'x'));
    }
    return {
        {"empty", {}, true},
        {"one-pair", MakeMap({{"Coins", "40"}}), true},
        {"several-pairs", MakeMap({{"Coins", "40"}, {"CurrentSkin", "Duck_M"}, {"XP", "1200"}}),
         true},
        {"repeated-values",
         MakeMap({{"CurrentSkin", "Bunny_F"},
                  {"UnlockedSkinSlot0", "Bunny_F"},
                  {"UnlockedSkinSlot1", "Bunny_M"},
                  {"Bunny_M", "Bunny_M"}}),
         true},
        {"null-value", MakeMap({{"Coins", "7"}, {"LastLoggedPlayerName", ""}}), false},
        {"non-ascii", MakeMap({{"café", "✓"}, {"名前", "Ünïcödé 🌻"}}), true},
        {"long-texts", longTexts, true},
    };
}

// A missing file marks the test as failed but does not stop it: the stream that never opened
// yields an empty vector, and callers go on with that.
std::vector<std::uint8_t> FixtureBytes(const char* name) {
    // Found from the source tree's assets folder: __FILE__ may be relative to a build folder.
    const auto file = std::filesystem::path(WG_ASSETS_DIR).parent_path() / "tests" / "game" /
                      "persistence" / "fixtures" / (std::string(name) + ".nrbf");
    std::ifstream in(file, std::ios::binary);
    if (!in) ADD_FAILURE() << "missing fixture " << file;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(NrbfFixtures, TheReaderReadsEveryStandardFile) {
    for (const Fixture& fixture : Fixtures()) {
        nrbf::ReadResult result = nrbf::ReadTextDictionary(FixtureBytes(fixture.name));
        ASSERT_EQ(result.outcome, ReadOutcome::TextDictionary) << fixture.name;
        EXPECT_EQ(result.map, fixture.map) << fixture.name;
    }
}

// The pairs numbered -4, -7, -10... and a text written once, then referred to.
TEST(NrbfFixtures, TheWriterWritesTheStandardBytes) {
    // Comparing whole byte vectors pins the object numbering, back references and stored hash size
    // along with the texts. The null-value fixture is skipped because its map holds an empty text,
    // which no longer shows that the file had a null.
    for (const Fixture& fixture : Fixtures()) {
        if (fixture.writable) {
            EXPECT_EQ(nrbf::WriteTextDictionary(fixture.map), FixtureBytes(fixture.name))
                << fixture.name;
        }
    }
}

// The cases sit around the growth steps. Seven entries still fit 7 buckets; the eighth needs at
// least twice as many, 14, and gets the prime 17. The number is stored in the file, so a wrong
// step would break byte equality with the standard files.
TEST(NrbfWriter, HashSizeFollowsTheBucketGrowth) {
    const std::pair<int, int> cases[] = {{0, 0},    {1, 3},     {3, 3},    {4, 7},   {7, 7},
                                         {8, 17},   {17, 17},   {18, 37},  {38, 89}, {89, 89},
                                         {90, 197}, {198, 431}, {432, 919}};
    for (auto [count, size] : cases) {
        EXPECT_EQ(nrbf::HashSizeAfterAdding(count), size) << count << " entries";
    }
}

TEST(NrbfRoundTrip, KeepsEveryEntryInOrder) {
    std::vector<TextMap> maps;
    maps.push_back({});
    maps.push_back(MakeMap({{"Coins", "40"}, {"CurrentSkin", "Duck_M"}, {"XP", "1200"}}));
    maps.push_back(MakeMap({{"", ""}, {"caf\xc3\xa9", "\xe2\x9c\x93"}, {"same", "same"}}));
    TextMap many;
    for (int i = 0; i < 45; ++i) {
        many.Set("UnlockedSkinSlot" + std::to_string(44 - i), std::string(i * 400, 'x'));
    }
    maps.push_back(many);  // texts with one-, two- and three-byte length prefixes
    for (const TextMap& map : maps) {
        nrbf::ReadResult result = nrbf::ReadTextDictionary(nrbf::WriteTextDictionary(map));
        ASSERT_EQ(result.outcome, ReadOutcome::TextDictionary);
        EXPECT_EQ(result.map, map);
    }
}

// Streams a valid producer may write though ours does not.
struct Variant {
    const char* name;
    std::vector<std::uint8_t> bytes;
    TextMap expected;
};

std::vector<Variant> AcceptedVariants() {
    std::vector<Variant> variants;
    {
        // Strings and the comparer written after the objects that refer to them.
        Stream s;
        // References 2, 3, 20 and 21 all name objects that have not appeared yet, and 21 is
        // defined before 20. The reader therefore cannot resolve a reference on meeting it, nor
        // expect ids to rise.
        s.Header().DictionaryHead(1, 3).Reference(3).PairArray(1);
        s.FirstPair().Reference(20).Reference(21);
        s.String(21, "Bunny_M").Comparer().String(20, "UnlockedSkinSlot1").End();
        variants.push_back(
            {"forward references", s.bytes, MakeMap({{"UnlockedSkinSlot1", "Bunny_M"}})});
    }
    {
        // A repeated string refers back to its first occurrence; a null value reads as empty.
        Stream s;
        // Pair ids step down by three because a pair's key and value take the two numbers between:
        // -4 goes with 5 and 6, -7 with 8.
        s.Header().DictionaryHead(3, 3).Reference(3).Comparer().PairArray(3);
        s.FirstPair().String(5, "CurrentSkin").String(6, "Bunny_F");
        s.LaterPair(-7).String(8, "UnlockedSkinSlot0").Reference(6);
        s.LaterPair(-10).String(11, "LastLoggedPlayerName").Byte(0x0a);
        s.End();
        variants.push_back({"repeated string and null value", s.bytes,
                            MakeMap({{"CurrentSkin", "Bunny_F"},
                                     {"UnlockedSkinSlot0", "Bunny_F"},
                                     {"LastLoggedPlayerName", ""}})});
    }
    {
        // The numbering earlier versions of the game wrote (a pair id beside the array's),
        // which a standard reader refuses: snapshot files already on players' disks.
        Stream s;
        // Here -3 stands beside 3 and -5 beside 5, so ids have to be compared with their sign;
        // otherwise this would look like the reused id that RefusedStreams expects to fail. The
        // later pair takes its layout from -3 instead of the default -4.
        s.Header().DictionaryHead(2, 3).Reference(3).Comparer().PairArray(2);
        s.FirstPair(-3).String(4, "Coins").String(5, "40");
        s.LaterPair(-5, -3).String(6, "XP").String(7, "1200").End();
        variants.push_back(
            {"earlier numbering", s.bytes, MakeMap({{"Coins", "40"}, {"XP", "1200"}})});
    }
    {
        // A library record, and bytes after the end record (cipher padding).
        Stream s;
        s.Header().Byte(0x0c).I32(9).Text("Extra, Version=1.0.0.0").DictionaryHead(1, 3);
        s.Reference(3).Comparer().PairArray(1).FirstPair().String(5, "XP").String(6, "7").End();
        // A zero byte is also the code that opens a header record, so the reader has to stop at
        // the end record instead of reading on.
        s.Byte(0).Byte(0).Byte(0);
        variants.push_back({"library record and padding", s.bytes, MakeMap({{"XP", "7"}})});
    }
    {
        // Members in another order, with untyped values, and a zero bucket count: empty.
        Stream s;
        s.Header().Byte(0x02).I32(1).Text(nrbftest::kDictionary).I32(3);
        s.Text("HashSize").Text("Version").Text("Comparer");
        // Without a type table each number brings its own record byte and type byte before its
        // four value bytes. The KeyValuePairs member is absent, which is accepted with zero
        // buckets; a null pair array beside 3 buckets is refused below.
        s.Byte(0x08).Byte(0x08).I32(0).Byte(0x08).Byte(0x08).I32(0).Reference(2).Comparer().End();
        variants.push_back({"untyped members", s.bytes, {}});
    }
    return variants;
}

TEST(NrbfReader, AcceptsWhatValidProducersWrite) {
    for (const Variant& v : AcceptedVariants()) {
        nrbf::ReadResult result = nrbf::ReadTextDictionary(v.bytes);
        ASSERT_EQ(result.outcome, ReadOutcome::TextDictionary) << v.name;
        EXPECT_EQ(result.map, v.expected) << v.name;
    }
}

// All three streams are well formed up to their end record, so they are not Invalid: the root is a
// string, an id that no record defines, or an object of another class.
TEST(NrbfReader, ReportsOtherRootObjects) {
    Stream text;
    text.Header().String(1, "hello").End();
    Stream missingRoot;
    missingRoot.Header(5).String(1, "hello").End();
    Stream otherClass;
    otherClass.Header().Byte(0x04).I32(1).Text("System.Version").I32(1).Text("_Major");
    otherClass.Byte(0x00).Byte(0x08).I32(4).End();
    for (const auto& bytes : {text.bytes, missingRoot.bytes, otherClass.bytes}) {
        EXPECT_EQ(nrbf::ReadTextDictionary(bytes).outcome, ReadOutcome::OtherObject);
    }
}

// Runs from zero bytes to one short of the full file, so the last prefix lacks just the final
// byte. If the fixture is missing the loop does not run, and the failure comes from FixtureBytes
// alone.
TEST(NrbfReader, RefusesEveryTruncation) {
    const std::vector<std::uint8_t> golden = FixtureBytes("several-pairs");
    for (std::size_t length = 0; length < golden.size(); ++length) {
        const std::vector<std::uint8_t> prefix(golden.begin(), golden.begin() + length);
        nrbf::ReadResult result = nrbf::ReadTextDictionary(prefix);
        EXPECT_EQ(result.outcome, ReadOutcome::Invalid) << length << " bytes";
        EXPECT_TRUE(result.map.Empty());
    }
}

std::vector<std::pair<const char*, std::vector<std::uint8_t>>> RefusedStreams() {
    std::vector<std::pair<const char*, std::vector<std::uint8_t>>> streams;
    auto onePair = [](const char* key, auto writeValue) {
        Stream s;
        s.Header().DictionaryHead(1, 3).Reference(3).Comparer().PairArray(1).FirstPair();
        s.String(5, key);
        writeValue(s);
        return s.End().bytes;
    };
    {
        std::vector<std::uint8_t> bytes = FixtureBytes("one-pair");
        // The header is one record byte and four integers: root id at offset 1, header id at 5,
        // major version at 9, minor at 13, so this sets the low byte of the minor version. The
        // size check avoids writing past the end when the fixture is missing.
        if (bytes.size() > 13) bytes[13] = 1;  // minor version 1
        streams.push_back({"other format version", bytes});
    }
    streams.push_back({"unknown record", onePair("XP", [](Stream& s) { s.Byte(0x63).I32(5); })});
    // Forward references are legal, so a reference to 99 can be judged dangling only once the end
    // has been reached.
    streams.push_back({"dangling reference", onePair("XP", [](Stream& s) { s.Reference(99); })});
    streams.push_back(
        {"value not text", onePair("XP", [](Stream& s) { s.Byte(0x08).Byte(0x08).I32(5); })});
    streams.push_back({"object id reused", onePair("XP", [](Stream& s) { s.String(5, "x"); })});
    streams.push_back({"length beyond the data", onePair("XP", [](Stream& s) {
                           s.Byte(0x06).I32(5).Byte(0xff).Byte(0xff).Byte(0x7f).Byte('a');
                       })});
    streams.push_back({"length prefix too long", onePair("XP", [](Stream& s) {
                           s.Byte(0x06).I32(5);
                           for (int i = 0; i < 6; ++i) {
                               s.Byte(0x80);
                           }
                       })});
    {
        Stream s;
        s.Header().DictionaryHead(2, 3).Reference(3).Comparer().PairArray(2);
        // The two XP keys have different ids, 5 and 8, so the refusal has to come from comparing
        // their texts.
        s.FirstPair().String(5, "XP").String(6, "1").LaterPair(-7).String(8, "XP").String(9, "2");
        streams.push_back({"repeated key", s.End().bytes});
    }
    {
        Stream s;
        s.Header().DictionaryHead(1, 3).Reference(3).Comparer().PairArray(1).FirstPair();
        s.Byte(0x0a).String(6, "1");
        streams.push_back({"null key", s.End().bytes});
    }
    {
        Stream s;
        s.Header().DictionaryHead(1, 3).Byte(0x0a).Comparer();
        streams.push_back({"buckets without pairs", s.End().bytes});
    }
    {
        Stream s;
        s.Header().DictionaryHead(0, -1).Reference(3).Comparer().PairArray(0);
        streams.push_back({"negative bucket count", s.End().bytes});
    }
    {
        Stream s;
        s.Header().DictionaryHead(1, 3).Reference(3).Comparer();
        // PairArray written out by hand with a length of 2147483647. Reserving room for the
        // announced count before comparing it with the bytes that remain would ask for a huge
        // allocation.
        s.Byte(0x07).I32(3).Byte(0x00).I32(1).I32(0x7fffffff).Byte(0x03).Text("x");
        streams.push_back({"array longer than the data", s.End().bytes});
    }
    {
        Stream s;
        s.Header().DictionaryHead(1, 3).Reference(3).Comparer().PairArray(1);
        s.Byte(0x0e).I32(1000);
        streams.push_back({"null run beyond the array", s.End().bytes});
    }
    {
        Stream s;
        s.Header().DictionaryHead(1, 3).Reference(3).Comparer().PairArray(1);
        s.LaterPair(-4, 77).String(5, "a").String(6, "b");
        streams.push_back({"unknown class layout", s.End().bytes});
    }
    {
        // Deeply nested inline objects must be refused, not recursed into without limit.
        Stream s;
        // Each array has one element, which is the next array, giving 100001 levels from about 900
        // KB of input. One call per level could exhaust the stack.
        s.Header().Byte(0x10).I32(1).I32(1);
        for (int i = 0; i < 100000; ++i) {
            s.Byte(0x10).I32(2 + i).I32(1);
        }
        streams.push_back({"deep nesting", s.bytes});
    }
    {
        Stream s;
        s.Header().DictionaryHead(1, 3).Reference(3).Comparer().PairArray(1);
        s.FirstPair().String(5, "XP").String(6, "1");
        streams.push_back({"no end record", s.bytes});
    }
    return streams;
}

// Some streams fail after a pair was already read, as with the repeated key, so the map must come
// back empty and not half filled.
TEST(NrbfReader, RefusesMalformedStreams) {
    for (const auto& [name, bytes] : RefusedStreams()) {
        nrbf::ReadResult result = nrbf::ReadTextDictionary(bytes);
        EXPECT_EQ(result.outcome, ReadOutcome::Invalid) << name;
        EXPECT_TRUE(result.map.Empty()) << name;
    }
}

}  // namespace
