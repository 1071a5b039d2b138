/*
 * Gives names to the byte codes found in the stream and to the class and member names that are
 * compared with it. NrbfReader checks a code's range before casting it to one of these enums, and
 * it matches names as exact text. The numbers and spellings are therefore part of the stored data:
 * changing one makes existing streams unreadable.
 */
#pragma once
// Constants of the binary object format that the snapshot file uses for its text dictionary:
// record types, member type codes and the type names a standard producer writes for a
// dictionary of text to text.
#include <cstdint>
#include <string_view>

namespace nrbf {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    // The two run records differ in how the run's length is stored: one byte here, a 32-bit
    // integer in the next.
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// Code 4 has no meaning, and the reader refuses it.
enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// The three offset kinds carry one extra 32-bit lower bound for each dimension, after the lengths.
enum class BinaryArrayType : std::uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// The brackets belong to the text, as each type argument of a generic name has its own pair.
#define WG_NRBF_STRING_TYPE \
    "[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]"

inline constexpr std::string_view kDictionaryClass =
    "System.Collections.Generic.Dictionary`2[" WG_NRBF_STRING_TYPE "," WG_NRBF_STRING_TYPE "]";
// The reader takes a comparer of any class, so it does not compare this name.
inline constexpr std::string_view kComparerClass =
    "System.Collections.Generic.GenericEqualityComparer`1[" WG_NRBF_STRING_TYPE "]";
inline constexpr std::string_view kPairClass =
    "System.Collections.Generic.KeyValuePair`2[" WG_NRBF_STRING_TYPE "," WG_NRBF_STRING_TYPE "]";
inline constexpr std::string_view kPairArray =
    "System.Collections.Generic.KeyValuePair`2[" WG_NRBF_STRING_TYPE "," WG_NRBF_STRING_TYPE "][]";

#undef WG_NRBF_STRING_TYPE

inline constexpr std::string_view kVersionMember = "Version";
inline constexpr std::string_view kComparerMember = "Comparer";
// Zero means an empty dictionary, for which the reader does not look for pairs.
inline constexpr std::string_view kHashSizeMember = "HashSize";
inline constexpr std::string_view kPairsMember = "KeyValuePairs";
inline constexpr std::string_view kKeyMember = "key";
inline constexpr std::string_view kValueMember = "value";

}  // namespace nrbf
