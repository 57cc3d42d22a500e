/*
 * Holds a label's string and font settings on top of what Graphic provides. The setters only
 * store: none of them triggers a layout or an event.
 */
#pragma once
// A text label. Rich-text tags ("<color=#EEB606>...</color>") are kept verbatim in the text.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// These numbers are what the field format stores, so renumbering them would change the meaning of
// saved data.
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

class Text : public Graphic {
public:
    // Sets a dark grey, about 0.196 per channel and fully opaque, in place of the colour the base
    // starts with.
    Text() { setColor({50.0f / 255, 50.0f / 255, 50.0f / 255, 1}); }

    const std::string& text() const { return text_; }
    // Taken by value and moved, so a caller passing a temporary avoids a copy.
    void setText(std::string text) { text_ = std::move(text); }
    FontStyle fontStyle() const { return fontStyle_; }
    void setFontStyle(FontStyle style) { fontStyle_ = style; }
    int fontSize() const { return fontSize_; }
    void setFontSize(int size) { fontSize_ = size; }
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float spacing) { lineSpacing_ = spacing; }

    void readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) override;
    void writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const override;

protected:
    void cloneInto(Component& target, const CloneRemap& remap) const override;

private:
    std::string text_;
    FontStyle fontStyle_ = FontStyle::Normal;
    int fontSize_ = 14;
    // A multiplier on the font size rather than a distance.
    float lineSpacing_ = 1.0f;
};

}  // namespace engine
