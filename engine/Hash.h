#pragma once
#include <cstdint>
#include <string>

namespace eng {

// 32-bit djb2 over the text's bytes taken as signed 8-bit values, up to the first zero byte.
uint32_t hashText(const char* text, size_t length);
uint32_t hashText(const std::string& text);

// The name hash by which paths, resources, passes, uniforms and sprites are identified.
// Compared and ordered as an unsigned number.
class Hash {
public:
    Hash() = default;
    explicit Hash(uint32_t value) : m_value(value) {}
    Hash(const std::string& text) : m_value(hashText(text)) {}
    Hash(const char* text) : m_value(hashText(std::string(text ? text : ""))) {}

    uint32_t value() const { return m_value; }

    bool operator==(const Hash& other) const { return m_value == other.m_value; }
    bool operator!=(const Hash& other) const { return m_value != other.m_value; }
    bool operator<(const Hash& other) const { return m_value < other.m_value; }

private:
    uint32_t m_value = 0;
};

} // namespace eng
