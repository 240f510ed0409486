#pragma once
#include <istream>
#include <map>
#include <string>
#include <vector>

namespace eng {

class ShaderResource;

// The parsed shader text file: the sampler names of its first line and its GLSL sections by
// name. Every line is trimmed; a line starting ">>" opens a section named by the text up to
// "<<"; text before the first header begins the first section.
class ShaderResourceGraphicsImpl {
public:
    explicit ShaderResourceGraphicsImpl(ShaderResource* resource) : resource(resource) {}
    virtual ~ShaderResourceGraphicsImpl() = default;

    // Reads a whole shader file. The sampler list is rebuilt; sections the file lacks keep
    // what an earlier read gave them.
    void read(std::istream& in);

    ShaderResource* getResource() const { return resource; }
    bool hasSection(const std::string& name) const { return sections.count(name) != 0; }
    // The section's text; empty when the file has no such section.
    const std::string& getSection(const std::string& name) const;

    std::map<std::string, std::string> sections;
    std::vector<std::string> samplerNames;

private:
    ShaderResource* resource;
};

// The text without leading and trailing blanks, tabs, line feeds, vertical tabs, form feeds
// and carriage returns.
std::string trimShaderLine(const std::string& text);

} // namespace eng
