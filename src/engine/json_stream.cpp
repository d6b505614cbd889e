#include "engine/json_stream.h"

#include <utility>

namespace engine::json_stream {

namespace {

using Shape = Ops::Shape;

// The SAX events into the frames. After the first fault nothing more is read, but the parser
// runs on to the end: a syntax error anywhere wins, as it does when the whole tree is parsed
// first.
class Reader {
public:
    Reader(Slot root, const std::string& file) : m_next(root), m_file(file) {}

    // --- nlohmann's SAX interface ---
    bool null() { return Value(Json()); }
    bool boolean(bool value) { return Value(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return Value(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Value(Json(value)); }
    bool number_float(Json::number_float_t value, const Json::string_t&) {
        return Value(Json(value));
    }
    // Copied, not moved: the lexer keeps its buffer for the next token.
    bool string(Json::string_t& value) { return Value(Json(value)); }
    bool binary(Json::binary_t&) { return true; }  // JSON text has none
    bool start_object(std::size_t) { return Open(true); }
    bool start_array(std::size_t) { return Open(false); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(Json::string_t& key);
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        m_error = Resources::FromJsonError(m_file, e);
        return false;
    }

    // Throws the fault, if any.
    void Finish() const {
        if (m_error)
            throw *m_error;
    }

private:
    struct Frame {
        Frame(Shape shape_, Slot slot_) : shape(shape_), slot(slot_) {}
        Shape shape;
        Slot slot;
        const char* member = nullptr;  // record: the member being read
        size_t elements = 0;           // list: elements so far
        // Flat: the value collected for the conversion. Nested values in it are left empty:
        // only their type can matter to a flat value's conversion, which then refuses them.
        Json flat;
        std::string flatKey;
    };

    bool Value(Json value);
    bool Open(bool object);
    bool Close();
    Slot Next();
    // The conversion's type error, at the path of the value being read.
    void Fail(const nlohmann::json::exception& e);
    std::string Path() const;

    std::vector<Frame> m_frames;
    Slot m_next;        // the slot of the next value when the innermost frame is a record
    int m_skipped = 0;  // depth inside a value nothing reads
    std::optional<AssetError> m_error;
    const std::string& m_file;
};

Slot Reader::Next() {
    if (m_frames.empty())
        return std::exchange(m_next, {});
    Frame& top = m_frames.back();
    if (top.shape == Shape::List) {
        ++top.elements;
        return top.slot.ops->element(top.slot.target);
    }
    return std::exchange(m_next, {});
}

bool Reader::key(Json::string_t& key) {
    if (m_skipped > 0 || m_error)
        return true;
    Frame& top = m_frames.back();
    if (top.shape == Shape::Flat) {
        top.flatKey = std::move(key);
    } else {
        // Record: an unknown member's slot is empty and its value skipped.
        m_next = top.slot.ops->member(top.slot.target, key, &top.member);
    }
    return true;
}

bool Reader::Value(Json value) {
    if (m_skipped > 0 || m_error)
        return true;
    if (!m_frames.empty() && m_frames.back().shape == Shape::Flat) {
        Frame& top = m_frames.back();
        if (top.flat.is_object())
            top.flat[top.flatKey] = std::move(value);
        else
            top.flat.push_back(std::move(value));
        return true;
    }
    Slot slot = Next();
    if (!slot.ops)
        return true;
    try {
        slot.ops->read(slot.target, value);
    } catch (const nlohmann::json::exception& e) {
        Fail(e);
    }
    return true;
}

bool Reader::Open(bool object) {
    if (m_skipped > 0 || m_error) {
        ++m_skipped;
        return true;
    }
    if (!m_frames.empty() && m_frames.back().shape == Shape::Flat) {
        Frame& top = m_frames.back();
        Json empty = object ? Json::object() : Json::array();
        if (top.flat.is_object())
            top.flat[top.flatKey] = std::move(empty);
        else
            top.flat.push_back(std::move(empty));
        m_skipped = 1;
        return true;
    }
    Slot slot = Next();
    if (!slot.ops) {
        m_skipped = 1;
        return true;
    }
    const Shape shape = slot.ops->shape;
    if (shape == Shape::Flat) {
        m_frames.emplace_back(shape, slot);
        m_frames.back().flat = object ? Json::object() : Json::array();
        return true;
    }
    if ((shape == Shape::Record) != object) {
        // A list where a record belongs, or the other way round: the conversion's own refusal.
        try {
            slot.ops->read(slot.target, object ? Json::object() : Json::array());
        } catch (const nlohmann::json::exception& e) {
            Fail(e);
        }
        m_skipped = 1;
        return true;
    }
    slot.ops->open(slot.target);
    m_frames.emplace_back(shape, slot);
    return true;
}

bool Reader::Close() {
    if (m_skipped > 0) {
        --m_skipped;
        return true;
    }
    if (m_error)
        return true;
    Frame& top = m_frames.back();
    if (top.shape == Shape::Flat) {
        try {
            top.slot.ops->read(top.slot.target, top.flat);
        } catch (const nlohmann::json::exception& e) {
            Fail(e);
            return true;
        }
    }
    m_frames.pop_back();
    return true;
}

std::string Reader::Path() const {
    std::string path;
    for (const Frame& frame : m_frames) {
        if (frame.shape == Shape::Record && frame.member) {
            path += '/';
            path += frame.member;
        } else if (frame.shape == Shape::List) {
            path += '/';
            path += std::to_string(frame.elements - 1);
        }
    }
    return path;
}

void Reader::Fail(const nlohmann::json::exception& e) {
    // The conversion saw a value without parents: its path, if any, is within a flat value.
    const AssetError inner = Resources::FromJsonError(m_file, e);
    const std::string& innerPath = inner.jsonPath();
    std::string what = inner.what();
    what.erase(0, m_file.size() + 2 + innerPath.size() + 2);
    std::string path = Path() + (innerPath == "/" ? "" : innerPath);
    m_error.emplace(m_file, path.empty() ? "/" : path, what);
}

}  // namespace

void Parse(std::string_view text, Slot root, const std::string& file) {
    Reader reader(root, file);
    Json::sax_parse(text, &reader);
    reader.Finish();
}

}  // namespace engine::json_stream
