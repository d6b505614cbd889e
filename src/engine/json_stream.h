#pragma once

// Records read straight from JSON text, without building the whole file as a JSON tree first.
// nlohmann's SAX parser drives a stack of frames: a record's members are found through its Fields
// (the one list the tree reader walks too), lists grow element by element, and every value that
// is not a record or a list (numbers, texts, enumerations, colours, points) is handed as a small
// JSON value to the tree reader's own conversion. So both readers accept the same text and give
// the same messages with the same JSON paths; with several faults in one file this reader names
// the first in the file, the tree reader the first in declaration order.

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets.h"
#include "engine/json_record.h"

namespace engine::json_stream {

using Json = nlohmann::json;

// Declared with ENGINE_JSON_RECORD.
template <class T>
concept JsonRecord = requires(const T* record) {
    { IsJsonRecord(record) } -> std::same_as<bool>;
};

template <class T>
struct IsList : std::false_type {};
template <class E>
struct IsList<std::vector<E>> : std::true_type {};

// The values whose JSON the tree reader's conversion takes whole: scalars and the small objects
// (colours, points) whose members are scalars. Another kind of member needs a frame of its own.
template <class T>
concept FlatValue = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::same_as<T, std::string> ||
    std::same_as<T, engine::Color> || std::same_as<T, engine::Vec2>;

struct Ops;

// Where the next value goes: a type's operations and the object they fill. No operations: a
// member the record does not have, skipped whatever it holds.
struct Slot {
    const Ops* ops = nullptr;
    void* target = nullptr;
};

struct Ops {
    enum class Shape { Flat, Record, List } shape;
    // The value through the tree reader's conversion. Also called for a value of the wrong
    // shape (a number where a record belongs), so that the type error is the tree reader's.
    void (*read)(void* target, const Json& value);
    // Record: back to the record's defaults; list: emptied.
    void (*open)(void* target);
    // Record: the member under `key`, and its declared name (for paths).
    Slot (*member)(void* target, std::string_view key, const char** name);
    // List: a new element at the end.
    Slot (*element)(void* target);
};

template <class T>
const Ops* MemberOps();
template <class T>
const Ops* ElementOps();

template <class T>
Slot MemberSlot(T& value) {
    return {MemberOps<T>(), &value};
}

namespace detail {

template <class T>
Slot FindMember(void* target, std::string_view key, const char** name) {
    Slot slot;
    Fields(*static_cast<T*>(target), [&](const char* declared, auto& member, auto...) {
        if (!slot.ops && key == declared) {
            slot = MemberSlot(member);
            *name = declared;
        }
    });
    return slot;
}

template <class T>
Slot AddElement(void* target) {
    auto& list = *static_cast<T*>(target);
    return {ElementOps<typename T::value_type>(), &list.emplace_back()};
}

template <class T, bool Member>
constexpr Ops MakeOps() {
    Ops ops{};
    if constexpr (Member) {
        ops.read = [](void* target, const Json& value) {
            json_record::ReadValue(value, *static_cast<T*>(target));
        };
    } else {
        ops.read = [](void* target, const Json& value) {
            *static_cast<T*>(target) = json_record::ElementFromJson<T>(value);
        };
    }
    if constexpr (JsonRecord<T>) {
        ops.shape = Ops::Shape::Record;
        ops.open = [](void* target) { *static_cast<T*>(target) = T(); };
        ops.member = &FindMember<T>;
    } else if constexpr (IsList<T>::value) {
        ops.shape = Ops::Shape::List;
        ops.open = [](void* target) { static_cast<T*>(target)->clear(); };
        ops.element = &AddElement<T>;
    } else {
        static_assert(FlatValue<T>, "a member the streaming reader cannot read: give it a frame");
        ops.shape = Ops::Shape::Flat;
    }
    return ops;
}

template <class T, bool Member>
inline constexpr Ops kOps = MakeOps<T, Member>();

}  // namespace detail

template <class T>
const Ops* MemberOps() {
    return &detail::kOps<T, true>;
}

template <class T>
const Ops* ElementOps() {
    return &detail::kOps<T, false>;
}

// Parses `text` into `root` (a record, read like a member at the file's top). Throws AssetError
// naming `file` and the JSON path, as Resources::Load does for a tree.
void Parse(std::string_view text, Slot root, const std::string& file);

template <JsonRecord T>
T ReadRecord(std::string_view text, const std::string& file) {
    T record;
    Parse(text, MemberSlot(record), file);
    return record;
}

// Resources::Load<T> without the tree: nullopt when the asset does not exist.
template <JsonRecord T>
std::optional<T> LoadAsset(const std::string& name) {
    const std::string file = Resources::DataPath(name);
    auto text = Resources::ReadText(file);
    if (!text)
        return std::nullopt;
    // No depth guard: the reader builds nothing of what it skips and refuses a deep known member
    // by its path, recursing nowhere.
    return ReadRecord<T>(*text, file);
}

}  // namespace engine::json_stream
