#include "game/persistence/NrbfWriter.h"

#include <array>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "game/persistence/NrbfFormat.h"

namespace nrbf {
namespace {

class RecordWriter {
public:
    void Byte(std::uint8_t value) { bytes_.push_back(value); }
    void Record(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }
    void Int32(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) {
            Byte(static_cast<std::uint8_t>(bits >> shift));
        }
    }
    // Length-prefixed text: the byte count in 7-bit groups, low group first.
    void Text(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        while (length >= 0x80) {
            Byte(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        Byte(static_cast<std::uint8_t>(length));
        bytes_.insert(bytes_.end(), text.begin(), text.end());
    }
    void String(std::int32_t id, std::string_view text) {
        Record(RecordType::BinaryObjectString);
        Int32(id);
        Text(text);
    }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

// The producer's prime table for bucket counts, then a search beyond it.
constexpr std::array<std::int32_t, 72> kPrimes = {
    3,       7,       11,      17,      23,      29,      37,      47,      59,
    71,      89,      107,     131,     163,     197,     239,     293,     353,
    431,     521,     631,     761,     919,     1103,    1327,    1597,    1931,
    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
    12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,
    62851,   75431,   90523,   108631,  130363,  156437,  187751,  225307,  270371,
    324449,  389357,  467237,  560689,  672827,  807403,  968897,  1162687, 1395263,
    1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

bool IsPrime(std::int64_t candidate) {
    for (std::int64_t divisor = 3; divisor * divisor <= candidate; divisor += 2) {
        if (candidate % divisor == 0) {
            return false;
        }
    }
    return true;
}

std::int32_t PrimeAtLeast(std::int64_t minimum) {
    for (std::int32_t prime : kPrimes) {
        if (prime >= minimum) {
            return prime;
        }
    }
    constexpr std::int64_t kHashPrime = 101;
    for (std::int64_t candidate = minimum | 1; candidate < std::numeric_limits<std::int32_t>::max();
         candidate += 2) {
        if (IsPrime(candidate) && (candidate - 1) % kHashPrime != 0) {
            return static_cast<std::int32_t>(candidate);
        }
    }
    return static_cast<std::int32_t>(minimum);
}

void WriteDictionaryClass(RecordWriter& out, std::int32_t count) {
    const bool hasPairs = count > 0;
    out.Record(RecordType::SystemClassWithMembersAndTypes);
    out.Int32(1);
    out.Text(kDictionaryClass);
    out.Int32(hasPairs ? 4 : 3);
    out.Text(kVersionMember);
    out.Text(kComparerMember);
    out.Text(kHashSizeMember);
    if (hasPairs) {
        out.Text(kPairsMember);
    }
    out.Byte(static_cast<std::uint8_t>(BinaryType::Primitive));
    out.Byte(static_cast<std::uint8_t>(BinaryType::SystemClass));
    out.Byte(static_cast<std::uint8_t>(BinaryType::Primitive));
    if (hasPairs) {
        out.Byte(static_cast<std::uint8_t>(BinaryType::SystemClass));
    }
    out.Byte(static_cast<std::uint8_t>(PrimitiveType::Int32));
    out.Text(kComparerClass);  // member types name the values' own classes
    out.Byte(static_cast<std::uint8_t>(PrimitiveType::Int32));
    if (hasPairs) {
        out.Text(kPairArray);
    }
    // Member values: the version counts the additions; the comparer (id 2) and the pair
    // array (id 3) follow as records of their own.
    out.Int32(count);
    out.Record(RecordType::MemberReference);
    out.Int32(2);
    out.Int32(HashSizeAfterAdding(count));
    if (hasPairs) {
        out.Record(RecordType::MemberReference);
        out.Int32(3);
    }
}

void WriteComparer(RecordWriter& out) {
    out.Record(RecordType::SystemClassWithMembersAndTypes);
    out.Int32(2);
    out.Text(kComparerClass);
    out.Int32(0);
}

// Pairs are value types written inline. The producer numbers by position: ids 1 to 3 are the
// dictionary, the comparer and the array, then pair k takes -(4 + 3k) and its key and value
// 5 + 3k and 6 + 3k. A text written before is not written again: its slot's id goes unused and
// the member refers to the first copy instead.
void WritePairs(RecordWriter& out, const TextMap& map) {
    out.Record(RecordType::BinaryArray);
    out.Int32(3);
    out.Byte(static_cast<std::uint8_t>(BinaryArrayType::Single));
    out.Int32(1);
    out.Int32(static_cast<std::int32_t>(map.Size()));
    out.Byte(static_cast<std::uint8_t>(BinaryType::SystemClass));
    out.Text(kPairClass);

    constexpr std::int32_t kFirstPairId = -4;
    std::unordered_map<std::string_view, std::int32_t> written;
    auto member = [&](std::int32_t id, std::string_view text) {
        auto [it, added] = written.try_emplace(text, id);
        if (added) {
            out.String(id, text);
        } else {
            out.Record(RecordType::MemberReference);
            out.Int32(it->second);
        }
    };
    std::int32_t pairId = kFirstPairId;
    for (const auto& [key, value] : map) {
        if (pairId == kFirstPairId) {
            out.Record(RecordType::SystemClassWithMembersAndTypes);
            out.Int32(pairId);
            out.Text(kPairClass);
            out.Int32(2);
            out.Text(kKeyMember);
            out.Text(kValueMember);
            out.Byte(static_cast<std::uint8_t>(BinaryType::String));
            out.Byte(static_cast<std::uint8_t>(BinaryType::String));
        } else {
            out.Record(RecordType::ClassWithId);
            out.Int32(pairId);
            out.Int32(kFirstPairId);
        }
        member(-pairId + 1, key);
        member(-pairId + 2, value);
        pairId -= 3;
    }
}

}  // namespace

std::int32_t HashSizeAfterAdding(std::int32_t count) {
    if (count <= 0) {
        return 0;
    }
    std::int32_t size = PrimeAtLeast(0);
    for (std::int32_t held = 1; held < count; ++held) {
        if (held == size) {
            size = PrimeAtLeast(2 * static_cast<std::int64_t>(held));
        }
    }
    return size;
}

std::vector<std::uint8_t> WriteTextDictionary(const TextMap& map) {
    // Ids are 32-bit and every entry uses three of them.
    if (map.Size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() / 3 - 4)) {
        throw std::length_error("too many entries for one dictionary record sequence");
    }
    const auto count = static_cast<std::int32_t>(map.Size());
    RecordWriter out;
    out.Record(RecordType::SerializedStreamHeader);
    out.Int32(1);   // root object id
    out.Int32(-1);  // header id
    out.Int32(1);   // major version
    out.Int32(0);   // minor version
    WriteDictionaryClass(out, count);
    WriteComparer(out);
    if (count > 0) {
        WritePairs(out, map);
    }
    out.Record(RecordType::MessageEnd);
    return out.Take();
}

}  // namespace nrbf
