/*
 * Decodes a binary object stream held in memory and returns the text dictionary at its root.
 * Parser runs through the bytes once, front to back, using Cursor, and files each object under its
 * id. Values refer to objects by id, so a record may name an object that comes later; the
 * references are checked when the end record is reached. Only after that does ReadEntries follow
 * them from the root to the keys and values. A failed read travels up as false or an empty
 * optional, so one bad record refuses the whole stream.
 */
#include "game/persistence/NrbfReader.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/persistence/NrbfFormat.h"

namespace nrbf {
namespace {

// Nested inline objects recurse; a hostile stream must not be able to exhaust the stack.
constexpr int kMaxDepth = 64;
// Bounds the loop over dimension lengths in ReadBinaryArray and the number of lower bounds it
// skips.
constexpr int kMaxRank = 32;

// Reads forward through bytes it does not own, so the buffer must outlive it. The position never
// passes the end, which keeps the subtraction in Remaining from wrapping. A read that fails
// partway, as Text can, may leave the position moved, so callers give up and do not retry.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Remaining() const { return bytes_.size() - position_; }

    bool Skip(std::size_t count) {
        // Compared with what is left, because adding a huge count to the position could wrap
        // around and pass the test.
        if (count > Remaining()) {
            return false;
        }
        position_ += count;
        return true;
    }
    std::optional<std::uint8_t> Byte() {
        if (Remaining() < 1) {
            return std::nullopt;
        }
        return bytes_[position_++];
    }
    std::optional<std::int32_t> Int32() {
        if (Remaining() < 4) {
            return std::nullopt;
        }
        // Gathered as unsigned so that shifting into the top byte does not involve a sign bit. The
        // bytes FE FF FF FF give 0xFFFFFFFE, which the final cast turns into -2.
        std::uint32_t bits = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            bits |= static_cast<std::uint32_t>(bytes_[position_++]) << shift;
        }
        return static_cast<std::int32_t>(bits);
    }
    // A count that a later loop runs over: it must be non-negative, and each unit it counts
    // takes at least `unitSize` bytes, so it can never exceed what is left to read.
    std::optional<std::int32_t> Count(std::size_t unitSize = 1) {
        auto count = Int32();
        // What is left is measured after the count's own four bytes. With 10 bytes left, a unit
        // size of 1 allows a count up to 10, and a unit size of 4 allows at most 2.
        if (!count || *count < 0 ||
            static_cast<std::size_t>(*count) > Remaining() / (unitSize == 0 ? 1 : unitSize)) {
            return std::nullopt;
        }
        return count;
    }
    // Length-prefixed text: up to five 7-bit groups holding a length below 2^31.
    std::optional<std::string> Text() {
        std::uint32_t length = 0;
        for (int group = 0;; ++group) {
            auto b = Byte();
            if (!b || group == 5) {
                return std::nullopt;
            }
            // Four groups have filled 28 bits, so the fifth may add only three more. The mask also
            // refuses a set continuation bit, so a sixth group cannot follow.
            if (group == 4 && (*b & 0xf8) != 0) {
                return std::nullopt;
            }
            // Low groups come first. The bytes AC 02 give 0x2C, which is 44, plus 2 << 7, which is
            // 256: a length of 300.
            length |= static_cast<std::uint32_t>(*b & 0x7f) << (7 * group);
            if ((*b & 0x80) == 0) {
                break;
            }
        }
        // Tested before the string is built, so a large length with no bytes behind it allocates
        // nothing.
        if (length > Remaining()) {
            return std::nullopt;
        }
        std::string text(reinterpret_cast<const char*>(bytes_.data() + position_), length);
        position_ += length;
        return text;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

// The kind decides which other fields mean something. A default Value is a null, and the array
// code relies on that when it fills in runs of nulls. A reference keeps an id and not a pointer,
// because its target may not have been read yet.
struct Value {
    enum class Kind { Null, Primitive, Reference };
    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::Null;
    std::int64_t integer = 0;  // for the integer primitives
    std::int32_t id = 0;       // for references
};

// The primitive code is set only for primitives and arrays of primitives; otherwise it stays Null.
struct MemberType {
    BinaryType binary = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;
};

struct ClassLayout {
    std::string name;
    std::vector<std::string> memberNames;
    std::optional<std::vector<MemberType>> types;  // absent for the untyped class records
};

// Instances share their class layout: a short record reusing a long layout must not cost a
// copy of it.
struct Object {
    enum class Kind { Class, String, Array };
    Kind kind = Kind::Class;
    // Set for each class object and null for strings and arrays, which is how Member tells that
    // there are no members to search.
    std::shared_ptr<const ClassLayout> layout;  // classes
    std::string text;                           // strings
    // In a class object, values[i] belongs to layout->memberNames[i]. Member indexes one by a
    // position found in the other, so the two must keep the same length.
    std::vector<Value> values;  // members, or array elements (primitive arrays keep none)
};

// Checked before a byte is cast to PrimitiveType, so the enum holds only codes that have a name.
bool IsValidPrimitive(std::uint8_t code) {
    return code >= 1 && code <= 18 && code != 4;
}

bool IsValidBinaryType(std::uint8_t code) {
    return code <= 7;
}

// Holds the state of one pass over one stream. Objects, class layouts and libraries are kept by id
// in separate tables; a layout is filed under the id of the class record that introduced it. Call
// Parse once, and use Find and RootId only after it has returned true, when the objects no longer
// change and pointers to them stay valid.
class Parser {
public:
    explicit Parser(std::span<const std::uint8_t> bytes) : in_(bytes) {}

    // Reads the header and every record up to the end record; false on anything refused.
    bool Parse() {
        auto type = in_.Byte();
        if (!type || *type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
            return false;
        }
        auto root = in_.Int32();
        auto header = in_.Int32();
        auto major = in_.Int32();
        auto minor = in_.Int32();
        // The four fields are read first and tested together, so a short header is caught here
        // whichever field it cuts. Only format version 1.0 is accepted. The header id has to be
        // present, but its value is not used.
        if (!root || !header || !major || !minor || *major != 1 || *minor != 0) {
            return false;
        }
        rootId_ = *root;
        for (;;) {
            auto next = in_.Byte();
            if (!next) {
                return false;
            }
            // Bytes after the end record are not looked at. A stream that runs out before this
            // record is refused above.
            if (*next == static_cast<std::uint8_t>(RecordType::MessageEnd)) {
                return ReferencesResolve();
            }
            if (*next == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
                if (!ReadLibrary()) {
                    return false;
                }
                continue;
            }
            // Top-level records are the objects that members referred to; their own id is
            // what matters, not a value.
            std::optional<Value> value = ReadObjectRecord(static_cast<RecordType>(*next), 0);
            if (!value || value->kind != Value::Kind::Reference) {
                return false;
            }
        }
    }

    std::int32_t RootId() const { return rootId_; }
    const Object* Find(std::int32_t id) const {
        auto it = objects_.find(id);
        return it == objects_.end() ? nullptr : &it->second;
    }

private:
    // Only the id is kept, for later checks that a class names an announced library. The name is
    // read to move past it. Zero and repeated ids are refused.
    bool ReadLibrary() {
        auto id = in_.Int32();
        auto name = in_.Text();
        return id && name && *id != 0 && libraries_.insert(*id).second;
    }

    // Each id may be used once, so a later record cannot replace an object that others refer to.
    // Zero is refused here just as ReadValueRecord refuses a reference to it.
    bool Register(std::int32_t id, Object object) {
        if (id == 0) {
            return false;
        }
        return objects_.emplace(id, std::move(object)).second;
    }

    // Moves past one raw value of the given type and notes its type in the Value. Sizes must match
    // the format exactly, because nothing in the stream marks where a raw value ends: one byte too
    // few, and the next record type is read from the middle of this value.
    bool ReadPrimitive(PrimitiveType type, Value& value) {
        value.kind = Value::Kind::Primitive;
        value.primitive = type;
        auto readLittleEndian = [&](int size) -> bool {
            std::uint64_t bits = 0;
            for (int i = 0; i < size; ++i) {
                auto b = in_.Byte();
                if (!b) {
                    return false;
                }
                bits |= static_cast<std::uint64_t>(*b) << (8 * i);
            }
            value.integer = static_cast<std::int64_t>(bits);
            return true;
        };
        // Only 32-bit integers are ever interpreted; the rest need only their size checked.
        switch (type) {
            case PrimitiveType::Boolean:
            case PrimitiveType::Byte:
            case PrimitiveType::SByte:
                return readLittleEndian(1);
            case PrimitiveType::Int16:
            case PrimitiveType::UInt16:
                return readLittleEndian(2);
            case PrimitiveType::Int32:
                if (!readLittleEndian(4)) return false;
                // Restores the sign. The bytes FF FF FF FF are first gathered as 4294967295, and
                // this cast makes them -1.
                value.integer = static_cast<std::int32_t>(value.integer);
                return true;
            case PrimitiveType::UInt32:
            case PrimitiveType::Single:
                return readLittleEndian(4);
            case PrimitiveType::Int64:
            case PrimitiveType::UInt64:
            case PrimitiveType::Double:
            case PrimitiveType::TimeSpan:
            case PrimitiveType::DateTime:
                return readLittleEndian(8);
            case PrimitiveType::Char:
                return ReadUtf8Char();
            // A decimal is stored as length-prefixed text, so it is passed over like a string.
            case PrimitiveType::Decimal:
            case PrimitiveType::String:
                return in_.Text().has_value();
            case PrimitiveType::Null:
                value.kind = Value::Kind::Null;
                return true;
        }
        return false;
    }

    // One character in UTF-8: its lead byte says how many continuation bytes follow.
    bool ReadUtf8Char() {
        auto lead = in_.Byte();
        if (!lead) {
            return false;
        }
        std::size_t extra = 0;
        // The top bits of the lead byte give the length. For the bytes E2 82 AC, E2 & F0 is E0, so
        // two more bytes follow, and each must have the form 10xxxxxx. The character itself is not
        // kept.
        if (*lead < 0x80) {
            extra = 0;
        } else if ((*lead & 0xe0) == 0xc0) {
            extra = 1;
        } else if ((*lead & 0xf0) == 0xe0) {
            extra = 2;
        } else if ((*lead & 0xf8) == 0xf0) {
            extra = 3;
        } else {
            return false;
        }
        for (std::size_t i = 0; i < extra; ++i) {
            auto b = in_.Byte();
            if (!b || (*b & 0xc0) != 0x80) {
                return false;
            }
        }
        return true;
    }

    std::optional<std::vector<std::string>> ReadMemberNames() {
        auto count = in_.Count();
        if (!count) {
            return std::nullopt;
        }
        std::vector<std::string> names;
        // Count has limited this reservation to the bytes left; even an empty name takes one byte
        // for its length.
        names.reserve(static_cast<std::size_t>(*count));
        for (std::int32_t i = 0; i < *count; ++i) {
            auto name = in_.Text();
            if (!name) {
                return std::nullopt;
            }
            names.push_back(std::move(*name));
        }
        return names;
    }

    // Two passes, because the stream lists the type codes of all members first and then the extra
    // details of those that have some. For an integer, a text and another integer that is 0 1 0
    // followed by 8 8, not 0 8 1 0 8.
    std::optional<std::vector<MemberType>> ReadMemberTypes(std::size_t count) {
        std::vector<MemberType> types(count);
        for (MemberType& type : types) {
            auto code = in_.Byte();
            if (!code || !IsValidBinaryType(*code)) {
                return std::nullopt;
            }
            type.binary = static_cast<BinaryType>(*code);
        }
        for (MemberType& type : types) {
            if (!ReadAdditionalInfo(type)) {
                return std::nullopt;
            }
        }
        return types;
    }

    // Reads what follows a type code, which depends on the code: a primitive code, a class name, a
    // class name with a library id, or nothing. Member types and array element types share it.
    // Names are dropped, but they must be read to keep the position right.
    bool ReadAdditionalInfo(MemberType& type) {
        switch (type.binary) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: {
                auto code = in_.Byte();
                if (!code || !IsValidPrimitive(*code)) {
                    return false;
                }
                type.primitive = static_cast<PrimitiveType>(*code);
                // A member declared as text or nothing is written as a record, not raw.
                return type.primitive != PrimitiveType::String &&
                       type.primitive != PrimitiveType::Null;
            }
            case BinaryType::SystemClass:
                return in_.Text().has_value();
            case BinaryType::Class: {
                auto name = in_.Text();
                auto library = in_.Int32();
                // The library must have been announced earlier in the stream; unlike object
                // references, this is not put off until the end.
                return name && library && libraries_.contains(*library);
            }
            default:
                return true;
        }
    }

    // The class records that carry their own layout (all but ClassWithId).
    std::optional<Value> ReadClassWithLayout(RecordType type, int depth) {
        // The fields are read in stream order: id, class name, member names, then types if the
        // record has them, then the library id if it is a user class. The values start right
        // after, so this order must stay.
        auto id = in_.Int32();
        auto name = in_.Text();
        auto names = ReadMemberNames();
        if (!id || !name || !names) {
            return std::nullopt;
        }
        auto layout = std::make_shared<ClassLayout>(
            ClassLayout{std::move(*name), std::move(*names), std::nullopt});
        const bool typed = type == RecordType::SystemClassWithMembersAndTypes ||
                           type == RecordType::ClassWithMembersAndTypes;
        if (typed) {
            // Without types, the layout leaves this empty, and ReadClassValues then expects each
            // member to be a full record.
            layout->types = ReadMemberTypes(layout->memberNames.size());
            if (!layout->types) {
                return std::nullopt;
            }
        }
        const bool userClass =
            type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes;
        if (userClass) {
            auto library = in_.Int32();
            if (!library || !libraries_.contains(*library)) {
                return std::nullopt;
            }
        }
        // Filed before the values are read, so that an object nested in this one can already reuse
        // the layout through ClassWithId. A second layout under the same id is refused.
        if (!layouts_.emplace(*id, layout).second) {
            return std::nullopt;
        }
        return ReadClassValues(*id, layout, depth);
    }

    // Reads one value for each member name, in order, for both first instances and those that
    // reuse a layout. The object is registered only once it is complete, so whatever Find returns
    // has a value for each of its names.
    std::optional<Value> ReadClassValues(std::int32_t id, std::shared_ptr<const ClassLayout> layout,
                                         int depth) {
        Object object;
        object.kind = Object::Kind::Class;
        object.layout = layout;
        for (std::size_t i = 0; i < layout->memberNames.size(); ++i) {
            std::optional<Value> value;
            // A member typed as primitive is stored raw, with no record byte in front. Any other
            // member starts with a record type. The declared type of such a member is not compared
            // with the record that arrives; ReadEntries checks the kinds it needs.
            if (layout->types && (*layout->types)[i].binary == BinaryType::Primitive) {
                Value primitive;
                if (ReadPrimitive((*layout->types)[i].primitive, primitive)) {
                    value = primitive;
                }
            } else {
                value = ReadValueRecord(depth + 1, false);
            }
            if (!value) {
                return std::nullopt;
            }
            object.values.push_back(*value);
        }
        // A member may refer back to this object before it is registered, since references are
        // resolved at the end of the stream.
        if (!Register(id, std::move(object))) {
            return std::nullopt;
        }
        return Value{Value::Kind::Reference, PrimitiveType::Null, 0, id};
    }

    // Reads a further instance of a class whose layout came earlier. In an array of three pairs,
    // the first can carry the names and types under its id, and the other two give only their own
    // id and that one. The second id must be that of the record that brought the layout; the id of
    // another short record is not found.
    std::optional<Value> ReadClassWithId(int depth) {
        auto id = in_.Int32();
        auto metadata = in_.Int32();
        if (!id || !metadata) {
            return std::nullopt;
        }
        auto it = layouts_.find(*metadata);
        if (it == layouts_.end()) {
            return std::nullopt;
        }
        return ReadClassValues(*id, it->second, depth);
    }

    std::optional<Value> ReadString() {
        auto id = in_.Int32();
        auto text = in_.Text();
        if (!id || !text) {
            return std::nullopt;
        }
        Object object;
        object.kind = Object::Kind::String;
        object.text = std::move(*text);
        if (!Register(*id, std::move(object))) {
            return std::nullopt;
        }
        return Value{Value::Kind::Reference, PrimitiveType::Null, 0, *id};
    }

    // Reads the general array record, with a rank, one length for each dimension and an element
    // type. The elements are kept as one flat list whatever the rank.
    std::optional<Value> ReadBinaryArray(int depth) {
        auto id = in_.Int32();
        auto arrayType = in_.Byte();
        auto rank = in_.Int32();
        if (!id || !arrayType || *arrayType > 5 || !rank || *rank < 1 || *rank > kMaxRank) {
            return std::nullopt;
        }
        // Every element takes at least one byte, so the element count is bounded by what is
        // left; null runs could compress more, but no dictionary needs such arrays.
        std::size_t elements = 1;
        for (std::int32_t i = 0; i < *rank; ++i) {
            auto length = in_.Count();
            if (!length) {
                return std::nullopt;
            }
            // Lengths of 3 and 4 give 12 elements. Testing after each factor keeps the running
            // product within the bytes left before the next multiplication, so it stays small; a
            // length of 0 makes the whole array empty.
            elements *= static_cast<std::size_t>(*length);
            if (elements > in_.Remaining()) {
                return std::nullopt;
            }
        }
        const auto kind = static_cast<BinaryArrayType>(*arrayType);
        if (kind == BinaryArrayType::SingleOffset || kind == BinaryArrayType::JaggedOffset ||
            kind == BinaryArrayType::RectangularOffset) {
            // Lower bounds, four bytes for each dimension. They do not change the number of
            // elements, so they are passed over.
            if (!in_.Skip(4 * static_cast<std::size_t>(*rank))) {
                return std::nullopt;
            }
        }
        auto code = in_.Byte();
        if (!code || !IsValidBinaryType(*code)) {
            return std::nullopt;
        }
        MemberType elementType{static_cast<BinaryType>(*code), PrimitiveType::Null};
        if (!ReadAdditionalInfo(elementType)) {
            return std::nullopt;
        }
        // Primitive elements follow one another raw; all other element types are written as
        // records.
        if (elementType.binary == BinaryType::Primitive) {
            return ReadPrimitiveElements(*id, elementType.primitive, elements);
        }
        return ReadElements(*id, elements, depth);
    }

    std::optional<Value> ReadArraySinglePrimitive() {
        auto id = in_.Int32();
        auto length = in_.Count();
        auto code = in_.Byte();
        if (!id || !length || !code || !IsValidPrimitive(*code)) {
            return std::nullopt;
        }
        const auto type = static_cast<PrimitiveType>(*code);
        // ReadAdditionalInfo makes the same refusal for general arrays, so ReadPrimitiveElements
        // is not called with either type.
        if (type == PrimitiveType::String || type == PrimitiveType::Null) {
            return std::nullopt;
        }
        return ReadPrimitiveElements(*id, type, static_cast<std::size_t>(*length));
    }

    // Reads the elements only to check them and reach the record after them. The array is
    // registered with no values, so that references to its id still resolve.
    std::optional<Value> ReadPrimitiveElements(std::int32_t id, PrimitiveType type,
                                               std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            Value ignored;
            if (!ReadPrimitive(type, ignored)) {
                return std::nullopt;
            }
        }
        Object object;
        object.kind = Object::Kind::Array;
        if (!Register(id, std::move(object))) {
            return std::nullopt;
        }
        return Value{Value::Kind::Reference, PrimitiveType::Null, 0, id};
    }

    // Serves both object and string arrays, which have the same form: an id, a length, then a
    // record for each element.
    std::optional<Value> ReadArraySingleOfRecords(int depth) {
        auto id = in_.Int32();
        auto length = in_.Count();
        if (!id || !length) {
            return std::nullopt;
        }
        return ReadElements(*id, static_cast<std::size_t>(*length), depth);
    }

    // Fills the array until it holds the declared number of elements. One record can supply
    // several of them, so the loop goes by the size reached and not by the number of records read.
    std::optional<Value> ReadElements(std::int32_t id, std::size_t count, int depth) {
        Object object;
        object.kind = Object::Kind::Array;
        object.values.reserve(count);
        while (object.values.size() < count) {
            std::size_t nulls = 0;
            auto value = ReadValueRecord(depth + 1, true, &nulls);
            if (!value) {
                return std::nullopt;
            }
            if (nulls > 0) {
                // A run must fit in the places still open. In an array of 10 with 4 elements read,
                // a run of 6 completes it and a run of 7 refuses the stream.
                if (nulls > count - object.values.size()) {
                    return std::nullopt;
                }
                object.values.insert(object.values.end(), nulls, Value{});
            } else {
                object.values.push_back(*value);
            }
        }
        if (!Register(id, std::move(object))) {
            return std::nullopt;
        }
        return Value{Value::Kind::Reference, PrimitiveType::Null, 0, id};
    }

    // A record standing for a member or element value. Inline objects are registered under
    // their own id and the value refers to them. Runs of nulls are allowed only inside arrays
    // and are reported through `nullRun`.
    std::optional<Value> ReadValueRecord(int depth, bool inArray, std::size_t* nullRun = nullptr) {
        // Top-level records start at depth 0, and each nested member, element or library adds one.
        // Depth 64 is still read; depth 65 is refused.
        if (depth > kMaxDepth) {
            return std::nullopt;
        }
        auto type = in_.Byte();
        if (!type) {
            return std::nullopt;
        }
        switch (static_cast<RecordType>(*type)) {
            case RecordType::MemberReference: {
                auto id = in_.Int32();
                if (!id || *id == 0) {
                    return std::nullopt;
                }
                // Only explicit references are noted for the final check. Inline objects are
                // registered as they are read, so the values made for them already have a target.
                referenced_.push_back(*id);
                return Value{Value::Kind::Reference, PrimitiveType::Null, 0, *id};
            }
            // A single null leaves the run count at 0, and ReadElements then appends just this one
            // value.
            case RecordType::ObjectNull:
                return Value{};
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                // Outside an array, a run would have to cover several members at once, while
                // ReadClassValues takes one value for each.
                if (!inArray || nullRun == nullptr) {
                    return std::nullopt;
                }
                std::optional<std::int32_t> count;
                if (static_cast<RecordType>(*type) == RecordType::ObjectNullMultiple256) {
                    auto b = in_.Byte();
                    if (b) {
                        count = *b;
                    }
                } else {
                    count = in_.Int32();
                }
                // A run of 0 has to be refused: ReadElements takes a count of 0 to mean an
                // ordinary value and would add one null.
                if (!count || *count < 1) {
                    return std::nullopt;
                }
                *nullRun = static_cast<std::size_t>(*count);
                return Value{};
            }
            case RecordType::MemberPrimitiveTyped: {
                auto code = in_.Byte();
                if (!code || !IsValidPrimitive(*code)) {
                    return std::nullopt;
                }
                // Text and null have records of their own, so neither is accepted in this form.
                const auto primitive = static_cast<PrimitiveType>(*code);
                if (primitive == PrimitiveType::String || primitive == PrimitiveType::Null) {
                    return std::nullopt;
                }
                Value value;
                if (!ReadPrimitive(primitive, value)) {
                    return std::nullopt;
                }
                return value;
            }
            case RecordType::BinaryLibrary:
                // A producer announces a library right before the first object that needs it.
                if (!ReadLibrary()) {
                    return std::nullopt;
                }
                // The announced library does not stand for a value, so the next record is read in
                // its place. Passing on the array flag and run counter lets that record be a run
                // of nulls, and the added depth limits a chain of library records.
                return ReadValueRecord(depth + 1, inArray, nullRun);
            default:
                return ReadObjectRecord(static_cast<RecordType>(*type), depth);
        }
    }

    // Reads the body of a record that defines an object; the type byte has already been taken. A
    // success yields a reference to the object just registered. References, nulls, a second header
    // and unknown codes fall to the default, so at the top level they refuse the stream.
    std::optional<Value> ReadObjectRecord(RecordType type, int depth) {
        if (depth > kMaxDepth) {
            return std::nullopt;
        }
        switch (type) {
            case RecordType::ClassWithId:
                return ReadClassWithId(depth);
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
                return ReadClassWithLayout(type, depth);
            case RecordType::BinaryObjectString:
                return ReadString();
            case RecordType::BinaryArray:
                return ReadBinaryArray(depth);
            case RecordType::ArraySinglePrimitive:
                return ReadArraySinglePrimitive();
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                return ReadArraySingleOfRecords(depth);
            default:
                return std::nullopt;
        }
    }

    // Run once the end record is reached, because a reference may come before its object. The root
    // id is not covered; ReadTextDictionary looks that up itself.
    bool ReferencesResolve() const {
        for (std::int32_t id : referenced_) {
            if (!objects_.contains(id)) {
                return false;
            }
        }
        return true;
    }

    Cursor in_;
    std::int32_t rootId_ = 0;
    std::unordered_map<std::int32_t, Object> objects_;
    // Shared pointers, so many instances hold one layout between them.
    std::unordered_map<std::int32_t, std::shared_ptr<const ClassLayout>> layouts_;
    std::unordered_set<std::int32_t> libraries_;
    std::vector<std::int32_t> referenced_;
};

// Finds a member by name with a linear search; the first match counts if a name is repeated. The
// pointer leads into the object and lasts as long as the Parser that holds it.
const Value* Member(const Object& object, std::string_view name) {
    if (!object.layout) {
        return nullptr;
    }
    const std::vector<std::string>& names = object.layout->memberNames;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return &object.values[i];
        }
    }
    return nullptr;
}

std::optional<std::int32_t> Int32Member(const Object& object, std::string_view name) {
    const Value* value = Member(object, name);
    // The stored type must be Int32. A 64-bit or 16-bit member is refused, even when its number
    // would fit.
    if (value == nullptr || value->kind != Value::Kind::Primitive ||
        value->primitive != PrimitiveType::Int32) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value->integer);
}

// Follows a reference and insists on the kind of object wanted. A null pointer comes back for an
// absent member, a null value, a raw primitive or an object of another kind, so callers can pass
// the result of Member straight in and test once.
const Object* Resolve(const Parser& parser, const Value* value, Object::Kind kind) {
    if (value == nullptr || value->kind != Value::Kind::Reference) {
        return nullptr;
    }
    const Object* object = parser.Find(value->id);
    return object != nullptr && object->kind == kind ? object : nullptr;
}

// Turns the parsed dictionary object into its entries, refusing what the dictionary itself
// would refuse when rebuilt: a missing count or comparer, a null or repeated key, and a
// non-zero bucket count without its pairs.
std::optional<TextMap> ReadEntries(const Parser& parser, const Object& dictionary) {
    auto version = Int32Member(dictionary, kVersionMember);
    auto hashSize = Int32Member(dictionary, kHashSizeMember);
    const Object* comparer =
        Resolve(parser, Member(dictionary, kComparerMember), Object::Kind::Class);
    // The version must be present, but any number will do, and the comparer may be an object of
    // any class.
    if (!version || !hashSize || *hashSize < 0 || comparer == nullptr) {
        return std::nullopt;
    }
    TextMap map;
    // An empty dictionary ends here, before the pairs member is looked up, so that member may be
    // null or absent.
    if (*hashSize == 0) {
        return map;
    }
    // The size only tells empty from non-empty. The entries come from the pairs array, whose
    // length is not compared with it.
    const Object* pairs = Resolve(parser, Member(dictionary, kPairsMember), Object::Kind::Array);
    if (pairs == nullptr) {
        return std::nullopt;
    }
    for (const Value& element : pairs->values) {
        const Object* pair = Resolve(parser, &element, Object::Kind::Class);
        // Resolve has accepted only a class object, and those have a layout, so the name can be
        // read without a further test.
        if (pair == nullptr || pair->layout->name != kPairClass) {
            return std::nullopt;
        }
        const Object* key = Resolve(parser, Member(*pair, kKeyMember), Object::Kind::String);
        const Value* valueMember = Member(*pair, kValueMember);
        // A null key does not resolve to a string and is refused here. For the value, only the
        // member itself must exist; whether it is null is decided below.
        if (key == nullptr || valueMember == nullptr) {
            return std::nullopt;
        }
        std::string text;
        // A null value is kept as an entry with empty text, so it can no longer be told apart from
        // a stored empty string. A value that is neither null nor a string refuses the whole
        // dictionary.
        if (valueMember->kind != Value::Kind::Null) {
            const Object* value = Resolve(parser, valueMember, Object::Kind::String);
            if (value == nullptr) {
                return std::nullopt;
            }
            text = value->text;
        }
        if (!map.Set(key->text, std::move(text))) {
            return std::nullopt;
        }
    }
    return map;
}

}  // namespace

// Parses the whole stream before looking at the root. Malformed bytes and a dictionary that
// ReadEntries refuses both give the default result, while a well-formed stream with something else
// at its root gives OtherObject. The Parser is local, so the entries are returned as their own
// texts and not as pointers into it.
ReadResult ReadTextDictionary(std::span<const std::uint8_t> bytes) {
    Parser parser(bytes);
    if (!parser.Parse()) {
        return {};
    }
    const Object* root = parser.Find(parser.RootId());
    // A root id that no object carries also counts as another object. The class name is compared
    // in full, so a dictionary with other key or value types does not match.
    if (root == nullptr || root->kind != Object::Kind::Class ||
        root->layout->name != kDictionaryClass) {
        return {ReadOutcome::OtherObject, {}};
    }
    auto map = ReadEntries(parser, *root);
    if (!map) {
        return {};
    }
    return {ReadOutcome::TextDictionary, std::move(*map)};
}

}  // namespace nrbf
