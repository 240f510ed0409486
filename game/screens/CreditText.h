#pragma once
// One line of the credits (object type 10): six texts, an outline and drop shadow in the dark
// colour around the line, that rise one unit a step out of the sea with splashes and drips and
// go once they have left the top of the view. Below the sea line nothing of them shows.
#include <array>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "game/framework/Object.h"

namespace vo {

class Text;

class CreditText : public Object {
public:
    static constexpr int kTextCount = 6;

    CreditText() : Object(ObjectType::CreditText) {}
    ~CreditText() override;

    // Moves down by 10 and makes the six texts.
    void onCreate() override;
    void step() override;

    // A line equal to its upper case is a heading, in the bold font and colour 3; any other
    // line uses the plain font and colour 7.
    void setText(const std::string& line);
    void buildTexts(const std::string& fontName, int colour, const std::string& line);
    static bool isHeading(const std::string& line);

    const std::string& getLine() const { return line; }
    const std::shared_ptr<Text>& getText(int i) const { return texts[static_cast<size_t>(i)]; }

private:
    std::string line;
    std::array<std::shared_ptr<Text>, kTextCount> texts;
};

} // namespace vo
