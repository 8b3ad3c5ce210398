#pragma once

#include "engine/render/Label.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

// A one-line title made of one label per letter, so that the letters can
// pop in one after another. Its content size is the whole line; the anchor
// is the centre.
class LetterTitle : public eng::Node {
public:
    // Null when the font can't be opened.
    static eng::RefPtr<LetterTitle> create(const std::string& text, const std::string& fontFile, float fontSize,
                                           const eng::Color4B& color);

    // The letters that show something, left to right.
    const std::vector<eng::Node*>& getLetters() const { return letters_; }

protected:
    LetterTitle() = default;
    bool initWithText(const std::string& text, const std::string& fontFile, float fontSize, const eng::Color4B& color);

private:
    std::vector<eng::Node*> letters_;  // children
};
